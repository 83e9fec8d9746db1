#include "core/main_loop.h"

#include <array>

#include "core/game_frame.h"
#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/scenes.h"

namespace {

using SceneFunction = void (*)();

struct SceneEntry {
    SceneId id;
    SceneFunction call;
};

// Every scene the loop can call, by number. Most run one frame per call;
// the boot, main-menu and options scenes loop inside until a choice is made;
// the set-up scenes store the next number and return without drawing.
constexpr SceneEntry kScenes[] = {
    {SCENE_BOOT, SceneBoot},
    {SCENE_MAIN_MENU, SceneMainMenu},
    {SCENE_CHANNELING, SceneChanneling},
    {SCENE_TUTORIAL_START, SceneTutorialStart},
    {SCENE_TUTORIAL_SELECT, SceneTutorialSelect},
    {SCENE_TUTORIAL, SceneTutorial},
    {SCENE_TUTORIAL_EXIT, SceneTutorialExit},
    {SCENE_TUTORIAL_PAUSE, SceneTutorialPause},
    {SCENE_TUTORIAL_CLEAR, SceneTutorialClear},
    {SCENE_GAME, [] { SceneGame(); }},
    {SCENE_STAGE_START, [] { SceneStageStart(0); }},
    {SCENE_LEAVE_GAME, SceneLeaveGame},
    {SCENE_NAME_ENTRY, SceneNameEntry},
    {SCENE_STAGE_SELECT, SceneStageSelect},
    {SCENE_OPTION, SceneOption},
    {SCENE_STAGE_CLEAR, SceneStageClear},
    {SCENE_RANKING, SceneRanking},
    {SCENE_PAUSE, ScenePause},
    {SCENE_CONTINUE, SceneContinue},
    {SCENE_TWEET, SceneTweet},
};

constexpr int32_t kLastScene = SCENE_TWEET;

constexpr std::array<SceneFunction, kLastScene + 1> MakeSceneTable() {
    std::array<SceneFunction, kLastScene + 1> table{};
    for (const SceneEntry& entry : kScenes) table[entry.id] = entry.call;
    return table;
}

constexpr std::array<SceneFunction, kLastScene + 1> kSceneTable = MakeSceneTable();

}  // namespace

void CallScene(int32_t sceneNo) {
    if (sceneNo < 0 || sceneNo > kLastScene) return;
    if (SceneFunction call = kSceneTable[static_cast<size_t>(sceneNo)]) call();
}

bool RunMainLoopPass(CGameSystem& game) {
    if (ClearDrawTarget(0) == 0 && !game.quitRequested) {
        CallScene(game.sceneNo);
        if (ProcessWindowMessages() == 0) return true;
    }
    // However the loop ends, a screen that runs its own loop finishes it.
    EndSceneLoops();
    return false;
}
