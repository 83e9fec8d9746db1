// Keyboard, joypad and mouse state as the backends report it, and the
// key-to-pad mapping that merges the keyboard into a pad's bits.
#include "platform/input.h"

#include <array>
#include <cstdint>

namespace {

// One bit per bit of the 32-bit pad word that GetPadInputState returns.
constexpr int kPadBits = 32;
// Up to four keys can raise the same pad bit.
constexpr int kKeysPerBit = 4;

// Keys of one pad bit; unused slots hold -1.
using BitKeys = std::array<int, kKeysPerBit>;
using PadKeyMap = std::array<BitKeys, kPadBits>;

struct DefaultBinding {
    int bit;
    BitKeys keys;
};

// What pad 1 answers to before the game installs its own configuration.
constexpr DefaultBinding kPad1DefaultKeys[] = {
    {0, {0xD0, 0x50, -1, -1}},   // down: Down, NumPad_2
    {1, {0xCB, 0x4B, -1, -1}},   // left: Left, NumPad_4
    {2, {0xCD, 0x4D, -1, -1}},   // right: Right, NumPad_6
    {3, {0xC8, 0x48, -1, -1}},   // up: Up, NumPad_8
    {4, {0x2C, -1, -1, -1}},     // Z
    {5, {0x2D, -1, -1, -1}},     // X
    {6, {0x2E, -1, -1, -1}},     // C
    {7, {0x1E, -1, -1, -1}},     // A
    {8, {0x1F, -1, -1, -1}},     // S
    {9, {0x20, -1, -1, -1}},     // D
    {10, {0x10, -1, -1, -1}},    // Q
    {11, {0x11, -1, -1, -1}},    // W
    {12, {0x01, -1, -1, -1}},    // Escape
    {13, {0x39, -1, -1, -1}},    // Space
};

// All input lives here. While active is false, every query returns 0, though backends still record
// keys and buttons.
struct InputState {
    bool active = true;
    std::array<bool, KEY_CODE_COUNT> keys{};
    std::array<uint32_t, MAX_PADS> padButtons{};
    std::array<bool, MAX_PADS> padConnected{};
    uint32_t mouseButtons = 0;
    std::array<PadKeyMap, MAX_PADS> keyMaps{};

    // Running Reset in the constructor installs pad 1's default keys on first use.
    InputState() { Reset(); }

    void Reset() {
        active = true;
        keys.fill(false);
        padButtons.fill(0);
        padConnected.fill(false);
        mouseButtons = 0;
        // Every pad starts with no keys on any bit; only pad 1 then gets the defaults.
        BitKeys none;
        none.fill(-1);
        for (PadKeyMap& map : keyMaps) map.fill(none);
        for (const DefaultBinding& b : kPad1DefaultKeys) keyMaps[0][b.bit] = b.keys;
    }
};

// Built on first call, so the defaults exist before any query.
InputState& State() {
    static InputState state;
    return state;
}

bool ValidKey(int keyCode) { return keyCode >= 0 && keyCode < KEY_CODE_COUNT; }
// Pads are numbered from 1; index pad - 1 is used throughout.
bool ValidPad(int pad) { return pad >= 1 && pad <= MAX_PADS; }

// Pad bits raised by the keys that are down, through pad `pad`'s key map.
uint32_t MappedKeyBits(const InputState& s, int pad) {
    uint32_t bits = 0;
    const PadKeyMap& map = s.keyMaps[pad - 1];
    // The break stops at the first held key of a bit, since one is enough to raise it.
    for (int bit = 0; bit < kPadBits; ++bit) {
        for (int key : map[bit]) {
            if (key >= 0 && s.keys[key]) {
                bits |= 1u << bit;
                break;
            }
        }
    }
    return bits;
}

}  // namespace

// Writes KEY_CODE_COUNT entries; all are 0 while the window is inactive.
int GetAllKeyStates(char states[256]) {
    const InputState& s = State();
    for (int i = 0; i < KEY_CODE_COUNT; ++i) states[i] = (s.active && s.keys[i]) ? 1 : 0;
    return 0;
}

