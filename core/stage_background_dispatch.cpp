/*
 * Routes each frame's background work to the stage's own objects held in CGameSystem, switching on
 * stageNo and then on stagePhase. Update and draw are chosen separately: stage 1 has a draw case
 * only, and stage 0 updates the title layers but draws its own grid from the frame count. Stages 3
 * and 4 take the view offset negated.
 */
#include "core/stage_background_dispatch.h"

#include "core/game_system.h"
#include "platform/platform.h"

namespace {

// DrawStageBackground returns before any drawing at this level; UpdateStageBackground does not
// check it, so backgrounds keep advancing while hidden.
constexpr int32_t kBackgroundLevelNone = 3;
// Stage 2's wall covers the stage background once it has been up this long.
constexpr int32_t kStage2WallCoverFrames = 100;

// The free-mode grid: a dark box, vertical lines every 30 pixels and
// horizontal lines that move down and wrap every 31 frames.
constexpr int kGridSpacing = 30;
// Vertical lines run from x = 0 to 870 in steps of 30, thirty lines in all.
constexpr int kGridLastX = 870;
constexpr int kGridRows = 20;
constexpr int kGridPeriod = 31;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

void DrawFreeModeGrid(int32_t frameCount) {
    const unsigned int line = GetColorValue(40, 90, 90);
    DrawBox(0, 0, kScreenWidth, kScreenHeight, GetColorValue(0, 10, 20), 1);
    for (int x = 0; x <= kGridLastX; x += kGridSpacing) DrawLine(x, 0, x, kScreenHeight, line);
    // At frame 95, shift is 95 % 31 = 2, so the rows sit at y = 2, 32, …, 572.
    const int shift = frameCount % kGridPeriod;
    for (int k = 0; k < kGridRows; ++k) {
        const int y = k * kGridSpacing + shift;
        DrawLine(0, y, kScreenWidth, y, line);
    }
}

// The stage-4 background follows the view offset the other way.
int32_t NegatedOffset(const CGameSystem& game) { return static_cast<int32_t>(-game.viewOffset); }

}  // namespace

int UpdateStageBackground(CGameSystem* game) {
    const int32_t stageTime = game->StageTime();
    switch (game->stageNo) {
        case 0:
            // Only the first kLayersMovedInGame title layers move during play.
            for (int i = 0; i < CTitleBackground::kLayersMovedInGame; ++i) game->titleBackground.layers[i].Update();
            break;
        case 2:
            if (game->stagePhase == 0) {
                game->stage2Background.Update(stageTime);
            } else if (game->stagePhase == 1) {
                // While the wall is up, the stage-2 background keeps advancing too, since the draw
                // may still show it under the wall.
                game->stage2Background.Update(stageTime);
                game->stage2BossBackground.Update(1.0, 90.0);
            } else if (game->stagePhase == 2) {
                // Phase 2 follows the music position here, but its draw is given the frames since
                // phaseStartFrame.
                game->stage2BossPlusBackground.Update(game->bgm.GetPosition());
            }
            break;
        case 3:
            game->stage3Scenery.RunTimeline(stageTime, NegatedOffset(*game));
            break;
        case 4:
            // Only phase 1 updates the boss background; every other phase, 2 included, updates
            // stage4Background.
            if (game->stagePhase == 1) {
                game->stage4BossBackground.Update();
            } else {
                game->stage4Background.Update();
            }
            break;
        case 5: {
            game->stage5Background.Update();
            CStage5Sprites& sprites = game->stage5Sprites;
            // Wraps through the kFlashImages flash images, one step per unfrozen frame.
            sprites.flashImageIndex = (sprites.flashImageIndex + 1) % CStage5Sprites::kFlashImages;
            ++sprites.finaleFrame;
            break;
        }
        default:  // stage 1 drives its background from the in-game update itself
            break;
    }
    return 1;
}

int DrawStageBackground(CGameSystem* game) {
    if (game->options.field[cfg::kBackgroundLevel] == kBackgroundLevelNone) return 0;
    const int32_t stageTime = game->StageTime();
    switch (game->stageNo) {
        case 0:
            DrawFreeModeGrid(game->fps.frameCount);
            break;
        case 1:
            game->stage1Background.Draw();
            break;
        case 2: {
            const CStage2BossBackground& wall = game->stage2BossBackground;
            if (game->stagePhase == 0) {
                game->stage2Background.Draw(stageTime);
            } else if (game->stagePhase == 1) {
                // Under the wall only until it has closed, and again while
                // it folds away.
                if (wall.ending || wall.counter <= kStage2WallCoverFrames) game->stage2Background.Draw(stageTime);
                // Drawn after the stage-2 background so the wall lies over it.
                game->stage2BossBackground.Draw(game->viewOffset);
            } else if (game->stagePhase == 2) {
                game->stage2BossPlusBackground.Draw(game->fps.frameCount - game->phaseStartFrame);
            }
            break;
        }
        case 3:
            game->stage3Scenery.Draw(stageTime, NegatedOffset(*game));
            break;
        case 4:
            if (game->stagePhase == 0) {
                game->stage4Background.Draw(NegatedOffset(*game));
            } else if (game->stagePhase >= 1) {
                game->stage4BossBackground.Draw();
                if (game->stagePhase > 1) game->emergencyOverlay.Draw();
            }
            break;
        case 5:
            game->stage5Background.Draw();
            break;
        default:
            break;
    }
    return 0;
}
