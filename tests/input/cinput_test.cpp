// The game's input state: counters, the swap rules, the platform mapping and
// the device choice.
#include <gtest/gtest.h>

#include "support/null_video.h"

#include <climits>
#include <vector>

#include "core/input.h"
#include "platform/input.h"

namespace {

// Game key codes used by these tests; each matches an entry of the default table checked below. kZ
// is shot's first key, kUpKey is up's first key, and kW is button 14's first key.
constexpr int kZ = 0x2C, kX = 0x2D, kW = 0x11, kF = 0x21, kEnter = 0x1C, kEscape = 0x01, kUpKey = 0xC8;

// The input state reads through the window's focus, so a (headless) library
// is open for each test.
class InputState : public NullVideo {
protected:
    // The platform state is reset only after the headless library is open, and then the key config
    // is pushed into the platform mapping. Every test therefore starts with the default bindings
    // and nothing held.
    void SetUp() override {
        NullVideo::SetUp();
        platform::ResetInputState();
        input.ApplyKeyConfig();
    }
    // The platform state is reset before the library closes, so keys and pads set by one test
    // never reach the next.
    void TearDown() override {
        platform::ResetInputState();
        NullVideo::TearDown();
    }
    // A new object for each test, starting from the default bindings.
    CInput input;
};

}  // namespace

// BitIndex gives the index of the highest set bit. A zero mask gives 0, the same as bit 0, and any
// negative mask has the sign bit set, so INT_MIN and -1 both give 31.
TEST(BitIndex, GivesTheHighestSetBit) {
    struct Case {
        int mask, index;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {0x10, 4}, {0x30, 5}, {1 << 30, 30}, {INT_MIN, 31}, {-1, 31}};
    for (const Case& c : cases) EXPECT_EQ(BitIndex(c.mask), c.index) << c.mask;
}

// Each frame sets the shot key and the window focus, then polls once. The counter counts
// consecutive focused frames with the key held, and Pressed is true only when the counter is 1.
TEST_F(InputState, CountersFollowAScriptedKeySequence) {
    struct Frame {
        bool shotDown;
        bool active;
        int shotHold;
    } script[] = {
        {true, true, 1}, {true, true, 2}, {true, true, 3}, {false, true, 0},
        {true, false, 0}, {true, false, 0},  // held while another window has the focus
        {true, true, 1}, {true, true, 2},
        {true, false, 0},  // still held as the focus goes: the counter is cleared, not kept
        {true, true, 1},
    };
    int frame = 0;
    for (const Frame& f : script) {
        platform::SetKeyState(kZ, f.shotDown);
        platform::SetWindowActive(f.active);
        // A window without focus reads as nothing held. The counter drops to 0 and restarts at 1
        // when the focus returns, even if the key never went up.
        input.Poll();
        EXPECT_EQ(input.Hold(BUTTON_SHOT), f.shotHold) << "frame " << frame;
        EXPECT_EQ(input.Pressed(BUTTON_SHOT), f.shotHold == 1) << "frame " << frame;
        // Shield's key is never touched, so its counter staying at 0 shows that Z reaches only its
        // own button.
        EXPECT_EQ(input.Hold(BUTTON_SHIELD), 0);
        ++frame;
    }
}

TEST_F(InputState, AHeldKeyKeepsCountingPastAByte) {
    // The volley cycles on the shot counter, so it must not stop at 255.
    platform::SetKeyState(kZ, true);
    // After 300 held polls the counter reads 300, so it is not capped at a byte.
    for (int i = 0; i < 300; ++i) input.Poll();
    EXPECT_EQ(input.Hold(BUTTON_SHOT), 300);
}

