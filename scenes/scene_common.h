// The scenes keep their state (a cursor, a fade step) in the game object's
// sceneFlags and count their frames in sceneCounter.
//
// Small pieces the in-run scenes (pause, continue, stage-clear tally, name
// entry, ranking, score posting) share.
#pragma once

#include <cstdint>

class CGameSystem;

namespace scene {

constexpr int kScreenW = 800;
constexpr int kScreenH = 600;

// The frame-skip option N (at least 1): a scene draws and flips only on
// counts that are a multiple of it.
int FrameSkip(const CGameSystem& game);
bool IsDrawnFrame(const CGameSystem& game, int32_t count);

// A filled box over the whole screen in alpha blending, then blending off.
void DrawScreenBox(int alpha, int r, int g, int b);
// A filled box, then its outline over it (the tally panel, the posting box).
void DrawFramedBox(int x1, int y1, int x2, int y2, unsigned int fill, unsigned int frame);
// The stopped game behind a menu (no stage background) under a black veil.
void DrawStoppedGame(CGameSystem& game, int veilAlpha);

// The boss-hit sound stops and stops looping.
void StopBossHitSound(CGameSystem& game);
// The frame counter runs again.
void Unfreeze(CGameSystem& game);
// After a restart in place: the current track stops and track 1 plays
// looping from its start; the in-game frame starts the stage's own track on
// its first frame.
void PlayRestartTrack(CGameSystem& game);
// The run is over: the stage is put back to a clean state for the
// leave-game scene, which runs on the next pass.
void LeaveRun(CGameSystem& game);
// A fresh run from stage 1 on the next pass: the current stage is restarted
// and released at once, then the stage start takes over.
void RestartRunFromStageOne(CGameSystem& game);
// The ship after a continue: a new one with a short entry, invulnerable
// for a while with the bomb flag set, the rate halved, and the bullets on
// screen given their fading remains and a bomb field that clears them.
void ContinueInPlace(CGameSystem& game);

}  // namespace scene
