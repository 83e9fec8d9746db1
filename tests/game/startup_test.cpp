// Start-up and shut-down through the harness: the options, the game object
// as it is built, the font, the ranking file at the end, and the way from the
// boot scene through the title and the menus into stage 1.
#include <gtest/gtest.h>

#include <cstring>

#include "core/win_main.h"
#include "game/markers.h"
#include "harness/game_harness.h"
#include "player/player.h"
#include "support/score_file.h"

using platform::null::CallKind;

namespace {

// "score.dat" of a game launched before whose best row is named.
std::vector<uint8_t> NamedScoreFile(int32_t launches, int32_t token) {
    // Builds the default ranking, names its best row and sets its total. ScoreFile then lays it
    // out with the launch count and token.
    CRankingRecord best = MakeDefaultRankingRecord();
    SetRankingName(&best, "ORCHID");
    best.total = 987654;
    return ScoreFile(launches, token, &best);
}

// Copies the four bytes out with memcpy, so the offset need not be aligned. The value is read in
// host byte order.
int32_t Int32At(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A task in the Enemies pool that sets the given flag when it is destroyed.
class DestructorFlag : public CTaskFamily<TaskPoolId::Enemies> {
public:
    explicit DestructorFlag(bool* destroyed) : destroyed_(destroyed) {}
    ~DestructorFlag() override { *destroyed_ = true; }
    bool Update() override { return true; }
    void Draw(float) override {}

private:
    bool* destroyed_;
};

// A ship that sets the given flag when it is destroyed.
class ShipWithFlag : public CPlayer {
public:
    explicit ShipWithFlag(bool* destroyed) : CPlayer(0), destroyed_(destroyed) {}
    ~ShipWithFlag() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

TEST(StartUp, WithoutOptionsFileTheGameStartsOnTheDefaults) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    EXPECT_EQ(g_pGameSystem, &game);
    EXPECT_EQ(g_pGameSystemEarly, &game);
    // The default value of every option field, in field order.
    const int32_t defaults[cfg::kFieldCount] = {100, 100, 1, 0, 0, 0, 0, 0, 0, 64, 1, 0, 0, 0, 1, 0};
    for (int i = 0; i < cfg::kFieldCount; ++i) EXPECT_EQ(game.options.field[i], defaults[i]) << i;
    EXPECT_EQ(game.sceneNo, SCENE_BOOT);
    // The player name starts as eight blanks.
    EXPECT_STREQ(game.playerName, "        ");
    // The ship with its welcome entry, and its two wings.
    ASSERT_NE(game.player, nullptr);
    // The start-up ship carries only the welcome-entry flag.
    EXPECT_EQ(game.player->GetFlags(), player_flags::kWelcomeEntry);
    EXPECT_EQ(game.player->shieldOpen, 1);  // Shield_Start is on by default
    EXPECT_EQ(game.score.launchCount, 0);
    for (const TaskPoolSpec& spec : kTaskPoolSpecs) {
        // Only the Player pool is populated: three live tasks. Every pool has its spec's capacity,
        // and the global GetTaskPool returns the game's own pool.
        EXPECT_EQ(game.Pool(spec.id).LiveCount(), spec.id == TaskPoolId::Player ? 3 : 0) << spec.name;
        EXPECT_EQ(game.Pool(spec.id).Capacity(), spec.capacity) << spec.name;
        EXPECT_EQ(GetTaskPool(spec.id), &game.Pool(spec.id)) << spec.name;
    }
}

TEST(StartUp, TheOptionsFileIsCopiedIntoTheGameObject) {
    // acconfig.cfg byte order: full screen, frame skip, background level,
    // particles, shield button, no miss, debug, item alpha, boss only, spare,
    // music, effects, shield start, gauge cheat, auto slow, auto continue,
    // score posting.
    harness::GameSetup setup = harness::WithoutGameData();
    // Seventeen bytes, in the order of the comment above. The checks cover the fields that differ
    // from the defaults.
    setup.files = {{"acconfig.cfg", {1, 2, 3, 0, 1, 0, 1, 200, 0, 0, 50, 40, 0, 0, 0, 2, 1}}};
    harness::GameHarness h(setup);
    ASSERT_TRUE(h.Started());
    const CGameConfig& options = h.Game().options;
    EXPECT_EQ(options.field[cfg::kFullScreen], 1);
    EXPECT_EQ(options.field[cfg::kFrameSkip], 2);
    EXPECT_EQ(options.field[cfg::kBackgroundLevel], 3);
    EXPECT_EQ(options.field[cfg::kDebugDisplay], 1);
    EXPECT_EQ(options.field[cfg::kItemAlpha], 200);
    EXPECT_EQ(options.field[cfg::kBgmVolume], 50);
    EXPECT_EQ(options.field[cfg::kSeVolume], 40);
    EXPECT_EQ(options.field[cfg::kShieldStart], 0);
    EXPECT_EQ(options.field[cfg::kAutoContinue], 2);
    EXPECT_EQ(options.field[cfg::kScorePosting], 1);
}

// Only a first byte of 1 clears the windowed flag. The bytes 0, 2 and 0xFF all leave the game
// windowed.
TEST(StartUp, OnlyWindowModeByteOneMeansFullScreen) {
    const struct {
        uint8_t byte;
        int windowed;
    } cases[] = {{0, 1}, {1, 0}, {2, 1}, {0xFF, 1}};
    for (const auto& c : cases) {
        harness::GameSetup setup = harness::WithoutGameData();
        setup.files = {{"acconfig.cfg", {c.byte, 1}}};
        harness::GameHarness h(setup);
        ASSERT_TRUE(h.Started());
        EXPECT_EQ(GetWindowModeFlag(), c.windowed) << "byte " << int(c.byte);
    }
}

// The font starts in narrow mode with size and glyph height 50, on colour sheet 2.
TEST(StartUp, TheTextStartsNarrowAtFiftyPixelsOnTheSecondColourSheet) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    const CBitmapFont& font = h.Game().font;
    EXPECT_TRUE(font.IsNarrowMode());
    EXPECT_EQ(font.GetBitmapFontSize(), 50);
    EXPECT_EQ(font.GlyphHeight(), 50);
    EXPECT_EQ(font.GetColorSheet(), 2);
}

// The file is read at start (7 launches, the named best row) and rewritten at shut-down with the
// launch count raised to 8. The token and ranking are kept. Both global pointers are cleared.
TEST(ShutDown, CountsTheLaunchAndRewritesTheRanking) {
    harness::GameSetup setup = harness::WithoutGameData();
    setup.files = {{"score.dat", NamedScoreFile(7, 4242)}};
    harness::GameHarness h(setup);
    ASSERT_TRUE(h.Started());
    EXPECT_EQ(h.Game().score.launchCount, 7);
    EXPECT_STREQ(h.Game().score.rankings[0].name, "ORCHID");
    h.ShutDown();
    EXPECT_EQ(g_pGameSystem, nullptr);
    EXPECT_EQ(g_pGameSystemEarly, nullptr);
    const std::vector<uint8_t> written = h.ReadFile("score.dat");
    EXPECT_EQ(written, NamedScoreFile(8, 4242));
}

// With no score.dat, shut-down writes one of exactly kScoreFileSize bytes that starts with launch
// count 1, and leaves no temporary file behind.
TEST(ShutDown, WithoutARankingFileWritesTheDefaultOne) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    h.RunFrames(3);
    h.ShutDown();
    const std::vector<uint8_t> written = h.ReadFile("score.dat");
    ASSERT_EQ(written.size(), static_cast<size_t>(kScoreFileSize));
    EXPECT_EQ(Int32At(written, 0), 1);
    EXPECT_FALSE(std::filesystem::exists(h.WorkDir() / "score.dat.tmp"));
}

