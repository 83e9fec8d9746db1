// Stage restart: the stage being played back to its first frame, with
// everything it loaded kept.
#include "core/game_system.h"
#include "scenes/stage_start.h"

void RestartStage(int32_t startFlags) {
    CGameSystem& game = *g_pGameSystem;
    KillStageTasks();
    ResetPlayer(startFlags);
    game.score.Reset();
    // Frame 0 again: the in-game frame starts the track from its beginning.
    ResetStageClock();
    game.log.Clear();
    game.missCount = 0;
    game.stagePhase = 0;
    switch (game.stageNo) {
        case 1: game.stage1Background.Reset(); break;
        case 2: game.stage2Background.Reset(); break;
        case 3:
            game.stage3Scenery.Reset();
            game.stage3Background.Reset();
            game.bgm.ApplyTrackVolume(3);
            break;
        case 4:
            game.stage4Background.Reset();
            game.stage4BossBackground.Reset();
            break;
        case 5:
            game.stage5Background.Reset();
            ResetStage5Finale();
            break;
        default: break;  // the other stages' backgrounds reset here as they are built
    }
    if (game.stageNo == 1) {
        game.stageScript.Rewind();
    } else {
        game.stageScript2.Rewind();
    }
}
