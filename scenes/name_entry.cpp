// Name entry for the ranking: the player picks characters from a grid of the
// bitmap font's glyphs and types them into an eight-character name; the
// "end" cells or the pause key store the run in the ranking.
#include <cstdio>

#include "core/game_system.h"
#include "core/save_lock.h"
#include "platform/platform.h"
#include "scenes/run_scenes.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"

namespace {

// Cells 40..56 in order.
constexpr char kPunctuation[] = ".-+*/=!%[]?<>@_;:";
static_assert(sizeof kPunctuation - 1 == kNameEndCell - 40);

constexpr int kFirstBlankCell = 36;
constexpr int kFirstPunctuationCell = 40;
constexpr int kLastPosition = kRankingNameLength - 1;
constexpr int kGridFontSize = 1;
constexpr int kEndFontSize = 2;
constexpr int kHighlightAlpha = 64;

unsigned int HighlightColor() { return GetColorValue(34, 255, 34); }

void DrawHighlights(const CGameSystem& game, int c) {
    const double cell = 1.5 * c;
    const int cursor = game.sceneFlags;
    const int position = game.sceneCounter;
    SetBlendMode(BLEND_ALPHA, kHighlightAlpha);
    if (cursor < kNameEndCell) {
        const int col = cursor % kNameGridColumns;
        const int row = cursor / kNameGridColumns;
        DrawBox(int(90 + cell * col), int(90 + cell * row), int(90 + cell * (col + 1)), int(90 + cell * (row + 1)),
                HighlightColor(), 1);
    } else {
        DrawBox(int(90 + 13.5 * c), int(90 + 6.0 * c), int(90 + 18.0 * c), int(90 + 7.5 * c), HighlightColor(), 1);
    }
    DrawBox(100 + c * position, 500, 100 + c * (position + 1), 500 + c, HighlightColor(), 1);
    SetBlendMode(BLEND_NONE, 255);
}

// The run goes into the ranking, and the ranking into "save.txt".
void StoreRun(CGameSystem& game) {
    game.score.AddRanking(game.playerName, game.missCount);
    if (game.score.WriteSaveText() != 0) OutputDebugStringA("Name entry: \"save.txt\" could not be written\n");
}

void Finish(CGameSystem& game) {
    // The display's end stores the run of a name entry left open, from
    // another thread perhaps: it waits until the row is stored and the scene
    // has moved on, so the row goes in once.
    const fileio::SavesHeld saving;
    StoreRun(game);
    // "score.dat" takes the row at once: a crash, a kill or a lost display
    // before the shut-down's write keeps it.
    game.score.WriteScoreFile();
    game.se.PlayOk();
    if (game.options.field[cfg::kScorePosting] == 1) {
        game.sceneNo = SCENE_TWEET;
        game.sceneFlags = 0;
        game.sceneCounter = 0;
    } else {
        game.sceneNo = SCENE_LEAVE_GAME;
    }
}

int Clamp(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

}  // namespace

void StoreNameEntryAtShutDown(CGameSystem& game) {
    if (game.sceneNo == SCENE_NAME_ENTRY) StoreRun(game);
}

char NameEntryCharOfCell(int cell) {
    if (cell < 0 || cell >= kNameEndCell) return 0;
    if (cell < 10) return char('0' + cell);
    if (cell < kFirstBlankCell) return char('a' + cell - 10);
    if (cell < kFirstPunctuationCell) return ' ';
    return kPunctuation[cell - kFirstPunctuationCell];
}

void DrawNameEntryScreen(CGameSystem& game, bool highlights) {
    CBitmapFont& font = game.font;
    font.SetColorSheet(1);
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(kGridFontSize);
    const int c = font.GlyphHeight();
    const double cell = 1.5 * c;
    font.DrawBitmapText(200, 50, "Name Entry");
    // The last three cells are the "end" field: the word stands there, not
    // the glyphs, which nobody can type.
    for (int i = 0; i < kNameEndCell; ++i)
        font.DrawBitmapGlyph(int(100 + cell * (i % kNameGridColumns)), int(100 + cell * (i / kNameGridColumns)), i);
    game.playerName[kRankingNameLength] = '\0';
    font.DrawBitmapText(100, 500, game.playerName);
    char text[64];
    std::snprintf(text, sizeof text, "Score = % 9lld", static_cast<long long>(game.score.score));
    font.DrawBitmapText(100, 500 - 3 * c, text);
    std::snprintf(text, sizeof text, "Rate   = % 4.2f", static_cast<double>(game.score.rate));
    font.DrawBitmapText(100, 2 * (250 - c), text);
    DrawLine(100, 505 + c, 100 + 8 * c, 505 + c, GetColorValue(255, 255, 255), 1);
    if (highlights) DrawHighlights(game, c);
    font.SetBitmapFontSize(kEndFontSize);
    font.DrawBitmapText(100 + int(9.5 * cell), int(4 * cell + 105), "end");
}

void SceneNameEntry() {
    CGameSystem& game = *g_pGameSystem;
    // Whatever stood there before, the cursor stays in the grid and the
    // position in the name.
    int32_t& cursor = game.sceneFlags;
    int32_t& position = game.sceneCounter;
    cursor = Clamp(cursor, 0, kNameGridCells - 1);
    position = Clamp(position, 0, kLastPosition);

    game.input.Poll();
    DrawNameEntryScreen(game, true);

    const CInput& in = game.input;
    if (in.Pressed(BUTTON_UP) && cursor >= kNameGridColumns) cursor -= kNameGridColumns;
    if (in.Pressed(BUTTON_RIGHT) && cursor < kNameGridCells - 1) ++cursor;
    if (in.Pressed(BUTTON_DOWN) && cursor <= kNameGridCells - 1 - kNameGridColumns) cursor += kNameGridColumns;
    if (in.Pressed(BUTTON_LEFT)) cursor = cursor > 0 ? cursor - 1 : kNameGridColumns - 1;
    if (in.Pressed(BUTTON_SHOT) && cursor < kNameEndCell) {
        game.playerName[position] = NameEntryCharOfCell(cursor);
        game.se.PlayOk();
        // The ninth character overwrites the eighth.
        if (position < kLastPosition) ++position;
    }
    if (in.Pressed(BUTTON_SHIELD) && position > 0) {
        game.playerName[position] = ' ';
        --position;
    }
    if ((in.Pressed(BUTTON_SHOT) && cursor >= kNameEndCell) || in.Pressed(BUTTON_PAUSE)) Finish(game);

    game.fps.WaitFrame();
    FlipScreen();
}