// Shut-down deletes the player object but leaves the enemy task undestroyed.
TEST(ShutDown, DestroysThePlayerButNotTheTasksLeftInThePools) {
    bool playerDestroyed = false;
    bool enemyDestroyed = false;
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    h.RemovePlayer();
    h.Game().player = new ShipWithFlag(&playerDestroyed);
    ASSERT_NE(h.Game().player, nullptr);
    ASSERT_NE(new DestructorFlag(&enemyDestroyed), nullptr);
    h.ShutDown();
    EXPECT_TRUE(playerDestroyed);
    EXPECT_FALSE(enemyDestroyed);
}

// This harness is built with the game data. The font file must exist, and exactly one font is
// registered with the file's full size.
TEST(StartUp, RegistersTheGameFont) {
    platform::ClearRegisteredFonts();
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    ASSERT_GT(GetFileSizeByPath("data/system/ipagp.ttf"), 0) << "no sample font";
    ASSERT_EQ(platform::RegisteredFontCount(), 1u);
    EXPECT_EQ(platform::GetRegisteredFont(0).size, static_cast<size_t>(GetFileSizeByPath("data/system/ipagp.ttf")));
}

// Both a missing and an empty font file leave no font registered, RegisterFontFile returns false,
// and frames still run.
TEST(StartUp, AMissingOrEmptyFontFileIsLeftOutAndTheGameGoesOn) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty);
        platform::ClearRegisteredFonts();
        harness::GameSetup setup = harness::WithoutGameData();
        if (empty) setup.files = {{"data/system/ipagp.ttf", {}}};
        harness::GameHarness h(setup);
        ASSERT_TRUE(h.Started());
        EXPECT_EQ(platform::RegisteredFontCount(), 0u);
        EXPECT_FALSE(RegisterFontFile("data/system/ipagp.ttf"));
        EXPECT_EQ(h.RunFrames(3), 3);
    }
}

