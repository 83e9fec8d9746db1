// Keyboard and joypad events from SDL, fed into the platform's input state.
// The gl backend's message pump calls these.
#pragma once

union SDL_Event;

namespace platform::sdl {

void InputOpen();                           // after SDL video is up: game controllers, hot-plug
void InputClose();
void InputHandleEvent(const SDL_Event& e);  // key, controller and device events

}  // namespace platform::sdl