// For each button b, the previous button's key is released and the counters are cleared, so
// exactly one key is down. After one poll, only button b's counter may read 1.
TEST_F(InputState, EachDefaultKeyReachesItsButtonAlone) {
    // The documented default table, written out here rather than taken from
    // the game's own constant.
    const struct {
        int padBit, key;
    } defaults[CONFIG_BUTTON_COUNT] = {
        {3, 0xC8}, {0, 0xD0}, {1, 0xCB}, {2, 0xCD}, {4, 0x2C}, {5, 0x2D}, {6, 0x2A}, {7, 0x2E},
        {12, 0x01}, {11, 0x1E}, {13, 0x1F}, {15, 0x20}, {16, 0x21}, {17, 0x10}, {18, 0x11}, {19, 0x12},
    };
    for (int b = 0; b < CONFIG_BUTTON_COUNT; ++b) {
        SCOPED_TRACE(b);
        // The game's constant is compared with the written-out table before the table's key is
        // used, so a change to either one fails here.
        EXPECT_EQ(kDefaultKeyConfig.padBit[b], defaults[b].padBit);
        EXPECT_EQ(kDefaultKeyConfig.key[b], defaults[b].key);
        // Without this release, button b-1 would also read 1 on this poll.
        if (b > 0) platform::SetKeyState(defaults[b - 1].key, false);
        input.ClearHoldCounts();
        platform::SetKeyState(defaults[b].key, true);
        input.Poll();
        for (int other = 0; other < CONFIG_BUTTON_COUNT; ++other)
            EXPECT_EQ(input.Hold(other), other == b ? 1 : 0) << "button " << other;
    }
}

// The mask INT_MIN binds shot to bit 31, its highest set bit. holdFrames is indexed by pad bit
// rather than by button, so shot's count appears at holdFrames[31] and button 12's at
// holdFrames[16].
TEST_F(InputState, EveryPadBitHasACounter) {
    // Buttons 12..15 sit on bits 16..19 by default; a pad button may be bound
    // to any bit up to 31.
    input.AssignPadBit(BUTTON_SHOT, INT_MIN);
    // The new binding reaches the platform mapping only here, so Z raises bit 31 from the next
    // poll on.
    input.ApplyKeyConfig();
    platform::SetKeyState(kZ, true);
    platform::SetKeyState(kF, true);  // button 12
    input.Poll();
    input.Poll();
    EXPECT_EQ(input.PadBit(BUTTON_SHOT), 31);
    EXPECT_EQ(input.Hold(BUTTON_SHOT), 2);
    EXPECT_EQ(input.holdFrames[31], 2);
    EXPECT_EQ(input.Hold(12), 2);
    EXPECT_EQ(input.holdFrames[16], 2);
    // Every counter is cleared, including those on bits that no button uses.
    input.ClearHoldCounts();
    for (int32_t counter : input.holdFrames) EXPECT_EQ(counter, 0);
}

// PollButton updates only the named button. Z is also down, yet shot stays 0, pause reaches 2
// after two calls, and button number 99 is ignored.
TEST_F(InputState, PollButtonCountsOneButtonOnly) {
    platform::SetKeyState(kZ, true);
    platform::SetKeyState(kEscape, true);
    input.PollButton(BUTTON_PAUSE);
    input.PollButton(BUTTON_PAUSE);
    input.PollButton(99);  // ignored
    int holds[GAME_BUTTON_COUNT];
    input.GetButtonHolds(holds);
    // Entry 8 is pause, which sits on bit 12 with Escape in the default table.
    const int expected[GAME_BUTTON_COUNT] = {0, 0, 0, 0, 0, 0, 0, 0, 2};
    for (int b = 0; b < GAME_BUTTON_COUNT; ++b) EXPECT_EQ(holds[b], expected[b]) << b;
}

TEST_F(InputState, GetButtonHoldsReadsThroughTheConfiguredBits) {
    // Shot takes bit 5, and shield, which had bit 5, gets shot's old bit 4. Z still drives shot
    // because the key stays with the button, and the count lands at holdFrames[5].
    input.AssignPadBit(BUTTON_SHOT, 1 << 5);  // shot and shield swap bits
    input.ApplyKeyConfig();
    platform::SetKeyState(kZ, true);
    input.Poll();
    int holds[GAME_BUTTON_COUNT];
    input.GetButtonHolds(holds);
    EXPECT_EQ(holds[BUTTON_SHOT], 1);
    EXPECT_EQ(holds[BUTTON_SHIELD], 0);
    EXPECT_EQ(input.holdFrames[5], 1);
    // SetHold writes to the counter of the button's pad bit. Slow keeps bit 6, so holdFrames[6]
    // becomes 7 and Held reports true.
    input.SetHold(BUTTON_SLOW, 7);  // demonstrations write through the binding too
    EXPECT_EQ(input.holdFrames[6], 7);
    EXPECT_TRUE(input.Held(BUTTON_SLOW));
}

