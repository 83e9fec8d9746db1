// Placeholder until the SDL keyboard and pad layer lands.
#include "platform/gl/sdl_input.h"

namespace platform::sdl {
void InputOpen() {}
void InputClose() {}
void InputHandleEvent(const SDL_Event&) {}
}  // namespace platform::sdl
