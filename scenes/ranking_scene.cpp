// The ranking screen: the ten rows as a table until shot is pressed; then
// back to the main menu with the title music left playing.
#include <cstdio>

#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/run_scenes.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"

namespace {

constexpr int32_t kKeepTitleMusic = 0x80;
constexpr int kHeadingY = 150;
constexpr int kRowStep = 20;

struct Column {
    const char* heading;
    int headingX;
    int textX;
};
constexpr Column kName{"Name", 20, 20};
constexpr Column kDate{"Date", 190, 190};
constexpr Column kScore{"Score", 370, 370};
constexpr Column kRate{"Rate", 590, 590};
constexpr Column kDead{"Dead", 700, 730};

}  // namespace

RankingRowTexts MakeRankingRowTexts(const CRankingRecord& row) {
    RankingRowTexts t{};
    // The precision keeps the read inside the name's eight characters even
    // when a damaged file left it without its terminator.
    std::snprintf(t.name, sizeof t.name, "%8.8s", row.name);
    std::snprintf(t.date, sizeof t.date, "%02d/%02d/%02d", row.year, row.month, row.day);
    std::snprintf(t.total, sizeof t.total, "%lld", static_cast<long long>(row.total));
    const double rate = row.tRate;
    const char* format = rate < 1000.0 ? "%.2f" : rate < 10000.0 ? "%.1f" : "%.0f";
    std::snprintf(t.rate, sizeof t.rate, format, rate);
    std::snprintf(t.misses, sizeof t.misses, "%d", row.misses);
    return t;
}

void SceneRanking() {
    CGameSystem& game = *g_pGameSystem;
    game.input.Poll();
    if (game.input.Pressed(BUTTON_SHOT)) {
        game.sceneFlags = kKeepTitleMusic;
        game.sceneNo = SCENE_MAIN_MENU;
    }
    CBitmapFont& font = game.font;
    font.SetColorSheet(1);
    font.SetNarrowMode(false);
    font.SetBitmapFontSize(1);
    font.DrawBitmapText(100, 50, "score ranking");
    font.SetBitmapFontSize(3);
    for (const Column& column : {kName, kDate, kScore, kRate, kDead})
        font.DrawBitmapText(column.headingX, kHeadingY, column.heading);
    for (int i = 1; i <= kRankingRows; ++i) {
        const RankingRowTexts t = MakeRankingRowTexts(game.score.rankings[i - 1]);
        const int y = kHeadingY + kRowStep * i;
        font.DrawBitmapText(kName.textX, y, t.name);
        font.DrawBitmapText(kDate.textX, y, t.date);
        font.DrawBitmapText(kScore.textX, y, t.total);
        font.DrawBitmapText(kRate.textX, y, t.rate);
        font.DrawBitmapText(kDead.textX, y, t.misses);
    }
    game.fps.WaitFrame();
    FlipScreen();
}
