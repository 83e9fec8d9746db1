// The one game object: everything the game keeps between frames, from the
// input state to the task pools. Created once at start-up, destroyed once at
// shut-down, reached from everywhere through g_pGameSystem.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "backgrounds/stage1_background.h"
#include "backgrounds/stage2_background.h"
#include "backgrounds/stage2_boss_background.h"
#include "backgrounds/stage3_background.h"
#include "backgrounds/stage4_background.h"
#include "backgrounds/stage4_boss_background.h"
#include "backgrounds/stage4_overlays.h"
#include "backgrounds/stage5_background.h"
#include "backgrounds/title_background.h"
#include "bosses/boss_hud.h"
#include "core/bgm_table.h"
#include "core/bitmap_font.h"
#include "core/fps_control.h"
#include "core/game_config.h"
#include "core/image_table.h"
#include "core/input.h"
#include "core/message_log.h"
#include "core/scene_id.h"
#include "core/score.h"
#include "core/se_table.h"
#include "core/task_pools.h"
#include "effects/approach_overlay.h"
#include "effects/boss_overlays.h"
#include "scenes/pause_menu.h"
#include "scenes/tutorial_base.h"
#include "stage/move_scripts.h"
#include "stage/stage3_scenery.h"
#include "stage/stage_script.h"
#include "stage/stage_script2.h"

class CPlayer;

// Bits of worldFlags.
namespace world_flags {
// The world stands still for one frame; the in-game update clears it, so a
// sequence that wants the world stopped sets it every frame.
constexpr int32_t kFreeze = 0x1;
// Set and cleared by the screen-level sequence effects.
constexpr int32_t kSequence = 0x2;
// The HUD draws its side panels translucent in this frame, then clears it.
constexpr int32_t kHudTranslucent = 0x4;
}  // namespace world_flags

class CGameSystem {
public:
    static constexpr int kSceneTimers = 5;

    // Builds every member, the ten task pools, reads "score.dat" and
    // "saveint.sav" (missing files leave the defaults).
    CGameSystem();
    // Destroys the player and frees the pools without destroying the tasks
    // still in them.
    ~CGameSystem();
    CGameSystem(const CGameSystem&) = delete;
    CGameSystem& operator=(const CGameSystem&) = delete;

    // One world update: the pools in their fixed order (unless the world is
    // frozen), the third effects, the score roll-up and the boss approach.
    void UpdateFrame();
    // Draws one frame without flipping. pauseView 1 hides the background and
    // the approach and welcome overlays (the stopped game behind a menu).
    void DrawFrame(uint8_t pauseView);

    CTaskPool& Pool(TaskPoolId id) { return (*pools)[id]; }
    // Frames of the stage that the world was not frozen for.
    int32_t StageTime() const { return fps.frameCount - frozenFrames; }
    bool WorldFrozen() const { return (worldFlags & world_flags::kFreeze) != 0; }
    // The approach warning runs during the first 280 frames of the approach.
    bool ApproachWarningRuns() const;
    // Stage 1 opens with 120 frames of the welcome overlay.
    bool WelcomeRuns() const;

    // --- shared state --------------------------------------------------------------
    float viewOffset = 0.0f;       // every draw adds it to x; the ship sets it
    uint8_t viewLock = 0;          // 1: the ship leaves viewOffset alone
    uint8_t gameOver = 0;          // a miss: the frame goes to the continue scene
    int32_t missCount = 0;         // "Dead" of the run
    uint8_t bossApproach = 0;      // 1 while the boss-approach sequence runs
    uint8_t quitRequested = 0;     // the main loop ends (only the main menu sets it)
    int32_t sceneCounter = 0;      // frames since the scene began (the scenes' to use)
    int32_t sceneFlags = 0;        // 0x80 keep the music, 0x100 skip the fade-in
    int32_t tutorialNo = 0;        // 1 free mode, 2..17 the lessons
    uint8_t stageCleared = 0;      // the frame goes to the stage-clear tally
    uint8_t stageSelectMode = 0;   // the run is one stage from stage select
    int8_t stageNo = 0;            // 0 tutorial or free mode, 1..5
    char playerName[9];            // eight characters and a terminator
    int32_t clearTallyCounter = 0;
    int32_t approachCounter = 0;   // frame of the boss approach, 0..350
    int32_t bossToSummon = 0;      // boss 1..4 created at approach frame 350
    uint8_t playerHitInMethod = 0;
    int8_t stagePhase = 0;         // 0 normal, 1 boss, 2 the stage-2 boss's second form
    int32_t phaseStartFrame = 0;   // frameCount when phase 2 began
    int32_t worldFlags = 0;        // world_flags bits
    // The tutorial demonstration's held shot and command buttons, counted on
    // from frame to frame while a demo command holds them.
    int32_t demoShotCount = 0;
    int32_t demoVerySlowCount = 0;

    // --- members, in the order they are built ------------------------------------------
    CInput input;
    CFpsControl fps;
    CImageTable images;
    CSeTable se;
    CBgmTable bgm;
    CBitmapFont font;
    CMessageLog log;
    CStageScript stageScript;
    CScore score;
    CGameConfig options;
    CPlayer* player = nullptr;     // the ship or the Diruvirode form; may be null
    std::vector<MoveScript> moveScripts;
    std::vector<ShotScript> shotScripts;
    CStageScript2 stageScript2;
    CStage3Scenery stage3Scenery;
    CBossHud bossHud;
    CEnemyLevelUpDisplay levelUpDisplay;
    CApproachOverlay approachOverlay;
    int32_t sceneNo = SCENE_BOOT;
    int32_t sceneTimers[kSceneTimers] = {};
    CTitleBackground titleBackground;
    CStage1Background stage1Background;
    CBossExplosionBankSet bossExplosionBanks;
    CStage2BossPlusBackground stage2BossPlusBackground;
    CStage2Background stage2Background;
    CStage2BossBackground stage2BossBackground;
    CStage3Background stage3Background;
    CStage4Background stage4Background;
    CStage4BossBackground stage4BossBackground;
    CBossTransformOverlay bossTransformOverlay;
    CBossSummonOverlay bossSummonOverlay;
    CFalseWarningOverlay falseWarningOverlay;
    std::unique_ptr<TutorialBase> tutorial;  // the lesson running, or null
    TutorialPractice tutorialPractice;
    CPauseMenu pauseMenu;
    CStage5Background stage5Background;
    CStage5Sprites stage5Sprites;
    CEmergencyOverlay emergencyOverlay;
    int32_t frozenFrames = 0;      // frames the world stood still this stage
    std::unique_ptr<CTaskPools> pools;
};

// Stored by the start-up once the game object is built.
extern CGameSystem* g_pGameSystem;
// Stored by the game object's constructor just before it builds the pools;
// the family allocators find their pools through it.
extern CGameSystem* g_pGameSystemEarly;
