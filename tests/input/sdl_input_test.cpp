// SDL keys and controllers as the game's key codes and pad bits.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>

#include "core/key_name_table.h"
#include "platform/gl/sdl_input.h"
#include "platform/gl/sdl_input_map.h"
#include "platform/input.h"

using platform::sdl::GameKeyFromScancode;
using platform::sdl::kKeyMap;
using platform::sdl::PadBitsFromSnapshot;
using platform::sdl::PadSnapshot;

namespace {

// Key builds a key event and passes it to the same handler the event pump uses.
class SdlInput : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetInputState(); }
    void TearDown() override { platform::ResetInputState(); }

    static void Key(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = sc;
        platform::sdl::InputHandleEvent(e);
    }
};

}  // namespace

// Keys without a game code give -1, as do scancodes outside 0..SDL_NUM_SCANCODES-1.
TEST(SdlKeyMap, KnownKeysGiveTheGameCodes) {
    struct Case {
        SDL_Scancode sdl;
        int key;
    } cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_0, 0x0B},
        {SDL_SCANCODE_BACKSPACE, 0x0E}, {SDL_SCANCODE_RETURN, 0x1C}, {SDL_SCANCODE_A, 0x1E},
        {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_LSHIFT, 0x2A}, {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_X, 0x2D}, {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_RSHIFT, 0x36},
        {SDL_SCANCODE_LALT, 0x38}, {SDL_SCANCODE_RALT, 0xB8}, {SDL_SCANCODE_SPACE, 0x39},
        {SDL_SCANCODE_F1, 0x3B}, {SDL_SCANCODE_F10, 0x44}, {SDL_SCANCODE_F11, 0x57},
        {SDL_SCANCODE_F15, 0x66}, {SDL_SCANCODE_KP_7, 0x47}, {SDL_SCANCODE_KP_0, 0x52},
        {SDL_SCANCODE_KP_ENTER, 0x9C}, {SDL_SCANCODE_KP_DIVIDE, 0xB5},
        {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_INTERNATIONAL1, 0x93},
        {SDL_SCANCODE_UP, 0xC8}, {SDL_SCANCODE_DOWN, 0xD0}, {SDL_SCANCODE_LEFT, 0xCB},
        {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_PAGEUP, 0xC9}, {SDL_SCANCODE_DELETE, 0xD3},
        {SDL_SCANCODE_LGUI, 0xDB}, {SDL_SCANCODE_RGUI, 0xDC},
        // Keys the game's numbering does not know.
        {SDL_SCANCODE_F24, -1}, {SDL_SCANCODE_AUDIONEXT, -1}, {SDL_SCANCODE_UNKNOWN, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(GameKeyFromScancode(c.sdl), c.key) << SDL_GetScancodeName(c.sdl);
    EXPECT_EQ(GameKeyFromScancode(-1), -1);
    EXPECT_EQ(GameKeyFromScancode(SDL_NUM_SCANCODES), -1);
}

// Each scancode appears once in kKeyMap, and the lookup agrees with the table. Every code named in
// the key-name table, except 0x92, is produced by some SDL key.
TEST(SdlKeyMap, EveryNamedKeyIsReachableAndTheTableIsConsistent) {
    std::set<int> reachable;
    std::set<int> scancodes;
    for (const auto& e : kKeyMap) {
        EXPECT_TRUE(scancodes.insert(e.scancode).second) << "listed twice: " << e.scancode;
        EXPECT_EQ(GameKeyFromScancode(e.scancode), e.key);
        reachable.insert(e.key);
    }
    CKeyNameTable names;
    for (int code = 0; code < 256; ++code) {
        if (code == 0x92) continue;  // ":" is a key of PC-98 boards only
        if (*names.Name(code)) {
            EXPECT_TRUE(reachable.count(code)) << "no SDL key gives " << names.Name(code);
        }
    }
}

// F24 has no game code and changes nothing. Releasing Z clears its code, so no key remains down.
TEST_F(SdlInput, KeyEventsSetTheKeyStateAndIgnoreUnknownKeys) {
    Key(SDL_SCANCODE_Z, true);
    EXPECT_EQ(IsKeyDown(0x2C), 1);
    Key(SDL_SCANCODE_F24, true);
    Key(SDL_SCANCODE_Z, false);
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_KEY), 0);
}

