// The platform's input state as the game sees it, fed through the hooks.
#include <gtest/gtest.h>

#include "platform/input.h"

namespace {

// The platform state is reset before and after each test, so state set through the hooks never
// crosses tests.
class PlatformInput : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetInputState(); }
    void TearDown() override { platform::ResetInputState(); }
};

constexpr int kZ = 0x2C, kX = 0x2D, kEnter = 0x1C, kUp = 0xC8, kEscape = 0x01, kSpace = 0x39;

}  // namespace

// INPUT_PAD1 reads pad 1 alone, and INPUT_KEY_PAD1 merges pad 1 with its mapped keys.
// 2|INPUT_KEYBOARD_FLAG merges pad 2 with the keys mapped to pad 2, which is none by default. The
// flag alone gives pad 1's keys with no pad. Pads that are not connected, 0 and numbers out of
// range all read 0.
TEST_F(PlatformInput, DevicesSelectPadsAndTheKeyboardMerge) {
    platform::SetPadButtons(1, PAD_INPUT_UP | (1u << 4));
    platform::SetPadButtons(2, 1u << 20);
    platform::SetKeyState(kX, true);  // pad 1 bit 5 by default
    struct Case {
        int device;
        int expected;
    } cases[] = {
        {INPUT_PAD1, PAD_INPUT_UP | (1 << 4)},                 // the pad alone
        {INPUT_KEY_PAD1, PAD_INPUT_UP | (1 << 4) | (1 << 5)},  // pad 1 and its keys
        {2, 1 << 20},
        {2 | INPUT_KEYBOARD_FLAG, 1 << 20},  // pad 2 has no keys mapped
        {INPUT_KEYBOARD_FLAG, 1 << 5},       // keys of pad 1, no pad
        {3, 0},                              // not connected
        {0, 0},
        {MAX_PADS + 1, 0},
        {-1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GetPadInputState(c.device), c.expected) << "device " << c.device;
}

// Several keys can feed one bit: both 0xD0 and 0x50 give down. Enter maps to nothing by default.
TEST_F(PlatformInput, PadOneStartsWithArrowsAndLetterKeys) {
    struct Case {
        int key;
        int bits;
    } cases[] = {
        {0xD0, PAD_INPUT_DOWN}, {0xCB, PAD_INPUT_LEFT}, {0xCD, PAD_INPUT_RIGHT}, {kUp, PAD_INPUT_UP},
        {0x50, PAD_INPUT_DOWN}, {0x48, PAD_INPUT_UP}, {kZ, 1 << 4}, {kX, 1 << 5}, {0x2E, 1 << 6},
        {0x11, 1 << 11}, {kEscape, 1 << 12}, {kSpace, 1 << 13}, {kEnter, 0},
    };
    for (const Case& c : cases) {
        platform::SetKeyState(c.key, true);
        EXPECT_EQ(GetPadInputState(INPUT_KEY_PAD1), c.bits) << "key " << c.key;
        platform::SetKeyState(c.key, false);
    }
}

// Every bit in the mask loses its old keys and gets the listed ones. The list stops at the first
// -1, so Z after it is not bound and no longer raises bit 4. Space keeps its other bit, 13, as
// well.
TEST_F(PlatformInput, SetPadButtonToKeysReplacesTheKeysOfEveryMaskBit) {
    ASSERT_EQ(SetPadButtonToKeys(1, static_cast<int>((1u << 4) | (1u << 31)), kEnter, kSpace, -1, kZ), 0);
    platform::SetKeyState(kZ, true);  // after -1: not in the list, and no longer bit 4
    EXPECT_EQ(GetPadInputState(INPUT_KEY_PAD1), 0);
    platform::SetKeyState(kSpace, true);  // still bit 13 too
    EXPECT_EQ(static_cast<unsigned>(GetPadInputState(INPUT_KEY_PAD1)), (1u << 4) | (1u << 31) | (1u << 13));

    platform::ResetInputState();
    // A mapping on pad 2 is read only through pad 2 with the keyboard flag, not through pad 1's
    // keys.
    ASSERT_EQ(SetPadButtonToKeys(2, 1 << 7, kEnter, -1, -1, -1), 0);
    platform::SetKeyState(kEnter, true);
    EXPECT_EQ(GetPadInputState(2 | INPUT_KEYBOARD_FLAG), 1 << 7);
    EXPECT_EQ(GetPadInputState(INPUT_KEY_PAD1), 0);
    // Pad numbers 0 and MAX_PADS+1 are refused with -1.
    EXPECT_EQ(SetPadButtonToKeys(0, 1, kEnter, -1, -1, -1), -1);
    EXPECT_EQ(SetPadButtonToKeys(MAX_PADS + 1, 1, kEnter, -1, -1, -1), -1);
    // Codes outside the keyboard are skipped, never indexed.
    EXPECT_EQ(SetPadButtonToKeys(1, 1 << 8, 999, -5, kEnter, -1), 0);
    EXPECT_EQ(GetPadInputState(INPUT_KEY_PAD1), 1 << 8);
}

// With the window inactive, key states, pad bits and CheckAnyInput all read as nothing. The state
// set underneath is kept and reads again once the window is active.
TEST_F(PlatformInput, InactiveWindowReadsNothingAndActiveReadsItAgain) {
    platform::SetKeyState(kZ, true);
    platform::SetPadButtons(1, 1u << 6);
    platform::SetMouseButtons(1);
    platform::SetWindowActive(false);
    char keys[256];
    GetAllKeyStates(keys);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(keys[i], 0) << i;
    EXPECT_EQ(IsKeyDown(kZ), 0);
    EXPECT_EQ(GetPadInputState(INPUT_KEY_PAD1), 0);
    EXPECT_EQ(GetPadInputState(INPUT_PAD1), 0);
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_ALL), 0);

    platform::SetWindowActive(true);
    GetAllKeyStates(keys);
    EXPECT_EQ(keys[kZ], 1);
    EXPECT_EQ(keys[kX], 0);
    EXPECT_EQ(IsKeyDown(kZ), 1);
    EXPECT_EQ(GetPadInputState(INPUT_KEY_PAD1), (1 << 4) | (1 << 6));
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_ALL), CHECKINPUT_ALL);
}

