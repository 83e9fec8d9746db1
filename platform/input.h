// Keyboard and joypad state. Key codes are the game's scan-code numbering
// (Escape 1, Z 0x2C, Up 0xC8, ...). Everything reads 0 while the window is
// inactive.
#pragma once

// Input devices for GetPadInputState.
constexpr int INPUT_KEY_PAD1 = 0x1001;   // keyboard merged with the first pad
constexpr int INPUT_PAD1 = 1;
constexpr int INPUT_KEYBOARD_FLAG = 0x1000;

// CheckAnyInput kinds.
constexpr int CHECKINPUT_KEY = 1;
constexpr int CHECKINPUT_PAD = 2;
constexpr int CHECKINPUT_MOUSE = 4;
constexpr int CHECKINPUT_ALL = 7;

int GetAllKeyStates(char states[256]);  // 1 = down
int IsKeyDown(int keyCode);
int GetPadInputState(int device);       // bit 0 down, 1 left, 2 right, 3 up, 4.. buttons
int GetPadCount();
int CheckAnyInput(int kinds);           // non-zero when anything of those kinds is down
// Keys that raise pad bits of `pad`; -1 ends the key list.
int SetPadButtonToKeys(int pad, int mask, int key1, int key2, int key3, int key4);

namespace platform {

// Test and backend hooks: the backends (and tests) feed the state through these.
void SetKeyState(int keyCode, bool down);
void SetPadButtons(int pad, unsigned int buttons);  // pad 1.. ; raw pad bits
void SetWindowActive(bool active);
void ResetInputState();

}  // namespace platform
