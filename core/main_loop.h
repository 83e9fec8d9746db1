// The main loop: one scene call per pass, chosen by the game object's scene
// number.
#pragma once

#include <cstdint>

class CGameSystem;

// Calls the scene function of that number; 2, 21 and numbers outside 1..22
// call nothing.
void CallScene(int32_t sceneNo);

// One pass of the main loop after the first pump: clear the screen, end on a
// quit request, call the scene, pump the window messages. False when the loop
// ends (the window was closed, the screen could not be cleared, or quit was
// requested).
bool RunMainLoopPass(CGameSystem& game);
