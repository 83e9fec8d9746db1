// Boot and title: the key configuration and the title music are set up, the
// maker logo fades in and out, the title fades in and waits for a key; on the
// very first launch a page of introductory text comes before the options,
// otherwise the main menu follows. One frame per call of the main loop.
#include <cmath>
#include <memory>

#include "core/game_system.h"
#include "platform/platform.h"
#include "scenes/front_menus.h"
#include "scenes/scene_common.h"
#include "scenes/scenes.h"
#include "scenes/text_window.h"

namespace {

using front::kSceneRunning;

enum BootPhase : int { PHASE_LOGO = 1, PHASE_FADE_IN, PHASE_TITLE, PHASE_FIRST_TEXT };

constexpr double kPi = 3.14159265358979323846;
constexpr int kLogoSkipAlpha = 10;
constexpr int kFadeInPasses = 25;
constexpr int kFadeInStep = 10;
constexpr int kTitleVisible = 30;   // from here a key skips the fade-in
constexpr int kTitleSteady = 60;
constexpr int kLeaveStep = 4;
constexpr int kLeaveEnd = 255;
constexpr int kBlinkPeriod = 100;
constexpr int kFirstTextMinFrames = 60;
constexpr const char* kFirstText = "data/tutorial/first.txt";
constexpr TextBox kFirstTextBox{50, 50, 750, 550};
constexpr TextBox kFirstTextRect{100, 150, 710, 500};

struct BootState {
    int phase = PHASE_LOGO;
    int prevAlpha = 0;
    int fadePass = 0;
    int f = 0;      // title frames
    int leave = 0;  // L: 0, then rising by 4 per frame once a key was pressed
    std::unique_ptr<CTextWindow> window;
};
BootState g_boot;

// The background level is read once: the backgrounds keep their own copy
// (level 0 leaves the values they were built with).
void CopyBackgroundLevel(CGameSystem& game) {
    const int32_t level = game.options.field[cfg::kBackgroundLevel];
    if (level <= 0) return;
    game.titleBackground.detailLevel = level;
    game.stage1Background.detailLevel = level;
    game.stage2Background.detailLevel = level;
    game.stage2BossPlusBackground.detailLevel = level;
    game.stage3Background.detailLevel = level;
    game.stage4Background.detailLevel = level;
    game.stage4BossBackground.detailLevel = level;
    // Stage 5 knows only full detail and none of its mirrored copies.
    game.stage5Background.level = 2;
}

void SetUp(CGameSystem& game) {
    g_boot = BootState{};
    CBitmapFont& font = game.font;
    font.SetColorSheet(2);
    font.SetNarrowMode(true);
    font.SetTint(20, 140, 120);
    CKeyConfig config;
    if (ReadKeyConfigFile(config)) game.input.SetKeyConfig(config);
    for (const SecondKeyBinding& second : kFixedSecondKeys) game.input.AssignSecondKey(second.button, second.key);
    game.input.ApplyKeyConfig();
    game.fps.frameCount = 0;
    game.bgm.LoadTrack(front::kTitleTrack);
    game.bgm.SetMasterVolume(game.options.field[cfg::kBgmVolume]);
    game.se.SetMasterVolume(game.options.field[cfg::kSeVolume]);
    game.approachOverlay.LoadImages();
    game.approachOverlay.Init();
    CopyBackgroundLevel(game);
    game.sceneFlags = kSceneRunning;
}

bool AnyInput(const CGameSystem& game) { return game.input.PadState() != 0; }

// False once the logo is over (nothing drawn in that call).
bool Logo(CGameSystem& game) {
    const int t = game.fps.frameCount;
    const int a = static_cast<int>(255.0 * std::sin(t * kPi / 180.0));
    game.input.Poll();
    if ((AnyInput(game) && g_boot.prevAlpha > kLogoSkipAlpha) || a < 0) {
        g_boot.phase = PHASE_FADE_IN;
        return false;
    }
    g_boot.prevAlpha = a;
    if (t < 90) scene::DrawScreenBox(255 - a, 255, 255, 255);
    SetBlendMode(BLEND_ALPHA, a);
    DrawImageRotatedPivot(400, 300, 200, 72, 1.0, 0.0, game.images.logo, 1);
    SetBlendMode(BLEND_NONE, 255);
    game.fps.WaitFrame();
    FlipScreen();
    return true;
}

void FadeIn(CGameSystem& game) {
    const int k = 255 - kFadeInStep * g_boot.fadePass;
    front::UpdateTitleBackground(game);
    if (scene::IsDrawnFrame(game, game.fps.frameCount)) {
        front::DrawTitleBackground(game);
        front::DrawDarkening(k);
        FlipScreen();
    }
    game.fps.WaitFrame();
    if (++g_boot.fadePass >= kFadeInPasses) {
        g_boot.phase = PHASE_TITLE;
        game.fps.frameCount = 0;
        CBitmapFont& font = game.font;
        font.SetColorSheet(0);
        font.SetNarrowMode(false);
        font.SetBitmapFontSize(2);
    }
}

void FinishBoot(CGameSystem& game, bool firstLaunch) {
    g_boot.window.reset();
    game.fps.frameCount = 0;
    if (firstLaunch) {
        game.bgm.Play(front::kTitleTrack, 1);
        game.sceneCounter = 0;
        game.stageNo = 0;
        game.sceneNo = SCENE_OPTION;
    } else {
        game.sceneNo = SCENE_MAIN_MENU;
    }
    game.sceneFlags = front::kSkipFadeIn;
}

void StartFirstText(CGameSystem& game) {
    g_boot.phase = PHASE_FIRST_TEXT;
    g_boot.window = std::make_unique<CTextWindow>(kFirstTextBox, kFirstTextRect);
    // Only the first page of the file is shown; the reader closes the file
    // once it is filled.
    CTextFileReader reader(kFirstText);
    g_boot.window->FillPage(reader);
    game.sceneCounter = 0;
}

void Title(CGameSystem& game) {
    int& f = g_boot.f;
    int& leave = g_boot.leave;
    if (f >= kTitleVisible) {
        if (game.input.DetectDevice() && f < kTitleSteady) {
            front::PlayConfirm(game);
            f = kTitleSteady;
        }
        if (game.input.DetectDevice() && leave == 0 && f > kTitleSteady) {
            front::PlayConfirm(game);
            leave = 1;
        }
    }
    front::UpdateTitleBackground(game);
    front::DrawTitleBackground(game);
    const int titleAlpha = f < kTitleSteady ? static_cast<int>(f / 30.0 * 255.0) : 255 - leave;
    SetBlendMode(BLEND_ALPHA, titleAlpha);
    DrawImage(25, 175, game.images.titleLogo, 1);
    SetBlendMode(BLEND_NONE, 255);
    front::DrawRestingWheel(game, leave / 2);
    ++f;
    bool done = false;
    if (leave > 0) {
        leave += kLeaveStep;
        done = leave >= kLeaveEnd;
    }
    if (game.fps.frameCount % kBlinkPeriod < kBlinkPeriod / 2 && leave == 0 && f >= kTitleSteady)
        game.font.DrawBitmapText(210, 450, "-Press Any Key-");
    FlipScreen();
    game.fps.WaitFrame();
    if (!done) return;
    // The stage-1 filler groups stay loaded for the life of the program.
    game.stageScript.LoadBuyTimeGroups();
    if (game.score.launchCount == 0)
        StartFirstText(game);
    else
        FinishBoot(game, false);
}

void FirstText(CGameSystem& game) {
    game.input.Poll();
    if ((game.input.Pressed(BUTTON_SHOT) || game.input.Pressed(BUTTON_SHIELD)) && game.fps.frameCount > kFirstTextMinFrames) {
        front::PlayConfirm(game);
        FinishBoot(game, true);
        return;
    }
    front::UpdateTitleBackground(game);
    if (scene::IsDrawnFrame(game, game.fps.frameCount)) {
        front::DrawTitleBackground(game);
        front::DrawRestingWheel(game, 255);
        g_boot.window->DrawBackground();
        g_boot.window->DrawText();
        DrawImageStretched(350, 50, 450, 150, game.images.caution, 1);
        FlipScreen();
    }
    game.fps.WaitFrame();
}

}  // namespace

void SceneBoot() {
    CGameSystem& game = *g_pGameSystem;
    if (!(game.sceneFlags & kSceneRunning)) SetUp(game);
    switch (g_boot.phase) {
        case PHASE_LOGO:
            if (!Logo(game)) FadeIn(game);
            break;
        case PHASE_FADE_IN: FadeIn(game); break;
        case PHASE_TITLE: Title(game); break;
        case PHASE_FIRST_TEXT: FirstText(game); break;
        default: break;
    }
}
