#include "player/player.h"

CPlayer* NewPlayer(int32_t startFlags) { return nullptr; }
