// The options: the two volumes, the shield button and its start state, the
// automatic continue, and the key configuration. Changes act at once;
// "Exit" also writes "acconfig.cfg", Escape leaves without writing it. A
// file that cannot be written ("acconfig.cfg" at Exit, "keyconfig.cfg" on
// leaving the key configuration) puts a notice under the rows until the
// cursor moves; an Exit refused stays here, and the next Exit leaves all the
// same. One frame per call of the main loop.
#include <cstdio>

#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/front_menus.h"
#include "scenes/menu_picture_items.h"
#include "scenes/refused_save_notice.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"

namespace {

enum OptionRow : int { ROW_KEY_CONFIG, ROW_BGM, ROW_SE, ROW_SHIELD_BUTTON, ROW_SHIELD_START, ROW_AUTO_CONTINUE, ROW_EXIT };
enum OptionPhase : int { PHASE_FADE_IN, PHASE_MENU, PHASE_KEY_CONFIG, PHASE_SETTLE, PHASE_FADE_OUT };

constexpr int kRows = 7;
constexpr int kCell = 26;
constexpr int kTop = 40 + 3 * kCell;
constexpr int kValueX = 400;
constexpr int kFadeInStep = 10;
constexpr int kFadeOutStep = 12;
// After the key configuration the options read no keys for half a second,
// so the key that left that screen does not act here too.
constexpr int kSettleFrames = 30;
// Under the rows, above the explanation at the bottom.
constexpr int kNoticeTop = kTop + kCell * kRows + kCell;
constexpr const char* kOptionsForThisRun = "these options last for this run";
constexpr const char* kKeysForThisRun = "these keys last for this run";

constexpr const char* kLabels[kRows] = {"KeyConfig",    "BGM_Volume",   "SE_Volume", "ShieldButton",
                                        "Shield_Start", "Autocontinue", "Exit"};
constexpr const char* kShieldButtonNames[] = {"Switch", "Push_on", "push_off"};
constexpr const char* kOnOff[] = {"off", "on"};
constexpr const char* kContinueNames[] = {"default", "continue", "restart"};

struct Options {
    int phase = PHASE_FADE_IN;
    int cursor = 0;
    int k = 255;
    int settle = 0;
    CRefusedSaveNotice notice;
};
Options g_options;

void SetFont(CGameSystem& game) {
    CBitmapFont& font = game.font;
    font.SetColorSheet(0);
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(2);
}

void Enter(CGameSystem& game) {
    g_options = Options{};
    SetFont(game);
    if (game.sceneFlags & front::kSkipFadeIn) g_options.phase = PHASE_MENU;
    game.sceneFlags = front::kSceneRunning;
}

void ApplyVolume(CGameSystem& game, int row) {
    if (row == ROW_BGM) {
        game.bgm.SetMasterVolume(game.options.field[cfg::kBgmVolume]);
    } else {
        game.se.SetMasterVolume(game.options.field[cfg::kSeVolume]);
        front::PlayConfirm(game);  // a sample of the new volume
    }
}

// Right (+1) or left (-1) on a row.
void Step(CGameSystem& game, int row, int direction) {
    int32_t* field = game.options.field;
    switch (row) {
        case ROW_BGM:
        case ROW_SE: {
            int32_t& v = field[row == ROW_BGM ? cfg::kBgmVolume : cfg::kSeVolume];
            v = direction > 0 ? front::VolumeStepUp(v) : front::VolumeStepDown(v);
            ApplyVolume(game, row);
            break;
        }
        case ROW_SHIELD_BUTTON:
        case ROW_AUTO_CONTINUE: {
            int32_t& v = field[row == ROW_SHIELD_BUTTON ? cfg::kShieldButton : cfg::kAutoContinue];
            if (direction > 0 && v < 2) ++v;
            if (direction < 0 && v > 0) --v;
            break;
        }
        case ROW_SHIELD_START:
            // The row reads the other way round: right turns the shield "off".
            if (direction > 0 && field[cfg::kShieldStart] == 1) field[cfg::kShieldStart] = 0;
            if (direction < 0 && field[cfg::kShieldStart] == 0) field[cfg::kShieldStart] = 1;
            break;
        default: break;
    }
}

// Out-of-range values (an edited file) show as a number.
const char* Named(const char* const* names, int count, int32_t value, char* buffer, size_t size) {
    if (value >= 0 && value < count) return names[value];
    std::snprintf(buffer, size, "%d", value);
    return buffer;
}

void DrawRows(CGameSystem& game) {
    CBitmapFont& font = game.font;
    const int32_t* field = game.options.field;
    font.DrawBitmapText(60, 40, "Option");
    char buffer[2][16];
    std::snprintf(buffer[0], sizeof buffer[0], "%d", field[cfg::kBgmVolume]);
    std::snprintf(buffer[1], sizeof buffer[1], "%d", field[cfg::kSeVolume]);
    char named[3][16];
    const char* values[kRows] = {nullptr,
                                 buffer[0],
                                 buffer[1],
                                 Named(kShieldButtonNames, 3, field[cfg::kShieldButton], named[0], sizeof named[0]),
                                 Named(kOnOff, 2, field[cfg::kShieldStart], named[1], sizeof named[1]),
                                 Named(kContinueNames, 3, field[cfg::kAutoContinue], named[2], sizeof named[2]),
                                 nullptr};
    for (int row = 0; row < kRows; ++row) {
        const int y = kTop + kCell * row;
        font.DrawBitmapText(60, y, kLabels[row]);
        if (values[row]) font.DrawBitmapText(kValueX, y, values[row]);
    }
    DrawImageRotatedPivot(30, kTop + kCell * g_options.cursor + kCell / 2, 10, 10, 2.0, 0.0, game.images.arrow[2], 1);
    const int piece = g_options.cursor == ROW_EXIT ? menu_piece::kGoBack : menu_piece::kOptionBase + g_options.cursor;
    const int image = piece < menu_piece::kFirstStripPieces
                          ? game.images.menuExplanation1[piece]
                          : game.images.menuExplanation2[piece - menu_piece::kFirstStripPieces];
    DrawImage(300, 530, image, 1);
    g_options.notice.Draw(font, kNoticeTop);
}

// Returns true when the options are left.
bool ReadKeys(CGameSystem& game) {
    CInput& in = game.input;
    int& cursor = g_options.cursor;
    if (in.Pressed(BUTTON_SHOT) && cursor == ROW_KEY_CONFIG) {
        front::PlayConfirm(game);
        g_options.notice.Hide();
        front::StartKeyConfig(game);
        g_options.phase = PHASE_KEY_CONFIG;
        return false;
    }
    if (in.Pressed(BUTTON_SHOT) && cursor == ROW_EXIT) {
        front::PlayConfirm(game);
        // With the notice of a refused Exit up, the player knows: this Exit
        // leaves whether the file is written or not.
        if (WriteConfigFile(&game.options) == 0 || g_options.notice.IsUp()) return true;
        g_options.notice.Show(kOptionsForThisRun);
        return false;
    }
    const int before = cursor;
    if (in.Pressed(BUTTON_SHIELD)) cursor = ROW_EXIT;
    if (in.Pressed(BUTTON_UP)) cursor = (cursor + kRows - 1) % kRows;
    if (in.Pressed(BUTTON_DOWN)) cursor = (cursor + 1) % kRows;
    if (cursor != before) g_options.notice.Hide();
    if (IsKeyDown(front::kEscapeKey)) return true;
    if (in.Pressed(BUTTON_RIGHT)) Step(game, cursor, 1);
    if (in.Pressed(BUTTON_LEFT)) Step(game, cursor, -1);
    return false;
}

void MenuFrame(CGameSystem& game, bool readKeys) {
    game.input.Poll();
    if (readKeys && ReadKeys(game)) {
        g_options.phase = PHASE_FADE_OUT;
        g_options.k = 0;
    }
    front::UpdateTitleBackground(game);
    if (scene::IsDrawnFrame(game, game.fps.frameCount)) {
        front::DrawTitleBackground(game);
        DrawRows(game);
        FlipScreen();
    }
    game.fps.WaitFrame();
}

void Fade(CGameSystem& game, int step) {
    front::UpdateTitleBackground(game);
    if (scene::IsDrawnFrame(game, game.fps.frameCount)) {
        front::DrawTitleBackground(game);
        g_options.k += step;
        front::DrawDarkening(g_options.k);
        FlipScreen();
    }
    game.fps.WaitFrame();
}

}  // namespace

