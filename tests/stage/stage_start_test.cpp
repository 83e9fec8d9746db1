// Stage start, loading, restart and leaving the game, on the sample data:
// which images, tracks and script files each step loads and frees, and what
// it resets.
#include <mutex>

#include "core/game_system.h"
#include "platform/audio/mixer.h"
#include "platform/sound.h"
#include "effects/particles.h"
#include "scenes/scenes.h"
#include "scenes/stage_start.h"
#include "stage/enemy.h"
#include "stage/stage_script.h"
#include "stage_test.h"

using stage_test::TestTarget;

namespace {

// Every handle of the stage's image list: all loaded, or all released.
enum class Handles { Loaded, Released };
::testing::AssertionResult StageImagesAre(CImageTable& images, int stage, Handles state) {
    // Walks every entry of the stage's image list and every cell of its slot array in the image
    // table; a handle of 0 or more counts as loaded. The first cell in the wrong state ends the
    // check with its path, cell and handle. An empty list passes.
    for (const ImageEntry& e : StageImages(stage)) {
        const int* slot = e.slot.at(images);
        for (int c = 0; c < e.CellCount(); ++c) {
            const bool loaded = slot[c] >= 0;
            if (loaded != (state == Handles::Loaded)) {
                return ::testing::AssertionFailure() << e.path << " cell " << c << " is " << slot[c];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A bare object of one pool, to fill the pools with.
template <TaskPoolId Id>
class Filler : public CTaskFamily<Id> {
public:
    // It has no behaviour and draws nothing; the tests only count it in its pool.
    bool Update() override { return true; }
    void Draw(float) override {}
};

// The volumes the recorded calls gave a sound.
std::vector<int> VolumesOf(int sound) {
    // Collects the second argument of each recorded SetSoundVolume call whose first argument is
    // this handle, in call order. With no such call the list is empty. Only calls the harness kept
    // are seen, so the tests call Record() just before the step they check.
    std::vector<int> volumes;
    for (const auto& call : harness::GameHarness::Calls()) {
        if (call.kind == platform::null::CallKind::SetSoundVolume && call.IntArg(0) == sound) {
            volumes.push_back(call.IntArg(1));
        }
    }
    return volumes;
}

class StageStartTest : public stage_test::StageTest {
protected:
    // Any fatal failure while starting the stage stops the test here, so no test runs on a
    // half-built game.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartStage(harness::GameSetup{})); }

    void StartStage1() {
        // The stage number is set first because SceneStageStart loads whichever stage the game
        // holds.
        Game().stageNo = 1;
        SceneStageStart(0);
    }
    // A track counts only when it has a positive handle and its loaded flag is 1. After leaving
    // the game the handle is -1.
    bool TrackLoaded(int slot) { return Game().bgm.handles[slot] > 0 && Game().bgm.loaded[slot] == 1; }
};

TEST_F(StageStartTest, StartingStageOneLoadsItsScriptImagesAndTracks) {
    CGameSystem& game = Game();
    // These are nonzero so that the stage start's resets show.
    game.fps.frameCount = 500;
    game.frozenFrames = 20;
    game.stagePhase = 1;
    game.log.AddMessage("old");
    StartStage1();
    EXPECT_EQ(game.sceneNo, SCENE_GAME);
    EXPECT_EQ(game.fps.frameCount, 0);
    EXPECT_EQ(game.frozenFrames, 0);
    EXPECT_EQ(game.stagePhase, 0);
    EXPECT_STREQ(game.log.Line(0), "");
    EXPECT_EQ(game.stageScript.loaded, 1);
    ASSERT_FALSE(game.stageScript.entries.empty());
    EXPECT_EQ(game.stageScript.entries.back().kind, STAGE_BOSS);
    EXPECT_TRUE(StageImagesAre(game.images, 1, Handles::Loaded));
    EXPECT_TRUE(TrackLoaded(1));
    EXPECT_TRUE(TrackLoaded(6));
    EXPECT_FALSE(TrackLoaded(2));
    ASSERT_NE(game.player, nullptr);
    // A fresh start gives the full entry. A start after a clear or a resumed run gives
    // kShortEntry.
    EXPECT_EQ(game.player->GetFlags(), static_cast<uint32_t>(kFirstEntry));
    // The music waits for the in-game frame's first frame.
    EXPECT_EQ(IsSoundPlaying(game.bgm.handles[1]), 0);
    // One frame of the in-game scene is enough to make track 1 current.
    h->RunFrames(1);
    EXPECT_EQ(game.bgm.current, 1);
}

TEST_F(StageStartTest, LeavingTheGameFreesTheStageAndResetsTheRun) {
    CGameSystem& game = Game();
    StartStage1();
    // Thirty frames give the stage live state to free.
    h->RunFrames(30);
    game.score.score = 12345;
    game.missCount = 2;
    SceneLeaveGame();
    EXPECT_EQ(game.sceneNo, SCENE_MAIN_MENU);
    EXPECT_TRUE(StageImagesAre(game.images, 1, Handles::Released));
    EXPECT_FALSE(TrackLoaded(1));
    EXPECT_FALSE(TrackLoaded(6));
    EXPECT_EQ(game.bgm.handles[1], -1);
    EXPECT_TRUE(game.stageScript.entries.empty());
    EXPECT_EQ(game.stageScript.loaded, 0);
    EXPECT_EQ(game.score.score, 0);
    EXPECT_EQ(game.missCount, 0);
    EXPECT_EQ(game.fps.frameCount, 0);
    EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
    EXPECT_EQ(game.player->GetFlags(), static_cast<uint32_t>(kFirstEntry));
}

TEST_F(StageStartTest, AStageStartedAfterAGameOverAndLeavingRunsItsClock) {
    CGameSystem& game = Game();
    StartStage1();
    h->RunFrames(5);
    // With gameOver set, the next frame moves to the continue scene and freezes the frame clock.
    // Leaving must clear the freeze, or the next stage's clock would not advance (checked by the
    // GE of 10 below).
    game.gameOver = 1;
    h->RunFrames(1);
    ASSERT_EQ(game.sceneNo, SCENE_CONTINUE);
    ASSERT_EQ(game.fps.frameCountFrozen, 1);
    SceneLeaveGame();
    EXPECT_EQ(game.fps.frameCountFrozen, 0);
    StartStage1();
    h->RunFrames(10);
    EXPECT_EQ(game.sceneNo, SCENE_GAME);
    EXPECT_GE(game.fps.frameCount, 10);
}

TEST_F(StageStartTest, TheNextStageAfterAClearFreesTheClearedOneAndKeepsTheScore) {
    CGameSystem& game = Game();
    StartStage1();
    game.score.score = 777;
    // The cleared flag together with the next stage number leaves stage 1's images and track
    // freed, stage 2's loaded, and the score kept.
    game.stageCleared = 1;
    game.stageNo = 2;  // the tally moved on
    SceneStageStart(0);
    EXPECT_TRUE(StageImagesAre(game.images, 1, Handles::Released));
    EXPECT_TRUE(StageImagesAre(game.images, 2, Handles::Loaded));
    EXPECT_FALSE(TrackLoaded(1));
    EXPECT_TRUE(TrackLoaded(2));
    EXPECT_TRUE(TrackLoaded(7));
    EXPECT_TRUE(TrackLoaded(10));
    EXPECT_EQ(game.stageScript.loaded, 0);
    EXPECT_EQ(game.score.score, 777);
    EXPECT_EQ(game.stageCleared, 0);
    EXPECT_EQ(game.player->GetFlags(), static_cast<uint32_t>(kShortEntry));
}

TEST_F(StageStartTest, AFreshRunResetsTheScoreAndStageSelectAddsAStock) {
    CGameSystem& game = Game();
    game.score.score = 999;
    game.score.rate = 3.0f;
    // Stage-select mode gives the run one eliminator stock; the continue record starts at stage 1
    // with none left.
    game.stageSelectMode = 1;
    StartStage1();
    EXPECT_EQ(game.score.score, 0);
    EXPECT_FLOAT_EQ(game.score.rate, 1.0f);
    EXPECT_EQ(game.score.eliminatorStock, 1);
    EXPECT_EQ(game.score.continueRecord.stage, 1);
    EXPECT_EQ(game.score.continueRecord.continuesLeft, 0);
    // A short entry asked for, or a resumed run, keeps the short entry.
    game.score.resumedRun = 1;
    // A score of 55 that survives the restart shows that a resumed run is not reset.
    game.score.score = 55;
    SceneStageStart(0);
    EXPECT_EQ(game.score.score, 55);
    EXPECT_EQ(game.player->GetFlags(), static_cast<uint32_t>(kShortEntry));
}

TEST_F(StageStartTest, TheBossOnlyOptionReadsTheBossFile) {
    // With the boss-only option the script ends in a boss entry at frame 240.
    Game().options.field[cfg::kBossOnly] = 1;
    StartStage1();
    const auto& entries = Game().stageScript.entries;
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().kind, STAGE_BOSS);
    EXPECT_EQ(entries.back().frame, 240);
}

TEST_F(StageStartTest, KillStageTasksKeepsTheShipAndEndsTheParticlesWithTheEffects) {
    CGameSystem& game = Game();
    // A ship, a decoy and a wing. Afterwards the Player pool must hold the ship and the wing in
    // that order, with the decoy gone.
    auto* ship = new TestTarget(400.0f, 500.0f, 2);
    auto* decoy = new TestTarget(400.0f, 440.0f, 20);
    decoy->objectKind = PLAYER_KIND_DECOY;
    auto* wing = new TestTarget(300.0f, 500.0f, 60, 1);
    wing->objectKind = PLAYER_KIND_WING;
    new CEnemy(ENEMY_SMALL, 100.0f, 100.0f, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    new CParticle(0, 0.0f, 0.0f, 1.0f, 0.0f, 30);  // lives in the effects' list
    new CShotBase(0, 400.0f, 400.0f, 10.0f, 0.0f, 4, 10, 1.0f);
    // Each flag is set nonzero so that KillStageTasks' reset of it shows.
    game.bossApproach = 1;
    game.approachCounter = 100;
    game.bossToSummon = 1;
    game.worldFlags = 7;
    game.viewLock = 1;
    game.stageCleared = 1;
    KillStageTasks();
    const auto players = Objects<TestTarget>(TaskPoolId::Player);
    EXPECT_EQ(players, (std::vector<TestTarget*>{ship, wing}));
    EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
    EXPECT_EQ(Live(TaskPoolId::PlayerShots), 0);
    EXPECT_EQ(Live(TaskPoolId::Particles), 0);
    EXPECT_EQ(game.bossApproach, 0);
    EXPECT_EQ(game.approachCounter, 0);
    EXPECT_EQ(game.bossToSummon, 0);
    EXPECT_EQ(game.worldFlags, 0);
    EXPECT_EQ(game.viewLock, 0);
    EXPECT_EQ(game.stageCleared, 0);
}

TEST_F(StageStartTest, ResetPlayerMakesANewShipAndEmptiesTheShots) {
    CGameSystem& game = Game();
    // A stale ship and a stale shot. The new player must be the first object in the Player pool,
    // and the shots must be emptied.
    new TestTarget(1.0f, 1.0f, 2);
    new CShotBase(0, 400.0f, 400.0f, 10.0f, 0.0f, 4, 10, 1.0f);
    game.viewOffset = 30.0f;
    game.gameOver = 1;
    ResetPlayer(kShortEntry);
    ASSERT_NE(game.player, nullptr);
    EXPECT_EQ(game.player->GetFlags(), static_cast<uint32_t>(kShortEntry));
    EXPECT_EQ(Objects<CObject>(TaskPoolId::Player)[0], game.player);
    EXPECT_EQ(Live(TaskPoolId::PlayerShots), 0);
    EXPECT_EQ(game.gameOver, 0);
    EXPECT_FLOAT_EQ(game.viewOffset, 0.0f);
}

TEST_F(StageStartTest, ResetPlayerWithoutAFreeNodeLeavesTheGameWithoutAShip) {
    CTaskPool& pool = Game().Pool(TaskPoolId::Player);
    std::vector<void*> taken;
    while (void* node = pool.Allocate()) taken.push_back(node);
    ResetPlayer(kShortEntry);
    EXPECT_EQ(Game().player, nullptr);
    for (void* node : taken) pool.Release(node);
}

TEST_F(StageStartTest, TheStageStartEmptiesEachStagePool) {
    struct Case {
        const char* name;
        TaskPoolId id;
        void (*put)();
    };
    const Case cases[] = {
        {"bosses", TaskPoolId::Bosses, [] { new Filler<TaskPoolId::Bosses>; }},
        {"enemy bullets", TaskPoolId::EnemyBullets, [] { new Filler<TaskPoolId::EnemyBullets>; }},
        {"enemies", TaskPoolId::Enemies, [] { new Filler<TaskPoolId::Enemies>; }},
        {"effects", TaskPoolId::Effects, [] { new Filler<TaskPoolId::Effects>; }},
        {"second effects", TaskPoolId::Effects2, [] { new Filler<TaskPoolId::Effects2>; }},
        {"third effects", TaskPoolId::Effects3, [] { new Filler<TaskPoolId::Effects3>; }},
        {"curved shots", TaskPoolId::CurvedShots, [] { new Filler<TaskPoolId::CurvedShots>; }},
        {"player shots", TaskPoolId::PlayerShots, [] { new Filler<TaskPoolId::PlayerShots>; }},
    };
    // The stage is loaded first so that the fillers are put into a running stage.
    StartStage1();
    for (const Case& c : cases) {
        // Two objects in each pool, so that emptying must remove more than one.
        c.put();
        c.put();
    }
    new Filler<TaskPoolId::Particles>;
    const int particles = Live(TaskPoolId::Particles);
    // A second stage start must empty all eight pools but leave the particle count as it was.
    SceneStageStart(0);
    for (const Case& c : cases) EXPECT_EQ(Live(c.id), 0) << c.name;
    EXPECT_EQ(Live(TaskPoolId::Particles), particles);  // the particles live on
}

TEST_F(StageStartTest, LoadingStageFiveStartsTheFinaleAfresh) {
    CGameSystem& game = Game();
    CStage5Sprites& sprites = game.stage5Sprites;
    // Stale finale values. Loading stage 5 sets the frame to 0, the interval to 26 and the image
    // index to 0.
    sprites.finaleFrame = 900;  // left over from an earlier visit
    sprites.flashInterval = 4;
    sprites.flashImageIndex = 2;
    game.stageNo = 5;
    SceneStageStart(0);
    EXPECT_EQ(sprites.finaleFrame, 0);
    EXPECT_EQ(sprites.flashInterval, 26);
    EXPECT_EQ(sprites.flashImageIndex, 0);
}

TEST_F(StageStartTest, RestartingStageThreeRestoresTheTracksVolume) {
    CGameSystem& game = Game();
    game.stageNo = 3;
    // From here, loading stage 3 must set its track's volume exactly once, above 1.
    harness::GameHarness::Record();
    SceneStageStart(0);
    const int track = game.bgm.handles[3];
    ASSERT_GT(track, 0);
    const std::vector<int> loaded = VolumesOf(track);
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_GT(loaded[0], 1);
    h->RunFrames(10);
    SetSoundVolume(track, 1);  // as the stage-3 scenery lowers it
    harness::GameHarness::Record();
    RestartStage(kShortEntry);
    // Equal lists mean the restart set the volume once more, to the same value as the load.
    EXPECT_EQ(VolumesOf(track), loaded);
}

TEST_F(StageStartTest, RestartGoesBackToTheFirstFrameWithTheStageStillLoaded) {
    CGameSystem& game = Game();
    StartStage1();
    // After 400 frames the script cursor has moved past the first entry.
    h->RunFrames(400);
    ASSERT_GT(game.stageScript.cursor, 0);
    game.score.score = 500;
    game.missCount = 1;
    const size_t lines = game.stageScript.entries.size();
    // The restart must reset the cursor, the clock, the score, the misses and the enemy pools, but
    // keep the script entries, the images and the track.
    RestartStage(kShortEntry);
    EXPECT_EQ(game.stageScript.cursor, 0);
    EXPECT_EQ(game.stageScript.entries.size(), lines);
    EXPECT_EQ(game.fps.frameCount, 0);
    EXPECT_EQ(game.score.score, 0);
    EXPECT_EQ(game.missCount, 0);
    EXPECT_EQ(Live(TaskPoolId::Enemies), 0);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    EXPECT_TRUE(StageImagesAre(game.images, 1, Handles::Loaded));
    EXPECT_TRUE(TrackLoaded(1));
    h->RunFrames(151);  // the first wave comes again at 150
    EXPECT_EQ(game.stageScript.cursor, 1);
}

// Each stage's tracks and where they loop, in samples of the 44.1 kHz
// tracks (0: from the start, or to the end): the stage-2 boss track's loop
// point is given as 44.8 seconds.
TEST_F(StageStartTest, EachStagesTracksLoopWhereTheyShould) {
    struct Track {
        int32_t stage;
        int slot;
        int64_t loopStart, loopEnd;
    };
    // Loop points are in samples at 44100 per second. 44800 × 441 / 10 = 1975680, which is 44.8 s.
    // Stage 4's slot 9 loops from 952560 (21.6 s) to 5247900 (119 s).
    const Track tracks[] = {
        {1, 1, 380142, 0}, {1, 6, 515000, 0},    {2, 2, 0, 0},          {2, 7, 44800 * 441 / 10, 0},
        {2, 10, 0, 0},     {3, 3, 0, 0},         {3, 8, 0, 0},          {3, 11, 0, 0},
        {4, 4, 0, 0},      {4, 9, 952560, 5247900}, {5, 5, 0, 0},
    };
    for (int32_t stage = 1; stage <= 5; ++stage) {
        // Each stage is loaded alone and freed after its checks, so only its own tracks are in the
        // mixer.
        LoadStageMusic(stage);
        for (const Track& t : tracks) {
            if (t.stage != stage) continue;
            SCOPED_TRACE(testing::Message() << "stage " << stage << ", slot " << t.slot);
            ASSERT_TRUE(TrackLoaded(t.slot));
            platform::audio::Mixer& mixer = platform::audio::GetMixer();
            // The mixer's sound table is read under the mixer's own mutex.
            std::lock_guard<std::mutex> lock(mixer.lock);
            const auto found = mixer.sounds.find(Game().bgm.handles[t.slot]);
            ASSERT_NE(found, mixer.sounds.end());
            // Stored loop points are compared exactly; 0 means from the start or to the end.
            EXPECT_EQ(found->second->loopStart, t.loopStart);
            EXPECT_EQ(found->second->loopEnd, t.loopEnd);
        }
        FreeStageMusic(stage);
    }
}

}  // namespace
