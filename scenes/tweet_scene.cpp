// The score-posting prompt after name entry (when the option asks for it):
// a box over the finished name-entry screen asks whether to post the score;
// "yes" starts the score-posting program beside the game with the run's
// score and misses, and either answer leaves the game. Nothing waits for the
// program or looks at how it fared.
#include <cstdio>

#include "core/game_system.h"
#include "platform/platform.h"
#include "platform/process.h"
#include "scenes/run_scenes.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"

namespace {

constexpr int32_t kOpenFrames = 10;
constexpr int32_t kKeysFrom = 60;  // the first calls ignore every key
constexpr int kBoxAlpha = 200;
constexpr int kOpenBoxAlpha = 234;
constexpr int kGlowAlpha = 120;

unsigned int BoxFill() { return GetColorValue(60, 90, 90); }
unsigned int BoxFrame() { return GetColorValue(180, 245, 230); }

void Box(int x1, int y1, int x2, int y2) { scene::DrawFramedBox(x1, y1, x2, y2, BoxFill(), BoxFrame()); }

void DrawQuestion(CGameSystem& game, int32_t k) {
    if (k < kOpenFrames) {
        const int h = k * 10;
        SetBlendMode(BLEND_ALPHA, kBoxAlpha);
        Box(150, 300 - h, 650, 300 + h);
        SetBlendMode(BLEND_ADD, kGlowAlpha);
        DrawBox(400 - 25 * k, 300 - h, 400 + 25 * k, 300 + h, BoxFrame(), 0);
        SetBlendMode(BLEND_NONE, 255);
        return;
    }
    SetBlendMode(BLEND_ALPHA, kOpenBoxAlpha);
    Box(150, 200, 650, 400);
    SetBlendMode(BLEND_NONE, 255);
    game.font.SetColorSheet(0);
    game.font.SetNarrowMode(false);
    game.font.DrawBitmapText(180, 250, "Tweet this score?");
    game.font.DrawBitmapText(250, 350, "yes");
    game.font.DrawBitmapText(450, 350, "no");
}

void PostScore(CGameSystem& game) {
    CRankingRecord result{};
    game.score.MakeResultRecord(&result, game.playerName, game.missCount);
    char text[kPostedTextSize];
    FormatPostedText(text, sizeof text, result.total, result.misses);
    StartProgram(kScorePostingProgram, text);
}

}  // namespace

// The quotation marks that kept the text one argument on a command line are
// not needed with an argument vector, so the program receives the bare text.
int FormatPostedText(char* out, size_t size, int64_t total, int32_t misses) {
    if (!out || size == 0) return 0;
    const int n = std::snprintf(out, size, "Orbalune-Hollow Tide- Vantra体験版をプレイ。Score:%lld Dead:%d #Orbalune",
                                static_cast<long long>(total), static_cast<int>(misses));
    if (n < 0) {
        out[0] = '\0';
        return 0;
    }
    return static_cast<size_t>(n) < size ? n : static_cast<int>(size - 1);
}

void SceneTweet() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t k = game.sceneCounter;
    int32_t& choice = game.sceneFlags;
    game.input.Poll();
    DrawNameEntryScreen(game, false);
    DrawQuestion(game, k);
    if (k >= kKeysFrom) {
        // The choice as it stood before this frame's keys.
        game.font.DrawBitmapText((choice + 1) * 200, 350, ">");
        if (game.input.Pressed(BUTTON_RIGHT)) choice = 1;
        if (game.input.Pressed(BUTTON_LEFT)) choice = 0;
        if (game.input.Pressed(BUTTON_SHOT)) {
            if (choice == 0) PostScore(game);
            game.sceneNo = SCENE_LEAVE_GAME;
        }
    }
    ++game.sceneCounter;
    game.fps.WaitFrame();
    FlipScreen();
}