namespace {

// PadBit takes a mask as its value; Key and SecondKey take a key code.
enum class Op { PadBit, Key, SecondKey };
struct Step {
    Op op;
    int button, value;
};
// secondKey -1 means the button has no second key.
struct Binding {
    int button, padBit, firstKey, secondKey;
};
struct SwapCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Binding> changed;  // every other button keeps its defaults
};

}  // namespace

// Each case runs its steps on a new CInput and then checks every button: the listed ones against
// their binding, and the others against the defaults. Assigning a value that another button holds
// swaps the two. For example, the mask 0x14 gives bit 4, so pause takes shot's bit 4 and shot gets
// pause's bit 12. A second key equal to the button's own first key is refused and the earlier
// second key stays. A second key already held by another button moves off that button.
TEST_F(InputState, AssignmentsSwapWithTheButtonThatHadTheValue) {
    const SwapCase cases[] = {
        {"pad bit of another button swaps", {{Op::PadBit, BUTTON_SHOT, 1 << 5}},
         {{BUTTON_SHOT, 5, kZ, -1}, {BUTTON_SHIELD, 4, kX, -1}}},
        {"unused pad bit swaps with nobody", {{Op::PadBit, BUTTON_SHOT, 1 << 20}}, {{BUTTON_SHOT, 20, kZ, -1}}},
        {"a mask gives its highest bit", {{Op::PadBit, BUTTON_PAUSE, (1 << 4) | (1 << 2)}},
         {{BUTTON_PAUSE, 4, kEscape, -1}, {BUTTON_SHOT, 12, kZ, -1}}},
        {"first key swaps", {{Op::Key, BUTTON_SHIELD, kZ}}, {{BUTTON_SHIELD, 5, kZ, -1}, {BUTTON_SHOT, 4, kX, -1}}},
        {"first key of a spare button swaps", {{Op::Key, BUTTON_UP, kW}},
         {{BUTTON_UP, 3, kW, -1}, {14, 18, kUpKey, -1}}},
        {"second key", {{Op::SecondKey, BUTTON_SHOT, kEnter}}, {{BUTTON_SHOT, 4, kZ, kEnter}}},
        {"second key equal to the first key is refused", {{Op::SecondKey, BUTTON_SHOT, kZ}}, {}},
        {"second key moves to the new button",
         {{Op::SecondKey, BUTTON_SHOT, kEnter}, {Op::SecondKey, BUTTON_SHIELD, kEnter}},
         {{BUTTON_SHIELD, 5, kX, kEnter}}},
        {"refused second key restores the old one",
         {{Op::SecondKey, BUTTON_SHOT, kEnter}, {Op::SecondKey, BUTTON_SHOT, kZ}},
         {{BUTTON_SHOT, 4, kZ, kEnter}}},
        {"out of range changes nothing",
         {{Op::Key, BUTTON_SHOT, 256}, {Op::Key, BUTTON_SHOT, -1}, {Op::PadBit, 16, 1}, {Op::PadBit, -1, 1},
          {Op::SecondKey, -1, kEnter}, {Op::SecondKey, BUTTON_SHOT, -1}},
         {}},
    };
    for (const SwapCase& c : cases) {
        // A separate object for each case, so the assignments of one case never carry into the
        // next.
        CInput in;
        for (const Step& s : c.steps) {
            if (s.op == Op::PadBit) in.AssignPadBit(s.button, s.value);
            if (s.op == Op::Key) in.AssignKey(s.button, s.value);
            if (s.op == Op::SecondKey) in.AssignSecondKey(s.button, s.value);
        }
        for (int b = 0; b < CONFIG_BUTTON_COUNT; ++b) {
            // Starts from the default binding with no second key; it is replaced if the case lists
            // this button.
            Binding want{b, kDefaultKeyConfig.padBit[b], kDefaultKeyConfig.key[b], -1};
            for (const Binding& changed : c.changed)
                if (changed.button == b) want = changed;
            EXPECT_EQ(in.PadBit(b), want.padBit) << c.name << ", button " << b;
            EXPECT_EQ(in.FirstKey(b), want.firstKey) << c.name << ", button " << b;
            EXPECT_EQ(in.SecondKey(b), want.secondKey) << c.name << ", button " << b;
        }
    }
}