// Shot tapped every other frame until the scene is `scene`.
bool TapShotUntil(harness::GameHarness& h, int32_t scene, int maxFrames) {
    // Presses shot on even frames and releases it on odd ones, so each press is a fresh edge.
    // Stops early if RunScript runs no frame, meaning the loop ended.
    const uint32_t shot = h.ButtonBit(BUTTON_SHOT);
    for (int i = 0; i < maxFrames && h.Game().sceneNo != scene; ++i)
        if (h.RunScript({i % 2 == 0 ? shot : 0u}) == 0) return false;
    return h.Game().sceneNo == scene;
}

TEST(StartUp, BootGoesThroughTheTitleAndTheMenusIntoStageOne) {
    harness::GameSetup setup = harness::WithoutGameData();
    setup.files = {{"score.dat", NamedScoreFile(2, 99)}};  // launched before: no first-launch text
    harness::GameHarness h(setup);
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    // One frame in, the game is still on the boot scene.
    h.RunFrames(1);
    EXPECT_EQ(game.sceneNo, SCENE_BOOT);
    ASSERT_TRUE(TapShotUntil(h, SCENE_MAIN_MENU, 400));
    ASSERT_TRUE(TapShotUntil(h, SCENE_CHANNELING, 60));
    ASSERT_TRUE(TapShotUntil(h, SCENE_STAGE_START, 60));
    EXPECT_EQ(game.stageNo, 1);
    h.RunFrames(1);  // the stage start sets up and draws nothing
    EXPECT_EQ(game.sceneNo, SCENE_GAME);
    EXPECT_NE(game.player, nullptr);
    // The stage starts with frameCount 0. Five frames then give five flips, five HUD rings and a
    // count of 5.
    EXPECT_EQ(game.fps.frameCount, 0);
    harness::GameHarness::Record();
    h.RunFrames(5);
    const auto& calls = harness::GameHarness::Calls();
    EXPECT_EQ(CountCalls(calls, CallKind::FlipScreen), 5u);
    EXPECT_EQ(CountCalls(calls, CallKind::DrawImageSector), 5u);  // the HUD
    EXPECT_EQ(game.fps.frameCount, 5);
}

TEST(StartUp, ThePauseKeyStopsTheGameAndResumeGoesBack) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    CGameSystem& game = h.Game();
    const uint32_t pause = h.ButtonBit(BUTTON_PAUSE);
    h.EnterStage(1);
    h.RunFrames(3);
    // The pause press takes effect within the one frame run.
    EXPECT_EQ(h.RunScript({pause}), 1);
    ASSERT_EQ(game.sceneNo, SCENE_PAUSE);
    const int frame = game.fps.frameCount;
    // A pause held down is not a new press, and frameCount does not move while paused.
    h.RunScript({pause, pause, pause, pause});  // held: no second press
    EXPECT_EQ(game.sceneNo, SCENE_PAUSE);
    EXPECT_EQ(game.fps.frameCount, frame);
    // A release, then a shot press, picks the first row.
    h.RunScript({0, h.ButtonBit(BUTTON_SHOT)});  // "Resume", the first row
    EXPECT_EQ(game.sceneNo, SCENE_GAME);
    // Resuming resets the frozen frame count to 0.
    EXPECT_EQ(game.fps.frameCountFrozen, 0);
    h.RunScript({0, 0});
    // Two game frames after the resume add exactly 2 to the paused frame count.
    EXPECT_EQ(game.fps.frameCount, frame + 2);
}

}  // namespace
