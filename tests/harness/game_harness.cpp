/*
 * Runs the real game headlessly for tests. The constructor makes a fresh temporary directory and
 * writes the set-up's files into it. It then links the shared game data in, changes into the
 * directory, picks the video backend and virtual clock, starts the game and seeds it. The
 * destructor undoes these steps in turn. In between, the scene setters write fields of the game
 * object directly, input goes to pad 1 through the platform layer, and RunFrames advances the main
 * loop one pass at a time until a pass reports the end. ShutDown must run before the files the
 * game writes at its end can be read.
 */
#include "harness/game_harness.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "core/main_loop.h"
#include "core/save_records.h"
#include "core/scene_id.h"
#include "core/win_main.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "support/game_dir.h"

namespace harness {
namespace {

// mkdtemp replaces the trailing XXXXXX in place with a unique name and creates the directory, so
// the string itself becomes the path. On failure the empty path tells the constructor to start
// nothing.
std::filesystem::path MakeWorkDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbalune_game_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

// Parent directories are created first so that a name with folders in it can be written. The file
// is truncated, so a later set-up entry with the same name replaces an earlier one.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

// Each top-level directory and each .dat file other than the ranking file gets a link of the same
// name. A name already present in the target makes the link call fail into the error code, and the
// entry is skipped. That is how a set-up file keeps its directory out of the links.
void LinkGameData(const std::filesystem::path& into) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(TestGameDir(), error)) {
        if (entry.is_directory())
            std::filesystem::create_directory_symlink(entry.path(), into / entry.path().filename(), error);
        else if (entry.path().extension() == ".dat" && entry.path().filename() != kScoreFileName)
            // Archives only: a ranking file someone left in the shared folder
            // (a manual run there) would turn every first launch into a later one.
            std::filesystem::create_symlink(entry.path(), into / entry.path().filename(), error);
    }
}

// oldDir_ is taken before anything changes, so the destructor can return to it.
GameHarness::GameHarness(const GameSetup& setup) : oldDir_(std::filesystem::current_path()), workDir_(MakeWorkDir()) {
    // With no work directory, game_ stays null and Started() reports false.
    if (workDir_.empty()) return;
    // A file of the set-up under a data directory keeps that directory out
    // of the links.
    for (const auto& [name, bytes] : setup.files) WriteBytes(workDir_ / name, bytes);
    // Linking comes after the set-up files are written, so those files already occupy their
    // directory names and win.
    if (setup.withGameData) LinkGameData(workDir_);
    // The game loads and writes by relative path, so its files land in this directory.
    std::filesystem::current_path(workDir_);

    // A scripted run shows the developers' debug output, as the suites do.
    setenv("ORBALUNE_DEBUG", "1", 1);
    // Backend, clock and input state are set before StartGame, so start-up itself runs on them.
    platform::ChooseVideoBackend(setup.glVideo ? platform::VideoChoice::Gl : platform::VideoChoice::Null);
    platform::UseVirtualClock(true);
    platform::ResetInputState();
    game_ = StartGame();
    // platformUp_ records whether ShutDown still owes an EndGame call.
    platformUp_ = game_ != nullptr;
    // Seeded after start-up, so the frames the test runs draw from the set-up's seed.
    SeedRandom(setup.seed);
    // The program pumps once before its first pass.
    if (game_ && ProcessWindowMessages() != 0) loopEnded_ = true;
}

// Ending the game comes first, then the recorder and input are reset, so the next harness starts
// with an empty call list and no held buttons.
GameHarness::~GameHarness() {
    ShutDown();
    platform::null::Recorder::Stop();
    platform::null::Recorder::Clear();
    platform::ResetInputState();
    platform::ChooseVideoBackend(platform::VideoChoice::FromEnvironment);
    std::error_code error;
    // The process leaves the work directory before the directory is deleted.
    std::filesystem::current_path(oldDir_, error);
    if (!workDir_.empty()) std::filesystem::remove_all(workDir_, error);
}

