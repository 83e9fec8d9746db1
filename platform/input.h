// Keyboard and joypad state. Key codes are the game's scan-code numbering
// (Escape 1, Z 0x2C, Up 0xC8, ...). Everything reads 0 while the window is
// inactive.
#pragma once

// Input devices for GetPadInputState.
constexpr int INPUT_KEY_PAD1 = 0x1001;   // keyboard merged with the first pad
constexpr int INPUT_PAD1 = 1;
constexpr int INPUT_KEYBOARD_FLAG = 0x1000;

// Pad state bits: the four directions, then the buttons from bit 4.
constexpr int PAD_INPUT_DOWN = 0x1;
constexpr int PAD_INPUT_LEFT = 0x2;
constexpr int PAD_INPUT_RIGHT = 0x4;
constexpr int PAD_INPUT_UP = 0x8;
constexpr int PAD_BUTTON_FIRST_BIT = 4;

constexpr int MAX_PADS = 16;    // pads are numbered 1..MAX_PADS
constexpr int KEY_CODE_COUNT = 256;

// CheckAnyInput kinds.
constexpr int CHECKINPUT_KEY = 1;
constexpr int CHECKINPUT_PAD = 2;
constexpr int CHECKINPUT_MOUSE = 4;
constexpr int CHECKINPUT_ALL = 7;

int GetAllKeyStates(char states[256]);  // 1 = down
int IsKeyDown(int keyCode);
// Device n (1..MAX_PADS): that pad alone. n | INPUT_KEYBOARD_FLAG: the pad
// with the keys mapped onto its bits (SetPadButtonToKeys) merged in;
// INPUT_KEYBOARD_FLAG alone: the keys mapped onto pad 1, no pad. Anything
// else reads 0.
int GetPadInputState(int device);       // bit 0 down, 1 left, 2 right, 3 up, 4.. buttons
// Pads keep their number while they stay plugged in and a new one takes the
// lowest free number, so this is the highest number in use: every connected
// pad is one of 1..GetPadCount(), an empty number between them reads 0.
int GetPadCount();
// The kinds (CHECKINPUT_* bits) among `kinds` with anything down; 0 for none.
int CheckAnyInput(int kinds);
// Keys that raise pad bits of `pad`: every bit of `mask` gets the listed keys
// (the list ends at the first -1), replacing the keys it had. Pad 1 starts
// with arrows and numeric-keypad 2/4/6/8 on the directions and Z, X, C, A, S,
// D, Q, W, Escape, Space on bits 4..13. -1 for a pad number out of range.
int SetPadButtonToKeys(int pad, int mask, int key1, int key2, int key3, int key4);

namespace platform {

// Test and backend hooks: the backends (and tests) feed the state through these.
void SetKeyState(int keyCode, bool down);
void SetPadButtons(int pad, unsigned int buttons);  // pad 1.. ; raw pad bits; connects the pad
void SetPadConnected(int pad, bool connected);      // unplugging clears its bits
void SetMouseButtons(unsigned int buttons);         // bit per mouse button
void SetWindowActive(bool active);
bool IsInputWindowActive();
// Back to the start: nothing down, no pads, window active, pad 1's default keys.
void ResetInputState();

}  // namespace platform
