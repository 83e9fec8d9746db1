// The HUD: what it draws for the player's state, read from the recorded
// calls. The images get made-up handles so every picture can be told apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "core/bitmap_font_layout.h"
#include "core/hud.h"
#include "game/markers.h"
#include "harness/game_test.h"
#include "player/eliminator.h"
#include "player/player.h"

using platform::null::CallKind;
using platform::null::RecordedCall;

namespace {

// The methodIcon table has 28 slots. The tests read an index as icon = index % 14 and bright when
// index ≥ 14.
constexpr int kIconBase = 1000;  // dim icons 1000..1013, bright 1014..1027
// Made-up handles for the panel frames, the shield gauge and the ring, so each picture can be
// found in the recorded calls.
constexpr int kFrameBase = 2000;
constexpr int kShieldBase = 3000;
constexpr int kGaugeImage = 4000;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
// The three tints the icons are checked against: an open row, a closed row, and the blinking
// active method.
constexpr Rgb kAvailable{170, 250, 235};
constexpr Rgb kUnavailable{255, 160, 160};
constexpr Rgb kBlink{0, 85, 255};

// Reads the brightness set in the draw state when the call was recorded, as an Rgb.
Rgb Brightness(const RecordedCall& call) { return {call.state.brightR, call.state.brightG, call.state.brightB}; }

// A run of glyphs drawn one after another on one line: the text they spell
// (letters in lower case, an arrow as a backslash and its keypad digit) and where its
// first glyph stands.
struct Label {
    std::string text;
    int x, y;
    bool operator==(const Label&) const = default;
};
// Lets gtest print a Label as text and place in failure messages.
[[maybe_unused]] void PrintTo(const Label& label, std::ostream* os) {
    *os << '"' << label.text << "\" at (" << label.x << ", " << label.y << ")";
}
using Glyphs = std::map<int, std::string>;  // glyph image -> what it shows

// Joins consecutive glyph draws into labels. Any call that is not a plain or stretched draw of a
// known glyph ends the current run. For example, glyphs at (20,150) and (45,150) with nothing
// between them make one label at (20,150).
std::vector<Label> Labels(const std::vector<RecordedCall>& calls, const Glyphs& glyphs) {
    std::vector<Label> labels;
    bool inRun = false;
    int lastX = 0;
    for (const RecordedCall& call : calls) {
        const auto glyph = glyphs.find(call.image);
        const bool drawn = call.kind == CallKind::DrawImage || call.kind == CallKind::DrawImageStretched;
        if (!drawn || glyph == glyphs.end()) {
            inRun = false;
            continue;
        }
        const int x = call.IntArg(0);
        // A new label starts when the run was broken, when the row changes, or when x fails to
        // move right. This separates two texts drawn one after another on the same row.
        if (!inRun || labels.back().y != call.IntArg(1) || x <= lastX) labels.push_back(Label{"", x, call.IntArg(1)});
        labels.back().text += glyph->second;
        lastX = x;
        inRun = true;
    }
    return labels;
}

// One method-list icon as drawn.
struct Icon {
    // The icon number with its dim/bright half taken off, as read from index % 14.
    int icon;     // 0..13
    bool bright;
    Rgb tint;
    // The blend mode and parameter from the draw state, used to tell a highlighted (additive) icon
    // from a dimmed (alpha) one.
    int blendMode;
    int blendParam;
};

class HudTest : public harness::GameTest {
protected:
    // Starts on stage 1 and gives every HUD image a distinct handle: 28 method icons, 4 frames, 4
    // shield images and the gauge ring.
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
        // Drops the start-up ship and makes a fresh CPlayer of kind 0 the player.
        h->RemovePlayer();
        CPlayer* ship = new CPlayer(0);
        Game().player = ship;
        return ship;
    }
    CPEliminator* MakeForm() {
        CPlayer* ship = MakeShip();
        // The form is built from the ship and then replaces it as the game's player.
        CPEliminator* form = new CPEliminator(*ship);
        Game().player = form;
        return form;
    }
    // The glyphs of a set, by the character each shows (the first character
    // of a shared glyph wins; upper-case letters share the lower-case ones).
    template <class ImageOf>
    Glyphs GlyphsOf(ImageOf imageOf) {
        // Maps each glyph image to the first printable character (32 to 126, upper case skipped)
        // that uses it. Because emplace keeps the first entry, a shared glyph reads as its
        // earliest character.
        Glyphs glyphs;
        for (int c = 32; c < 127; ++c) {
            if (c >= 'A' && c <= 'Z') continue;
            glyphs.emplace(imageOf(bitmap_font::GlyphOfChar(static_cast<char>(c))), std::string(1, char(c)));
        }
        // The arrows for keypad digits 1 to 9 are written as a backslash and the digit, for
        // example "\8".
        for (int d = 1; d <= 9; ++d) {
            glyphs.emplace(imageOf(bitmap_font::GlyphOfChar(bitmap_font::ArrowCode(d))),
                           std::string("\\").append(std::to_string(d)));
        }
        // Image −1 is removed, so characters that map to it never match a draw.
        glyphs.erase(-1);
        return glyphs;
    }
    Glyphs LargeGlyphs(int size) {
        return GlyphsOf([&](int g) { return Game().font.LargeGlyphImage(0, size, g); });
    }
    Glyphs NarrowGlyphs() {
        return GlyphsOf([&](int g) { return Game().font.NarrowGlyphImage(g); });
    }
    Glyphs SmallGlyphs() {
        return GlyphsOf([&](int g) { return Game().font.SmallGlyphImage(g); });
    }