// Two SDL keys both map to 0x70. Releasing one leaves 0x70 down while the other is held, and it
// goes up only when the last one is released.
TEST_F(SdlInput, AGameKeyStaysDownWhileAnyOfItsSdlKeysIs) {
    Key(SDL_SCANCODE_LANG3, true);
    Key(SDL_SCANCODE_INTERNATIONAL2, true);
    Key(SDL_SCANCODE_LANG3, false);
    EXPECT_EQ(IsKeyDown(0x70), 1);
    Key(SDL_SCANCODE_INTERNATIONAL2, false);
    EXPECT_EQ(IsKeyDown(0x70), 0);
}

// A mouse button down counts as mouse input, and the matching button up clears it.
TEST_F(SdlInput, MouseButtonsCountAsInput) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    platform::sdl::InputHandleEvent(e);
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_ALL), CHECKINPUT_MOUSE);
    e.type = SDL_MOUSEBUTTONUP;
    platform::sdl::InputHandleEvent(e);
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_ALL), 0);
}

// A snapshot becomes pad bits: A, B, X and Y give bits 4 to 7, Start 12, Back 13, the left and
// right triggers 10 and 11. The d-pad and left stick give the direction bits. An axis must exceed
// kAxisDeadZone strictly, so a value equal to it, of either sign, gives nothing, and the right
// stick is not mapped.
TEST(SdlPadMap, ButtonsSticksAndTriggersGiveTheirBits) {
    using platform::sdl::kAxisDeadZone;
    struct Case {
        const char* what;
        int button;       // -1 none
        int axis;         // -1 none
        int axisValue;
        uint32_t bits;
    } cases[] = {
        {"rest", -1, -1, 0, 0},
        {"A", SDL_CONTROLLER_BUTTON_A, -1, 0, 1u << 4},
        {"B", SDL_CONTROLLER_BUTTON_B, -1, 0, 1u << 5},
        {"X", SDL_CONTROLLER_BUTTON_X, -1, 0, 1u << 6},
        {"Y", SDL_CONTROLLER_BUTTON_Y, -1, 0, 1u << 7},
        {"LB", SDL_CONTROLLER_BUTTON_LEFTSHOULDER, -1, 0, 1u << 8},
        {"Start", SDL_CONTROLLER_BUTTON_START, -1, 0, 1u << 12},
        {"Back", SDL_CONTROLLER_BUTTON_BACK, -1, 0, 1u << 13},
        {"touchpad", SDL_CONTROLLER_BUTTON_TOUCHPAD, -1, 0, 1u << 22},
        {"d-pad down", SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1, 0, PAD_INPUT_DOWN},
        {"d-pad left", SDL_CONTROLLER_BUTTON_DPAD_LEFT, -1, 0, PAD_INPUT_LEFT},
        {"d-pad right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1, 0, PAD_INPUT_RIGHT},
        {"d-pad up", SDL_CONTROLLER_BUTTON_DPAD_UP, -1, 0, PAD_INPUT_UP},
        {"stick down", -1, SDL_CONTROLLER_AXIS_LEFTY, 32767, PAD_INPUT_DOWN},
        {"stick up", -1, SDL_CONTROLLER_AXIS_LEFTY, -32768, PAD_INPUT_UP},
        {"stick left", -1, SDL_CONTROLLER_AXIS_LEFTX, -kAxisDeadZone - 1, PAD_INPUT_LEFT},
        {"stick right", -1, SDL_CONTROLLER_AXIS_LEFTX, kAxisDeadZone + 1, PAD_INPUT_RIGHT},
        {"stick in dead zone", -1, SDL_CONTROLLER_AXIS_LEFTX, kAxisDeadZone, 0},
        {"stick in dead zone", -1, SDL_CONTROLLER_AXIS_LEFTY, -kAxisDeadZone, 0},
        {"right stick", -1, SDL_CONTROLLER_AXIS_RIGHTX, 32767, 0},
        {"left trigger", -1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 1u << 10},
        {"right trigger", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 1u << 11},
        {"trigger touched", -1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, kAxisDeadZone, 0},
    };
    for (const Case& c : cases) {
        // A default snapshot is at rest, as the "rest" case shows, so each case sets a single
        // input.
        PadSnapshot pad;
        if (c.button >= 0) pad.buttons[c.button] = true;
        if (c.axis >= 0) pad.axes[c.axis] = static_cast<int16_t>(c.axisValue);
        EXPECT_EQ(PadBitsFromSnapshot(pad), c.bits) << c.what;
    }
}

// No two entries of kPadButtonBits share a bit, all lie at or above PAD_BUTTON_FIRST_BIT, and
// neither trigger bit is among them.
TEST(SdlPadMap, EveryButtonHasItsOwnBit) {
    uint32_t seen = 0;
    for (const auto& b : platform::sdl::kPadButtonBits) {
        uint32_t bit = 1u << b.bit;
        EXPECT_GE(b.bit, PAD_BUTTON_FIRST_BIT);
        EXPECT_EQ(seen & bit, 0u) << "bit " << b.bit << " used twice";
        seen |= bit;
    }
    for (int trigger : {platform::sdl::kLeftTriggerBit, platform::sdl::kRightTriggerBit})
        EXPECT_EQ(seen & (1u << trigger), 0u);
}

namespace {

// Hands every queued SDL event to the input layer, as the message pump does.
void PumpInputEvents() {
    // Updates the open joysticks so their changes are queued as events before the loop drains the
    // queue.
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) platform::sdl::InputHandleEvent(e);
}

// Attaches a virtual joystick typed as a game controller, with every controller axis and button.
// Returns its instance ID, or -1 if attaching fails.
SDL_JoystickID AttachVirtualController() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    int index = SDL_JoystickAttachVirtualEx(&desc);
    return index < 0 ? -1 : SDL_JoystickGetDeviceInstanceID(index);
}

