// Tutorial start, the tutorial frame and leaving the tutorial. The start
// empties the world, makes a new ship, plays the lesson's part of the
// tutorial music and makes the lesson object. The frame plays the lesson's
// demonstration while its pages are shown (the player's keys ignored), then
// counts the practice goal three times and goes to the clear screen. The
// free mode (tutorial number 1) has no pages and no goal: rows of enemies
// and kinds summoned with key chords, until the pause menu's "Exit".
#include <string>

#include "bosses/boss_tutorial.h"
#include "core/game_system.h"
#include "platform/platform.h"
#include "player/player.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"
#include "scenes/stage_start.h"
#include "scenes/tutorial_base.h"
#include "scenes/tutorial_scenes.h"
#include "stage/enemy.h"
#include "stage/tutorial_enemy.h"

namespace {

constexpr int32_t kFreeMode = 1;
constexpr int32_t kBasicOperation = 2;
constexpr int32_t kShieldLesson = 3;
constexpr int32_t kPhotosynthesis = 4;
constexpr int32_t kDelayField = 5;
constexpr int32_t kDiruvirodeLesson = 15;
constexpr int32_t kMethodOnly = 16;
constexpr int32_t kBossLesson = 17;

constexpr int32_t kTutorialEntry = 0x100;  // the ship's short entry
constexpr int kTutorialTrack = 12;
constexpr int kTitleTrack = 0;
constexpr int32_t kUpHeldFrames = 42;       // the ship is pushed up while it enters
constexpr int32_t kPracticeInvulnerable = 120;
constexpr int32_t kGoalCount = 3;
constexpr int32_t kClearAt = 60;
constexpr int32_t kDelayFieldHold = 180;
constexpr int32_t kSummonHold = 30;
constexpr int32_t kGaugeRefill = 400;
constexpr int32_t kRowSize = 5;

const int kPlayTint[3] = {200, 242, 226};
const int kMenuTint[3] = {20, 140, 120};

// The method id each method lesson counts, as the ship shows it after
// running it. Lessons 11 and 12 are meant to count one entry of their
// method (M.Rejector entered down, right: 1; A.Other entered right, down,
// down-right: 5); the ship shows 1 and 5 for either entry, so either counts.
int32_t CountedMethod(int32_t T) {
    constexpr int32_t kMethods[] = {8, 7, 3, 10, 11, 1, 5, 12, 13};  // lessons 6..14
    return T >= 6 && T <= 14 ? kMethods[T - 6] : -1;
}

// The help lines at the top of the screen ("" for none), CP932.
struct HelpText {
    const char* first;
    const char* second;
};
// "コマンドボタンを押しながら", the first line of the method lessons.
#define ORBALUNE_HOLD_COMMAND "\x83R\x83}\x83\x93\x83h\x83{\x83^\x83\x93\x82\xF0\x89\x9F\x82\xB5\x82\xC8\x82\xAA\x82\xE7"
// "...と入れてショットボタン": "...-to irete shot button".
#define ORBALUNE_THEN_SHOT "\x82\xC6\x93\xFC\x82\xEA\x82\xC4\x83V\x83\x87\x83" "b\x83g\x83{\x83^\x83\x93"
constexpr HelpText kHelpTexts[] = {
    /* 1  フリーモード */ {"\x83t\x83\x8A\x81[\x83\x82\x81[\x83h", ""},
    /* 2  ショットボタンで攻撃、 / 低速ボタンで移動低速化 */
    {"\x83V\x83\x87\x83" "b\x83g\x83{\x83^\x83\x93\x82\xC5\x8DU\x8C\x82\x81" "A",
     "\x92\xE1\x91\xAC\x83{\x83^\x83\x93\x82\xC5\x88\xDA\x93\xAE\x92\xE1\x91\xAC\x89\xBB"},
    /* 3  シールドボタンでシールド開閉 */
    {"\x83V\x81[\x83\x8B\x83h\x83{\x83^\x83\x93\x82\xC5\x83V\x81[\x83\x8B\x83h\x8A" "J\x95\xC2", ""},
    /* 4  羽に敵弾があたるとエネルギーを吸収 */
    {"\x89H\x82\xC9\x93G\x92" "e\x82\xAA\x82\xA0\x82\xBD\x82\xE9\x82\xC6\x83G\x83l\x83\x8B\x83M\x81[\x82\xF0\x8B" "z\x8E\xFB",
     ""},
    /* 5  コマンドボタン押し続けで抗体領域を展開 */
    {"\x83R\x83}\x83\x93\x83h\x83{\x83^\x83\x93\x89\x9F\x82\xB5\x91\xB1\x82\xAF\x82\xC5\x8DR\x91\xCC\x97\xCC\x88\xE6"
     "\x82\xF0\x93W\x8A" "J",
     ""},
    /* 6  コマンドボタンを押しながらショットボタン */
    {ORBALUNE_HOLD_COMMAND "\x83V\x83\x87\x83" "b\x83g\x83{\x83^\x83\x93", ""},
    /* 7  ↑・↑と入れてショットボタン */ {ORBALUNE_HOLD_COMMAND, "\x81\xAA\x81" "E\x81\xAA" ORBALUNE_THEN_SHOT},
    /* 8  ↓・↓と入れてショットボタン */ {ORBALUNE_HOLD_COMMAND, "\x81\xAB\x81" "E\x81\xAB" ORBALUNE_THEN_SHOT},
    /* 9  ↓・↓と入れてショットボタンを2回押す */
    {ORBALUNE_HOLD_COMMAND, "\x81\xAB\x81" "E\x81\xAB" ORBALUNE_THEN_SHOT "\x82\xF0" "2\x89\xF1\x89\x9F\x82\xB7"},
    /* 10 ↓・↓と入れてショットボタンを3回押す */
    {ORBALUNE_HOLD_COMMAND, "\x81\xAB\x81" "E\x81\xAB" ORBALUNE_THEN_SHOT "\x82\xF0" "3\x89\xF1\x89\x9F\x82\xB7"},
    /* 11 ↓→（または↓←）と入れてショットボタン */
    {ORBALUNE_HOLD_COMMAND, "\x81\xAB\x81\xA8\x81i\x82\xDC\x82\xBD\x82\xCD\x81\xAB\x81\xA9\x81j" ORBALUNE_THEN_SHOT},
    /* 12 →↓＼と入れてショットボタン */ {ORBALUNE_HOLD_COMMAND, "\x81\xA8\x81\xAB\x81_" ORBALUNE_THEN_SHOT},
    /* 13 →↓←（または←↓→）と入れてショットボタン */
    {ORBALUNE_HOLD_COMMAND,
     "\x81\xA8\x81\xAB\x81\xA9\x81i\x82\xDC\x82\xBD\x82\xCD\x81\xA9\x81\xAB\x81\xA8\x81j" ORBALUNE_THEN_SHOT},
    /* 14 ↑・↓と入れてショットボタン */ {ORBALUNE_HOLD_COMMAND, "\x81\xAA\x81" "E\x81\xAB" ORBALUNE_THEN_SHOT},
};
#undef ORBALUNE_HOLD_COMMAND
#undef ORBALUNE_THEN_SHOT

void SetTint(CGameSystem& game, const int (&tint)[3]) { game.font.SetTint(tint[0], tint[1], tint[2]); }

bool PoolEmpty(CGameSystem& game, TaskPoolId id) { return game.Pool(id).LiveCount() == 0; }

// What the start and the exit share: no stage, an empty world (the boss
// approach cleared with it), a new ship, the clock, score and log from zero.
void ResetTutorialWorld(CGameSystem& game, int32_t entry) {
    game.stageSelectMode = 0;
    game.stageNo = 0;
    ResetPlayer(entry);
    KillStageTasks();
    ResetStageClock();
    game.score.Reset();
    game.log.Clear();
}

// --- music ------------------------------------------------------------------------

// Loads the tutorial track once; a lesson after another keeps its play
// position and only moves the loop to its own part.
void PlayTutorialMusic(CGameSystem& game, int32_t T) {
    const TutorialLoop loop = TutorialLoopOf(T);
    CBgmTable& bgm = game.bgm;
    if (!bgm.loaded[kTutorialTrack]) {
        const int h = bgm.LoadTrack(kTutorialTrack);
        if (h >= 0) {
            SetSoundPositionSamples(h, loop.start);
            SetSoundLoopPoint(h, loop.start);
            SetSoundLoopEndPoint(h, loop.end);
        }
    } else {
        const int h = bgm.handles[kTutorialTrack];
        if (h >= 0) {
            SetSoundLoopPoint(h, loop.start);
            SetSoundLoopEndPoint(h, loop.end);
        }
    }
    // Stops whatever plays and plays the tutorial track on from where it stands.
    bgm.Play(kTutorialTrack, 0);
}

// --- the practice -------------------------------------------------------------------

void SetUpPractice(CGameSystem& game, int32_t T) {
    int32_t& count = game.sceneCounter;
    count = 0;
    if (game.player) game.player->shownMethod = 0;
    if (T == 10 || T == 12 || T == kDiruvirodeLesson) count = 1;
    if (T == kPhotosynthesis || T == kDelayField) count = 2;
    if (T == kBasicOperation) {
        CIter it(&game.Pool(TaskPoolId::Enemies));
        while (CObject* enemy = it.Next()) static_cast<CEnemyBase*>(enemy)->hp = 0;
        count = -1;
    }
    game.sceneFlags = 1;
    if (game.player) game.player->invulnerableFrames = kPracticeInvulnerable;
}

// The Diruvirode lesson's targets: one random small enemy every third frame.
// Its heading is given in radians though the straight motion takes degrees;
// kept as the lesson has always flown it.
void SendRandomEnemy() {
    const float heading = DegToRad(static_cast<float>(45 + GetRandom(90)));
    const float y = -static_cast<float>(GetRandom(60));
    const float x = static_cast<float>(GetRandom(800));
    const int32_t kind = 1 + GetRandom(2);
    new CEnemy(kind, x, y, 60, MOTION_STRAIGHT, heading, 3.0f, 0.0f, SHOT_NO, 3, 0, 0, 0);
}

void CountGoal(CGameSystem& game, int32_t T, bool finished) {
    int32_t& count = game.sceneCounter;
    int32_t& state = game.sceneFlags;
    CPlayer* player = game.player;
    TutorialPractice& work = game.tutorialPractice;
    switch (T) {
        case kShieldLesson:
            if (state == 1 && finished) {
                state = 2;
                work.shieldChanges = 0;
                work.shieldSeen = player ? player->shieldOpen : 0;
            } else if (state >= 2 && finished && player && player->shieldOpen != work.shieldSeen) {
                work.shieldSeen = player->shieldOpen;
                if (++work.shieldChanges % 2 == 0) ++count;
            }
            break;
        case kPhotosynthesis:
            if (state == 1) {
                state = 2;
                if (player) player->gauge = 0;
            } else if (state > 1 && player && player->GetGauge() == CPlayer::kGaugeUnits) {
                ++count;
            }
            break;
        case kDelayField:
            if (finished && game.input.Hold(BUTTON_COMMAND) >= kDelayFieldHold) ++count;
            break;
        case kDiruvirodeLesson:
            if (!finished) break;
            if (game.fps.frameCount % 3 == 0) SendRandomEnemy();
            if (!player) break;
            if ((player->objectKind == PLAYER_KIND_FORM && count < 2) ||
                (player->objectKind == PLAYER_KIND_SHIP && count >= 2)) {
                ++count;
                player->shownMethod = 0;
            }
            break;
        case kBossLesson:
            if (state == 1) {
                state = 2;
                new CBoss_Tutorial;
                CEIter it(&game.Pool(TaskPoolId::Enemies));
                while (CEnemyBase* enemy = it.Next()) enemy->SetAlive(0);
                ++game.score.eliminatorStock;
            } else if (state > 1 && PoolEmpty(game, TaskPoolId::Bosses)) {
                ++count;
            }
            break;
        default:
            if (finished && player && player->shownMethod == CountedMethod(T)) {
                ++count;
                player->shownMethod = 0;
            }
            break;
    }
}

// --- the free mode's summons -----------------------------------------------------------

struct Summon {
    int32_t kind;
    float speed;
    int32_t shot;
};

void SummonAtShip(CGameSystem& game, const Summon& s) {
    const float x = game.player ? game.player->GetX() : 400.0f;
    new CEnemy(s.kind, x, -50.0f, 800, MOTION_STAY, s.speed, 100.0f, 0.0f, s.shot, 0, 0, 20, 30);
}

void ReadSummonKeys(CGameSystem& game) {
    const CInput& in = game.input;
    const bool shot = in.Pressed(BUTTON_SHOT);
    const bool shield = in.Pressed(BUTTON_SHIELD);
    const bool slow = in.Pressed(BUTTON_SLOW);
    const bool shieldHeld = in.Hold(BUTTON_SHIELD) >= kSummonHold;
    const bool slowHeld = in.Hold(BUTTON_SLOW) >= kSummonHold;
    if (shot && shield && slow) SummonAtShip(game, {ENEMY_BIG, 2.0f, SHOT_BIG_1_1});
    if (shot && shield && in.Pressed(BUTTON_COMMAND)) SummonAtShip(game, {ENEMY_MIDDLE, 2.0f, SHOT_MIDDLE_1_1});
    if (shot && slow && shieldHeld) SummonAtShip(game, {ENEMY_MIDDLE, 3.0f, SHOT_MIDDLE_1_1});
    if (shot && slowHeld && shieldHeld) SummonAtShip(game, {ENEMY_MIDDLE, 3.0f, SHOT_MIDDLE_1_1});
}

// --- waves ----------------------------------------------------------------------------

// Five targets a row, as the lessons have always sent them (not six).
void SendWave(CGameSystem& game, int32_t T) {
    if (T == kMethodOnly) {
        new CTutorialEnemy(ENEMY_MIDDLE, 250, -50, 500, kMethodOnly, 0);
        new CTutorialEnemy(ENEMY_MIDDLE, 550, -50, 500, kMethodOnly, 1);
    } else {
        for (int32_t i = 0; i < kRowSize; ++i) {
            const int32_t kind = (i + 1) % 3 + 1;
            const int32_t x = 200 + 100 * i;
            if (T == kFreeMode) {
                const bool edge = i == 0 || i == kRowSize - 1;
                new CEnemy(kind, static_cast<float>(x), -30.0f, 40, MOTION_STAY, 3.0f, 50.0f, 0.0f, SHOT_NO,
                           edge ? 36 : 160, edge ? 2 : 5, 80, 5);
            } else {
                new CTutorialEnemy(kind, x, -30, 30, T, i);
            }
        }
    }
    if (T == kBasicOperation || T == kMethodOnly) ++game.sceneCounter;
}

// --- drawing ----------------------------------------------------------------------------

void DrawTutorialFrame(CGameSystem& game, int32_t T, int32_t count) {
    game.DrawFrame(0);
    if (count <= 2 && T != kFreeMode && T != kBossLesson) {
        CBitmapFont& font = game.font;
        font.SetColorSheet(1);
        font.SetBitmapFontSize(2);
        font.SetNarrowMode(false);
        font.DrawBitmapText(200, 550, "Rest");
        font.DrawBitmapInt(320, 550, kGoalCount - count);
    }
    TutorialBase* lesson = game.tutorial.get();
    if (T != kFreeMode && lesson) {
        if (!lesson->Finished()) scene::DrawScreenBox(128, 0, 0, 0);
        lesson->DrawPages();
    }
    const unsigned int white = GetColorValue(255, 255, 255);
    const int font = TutorialBase::PageFont();
    if (game.player) DrawStringWithFont(200, 580, game.player->recorder.Render(), white, font);
    if (T >= 1 && T <= 14) {
        const HelpText& help = kHelpTexts[T - 1];
        DrawStringWithFont(185, 5, help.first, white, font);
        if (help.second[0] != '\0') DrawStringWithFont(185, 25, help.second, white, font);
    }
}

}  // namespace

