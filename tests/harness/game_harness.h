// The headless harness: the real game object, started as the program starts
// it, on the null video backend and the virtual clock with a fixed seed, in a
// fresh working directory of its own (the generated game data linked in, the
// options, ranking and save files written there). Tests put the game in a
// scene and stage, feed input bits frame by frame, run frames of the main
// loop, and read the game state and the recorded platform calls.
//
//     harness::GameHarness h;                  // start-up, scene 1 (boot)
//     h.EnterStage(1);                         // in-game frame of stage 1, frame 0
//     h.Hold(BUTTON_SHOT);                     // held from the next frame on
//     h.RunFrames(60);                         // 60 passes of the main loop
//     EXPECT_GT(h.Game().score.score, 0);
//
//     h.Record();                              // keep every platform call from now on
//     h.RunFrames(1);
//     for (const auto& call : h.Calls()) ...   // platform::null::RecordedCall
//
//     h.ShutDown();                            // the program's end: "score.dat" is written
//     auto bytes = h.ReadFile("score.dat");
//
// Only one harness may exist at a time: the game object and the platform are
// global.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/game_system.h"
#include "core/key_config.h"
#include "platform/null/recorder.h"

namespace harness {

struct GameSetup {
    uint32_t seed = 12345;
    // Link the generated game folder's data (images, sounds, the font) into
    // the working directory. Without it every load fails as on an empty
    // folder, and start-up is quicker.
    bool withGameData = true;
    // Draw on the gl backend (an off-screen context under
    // SDL_VIDEODRIVER=offscreen) instead of the null one: for picture tests.
    bool glVideo = false;
    // Files put into the working directory before start-up: name (a path
    // relative to it), bytes. A data directory that holds one of them is not
    // linked from the game folder.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
};

// Links the data directories (or their "dat" archives) of the game folder
// into a working directory, rather than copying them: nothing the game
// writes lands in the shared folder.
void LinkGameData(const std::filesystem::path& into);

// A set-up without the game data: every image and sound load fails.
inline GameSetup WithoutGameData() {
    GameSetup setup;
    setup.withGameData = false;
    return setup;
}

class GameHarness {
public:
    explicit GameHarness(const GameSetup& setup = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // False when the platform could not be started (no game object then).
    bool Started() const { return game_ != nullptr; }
    CGameSystem& Game() { return *game_; }

    // --- where the game stands --------------------------------------------------
    // The in-game frame (scene 11) of a stage at its first frame: frame
    // counter, frozen frames, approach and flags back to 0.
    void EnterStage(int stage, int phase = 0);
    // What a player's way from the title into stage 1 leaves behind: the boot
    // scene's one-time set-up (its first frame), the filler groups, then
    // stage 1 through the stage start, as the mode menu's "Start" hands over.
    void StartStageOneFromTheMenus();
    void SetScene(int sceneNo);
    // No player object: the pointer cleared and the player pool emptied (the
    // start-up's ship and its wings gone).
    void RemovePlayer();

    // --- input --------------------------------------------------------------------
    // The raw pad-1 bits held from the next input poll on.
    void SetPadBits(uint32_t bits);
    uint32_t PadBits() const { return padBits_; }
    // A logical button's pad bit under the current key configuration.
    uint32_t ButtonBit(InputButton button) const;
    void Hold(InputButton button) { SetPadBits(padBits_ | ButtonBit(button)); }
    void Release(InputButton button) { SetPadBits(padBits_ & ~ButtonBit(button)); }

    // --- running ------------------------------------------------------------------------
    // Runs passes of the main loop (a one-frame scene runs one frame per
    // pass). Returns how many ran: fewer when the loop ended (window closed,
    // quit requested); none once it has ended.
    int RunFrames(int count);
    // One pass per entry, with that entry's pad bits held.
    int RunScript(const std::vector<uint32_t>& padBitsPerFrame);
    bool LoopEnded() const { return loopEnded_; }

    // Sound effect `index` was started from its beginning during the last
    // frame (it is playing, less than a frame and a half in).
    bool EffectStartedInLastFrame(int index) const;

    // --- recorded platform calls ---------------------------------------------------------
    // Clears the list and keeps every call from now on.
    static void Record();
    static const std::vector<platform::null::RecordedCall>& Calls();

    // --- the end --------------------------------------------------------------------------
    // The program's end: destroys the game object (launch counter, "score.dat")
    // and ends the platform. Nothing runs afterwards; the files stay readable.
    void ShutDown();

    const std::filesystem::path& WorkDir() const { return workDir_; }
    std::vector<uint8_t> ReadFile(const std::string& name) const;

private:
    std::filesystem::path oldDir_;
    std::filesystem::path workDir_;
    CGameSystem* game_ = nullptr;
    bool platformUp_ = false;
    bool loopEnded_ = false;
    uint32_t padBits_ = 0;
};

}  // namespace harness