int IsKeyDown(int keyCode) {
    const InputState& s = State();
    return (s.active && ValidKey(keyCode) && s.keys[keyCode]) ? 1 : 0;
}

// The flag adds keys: INPUT_KEYBOARD_FLAG alone reads the keyboard through pad 1's map, while pad
// 2 with the flag ORs pad 2's buttons with keys mapped by pad 2's map.
int GetPadInputState(int device) {
    const InputState& s = State();
    if (!s.active) return 0;
    bool withKeys = (device & INPUT_KEYBOARD_FLAG) != 0;
    int pad = device & ~INPUT_KEYBOARD_FLAG;
    if (withKeys && pad == 0) return static_cast<int>(MappedKeyBits(s, 1));
    if (!ValidPad(pad)) return 0;
    uint32_t bits = s.padButtons[pad - 1];
    if (withKeys) bits |= MappedKeyBits(s, pad);
    return static_cast<int>(bits);
}

// Returns the highest connected pad number rather than a count: with only pad 3 connected it
// returns 3.
int GetPadCount() {
    const InputState& s = State();
    for (int pad = MAX_PADS; pad >= 1; --pad)
        if (s.padConnected[pad - 1]) return pad;
    return 0;
}

// Returns the requested kinds that have something held, as the same flag bits.
int CheckAnyInput(int kinds) {
    const InputState& s = State();
    if (!s.active) return 0;
    int found = 0;
    if (kinds & CHECKINPUT_KEY) {
        for (bool down : s.keys)
            if (down) found |= CHECKINPUT_KEY;
    }
    if (kinds & CHECKINPUT_PAD) {
        for (uint32_t bits : s.padButtons)
            if (bits) found |= CHECKINPUT_PAD;
    }
    if ((kinds & CHECKINPUT_MOUSE) && s.mouseButtons) found |= CHECKINPUT_MOUSE;
    return found;
}

// Keys are taken up to the first -1. Other invalid codes are skipped without stopping, so (300,
// 0x2C, -1, 0x1E) maps only 0x2C. Every bit set in mask gets the same list, and mask -1 sets all
// 32 bits.
int SetPadButtonToKeys(int pad, int mask, int key1, int key2, int key3, int key4) {
    if (!ValidPad(pad)) return -1;
    BitKeys keys;
    keys.fill(-1);
    int count = 0;
    for (int key : {key1, key2, key3, key4}) {
        if (key == -1) break;
        if (ValidKey(key)) keys[count++] = key;
    }
    PadKeyMap& map = State().keyMaps[pad - 1];
    uint32_t bits = static_cast<uint32_t>(mask);
    for (int bit = 0; bit < kPadBits; ++bit)
        if (bits & (1u << bit)) map[bit] = keys;
    return 0;
}

namespace platform {

void SetKeyState(int keyCode, bool down) {
    if (ValidKey(keyCode)) State().keys[keyCode] = down;
}

// Any button report marks the pad connected.
void SetPadButtons(int pad, unsigned int buttons) {
    if (!ValidPad(pad)) return;
    State().padConnected[pad - 1] = true;
    State().padButtons[pad - 1] = buttons;
}

// Disconnecting clears the pad's buttons so no held bits linger.
void SetPadConnected(int pad, bool connected) {
    if (!ValidPad(pad)) return;
    State().padConnected[pad - 1] = connected;
    if (!connected) State().padButtons[pad - 1] = 0;
}

void SetMouseButtons(unsigned int buttons) { State().mouseButtons = buttons; }

// Key states keep updating while the window is inactive, so keys still held show again once it
// becomes active.
void SetWindowActive(bool active) { State().active = active; }
bool IsInputWindowActive() { return State().active; }

// Also restores the default key maps, dropping any SetPadButtonToKeys changes.
void ResetInputState() { State().Reset(); }

}  // namespace platform
