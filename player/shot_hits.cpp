#include "player/shot_hits.h"

#include "player/player.h"

void PayShotHit() {
    CGameSystem& game = *g_pGameSystem;
    game.score.AddPendingPoints(static_cast<int32_t>(game.score.rate));
    if (game.player) game.player->AddGaugePoints(CShotBase::kHitGaugePoints);
}
