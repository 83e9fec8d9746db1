#include "stage/move_scripts.h"

#include "core/game_system.h"

void LoadMoveAndShotScripts(int stage) {}

void ClearMoveAndShotScripts() {
    g_pGameSystem->moveScripts.clear();
    g_pGameSystem->shotScripts.clear();
}
