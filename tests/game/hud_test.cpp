// The HUD: what it draws for the player's state, read from the recorded
// calls. The images get made-up handles so every picture can be told apart.
#include <gtest/gtest.h>

#include <map>

#include "core/hud.h"
#include "game/markers.h"
#include "harness/game_test.h"
#include "player/eliminator.h"
#include "player/player.h"

using platform::null::CallKind;
using platform::null::RecordedCall;

namespace {

constexpr int kIconBase = 1000;  // dim icons 1000..1013, bright 1014..1027
constexpr int kFrameBase = 2000;
constexpr int kShieldBase = 3000;
constexpr int kGaugeImage = 4000;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
constexpr Rgb kAvailable{170, 250, 235};
constexpr Rgb kUnavailable{255, 160, 160};
constexpr Rgb kBlink{0, 85, 255};

Rgb Brightness(const RecordedCall& call) { return {call.state.brightR, call.state.brightG, call.state.brightB}; }

// One method-list icon as drawn.
struct Icon {
    int icon;     // 0..13
    bool bright;
    Rgb tint;
    int blendMode;
    int blendParam;
};

class HudTest : public harness::GameTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(harness::WithoutGameData(), 1));
        CImageTable& images = Game().images;
        for (int i = 0; i < 28; ++i) images.methodIcon[i] = kIconBase + i;
        for (int i = 0; i < 4; ++i) images.frame[i] = kFrameBase + i;
        for (int i = 0; i < 4; ++i) images.shieldGauge[i] = kShieldBase + i;
        images.interfaceGauge = kGaugeImage;
    }

    // A ship of its own in place of the start-up's.
    CPlayer* MakeShip() {
        h->RemovePlayer();
        CPlayer* ship = new CPlayer(0);
        Game().player = ship;
        return ship;
    }
    CPEliminator* MakeForm() {
        CPlayer* ship = MakeShip();
        CPEliminator* form = new CPEliminator(*ship);
        Game().player = form;
        return form;
    }
    std::vector<RecordedCall> DrawHudCalls() {
        harness::GameHarness::Record();
        EXPECT_EQ(DrawHud(&Game()), 0);
        return harness::GameHarness::Calls();
    }
    // The method-list icons by row y.
    std::map<int, Icon> Icons() {
        std::map<int, Icon> icons;
        for (const RecordedCall& call : DrawHudCalls()) {
            const int index = call.image - kIconBase;
            if (call.kind != CallKind::DrawImage || index < 0 || index >= 28) continue;
            EXPECT_EQ(call.IntArg(0), 20);
            icons[call.IntArg(1)] = Icon{index % 14, index >= 14, Brightness(call), call.state.blendMode,
                                         call.state.blendParam};
        }
        return icons;
    }
};

TEST_F(HudTest, FullGaugeTintsTheRingAndOpensEveryRowButDiruvirodeWithoutStock) {
    MakeShip();
    const auto calls = DrawHudCalls();
    const RecordedCall* ring = nullptr;
    for (const RecordedCall& call : calls) {
        if (call.kind == CallKind::DrawImageSector) ring = &call;
    }
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->image, kGaugeImage);
    EXPECT_EQ(ring->Arg(2), 100.0);
    EXPECT_EQ(Brightness(*ring), (Rgb{200, 255, 200}));
    EXPECT_EQ(ring->state.blendMode, BLEND_ADD);
    EXPECT_EQ(ring->state.addressMode, TEXADDRESS_CLAMP);

    const std::map<int, int> rows = {{230, 0}, {274, 4}, {318, 1}, {362, 2},
                                     {406, 3}, {450, 6}, {494, 8}, {538, 9}};
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), rows.size());
    for (auto [y, icon] : rows) {
        SCOPED_TRACE(y);
        const Icon& drawn = icons.at(y);
        EXPECT_EQ(drawn.icon, icon);
        const bool open = icon != 9;
        EXPECT_EQ(drawn.bright, open);
        EXPECT_EQ(drawn.tint, open ? kAvailable : kUnavailable);
        EXPECT_EQ(drawn.blendMode, open ? BLEND_NONE : BLEND_ALPHA);
    }

    Game().score.eliminatorStock = 1;
    EXPECT_TRUE(Icons().at(538).bright);
}

TEST_F(HudTest, RowsOpenByGaugeBars) {
    CPlayer* ship = MakeShip();
    ship->gauge = 59;  // two whole bars and a bit: rows costing 1 or 2
    const auto icons = Icons();
    for (auto [y, open] : std::map<int, bool>{{230, true}, {274, true}, {318, true}, {362, false}, {494, false}}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(icons.at(y).bright, open);
    }
    ship->gauge = 139;  // six bars: everything but the seven-bar Diruvirode
    const auto more = Icons();
    EXPECT_TRUE(more.at(494).bright);
    Game().score.eliminatorStock = 3;
    EXPECT_FALSE(Icons().at(538).bright);
}

TEST_F(HudTest, TheActiveMethodBlinksAdditively) {
    CPlayer* ship = MakeShip();
    ship->shownMethod = 8;  // B.Blast
    Game().fps.frameCount = 3;
    Icon blast = Icons().at(362);
    EXPECT_TRUE(blast.bright);
    EXPECT_EQ(blast.blendMode, BLEND_ADD);
    EXPECT_EQ(blast.tint, kAvailable);
    Game().fps.frameCount = 4;
    EXPECT_EQ(Icons().at(362).tint, kBlink);
    EXPECT_EQ(Icons().at(230).blendMode, BLEND_NONE);
}