    // Draws only the HUD, checks that DrawHud returns 0, and returns its calls.
    std::vector<RecordedCall> DrawHudCalls() {
        harness::GameHarness::Record();
        EXPECT_EQ(DrawHud(&Game()), 0);
        return harness::GameHarness::Calls();
    }
    // The method-list icons by row y.
    std::map<int, Icon> Icons() {
        // Keeps only plain DrawImage calls whose handle is one of the 28 icons. Every icon must
        // stand at x = 20. Rows are keyed by y, so a later draw at the same y replaces an earlier
        // one.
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
    // Keeps the last sector draw, which the other tests show is the only one.
    const RecordedCall* ring = nullptr;
    for (const RecordedCall& call : calls) {
        if (call.kind == CallKind::DrawImageSector) ring = &call;
    }
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->image, kGaugeImage);
    // The fresh ship starts with a full gauge, so the ring is filled to 100 percent.
    EXPECT_EQ(ring->Arg(2), 100.0);
    EXPECT_EQ(Brightness(*ring), (Rgb{200, 255, 200}));
    EXPECT_EQ(ring->state.blendMode, BLEND_ADD);
    EXPECT_EQ(ring->state.addressMode, TEXADDRESS_CLAMP);

    // Eight rows, 44 pixels apart from y = 230 to 538, with the icon each row shows.
    const std::map<int, int> rows = {{230, 0}, {274, 4}, {318, 1}, {362, 2},
                                     {406, 3}, {450, 6}, {494, 8}, {538, 9}};
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), rows.size());
    for (auto [y, icon] : rows) {
        SCOPED_TRACE(y);
        const Icon& drawn = icons.at(y);
        EXPECT_EQ(drawn.icon, icon);
        // With a full gauge, only icon 9 (Diruvirode) stays closed, because there is no stock.
        // Closed rows are dim, tinted red and alpha-blended.
        const bool open = icon != 9;
        EXPECT_EQ(drawn.bright, open);
        EXPECT_EQ(drawn.tint, open ? kAvailable : kUnavailable);
        EXPECT_EQ(drawn.blendMode, open ? BLEND_NONE : BLEND_ALPHA);
    }

    // One stock opens the last row.
    Game().score.eliminatorStock = 1;
    EXPECT_TRUE(Icons().at(538).bright);
}

// The gauge is shown in whole bars of 20 units: the count at (20, 150), the
// ring filled to gauge × 100 / 160 percent, and every ship row whose cost in
// bars the gauge covers opened (Diruvirode also needs a stock).
TEST_F(HudTest, RowsOpenByGaugeBars) {
    struct Case {
        int32_t gauge;
        int stock;
        const char* bars;
        double ringPercent;
        std::set<int> open;  // rows by y
    };
    // The ring percent is truncated. For example, gauge 19 × 100 / 160 = 11.875 shows 11, and 139
    // gives 86. Rows open in pairs as bars grow: 1 bar opens 230, 2 add 274 and 318, 3 add 362 and
    // 406, and 4 add 450 and 494. Row 538 opens only at 7 bars with a stock, so the {139, 3} case
    // stays shut at 6 bars.
    const Case cases[] = {
        {0, 0, "0", 0, {}},
        {19, 0, "0", 11, {}},
        {20, 0, "1", 12, {230}},
        {39, 0, "1", 24, {230}},
        {40, 0, "2", 25, {230, 274, 318}},
        {59, 0, "2", 36, {230, 274, 318}},
        {60, 0, "3", 37, {230, 274, 318, 362, 406}},
        {79, 0, "3", 49, {230, 274, 318, 362, 406}},
        {80, 0, "4", 50, {230, 274, 318, 362, 406, 450, 494}},
        {139, 3, "6", 86, {230, 274, 318, 362, 406, 450, 494}},
        {140, 0, "7", 87, {230, 274, 318, 362, 406, 450, 494}},
        {140, 1, "7", 87, {230, 274, 318, 362, 406, 450, 494, 538}},
        {160, 0, "8", 100, {230, 274, 318, 362, 406, 450, 494}},
    };
    // One ship serves every case, with its gauge and the stock overwritten before each draw.
    CPlayer* ship = MakeShip();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "gauge " << c.gauge << ", stock " << c.stock);
        ship->gauge = c.gauge;
        Game().score.eliminatorStock = c.stock;
        const auto calls = DrawHudCalls();
        const auto labels = Labels(calls, LargeGlyphs(3));
        // The bar count must appear exactly once at (20, 150), read in the size-3 large glyphs.
        EXPECT_EQ(std::count(labels.begin(), labels.end(), Label{c.bars, 20, 150}), 1);
        int rings = 0;
        for (const RecordedCall& call : calls) {
            if (call.kind != CallKind::DrawImageSector) continue;
            ++rings;
            EXPECT_EQ(call.Arg(2), c.ringPercent);
        }
        EXPECT_EQ(rings, 1);
        std::set<int> open;
        for (const auto& [y, icon] : Icons()) {
            if (icon.bright) open.insert(y);
        }
        EXPECT_EQ(open, c.open);
    }
}

