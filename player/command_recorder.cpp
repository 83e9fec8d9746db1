#include "player/command_recorder.h"

#include "core/game_system.h"

uint32_t CCommandRecorder::ReadDirections() {
    const CInput& input = g_pGameSystem->input;
    if (input.Held(BUTTON_UP)) directions |= command_codes::kUp;
    if (input.Held(BUTTON_DOWN)) directions |= command_codes::kDown;
    if (input.Held(BUTTON_LEFT)) directions |= command_codes::kLeft;
    if (input.Held(BUTTON_RIGHT)) directions |= command_codes::kRight;
    return directions;
}

void CCommandRecorder::Start(uint32_t directionsNow) {
    overflow = 0;
    count = 0;
    framesRecorded = 0;
    startDirections = directionsNow;
    active = 1;
    ignoreShot = g_pGameSystem->input.Hold(BUTTON_SHOT) == 1 ? 1 : 0;
}