TEST_F(InputState, FixedSecondKeysReachThePlatformMapping) {
    // Moving up to W swaps button 14, which had W, onto the up arrow.
    input.AssignKey(BUTTON_UP, kW);  // the player moved up to W
    // Up gets the arrow as its second key. Down's fixed second key is dropped because it equals
    // down's first key.
    for (const SecondKeyBinding& s : kFixedSecondKeys) input.AssignSecondKey(s.button, s.key);
    EXPECT_EQ(input.SecondKey(BUTTON_UP), kUpKey);  // the arrow still works
    EXPECT_EQ(input.SecondKey(BUTTON_DOWN), -1);    // already its first key
    EXPECT_EQ(input.SecondKey(BUTTON_SHOT), kEnter);
    // The bindings reach the platform mapping only here, before the pad state is read.
    input.ApplyKeyConfig();
    struct Case {
        int key, bits;
    } cases[] = {
        {kW, PAD_INPUT_UP},
        {kUpKey, PAD_INPUT_UP | (1 << 18)},  // button 14 took the arrow in the swap
    };
    for (const Case& c : cases) {
        platform::SetKeyState(c.key, true);
        EXPECT_EQ(GetPadInputState(INPUT_KEY_PAD1), c.bits) << c.key;
        platform::SetKeyState(c.key, false);
    }
    // Enter, shot's second key, raises shot's bit 4 and nothing else.
    platform::SetKeyState(kEnter, true);
    EXPECT_EQ(GetPadInputState(INPUT_KEY_PAD1), 1 << 4);
}

// SetKeyConfig checks each entry on its own. Pad bit 40 is refused, so shot keeps bit 4. Bit 9 for
// shield is accepted. Key 300 is refused, so slow keeps 0x2A. The second key set earlier survives,
// and GetKeyConfig returns the stored values.
TEST_F(InputState, SetKeyConfigKeepsSecondKeysAndRefusesBadValues) {
    input.AssignSecondKey(BUTTON_SHOT, kEnter);
    CKeyConfig config = kDefaultKeyConfig;
    config.padBit[BUTTON_SHOT] = 40;
    config.padBit[BUTTON_SHIELD] = 9;
    config.key[BUTTON_SLOW] = 300;
    input.SetKeyConfig(config);
    EXPECT_EQ(input.PadBit(BUTTON_SHOT), 4);
    EXPECT_EQ(input.PadBit(BUTTON_SHIELD), 9);
    EXPECT_EQ(input.FirstKey(BUTTON_SLOW), 0x2A);
    EXPECT_EQ(input.SecondKey(BUTTON_SHOT), kEnter);
    CKeyConfig back = input.GetKeyConfig();
    EXPECT_EQ(back.padBit[BUTTON_SHIELD], 9);
    EXPECT_EQ(back.key[BUTTON_SHOT], kZ);
}

// DetectDevice returns 1 when it sees any input and 0 when it sees none. A pressed pad together
// with a key gives that pad joined with the keyboard, a key alone gives INPUT_KEY_PAD1, and no
// input leaves the earlier choice in place.
TEST_F(InputState, DetectDevicePrefersAPadWithInput) {
    EXPECT_EQ(input.DetectDevice(), 0);
    EXPECT_EQ(input.Device(), INPUT_KEY_PAD1);

    // Pad 1 is connected but idle, so pad 2's buttons decide the choice.
    platform::SetPadConnected(1, true);
    platform::SetPadButtons(2, 1u << 6);
    platform::SetKeyState(kZ, true);
    EXPECT_EQ(input.DetectDevice(), 1);
    EXPECT_EQ(input.Device(), 2 | INPUT_KEYBOARD_FLAG);

    platform::SetPadButtons(2, 0);
    EXPECT_EQ(input.DetectDevice(), 1);  // only the keyboard now
    EXPECT_EQ(input.Device(), INPUT_KEY_PAD1);

    platform::SetKeyState(kZ, false);
    platform::SetPadButtons(2, 1u << 6);
    EXPECT_EQ(input.DetectDevice(), 1);
    platform::SetPadButtons(2, 0);
    EXPECT_EQ(input.DetectDevice(), 0);  // nothing: the choice stays
    EXPECT_EQ(input.Device(), 2 | INPUT_KEYBOARD_FLAG);

    // Polling reads the chosen device: bit 6 from pad 2 reaches slow, which is bound to bit 6.
    input.Poll();  // the chosen pad drives the counters
    EXPECT_EQ(input.Hold(BUTTON_SLOW), 0);
    platform::SetPadButtons(2, 1u << 6);
    input.Poll();
    EXPECT_EQ(input.Hold(BUTTON_SLOW), 1);
}
