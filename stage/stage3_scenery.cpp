#include "stage/stage3_scenery.h"

#include "core/game_system.h"

void CStage3Scenery::RunTimeline(int32_t stageTime, int32_t /*offset*/) {
    g_pGameSystem->stage3Background.Update(stageTime);
}

void CStage3Scenery::Draw(int32_t /*stageTime*/, int32_t /*offset*/) { g_pGameSystem->stage3Background.Draw(); }
