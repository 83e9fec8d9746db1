#include "stage/stage_timeline.h"

#include "core/game_system.h"
#include "stage/stage4_events.h"

int32_t TickStageTimeline(CGameSystem* game) {
    // The music starts before the script fires its frame-0 entries. Stage 0
    // (tutorials, free mode) plays the title track.
    if (game->fps.frameCount == 0) game->bgm.Play(game->stageNo, 1);
    const int32_t stageTime = game->StageTime();
    if (game->stageNo == 1) game->stageScript.Update(stageTime);
    if (game->stageNo >= 2) game->stageScript2.Update(stageTime);
    if (game->stageNo == 4) RunStage4Events(stageTime);
    return 0;
}