namespace front {

int VolumeStepUp(int percent) {
    if (percent % 10 == 0) return percent <= 90 ? percent + 10 : percent;
    return percent < 0 ? 0 : (percent / 10 + 1) * 10 > 100 ? 100 : (percent / 10 + 1) * 10;
}

int VolumeStepDown(int percent) {
    if (percent % 10 == 0) return percent >= 10 ? percent - 10 : percent;
    return percent < 0 ? 0 : percent / 10 * 10;
}

int OptionCursorForTests() { return g_options.cursor; }
bool KeyConfigRunningForTests() { return g_options.phase == PHASE_KEY_CONFIG; }

}  // namespace front

void EndSceneLoops() {
    CGameSystem& game = *g_pGameSystem;
    const bool inOptions = game.sceneNo == SCENE_OPTION && (game.sceneFlags & front::kSceneRunning);
    if (inOptions && g_options.phase == PHASE_KEY_CONFIG) {
        front::LeaveKeyConfig(game);  // the game ends: nothing is left to show a notice on
        g_options.phase = PHASE_MENU;
    }
}

void SceneOption() {
    CGameSystem& game = *g_pGameSystem;
    if (!(game.sceneFlags & front::kSceneRunning)) Enter(game);
    switch (g_options.phase) {
        case PHASE_FADE_IN:
            Fade(game, -kFadeInStep);
            if (g_options.k < 1) g_options.phase = PHASE_MENU;
            break;
        case PHASE_MENU: MenuFrame(game, true); break;
        case PHASE_KEY_CONFIG:
            if (!front::KeyConfigFrame(game)) {
                if (!front::LeaveKeyConfig(game)) g_options.notice.Show(kKeysForThisRun);
                SetFont(game);
                g_options.phase = PHASE_SETTLE;
                g_options.settle = kSettleFrames;
            }
            break;
        case PHASE_SETTLE:
            MenuFrame(game, false);
            if (--g_options.settle <= 0) g_options.phase = PHASE_MENU;
            break;
        default:
            Fade(game, kFadeOutStep);
            if (g_options.k > 254) {
                game.sceneNo = SCENE_MAIN_MENU;
                game.sceneFlags = front::kKeepMusic;
            }
            break;
    }
}
