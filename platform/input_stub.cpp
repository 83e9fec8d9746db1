// Placeholder input until the keyboard and pad layer lands.
#include "platform/input.h"

int GetAllKeyStates(char states[256]) { for (int i = 0; i < 256; ++i) states[i] = 0; return 0; }
int IsKeyDown(int) { return 0; }
int GetPadInputState(int) { return 0; }
int GetPadCount() { return 0; }
int CheckAnyInput(int) { return 0; }
int SetPadButtonToKeys(int, int, int, int, int, int) { return 0; }

namespace platform {
void SetKeyState(int, bool) {}
void SetPadButtons(int, unsigned int) {}
void SetWindowActive(bool) {}
void ResetInputState() {}
}  // namespace platform