// Detaching needs the device index, so the index whose instance ID matches is looked up.
void DetachVirtualController(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
}

}  // namespace

// Pad numbers are stable slots. Two pads become 1 and 2, and removing the first leaves the second
// on 2 with the count still 2. A new pad fills slot 1, and InputClose drops every pad.
TEST_F(SdlInput, ControllersComeAndGoWhileRunning) {
    platform::sdl::InputOpen();
    SDL_JoystickID first = AttachVirtualController();
    ASSERT_GE(first, 0) << SDL_GetError();
    SDL_JoystickID second = AttachVirtualController();
    ASSERT_GE(second, 0) << SDL_GetError();
    // The pads are counted only after their added events have been handled.
    PumpInputEvents();
    EXPECT_EQ(GetPadCount(), 2);

    SDL_Joystick* pad2 = SDL_JoystickFromInstanceID(second);
    ASSERT_NE(pad2, nullptr);
    SDL_JoystickSetVirtualButton(pad2, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(pad2, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    PumpInputEvents();
    // The stick fully left together with A gives left and bit 4 on pad 2, and pad 1 stays at 0.
    EXPECT_EQ(GetPadInputState(2), PAD_INPUT_LEFT | (1 << 4));
    EXPECT_EQ(GetPadInputState(1), 0);

    // Unplugging the first pad leaves the second on its number.
    DetachVirtualController(first);
    PumpInputEvents();
    EXPECT_EQ(GetPadCount(), 2);
    EXPECT_EQ(GetPadInputState(1), 0);
    EXPECT_EQ(GetPadInputState(2), PAD_INPUT_LEFT | (1 << 4));

    // A new pad takes the free number.
    SDL_JoystickID third = AttachVirtualController();
    ASSERT_GE(third, 0) << SDL_GetError();
    PumpInputEvents();
    SDL_JoystickSetVirtualButton(SDL_JoystickFromInstanceID(third), SDL_CONTROLLER_BUTTON_START, 1);
    PumpInputEvents();
    EXPECT_EQ(GetPadInputState(1), 1 << 12);

    platform::sdl::InputClose();
    EXPECT_EQ(GetPadCount(), 0);
    EXPECT_EQ(CheckAnyInput(CHECKINPUT_PAD), 0);
}
