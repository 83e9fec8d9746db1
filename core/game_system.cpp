#include "core/game_system.h"

#include <cstring>

#include "player/player.h"

CGameSystem* g_pGameSystem = nullptr;
CGameSystem* g_pGameSystemEarly = nullptr;

namespace {

// The message log's panel on the right of the HUD.
constexpr TextRect kLogRect{640, 310, 780, 555};

}  // namespace

CGameSystem::CGameSystem() : log(font) {
    // The common images, before anything else loads.
    images.LoadCommon();
    log.rect = kLogRect;
    log.Clear();

    g_pGameSystemEarly = this;
    pools = std::make_unique<CTaskPools>();

    std::memset(playerName, ' ', sizeof playerName - 1);
    playerName[sizeof playerName - 1] = '\0';

    input.SetKeyConfig(kDefaultKeyConfig);
    input.ApplyKeyConfig();

    score.ReadScoreFile();
    score.continueRecord.Read();
}

CGameSystem::~CGameSystem() {
    if (player) {
        delete player;
        player = nullptr;
    }
    // The tasks still live are not destroyed one by one: they own nothing
    // outside their nodes.
    pools.reset();
    if (g_pGameSystemEarly == this) g_pGameSystemEarly = nullptr;
}
