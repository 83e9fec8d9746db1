// The stage backgrounds' update and draw, chosen by stage number and stage
// phase.
#pragma once

class CGameSystem;

// The in-game update's background step on every unfrozen frame. Always 1.
int UpdateStageBackground(CGameSystem* game);
// The in-game draw's background step; nothing when the background level is
// 3. Stage 0 (tutorials, free mode) draws a scrolling grid. Always 0.
int DrawStageBackground(CGameSystem* game);
