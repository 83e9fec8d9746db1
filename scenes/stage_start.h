// The operations that start, load, restart and leave a stage. The stage-start
// and leave-game scenes are built from them, and the pause, continue,
// stage-clear, stage-select and tutorial scenes call them too. Each works on
// the one game object.
#pragma once

#include <cstdint>

// Player start flags.
inline constexpr int32_t kFirstEntry = 0x200;  // the long entry that greets a new run
inline constexpr int32_t kShortEntry = 0x80;   // after a clear, a resume, a restart or a continue

// Frame counter, scene flags and counter and the frozen frames back to 0.
void ResetStageClock();
// Empties the pools of everything that belongs to a stage (bosses, bullets,
// enemies, the three effect families, shots) and the decoys of the player
// pool; the ship and its wings stay, and so do the particles. Clears the
// stage's flags: cleared, tally, boss approach, world flags, view lock.
void KillStageTasks();
// Replaces the ship (and its wings) by a new one built with the start flags,
// or none when the player pool has no node; clears gameOver and the shots.
void ResetPlayer(int32_t startFlags);
// The music tracks of stage 1 to 5, with their loop settings; not started.
void LoadStageMusic(int32_t stage);
void FreeStageMusic(int32_t stage);
// The stage's script, motion and pattern files, background objects and
// images; for numbers outside 1 to 5 only the steps common to all stages.
void LoadStage(int32_t stage);
// The stage-5 finale overlay back to its start: frame 0, flash interval 26,
// first flash image.
void ResetStage5Finale();
void FreeStageResources(int32_t stage);
// Puts the stage being played back to its first frame without loading
// anything again: pools, ship, score, message log, script and background
// state are reset.
void RestartStage(int32_t startFlags);
