/*
 * Translates SDL input into the platform's game codes: a scancode table built at compile time from
 * kKeyMap answers key lookups, and PadBitsFromSnapshot folds one controller snapshot into a pad
 * bit mask.
 */
#include "platform/gl/sdl_input_map.h"

#include "platform/input.h"

namespace platform::sdl {
namespace {

// Unmapped scancodes stay -1; if kKeyMap lists a scancode twice, the later entry wins.
constexpr std::array<int16_t, SDL_NUM_SCANCODES> BuildKeyLookup() {
    std::array<int16_t, SDL_NUM_SCANCODES> lookup{};
    lookup.fill(-1);
    for (const KeyMapEntry& e : kKeyMap) lookup[e.scancode] = static_cast<int16_t>(e.key);
    return lookup;
}
constexpr auto kKeyLookup = BuildKeyLookup();

// Strictly greater, so a value equal to kAxisDeadZone does not count.
bool PastDeadZone(int value) { return value > kAxisDeadZone; }

}  // namespace

int GameKeyFromScancode(int scancode) {
    // Out-of-range scancodes give -1, like unmapped ones, instead of indexing past the table.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return -1;
    return kKeyLookup[scancode];
}

uint32_t PadBitsFromSnapshot(const PadSnapshot& pad) {
    auto button = [&](SDL_GameControllerButton b) { return pad.buttons[b]; };
    auto axis = [&](SDL_GameControllerAxis a) { return static_cast<int>(pad.axes[a]); };
    uint32_t bits = 0;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_DOWN) || PastDeadZone(axis(SDL_CONTROLLER_AXIS_LEFTY)))
        bits |= PAD_INPUT_DOWN;
    // Negating the axis lets left and up test the stick's negative half against the same dead
    // zone.
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT) || PastDeadZone(-axis(SDL_CONTROLLER_AXIS_LEFTX)))
        bits |= PAD_INPUT_LEFT;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT) || PastDeadZone(axis(SDL_CONTROLLER_AXIS_LEFTX)))
        bits |= PAD_INPUT_RIGHT;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_UP) || PastDeadZone(-axis(SDL_CONTROLLER_AXIS_LEFTY)))
        bits |= PAD_INPUT_UP;
    for (const PadButtonBit& b : kPadButtonBits)
        if (button(b.button)) bits |= 1u << b.bit;
    if (PastDeadZone(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT))) bits |= 1u << kLeftTriggerBit;
    if (PastDeadZone(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT))) bits |= 1u << kRightTriggerBit;
    return bits;
}

}  // namespace platform::sdl
