// The game's input state: a frames-held counter per pad-state bit of the
// device in use, read through the key configuration.
#pragma once

#include <cstdint>

#include "core/key_config.h"

// The number of the highest set bit of a mask (0 for 0 and 1). The mask is
// taken as 32 unsigned bits, so bit 31 gives 31.
int BitIndex(int mask);

class CInput {
public:
    CInput();

    // Once per frame. Every counter is 0 while the window is inactive.
    void Poll();
    // Counts only this button's bit, from the keyboard merged with pad 1.
    void PollButton(int button);
    void ClearHoldCounts();
    // The counters of buttons 0..8, in button order.
    void GetButtonHolds(int out[GAME_BUTTON_COUNT]) const;

    // Give a button a pad bit, first key or second key. A button that had it
    // takes the button's old one, so no two buttons share it. A second key
    // equal to the button's first key puts the old second key back. Values
    // out of range change nothing.
    void AssignPadBit(int button, int mask);
    void AssignKey(int button, int scanCode);
    void AssignSecondKey(int button, int scanCode);

    // Hands the configuration to the platform's key mapping of pad 1.
    void ApplyKeyConfig() const;
    // Replaces the pad bits and first keys (out-of-range values become the
    // defaults); the second keys stay.
    void SetKeyConfig(CKeyConfig config);
    CKeyConfig GetKeyConfig() const;

    // The title screen's device choice: the first pad with input, else the
    // keyboard merged with pad 1 when anything is down. 1 when chosen.
    int DetectDevice();

    // The counter of a button's input bit; pressed is exactly 1, held above 0.
    int Hold(int button) const;
    bool Pressed(int button) const { return Hold(button) == 1; }
    bool Held(int button) const { return Hold(button) > 0; }
    // Writes a button's counter (tutorial demonstrations, the player's
    // shot-counts-as-slow option).
    void SetHold(int button, int frames);

    int PadBit(int button) const;
    int FirstKey(int button) const;
    int SecondKey(int button) const;   // -1 for none
    int Device() const { return device_; }
    uint32_t PadState() const { return padState_; }

    // One counter for every bit a pad state has, so that any pad bit the
    // configuration can hold has its counter.
    int32_t holdFrames[PAD_BIT_COUNT] = {};

private:
    static bool ValidButton(int button) { return button >= 0 && button < CONFIG_BUTTON_COUNT; }
    void Count(int bit, uint32_t state);

    uint32_t padState_ = 0;
    int32_t padBit_[CONFIG_BUTTON_COUNT];
    int32_t firstKey_[CONFIG_BUTTON_COUNT];
    int32_t secondKey_[CONFIG_BUTTON_COUNT];
    int32_t device_;
};