// CheckAnyInput returns only those asked-for kinds that have input, as flags. A connected pad with
// no buttons down is not input, and 0xFF is accepted as the last key code.
TEST_F(PlatformInput, CheckAnyInputReportsOnlyTheKindsAsked) {
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_ALL), 0);
    platform::SetPadConnected(1, true);  // a pad at rest is no input
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_ALL), 0);
    platform::SetKeyState(0xFF, true);
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_ALL), CHECKINPUT_KEY);
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_PAD | CHECKINPUT_MOUSE), 0);
    platform::SetKeyState(0xFF, false);
    platform::SetPadButtons(1, PAD_INPUT_LEFT);
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_ALL), CHECKINPUT_PAD);
    platform::SetPadButtons(1, 0);
    platform::SetMouseButtons(4);
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_ALL), CHECKINPUT_MOUSE);
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_KEY), 0);
}

// GetPadCount is the highest connected pad number, not the number of pads. With pads 1 and 3
// connected it is 3, while pad 2 reads 0. Setting a pad's buttons, even to 0, marks that pad
// connected again.
TEST_F(PlatformInput, PadCountCoversEveryConnectedPadAndUnpluggingClearsIt) {
    EXPECT_EQ(GetPadCount(), 0);
    platform::SetPadConnected(1, true);
    platform::SetPadButtons(3, 1u << 9);
    EXPECT_EQ(GetPadCount(), 3);
    EXPECT_EQ(GetPadInputState(2), 0);
    platform::SetPadConnected(3, false);
    EXPECT_EQ(GetPadCount(), 1);
    EXPECT_EQ(GetPadInputState(3), 0);
    platform::SetPadButtons(3, 0);
    EXPECT_EQ(GetPadCount(), 3);  // a pad reporting again is back
}

// Codes outside 0..255 are dropped by SetKeyState and read as up.
TEST_F(PlatformInput, KeyCodesOutOfRangeAreIgnored) {
    platform::SetKeyState(256, true);
    platform::SetKeyState(-1, true);
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_KEY), 0);
    EXPECT_EQ(IsKeyDown(256), 0);
    EXPECT_EQ(IsKeyDown(-1), 0);
}
