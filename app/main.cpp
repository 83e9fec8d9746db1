// Program entry: the game reads no command line.
#include "core/win_main.h"

int main() { return WinMain(); }