TutorialLoop TutorialLoopOf(int32_t T) {
    constexpr int32_t kPart = 338688;
    if (T <= kBasicOperation) return {0, kPart};
    if (T >= kBossLesson) return {5080320, 6096384};
    return {(T - 2) * kPart, (T - 1) * kPart};
}

void SceneTutorialStart() {
    CGameSystem& game = *g_pGameSystem;
    game.demoVerySlowCount = 0;
    game.demoShotCount = 0;
    game.phaseStartFrame = 0;
    // The old lesson goes first: its destructor deletes the shared fonts,
    // which the new lesson then makes again.
    game.tutorial.reset();
    ResetTutorialWorld(game, kTutorialEntry);
    game.tutorialPractice = {};
    SetTint(game, kPlayTint);
    PlayTutorialMusic(game, game.tutorialNo);
    game.tutorial = MakeTutorial(game.tutorialNo);
    game.sceneNo = game.tutorial ? SCENE_TUTORIAL : SCENE_TUTORIAL_EXIT;
}

void SceneTutorial() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t T = game.tutorialNo;
    TutorialBase* lesson = game.tutorial.get();
    if (!lesson) {  // no lesson of this number: back out
        game.sceneNo = SCENE_TUTORIAL_EXIT;
        return;
    }
    CInput& input = game.input;
    input.Poll();
    if (T != kFreeMode) {
        lesson->Step(input);
        if (!lesson->Finished()) {
            // The demonstration plays; of the player's keys only pause works.
            input.ClearHoldCounts();
            input.PollButton(BUTTON_PAUSE);
            if (game.fps.frameCount < kUpHeldFrames) input.SetHold(BUTTON_UP, input.Hold(BUTTON_UP) + 1);
            if (game.fps.frameCount == 0 && T == kShieldLesson && game.player) game.player->shieldOpen = 0;
            RunTutorialCommand(game);
        }
        if (lesson->Finished() && game.sceneFlags == 0) SetUpPractice(game, T);
        CountGoal(game, T, lesson->Finished());
    }
    if ((T == kFreeMode || T == kDiruvirodeLesson) && game.score.eliminatorStock == 0) game.score.eliminatorStock = 1;
    if (T == kFreeMode) ReadSummonKeys(game);

    if (game.sceneCounter > 2 && ++game.sceneCounter >= kClearAt) {
        game.sceneNo = SCENE_TUTORIAL_CLEAR;
        game.sceneCounter = 0;
        game.sceneFlags = 0;
        game.fps.frameCountFrozen = 1;
    }
    if (T != kBossLesson && PoolEmpty(game, TaskPoolId::Bosses) && PoolEmpty(game, TaskPoolId::Enemies))
        SendWave(game, T);
    CPlayer* player = game.player;
    if (player && player->GetGauge() < CPlayer::kGaugeUnits && !input.Held(BUTTON_COMMAND) && T != kPhotosynthesis)
        player->AddGaugePoints(kGaugeRefill);
    game.gameOver = 0;  // a miss never ends a lesson
    game.UpdateFrame();

    const int32_t count = game.sceneCounter;
    // A clear reached in this very frame wins over the pause.
    if (game.sceneNo == SCENE_TUTORIAL && input.Pressed(BUTTON_PAUSE)) {
        // The practice's progress waits aside while the pause uses these two.
        game.tutorialPractice.count = game.sceneCounter;
        game.tutorialPractice.state = game.sceneFlags;
        game.sceneNo = SCENE_TUTORIAL_PAUSE;
        game.sceneCounter = 0;
        game.sceneFlags = 0;
        game.fps.frameCountFrozen = 1;
        game.pauseMenu.Open();
    }
    if (scene::IsDrawnFrame(game, game.fps.frameCount)) {
        DrawTutorialFrame(game, T, count);
        FlipScreen();
    }
    game.fps.WaitFrame();
}

void ResumeTutorialPractice(CGameSystem& game) {
    game.sceneCounter = game.tutorialPractice.count;
    game.sceneFlags = game.tutorialPractice.state;
}

void SceneTutorialExit() {
    CGameSystem& game = *g_pGameSystem;
    ResetTutorialWorld(game, kFirstEntry);
    game.missCount = 0;
    if (game.tutorialNo == kFreeMode) {
        game.sceneNo = SCENE_CHANNELING;
        game.sceneFlags = 2;  // the mode menu's cursor on "FreeMode"
    } else {
        game.sceneNo = SCENE_TUTORIAL_SELECT;
    }
    game.tutorial.reset();
    SetTint(game, kMenuTint);
    game.bgm.FreeTrack(kTutorialTrack);
    game.bgm.Play(kTitleTrack, 1);
}
