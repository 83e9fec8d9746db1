// Scene numbers: what the game object's sceneNo holds. 2 and 21 have no
// scene.
#pragma once

#include <cstdint>

enum SceneId : int32_t {
    SCENE_BOOT = 1,
    SCENE_MAIN_MENU = 3,
    SCENE_CHANNELING = 4,
    SCENE_TUTORIAL_START = 5,
    SCENE_TUTORIAL_SELECT = 6,
    SCENE_TUTORIAL = 7,
    SCENE_TUTORIAL_EXIT = 8,
    SCENE_TUTORIAL_PAUSE = 9,
    SCENE_TUTORIAL_CLEAR = 10,
    SCENE_GAME = 11,
    SCENE_STAGE_START = 12,
    SCENE_LEAVE_GAME = 13,
    SCENE_NAME_ENTRY = 14,
    SCENE_STAGE_SELECT = 15,
    SCENE_OPTION = 16,
    SCENE_STAGE_CLEAR = 17,
    SCENE_RANKING = 18,
    SCENE_PAUSE = 19,
    SCENE_CONTINUE = 20,
    SCENE_TWEET = 22,
};
