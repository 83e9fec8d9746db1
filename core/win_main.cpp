#include "core/win_main.h"

#include <atomic>
#include <climits>
#include <vector>

#include "core/embedded_resources.h"
#include "core/file_io.h"
#include "core/game_folder_lock.h"
#include "core/game_system.h"
#include "core/key_config.h"
#include "core/main_loop.h"
#include "core/save_lock.h"
#include "platform/platform.h"
#include "player/player.h"
#include "scenes/run_scenes.h"
#include "scenes/scenes.h"

namespace {

constexpr const char* kWindowTitle = "Orbalune -Hollow Tide- Vantra Trial Ver 0.62";
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;
constexpr int kColourBits = 32;
constexpr int kRefreshRate = 60;
constexpr int kWindowIconResource = 120;
constexpr int kBilinear = 1;
constexpr const char* kArchiveExtension = "dat";
// Caption, system menu, sizing border and maximise box. The platform takes
// only its presets, so the window keeps its default style.
constexpr int kWindowStyle = 0xCD0000;
constexpr int kNarrowGlyphHeight = 50;
constexpr const char* kFontFile = "data/system/ipagp.ttf";

// Set once the shut-down's saves have begun, by whichever way out came
// first: a display lost during the normal close writes nothing twice. Each
// way in holds the save lock (core/save_lock.h) while it looks and saves, so
// that a caller on another thread (a lost display reported there while the
// game's thread is closing, or is in the middle of any save of its own)
// waits until those saves are finished rather than write beside them or end
// the process in their middle. Nothing in the saves draws, plays or polls,
// so the display's end cannot come in again on the thread that holds it.
std::atomic<bool> g_shutDownSaved{false};

// The saves of every way out, with the save lock held. The display's end
// may come here from inside the frame it interrupts: each save is made from
// the game object's state as it stands.
void SaveGameHoldingTheLock(CGameSystem& game) {
    g_shutDownSaved = true;
    EndSceneLoops();
    StoreNameEntryAtShutDown(game);
    game.score.WriteCountingThisLaunch();
}

// The display's end. Lost before the game object is made (while the window
// opens, or the object is built), the launch still counts, as a close at
// the first frame would count it, and the ranking is what the file holds.
// The process ends once this returns: the save lock stays held to its end,
// and a save the game's thread would start after these waits for that end.
void SaveOnLostDisplay() {
    fileio::HoldSavesToTheEnd();
    if (g_shutDownSaved) return;
    if (g_pGameSystem) return SaveGameHoldingTheLock(*g_pGameSystem);
    g_shutDownSaved = true;
    CScore score;
    score.ReadScoreFile();
    score.WriteCountingThisLaunch();
}

}  // namespace

void SaveAtShutDown() {
    const fileio::SavesHeld saving;
    if (g_shutDownSaved || !g_pGameSystem) return;
    SaveGameHoldingTheLock(*g_pGameSystem);
}

bool RegisterFontFile(const char* path) {
    const int64_t size = GetFileSizeByPath(path);
    if (size <= 0 || size > INT_MAX) return false;
    const int handle = FileRead_open(path, 0);
    if (handle == 0) return false;
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    const int got = FileRead_read(bytes.data(), static_cast<int>(size), handle);
    FileRead_close(handle);
    if (got != size) return false;
    uint32_t fontCount = 0;
    return AddFontMemResourceEx(bytes.data(), static_cast<uint32_t>(size), nullptr, &fontCount) != nullptr;
}

void UseGameArchives() {
    SetUseArchive(1);
    SetArchiveExtension(kArchiveExtension);
    SetArchiveKeyString(GetBuildArchiveKeyString());
}

void TidyUpAfterKilledSaves() {
    fileio::TidyUpAfterCutOffSaves(".", {kConfigFileName, KEY_CONFIG_FILE_NAME, kScoreFileName, kContinueFileName,
                                         kSaveTextFileName});
}

CGameSystem* StartGame() {
    // A save cut off by kill -9 or a power loss leaves its temporary files,
    // and perhaps a suspend save half put in place: before anything is read.
    TidyUpAfterKilledSaves();
    CGameConfig options;
    ReadConfigFile(&options);  // a missing file keeps the defaults

    // The icon and the font sheets are compiled in; the window takes its icon
    // when it opens.
    RegisterEmbeddedResources();
    SetWindowTitle(kWindowTitle);
    SetScreenMode(kScreenWidth, kScreenHeight, kColourBits, kRefreshRate);
    SetWindowIcon(kWindowIconResource);
    ChangeWindowMode(options.field[cfg::kFullScreen] == 1 ? 0 : 1);
    SetTextureFilter(kBilinear);
    SetLogOutputEnabled(0);
    SetRunWhenInactive(1);
    g_shutDownSaved = false;
    platform::SetDisplayLostSaver(SaveOnLostDisplay);
    if (InitLibrary() == -1) return nullptr;

    SetDrawTarget(DRAW_TARGET_BACK);
    UseGameArchives();

    CGameSystem* game = new CGameSystem;
    g_pGameSystem = game;
    game->options = options;
    game->player = NewPlayer(player_flags::kWelcomeEntry);
    SetWindowStyleMode(kWindowStyle);

    game->font.SetColorSheet(2);
    game->font.SetNarrowMode(true);
    game->font.SetBitmapFontSize(kNarrowGlyphHeight);
    SetDrawArea(0, 0, kScreenWidth, kScreenHeight);
    RegisterFontFile(kFontFile);
    return game;
}

void EndGame() {
    SaveAtShutDown();
    delete g_pGameSystem;
    g_pGameSystem = nullptr;
    EndLibrary();
}

int WinMain() {
    // Before anything of the player's is read: a second game in the folder
    // ends here, having touched nothing.
    if (!LockGameFolder()) return 1;
    CGameSystem* game = StartGame();
    if (!game) return -1;
    if (ProcessWindowMessages() == 0) {
        while (RunMainLoopPass(*game)) {
        }
    }
    EndGame();
    return 0;
}