TEST_F(HudTest, TheChaserRowShowsItsFollowUp) {
    CPlayer* ship = MakeShip();
    struct Case {
        int mode;
        uint32_t flags;
        int icon;
        bool highlighted;
    };
    for (Case c : {Case{0, 0, 4, false}, Case{1, 0, 5, false}, Case{2, 0, 7, false},
                   Case{0, player_flags::kSeedOpen, 7, true}}) {
        SCOPED_TRACE(c.mode);
        ship->recorder.followUpMode = c.mode;
        ship->stateFlags = c.flags;
        const Icon icon = Icons().at(274);
        EXPECT_EQ(icon.icon, c.icon);
        EXPECT_EQ(icon.blendMode == BLEND_ADD, c.highlighted);
    }
}

TEST_F(HudTest, ABrokenShieldShowsItsCellAndNoFill) {
    CPlayer* ship = MakeShip();
    ship->stateFlags = player_flags::kShieldBroken;
    ship->shieldEnergy = 70;
    bool brokenCell = false;
    for (const RecordedCall& call : DrawHudCalls()) {
        EXPECT_NE(call.kind, CallKind::DrawImagePart);
        if (call.kind == CallKind::DrawImage && call.image == kShieldBase + 3) {
            brokenCell = true;
            EXPECT_EQ(call.IntArg(0), 0);
            EXPECT_EQ(call.IntArg(1), 55);
            EXPECT_EQ(call.state.blendMode, BLEND_ADD);
            EXPECT_EQ(call.state.blendParam, 128);
        }
    }
    EXPECT_TRUE(brokenCell);
}

TEST_F(HudTest, ShieldFillRisesWithTheEnergy) {
    MakeShip()->shieldEnergy = 40;
    int fills = 0;
    for (const RecordedCall& call : DrawHudCalls()) {
        if (call.kind != CallKind::DrawImagePart) continue;
        ++fills;
        EXPECT_EQ(call.image, kShieldBase + 2);
        const int expected[] = {0, 115, 0, 60, 171, 124};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(call.IntArg(i), expected[i]) << i;
        EXPECT_EQ(call.state.blendMode, BLEND_ADD);
    }
    EXPECT_EQ(fills, 1);
}

TEST_F(HudTest, TheDiruvirodeFormListsItsFourWeaponsAllOpen) {
    CPEliminator* form = MakeForm();
    form->objectKind = PLAYER_KIND_FORM;
    form->gauge = 0;
    form->action = 6;
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 4u);
    int y = 230;
    for (int icon = 10; icon <= 13; ++icon, y += 44) {
        SCOPED_TRACE(icon);
        EXPECT_EQ(icons.at(y).icon, icon);
        EXPECT_TRUE(icons.at(y).bright);
        EXPECT_EQ(icons.at(y).blendMode == BLEND_ADD, icon == 12);
    }
    bool formPanels = false;
    for (const RecordedCall& call : DrawHudCalls()) formPanels |= call.image == kFrameBase + 3 && call.IntArg(0) == 602;
    EXPECT_TRUE(formPanels);
}

TEST_F(HudTest, WithoutAPlayerTheHudShowsAnEmptyShip) {
    h->RemovePlayer();
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 8u);
    for (const auto& [y, icon] : icons) EXPECT_FALSE(icon.bright) << y;
}

TEST_F(HudTest, TranslucentPanelsLastOneFrame) {
    Game().worldFlags |= world_flags::kHudTranslucent;
    int panels = 0;
    for (const RecordedCall& call : DrawHudCalls()) {
        if (call.image != kFrameBase && call.image != kFrameBase + 1) continue;
        ++panels;
        EXPECT_EQ(call.state.blendMode, BLEND_ALPHA);
        EXPECT_EQ(call.state.blendParam, 96);
    }
    EXPECT_EQ(panels, 2);
    EXPECT_EQ(Game().worldFlags & world_flags::kHudTranslucent, 0);
    for (const RecordedCall& call : DrawHudCalls()) {
        if (call.image == kFrameBase) {
            EXPECT_EQ(call.state.blendMode, BLEND_NONE);
        }
    }
}

TEST(HudFrameRate, GuardsAnUnmeasuredFrameTimeAndPicksItsColour) {
    struct Case {
        float averageMs;
        float rate;
        unsigned int colour;
    };
    for (Case c : {Case{0.0f, 0.0f, 0xFF0000u}, Case{-3.0f, 0.0f, 0xFF0000u}, Case{40.0f, 25.0f, 0xFF0000u},
                   Case{25.0f, 40.0f, 0xFF7777u}, Case{20.0f, 50.0f, 0xFFFFFFu}, Case{16.666666f, 60.0f, 0xFFFFFFu}}) {
        SCOPED_TRACE(c.averageMs);
        const float rate = HudFrameRate(c.averageMs);
        EXPECT_NEAR(rate, c.rate, 0.001f);
        EXPECT_EQ(HudFrameRateColour(rate), c.colour);
    }
}

}  // namespace