// The boot scene runs one frame for its one-time set-up. The stage fields are then set as the
// menu's Start leaves them, and one frame of the stage-start scene runs.
void GameHarness::StartStageOneFromTheMenus() {
    CGameSystem& game = *game_;
    game.sceneNo = SCENE_BOOT;
    game.sceneFlags = 0;
    RunFrames(1);
    game.stageScript.LoadBuyTimeGroups();
    game.stageSelectMode = 0;
    game.stageNo = 1;
    game.sceneFlags = 0;
    game.sceneNo = SCENE_STAGE_START;
    RunFrames(1);
}

// Stage and phase are narrowed to int8_t, so values outside -128..127 wrap. Every counter and flag
// that a running stage advances is zeroed, so the next pass is the stage's frame 0.
void GameHarness::EnterStage(int stage, int phase) {
    CGameSystem& game = *game_;
    game.stageNo = static_cast<int8_t>(stage);
    game.stagePhase = static_cast<int8_t>(phase);
    game.fps.frameCount = 0;
    game.fps.frameCountFrozen = 0;
    game.frozenFrames = 0;
    game.worldFlags = 0;
    game.bossApproach = 0;
    game.approachCounter = 0;
    game.bossToSummon = 0;
    game.gameOver = 0;
    game.stageCleared = 0;
    game.sceneCounter = 0;
    game.sceneFlags = 0;
    game.sceneNo = SCENE_GAME;
}

void GameHarness::SetScene(int sceneNo) { game_->sceneNo = sceneNo; }

// The pointer is cleared before the pool is emptied, so it never refers to a deleted task.
void GameHarness::RemovePlayer() {
    game_->player = nullptr;
    game_->Pool(TaskPoolId::Player).DeleteAll();
}

// padBits_ keeps the current set so that Hold and Release can add or remove one bit. Only pad 1 is
// driven.
void GameHarness::SetPadBits(uint32_t bits) {
    padBits_ = bits;
    platform::SetPadButtons(1, bits);
}

// PadBit gives a bit index under the key configuration. For example, index 4 yields 0x10.
uint32_t GameHarness::ButtonBit(InputButton button) const { return 1u << game_->input.PadBit(button); }

// A pass that ends the loop still counts. With count 5 and the third pass returning false, the
// result is 3, and every later call returns 0.
int GameHarness::RunFrames(int count) {
    int ran = 0;
    while (ran < count && game_ && !loopEnded_) {
        if (!RunMainLoopPass(*game_)) loopEnded_ = true;
        ++ran;
    }
    return ran;
}

// Stops at the first entry that runs no pass. That entry's bits stay set.
int GameHarness::RunScript(const std::vector<uint32_t>& padBitsPerFrame) {
    int ran = 0;
    for (uint32_t bits : padBitsPerFrame) {
        SetPadBits(bits);
        if (RunFrames(1) == 0) break;
        ++ran;
    }
    return ran;
}

bool GameHarness::EffectStartedInLastFrame(int index) const {
    const int position = game_->se.GetPosition(index);
    const int rate = GetSoundFrequency(game_->se.Handle(index));
    // The limit is one and a half frames at 60 per second, with the position in the same units as
    // the rate. At a rate of 44100 this is 44100*3/2/60 = 1102. A negative position or a zero rate
    // gives false.
    return position >= 0 && rate > 0 && position < rate * 3 / 2 / 60;
}

void GameHarness::Record() { platform::null::Recorder::Start(); }

const std::vector<platform::null::RecordedCall>& GameHarness::Calls() { return platform::null::Recorder::Calls(); }

// platformUp_ makes a second call do nothing. loopEnded_ stops RunFrames from touching the
// destroyed game.
void GameHarness::ShutDown() {
    if (!platformUp_) return;
    EndGame();
    game_ = nullptr;
    platformUp_ = false;
    loopEnded_ = true;
}

std::vector<uint8_t> GameHarness::ReadFile(const std::string& name) const {
    std::ifstream in(workDir_ / name, std::ios::binary);
    // A missing file leaves the stream failed, so the result is an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace harness
