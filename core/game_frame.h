// The in-game frame (scene 11): input, stage timeline, world update, the
// switches to pause, continue and the stage-clear tally, and the draw.
#pragma once

// One frame of play. Always 0.
int SceneGame();

// The stage-5 boss's final phase: frame 1848 and the music at the same
// moment, 30.8 s in.
void JumpStage5BossMusic();