// Where the HUD writes its words and numbers.
TEST_F(HudTest, LabelsStandInTheirPlaces) {
    // An average frame of 1000/60 ms should read as "fps 60.00". A rate of 1.0 should read as
    // "1.000".
    CPlayer* ship = MakeShip();
    ship->shieldEnergy = 100;
    Game().score.eliminatorStock = 2;
    Game().score.score = 1234;
    Game().score.rate = 1.0f;
    Game().fps.averageFrameTime = 1000.0f / 60.0f;
    struct Case {
        const char* what;
        Glyphs glyphs;
        Label label;
    };
    // Names read in lower case because upper-case letters share the lower-case glyphs. The score
    // is padded to eight digits. A command of two keypad-8 arrows reads "\8\8".
    const Case cases[] = {
        {"the gauge in bars", LargeGlyphs(3), {"8", 20, 150}},
        // "% 3d%%" at 90 puts a blank before a positive number.
        {"the shield", LargeGlyphs(3), {"100%", 100, 150}},
        {"the Diruvirode stock", LargeGlyphs(3), {"2", 140, 550}},
        {"the score", NarrowGlyphs(), {"00001234", 630, 25}},
        {"the rate", LargeGlyphs(2), {"1.000", 660, 90}},
        {"a method's name", SmallGlyphs(), {"d.scissors", 70, 230}},
        {"its command", SmallGlyphs(), {"\\8\\8", 70, 240}},
        {"its cost", SmallGlyphs(), {"gauge 1", 70, 250}},
        {"the last method's name", SmallGlyphs(), {"diruvirode", 70, 538}},
        {"its cost", SmallGlyphs(), {"gauge 7", 70, 558}},
        {"the frame rate", SmallGlyphs(), {"fps 60.00", 640, 580}},
    };
    const auto calls = DrawHudCalls();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto labels = Labels(calls, c.glyphs);
        // On a miss, every label found is printed, so the misplaced one can be seen.
        EXPECT_EQ(std::count(labels.begin(), labels.end(), c.label), 1) << testing::PrintToString(labels);
    }
}

TEST_F(HudTest, TheActiveMethodBlinksAdditively) {
    CPlayer* ship = MakeShip();
    ship->shownMethod = 8;  // B.Blast
    // On frame 3 the active row at y = 362 is bright, additive and normally tinted. On frame 4 it
    // takes the blink tint, while other rows keep no blend.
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
    // The chaser row at y = 274 shows icon 4, 5 or 7 for follow-up modes 0, 1 and 2. With the
    // seed-open flag it shows 7 even in mode 0, drawn additively.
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
    // With the broken flag set, no partial fill is drawn whatever the energy. Shield image 3 is
    // drawn at (0, 55), additive with parameter 128.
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
    // At energy 40, exactly one partial draw of shield image 2 is made, with the six integer
    // arguments listed.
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
    // As the form, the list holds four rows, icons 10 to 13, all bright even at gauge 0. Only icon
    // 12 is additive with action 6. The form's panel, frame 3, is drawn at x = 602.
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
    // With no player, all eight rows are still drawn, every one dim.
    h->RemovePlayer();
    const auto icons = Icons();
    ASSERT_EQ(icons.size(), 8u);
    for (const auto& [y, icon] : icons) EXPECT_FALSE(icon.bright) << y;
}

TEST_F(HudTest, TranslucentPanelsLastOneFrame) {
    // With the translucent flag, the two main panels are alpha-blended at 96. Drawing the HUD
    // clears the flag, so the next draw is opaque.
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
    // A zero or negative average gives rate 0 instead of dividing by it. Otherwise rate = 1000 /
    // ms, for example 40 ms → 25 and 20 ms → 50. The cases show red at rates 0 and 25, the middle
    // colour at 40, and white at 50 and 60.
    for (Case c : {Case{0.0f, 0.0f, 0xFF0000u}, Case{-3.0f, 0.0f, 0xFF0000u}, Case{40.0f, 25.0f, 0xFF0000u},
                   Case{25.0f, 40.0f, 0xFF7777u}, Case{20.0f, 50.0f, 0xFFFFFFu}, Case{16.666666f, 60.0f, 0xFFFFFFu}}) {
        SCOPED_TRACE(c.averageMs);
        const float rate = HudFrameRate(c.averageMs);
        EXPECT_NEAR(rate, c.rate, 0.001f);
        EXPECT_EQ(HudFrameRateColour(rate), c.colour);
    }
}

}  // namespace
