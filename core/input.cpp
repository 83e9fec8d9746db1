/*
 * Keeps one frames-held counter per pad-state bit and maps each logical button onto one of those
 * bits and onto keyboard keys. Poll reads the chosen device once per frame and updates every
 * counter through Count. Hold, Pressed and Held then read a button's counter through its pad bit,
 * so remapping a button changes which counter it reads without touching the counters. The Assign
 * methods change the mapping by swapping, and ApplyKeyConfig hands the mapping to the platform.
 */
#include "core/input.h"

#include <bit>
#include <limits>

#include "platform/input.h"
#include "platform/system.h"

namespace {

// The swap shared by the three Assign operations: `button` takes `value`,
// and whoever had it takes the button's old value. Returns the old value.
int32_t AssignSwapping(int32_t (&slots)[CONFIG_BUTTON_COUNT], int button, int32_t value) {
    // Example: pad bits {3, 0, ...} and button 0 given 0. Old is 3, button 0 takes 0, and button
    // 1, which had 0, takes 3.
    int32_t old = slots[button];
    slots[button] = value;
    for (int b = 0; b < CONFIG_BUTTON_COUNT; ++b)
        if (b != button && slots[b] == value) slots[b] = old;
    return old;
}

}  // namespace

int BitIndex(int mask) {
    uint32_t bits = static_cast<uint32_t>(mask);
    // The result is always 0..31. Example: 0x18 has bit_width 5, giving 4. A negative mask gives
    // 31 through the unsigned cast.
    return bits <= 1 ? 0 : std::bit_width(bits) - 1;
}

CInput::CInput() : device_(INPUT_KEY_PAD1) {
    SetKeyConfig(kDefaultKeyConfig);
    // SetKeyConfig leaves the second keys alone, so they start at -1 here.
    for (int32_t& k : secondKey_) k = -1;
}

void CInput::Count(int bit, uint32_t state) {
    int32_t& counter = holdFrames[bit];
    // A released bit resets its counter to 0. While the bit is held the counter climbs 1, 2, 3 and
    // stops at the int32 maximum instead of wrapping.
    if (!(state & (1u << bit)))
        counter = 0;
    else if (counter < std::numeric_limits<int32_t>::max())
        ++counter;
}

void CInput::Poll() {
    if (!IsWindowActive()) {
        // While inactive, padState_ keeps the last value it read.
        ClearHoldCounts();
        return;
    }
    padState_ = static_cast<uint32_t>(GetPadInputState(device_));
    for (int bit = 0; bit < PAD_BIT_COUNT; ++bit) Count(bit, padState_);
}

void CInput::PollButton(int button) {
    if (!ValidButton(button)) return;
    Count(padBit_[button], static_cast<uint32_t>(GetPadInputState(INPUT_KEY_PAD1)));
}

void CInput::ClearHoldCounts() {
    for (int32_t& counter : holdFrames) counter = 0;
}

void CInput::GetButtonHolds(int out[GAME_BUTTON_COUNT]) const {
    for (int b = 0; b < GAME_BUTTON_COUNT; ++b) out[b] = holdFrames[padBit_[b]];
}

void CInput::AssignPadBit(int button, int mask) {
    // BitIndex keeps the stored bit in 0..31, which the shift in ApplyKeyConfig needs.
    if (ValidButton(button)) AssignSwapping(padBit_, button, BitIndex(mask));
}

void CInput::AssignKey(int button, int scanCode) {
    if (ValidButton(button) && IsValidKeyCode(scanCode)) AssignSwapping(firstKey_, button, scanCode);
}

void CInput::AssignSecondKey(int button, int scanCode) {
    if (!ValidButton(button) || !IsValidKeyCode(scanCode)) return;
    int32_t old = AssignSwapping(secondKey_, button, scanCode);
    // Only this button's slot goes back to its old key; the swap already made with another button
    // stays.
    if (secondKey_[button] == firstKey_[button]) secondKey_[button] = old;
}

void CInput::ApplyKeyConfig() const {
    for (int b = 0; b < CONFIG_BUTTON_COUNT; ++b) {
        int mask = static_cast<int>(1u << padBit_[b]);
        SetPadButtonToKeys(INPUT_PAD1, mask, firstKey_[b], secondKey_[b], -1, -1);
    }
}

void CInput::SetKeyConfig(CKeyConfig config) {
    config = SanitizeKeyConfig(config);
    for (int b = 0; b < CONFIG_BUTTON_COUNT; ++b) {
        padBit_[b] = config.padBit[b];
        firstKey_[b] = config.key[b];
    }
}

CKeyConfig CInput::GetKeyConfig() const {
    CKeyConfig config{};
    for (int b = 0; b < CONFIG_BUTTON_COUNT; ++b) {
        config.padBit[b] = padBit_[b];
        config.key[b] = firstKey_[b];
    }
    return config;
}

int CInput::DetectDevice() {
    for (int pad = 1; pad <= GetPadCount(); ++pad) {
        if (GetPadInputState(pad) != 0) {
            // Choosing a pad stores the pad number with INPUT_KEYBOARD_FLAG set.
            device_ = pad | INPUT_KEYBOARD_FLAG;
            return 1;
        }
    }
    if (CheckAnyInput(CHECKINPUT_ALL) != 0) {
        device_ = INPUT_KEY_PAD1;
        return 1;
    }
    // With nothing down, device_ keeps its value.
    return 0;
}

int CInput::Hold(int button) const { return ValidButton(button) ? holdFrames[padBit_[button]] : 0; }

void CInput::SetHold(int button, int frames) {
    if (ValidButton(button)) holdFrames[padBit_[button]] = frames;
}

int CInput::PadBit(int button) const { return ValidButton(button) ? padBit_[button] : -1; }
int CInput::FirstKey(int button) const { return ValidButton(button) ? firstKey_[button] : -1; }
int CInput::SecondKey(int button) const { return ValidButton(button) ? secondKey_[button] : -1; }
