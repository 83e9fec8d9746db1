// What the ship draws: its rings, wings, shield, command field, muzzle
// flashes, slow rings and D.Prognosis's lines, read from the recorded calls.
// Every picture gets a made-up handle so the draws can be told apart.
#include <cmath>

#include "player_fixture.h"

namespace player_test {
namespace {

using platform::null::CallKind;
using platform::null::RecordedCall;

// Each kind of picture gets its own block of made-up handles a hundred apart. No table fills more
// than 15 slots, so Among can pick out one kind of draw by its handle range. kHyperShotFire and
// kHikari are single handles, one apart.
constexpr int kLeaves = 8000;
constexpr int kAbsorb = 8100;
constexpr int kShield = 8200;
constexpr int kEffect = 8300;
constexpr int kSlow = 8400;
constexpr int kGaugeRing = 8500;
constexpr int kAnnihilator = 8600;
constexpr int kSeedMarker = 8700;
constexpr int kHyperShotFire = 8800;
constexpr int kHikari = 8801;

class Drawing : public PlayerTest {
protected:
    // SetUp puts a made-up handle into every image slot the ship draws from and sets the view
    // offset to 10. Because of that offset, every expected x below is the field x plus 10; a ship
    // at 300 draws its rings at 310.
    void SetUp() override {
        PlayerTest::SetUp();
        CImageTable& images = Game().images;
        for (int i = 0; i < 7; ++i) images.leaves[i] = kLeaves + i;
        for (int i = 0; i < 6; ++i) images.absorb[i] = kAbsorb + i;
        for (int i = 0; i < 15; ++i) images.shield2[i] = kShield + i;
        for (int i = 0; i < 11; ++i) images.effect[i] = kEffect + i;
        images.slow01 = kSlow;
        images.slow02 = kSlow + 1;
        images.slow03 = kSlow + 2;
        images.interfaceGauge = kGaugeRing;
        for (int i = 0; i < 3; ++i) images.annihilator[i] = kAnnihilator + i;
        for (int i = 0; i < 9; ++i) images.bombAndAnnihi[i] = kSeedMarker + i;
        images.hyperShotFire = kHyperShotFire;
        images.hikari = kHikari;
        Game().viewOffset = 10.0f;
    }
    // DrawCalls starts recording, draws the ship once at the current view offset and returns only
    // the calls of that draw. A test can change the ship's state and call it again for a fresh
    // list.
    std::vector<RecordedCall> DrawCalls(CPlayer* ship) {
        harness::GameHarness::Record();
        ship->Draw(Game().viewOffset);
        return harness::GameHarness::Calls();
    }
    // Keeps the calls whose handle lies in [first, first + count), in recorded order. For example,
    // Among(calls, kLeaves, 7) keeps handles 8000 to 8006.
    static std::vector<RecordedCall> Among(const std::vector<RecordedCall>& calls, int first, int count) {
        std::vector<RecordedCall> found;
        for (const RecordedCall& call : calls) {
            if (call.image >= first && call.image < first + count) found.push_back(call);
        }
        return found;
    }
};

TEST_F(Drawing, TheGaugeAndMethodRings) {
    CPlayer* ship = Ship(300.0f, 200.0f);
    ship->gauge = 80;
    ship->methodTimer = 120;
    ship->stateFlags = player_flags::kRejector;
    // Both the gauge ring and the method ring draw the same interfaceGauge picture, so exactly two
    // hits are expected. The gauge ring comes first.
    const auto rings = Among(DrawCalls(ship), kGaugeRing, 1);
    ASSERT_EQ(rings.size(), 2u);
    // 300 + view offset 10 = 310; y is drawn unchanged.
    EXPECT_EQ(rings[0].IntArg(0), 310);
    EXPECT_EQ(rings[0].IntArg(1), 200);
    // Gauge 80 is half of the 160 cap, drawn as 50.
    EXPECT_DOUBLE_EQ(rings[0].Arg(2), 50.0);
    EXPECT_EQ(rings[0].state.blendMode, BLEND_ALPHA);
    EXPECT_EQ(rings[0].state.blendParam, 140);
    EXPECT_EQ(rings[0].state.addressMode, TEXADDRESS_CLAMP);
    EXPECT_DOUBLE_EQ(rings[1].Arg(2), 50.0);  // 120 of M.Rejector's 240
    EXPECT_EQ(rings[1].state.blendMode, BLEND_ADD);
    EXPECT_EQ(rings[1].state.brightB, 0);

    // The D.Prognosis ring: 90 frames of its 360 give 25.
    ship->stateFlags = player_flags::kPrognosis;
    ship->methodTimer = 90;
    const auto prognosis = Among(DrawCalls(ship), kGaugeRing, 1);
    ASSERT_EQ(prognosis.size(), 2u);
    EXPECT_DOUBLE_EQ(prognosis[1].Arg(2), 25.0);  // 90 of D.Prognosis's 360
}

// Turns each call's handle back into its slot index in the table by taking off the block's base.
std::vector<int> Cells(const std::vector<RecordedCall>& calls, int base) {
    std::vector<int> cells;
    for (const RecordedCall& call : calls) cells.push_back(call.image - base);
    return cells;
}

TEST_F(Drawing, WingCellsFollowTheShield) {
    CPlayer* ship = Ship(300.0f, 200.0f);
    auto closed = Among(DrawCalls(ship), kLeaves, 7);
    // With the shield shut, the wings draw 14 leaf cells in left/right pairs, from cell 4 down to
    // 0 and then cells 5 and 6.
    EXPECT_EQ(Cells(closed, kLeaves), (std::vector<int>{4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 5, 5, 6, 6}));
    // Left wing mirrored at its closed place, right wing plain.
    EXPECT_FLOAT_EQ(static_cast<float>(closed[0].Arg(0)), 300.0f - 100.0f + 10.0f);
    // 200 + 35: the wings hang 35 pixels below the ship.
    EXPECT_FLOAT_EQ(static_cast<float>(closed[0].Arg(1)), 235.0f);
    // Argument 8 is 1 on the left leaf and 0 on the right one.
    EXPECT_EQ(closed[0].IntArg(8), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(closed[1].Arg(0)), 300.0f + 100.0f + 10.0f);
    EXPECT_EQ(closed[1].IntArg(8), 0);
    // Index 4 is the first draw of cell 2. It goes additive at 220.
    EXPECT_EQ(closed[4].state.blendMode, BLEND_ADD);
    EXPECT_EQ(closed[4].state.blendParam, 220);

    ship->shieldOpen = 1;
    auto open = Among(DrawCalls(ship), kLeaves, 7);
    // With the shield open, only the pairs of cells 3, 0 and 5 are drawn.
    EXPECT_EQ(Cells(open, kLeaves), (std::vector<int>{3, 3, 0, 0, 5, 5}));
    // Drawn at the closed places whatever the shield does.
    EXPECT_FLOAT_EQ(static_cast<float>(open[0].Arg(0)), 210.0f);

    ship->shieldOpen = 0;
    // A broken shield darkens the green of the cell 2 pair (index 4) to 32. The cell 1 pair (index
    // 6) keeps 255.
    ship->stateFlags = player_flags::kShieldBroken;
    auto broken = Among(DrawCalls(ship), kLeaves, 7);
    EXPECT_EQ(broken[4].state.brightG, 32);
    EXPECT_EQ(broken[6].state.brightG, 255);
}

TEST_F(Drawing, DuringTheEntryTheWingsFadeIn) {
    CPlayer* ship = EnteringShip(0);
    ship->y = 500.0f;
    ship->entryFrame = 77;
    const auto cells = Among(DrawCalls(ship), kLeaves, 7);
    EXPECT_EQ(Cells(cells, kLeaves), (std::vector<int>{4, 4, 3, 3, 2, 2, 1, 1, 0, 0, 5, 5, 6, 6}));
    // While entering, the cell 2 and cell 6 pairs fade in with their blend set to the entry frame,
    // here 77.
    EXPECT_EQ(cells[4].state.blendParam, 77);
    EXPECT_EQ(cells[12].state.blendParam, 77);
    EXPECT_TRUE(Among(DrawCalls(ship), kShield, 15).empty());  // no shield before control
}

TEST_F(Drawing, AbsorbGlowOnAShutShieldOnly) {
    CPlayer* ship = Ship(300.0f, 200.0f);
    ship->RightWing()->glowFrames = 12;
    auto glow = Among(DrawCalls(ship), kAbsorb, 6);
    ASSERT_EQ(glow.size(), 1u);
    // With 12 glow frames: 12 / 5 = 2, 2 % 6 = 2, 5 - 2 = 3, so handle kAbsorb + 3. The right
    // wing's glow is not mirrored.
    EXPECT_EQ(glow[0].image, kAbsorb + 5 - 12 / 5 % 6);
    EXPECT_EQ(glow[0].IntArg(8), 0);
    ship->shieldOpen = 1;
    EXPECT_TRUE(Among(DrawCalls(ship), kAbsorb, 6).empty());
}

// Wings, their absorb glow and the follow-up markers stand on the whole pixel
// the ship is drawn on: integer draws at truncated places.
TEST_F(Drawing, WingsGlowAndMarkersDrawOnWholePixels) {
    // The fractions show truncation: 300.7 - 100 + 10 = 210.7 is drawn at 210, and 200.6 + 35 =
    // 235.6 at 235.
    CPlayer* ship = Ship(300.7f, 200.6f);
    ship->RightWing()->glowFrames = 12;
    ship->recorder.followUpMode = FOLLOW_UP_STINGER;
    const auto calls = DrawCalls(ship);
    struct Case {
        const char* what;
        int first, count;
        size_t drawn;
        CallKind kind;
        int x, y;  // of the first draw
    };
    // Each case gives the handle block, how many draws are expected, the call kind they must all
    // use, and the whole-pixel place of the first draw.
    const Case cases[] = {
        {"wings", kLeaves, 7, 14, CallKind::DrawImageRotatedPivot, 210, 235},  // 300.7 - 100 + 10, 200.6 + 35
        {"absorb glow", kAbsorb, 6, 1, CallKind::DrawImageRotatedPivot, 410, 235},
        {"annihilators", kAnnihilator, 3, 2, CallKind::DrawImageRotated, 404, 200},  // 300.7 + 10 + 94
        {"seed markers", kSeedMarker, 9, 6, CallKind::DrawImageRotated, 394, 225},   // 310.7 + 84, 200.6 + 25
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto drawn = Among(calls, c.first, c.count);
        ASSERT_EQ(drawn.size(), c.drawn);
        for (const RecordedCall& call : drawn) EXPECT_EQ(call.kind, c.kind);
        EXPECT_EQ(drawn[0].Arg(0), c.x);
        EXPECT_EQ(drawn[0].Arg(1), c.y);
    }
    // The left annihilator mirrored at X - 94, truncated toward zero.
    const auto annihilators = Among(calls, kAnnihilator, 3);
    // 310.7 - 94 = 216.7, drawn at 216. Argument 6 is 1 for this mirrored annihilator.
    EXPECT_EQ(annihilators[1].Arg(0), 216);
    EXPECT_EQ(annihilators[1].IntArg(6), 1);
}

TEST_F(Drawing, TheOpenShieldAndItsGuardFlash) {
    CPlayer* ship = Ship(300.0f, 200.0f);
    ship->shieldOpen = 1;
    Game().fps.frameCount = 13;  // phase 2
    // With the shield open at frame 13, cells 2 and 7 are drawn.
    EXPECT_EQ(Cells(Among(DrawCalls(ship), kShield, 15), kShield), (std::vector<int>{2, 7}));
    ship->guardFlash = 4;
    // A guard flash changes the second cell from 7 to 12, while the first stays 2.
    EXPECT_EQ(Cells(Among(DrawCalls(ship), kShield, 15), kShield), (std::vector<int>{2, 12}));
}

TEST_F(Drawing, SlowRingsScaleWithTheGlow) {
    CPlayer* ship = Ship(300.0f, 200.0f);
    // A glow of 0 draws no slow ring at all.
    EXPECT_TRUE(Among(DrawCalls(ship), kSlow, 3).empty());
    ship->slowGlow = 0.25f;
    const auto rings = Among(DrawCalls(ship), kSlow, 3);
    ASSERT_EQ(rings.size(), 3u);
    for (const RecordedCall& ring : rings) {
        // All three rings are scaled by the glow itself, 0.25, with argument 2 at 100.
        EXPECT_DOUBLE_EQ(ring.Arg(4), 0.25);
        EXPECT_EQ(ring.IntArg(2), 100);
    }
}

TEST_F(Drawing, TheCommandFieldGrowsWithTheHold) {
    CPlayer* ship = Ship(300.0f, 200.0f);
    for (int count : {4, 10, 25}) {
        SCOPED_TRACE(count);
        Game().input.SetHold(BUTTON_COMMAND, count);
        const auto field = Among(DrawCalls(ship), kEffect + 6, 1);
        ASSERT_EQ(field.size(), 2u);
        // The scale is 2 × min(10 × hold, 100) / 100. A hold of 4 gives 0.8, 10 gives 2.0, and 25
        // is capped at 2.0. Every field draw is a pair, blended at 80.
        EXPECT_DOUBLE_EQ(field[0].Arg(4), 2.0 * std::min(10 * count, 100) / 100);
        EXPECT_EQ(field[0].state.blendParam, 80);
    }
    // Neither the pause scene nor a drained ship draws the field.
    h->SetScene(SCENE_PAUSE);
    EXPECT_TRUE(Among(DrawCalls(ship), kEffect + 6, 1).empty());
    h->SetScene(SCENE_TUTORIAL);
    ship->stateFlags = player_flags::kDrained;
    EXPECT_TRUE(Among(DrawCalls(ship), kEffect + 6, 1).empty());
}

TEST_F(Drawing, MuzzleFlashesWhileShooting) {
    CPlayer* ship = Ship(300.0f, 200.0f);
    Game().input.SetHold(BUTTON_SHOT, 7);
    const auto flashes = Among(DrawCalls(ship), kEffect + 1, 1);
    ASSERT_EQ(flashes.size(), 3u);
    EXPECT_EQ(flashes[0].kind, CallKind::DrawImage);
    for (const RecordedCall& flash : flashes) {
        EXPECT_EQ(flash.state.blendMode, BLEND_ADD);
        EXPECT_EQ(flash.state.blendParam, 120);
    }
    // The first flash is a plain draw at 300 + 10 - 24 = 286 and 200 - 65 = 135.
    EXPECT_EQ(flashes[0].IntArg(0), 300 + 10 - 24);
    EXPECT_EQ(flashes[0].IntArg(1), 200 - 65);
    // The second flash stands 35 pixels above the right wing's beam origin.
    EXPECT_FLOAT_EQ(static_cast<float>(flashes[1].Arg(1)), ship->RightWing()->originY - 35.0f);
    Game().input.SetHold(BUTTON_COMMAND, 1);
    // With command held as well as shot, no effect cell from 0 to 5 is drawn.
    EXPECT_TRUE(Among(DrawCalls(ship), kEffect, 6).empty());
}

// M.Rejector's beams leave the wings in additive 120 × (5 − timer mod 6),
// turned 10° outwards (5° inwards with slow held); its first 30 frames also
// flash a light over the ship in additive 196.
TEST_F(Drawing, TheRejectorsBeamsFlickerAtTheWings) {
    struct Case {
        int32_t methodTimer;
        bool slow;
        int beamBlend;
        float rightTurnDegrees;
        size_t lights;
        double lightScale;
    };
    // The beam blend is 120 × (5 − timer mod 6), capped at 255. Timer 239 has mod 5, giving 0; 238
    // gives 120; 213 has mod 3, giving 240; 210 has mod 0, giving 600, capped at 255. The light
    // shows from 239 down to 210 and is scaled (timer − 210) / 30, so 213 gives 0.1; at 209 there
    // is none.
    const Case cases[] = {
        {239, false, 0, 10.0f, 2, 29.0 / 30.0}, {238, false, 120, 10.0f, 2, 28.0 / 30.0},
        {213, true, 240, -5.0f, 2, 0.1},        {210, false, 255, 10.0f, 2, 0.0},  // 600, at most 255
        {209, false, 0, 10.0f, 0, 0.0},         {100, true, 120, -5.0f, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.methodTimer);
        CPlayer* ship = Ship(300.0f, 200.0f);
        ship->stateFlags = player_flags::kRejector;
        ship->methodTimer = c.methodTimer;
        Game().input.SetHold(BUTTON_SLOW, c.slow ? 5 : 0);
        const auto calls = DrawCalls(ship);
        const auto beams = Among(calls, kHyperShotFire, 1);
        ASSERT_EQ(beams.size(), 2u);
        for (const RecordedCall& beam : beams) {
            EXPECT_EQ(beam.state.blendMode, BLEND_ADD);
            EXPECT_EQ(beam.state.blendParam, c.beamBlend);
        }
        // The beams' draw order is not fixed, so the larger x is taken as the right beam.
        const bool rightFirst = beams[0].Arg(0) > beams[1].Arg(0);
        const RecordedCall& right = beams[rightFirst ? 0 : 1];
        const RecordedCall& left = beams[rightFirst ? 1 : 0];
        EXPECT_FLOAT_EQ(static_cast<float>(right.Arg(0)), ship->RightWing()->originX + 10.0f);
        EXPECT_FLOAT_EQ(static_cast<float>(left.Arg(0)), ship->LeftWing()->originX + 10.0f);
        // The turn is given in radians. The left beam mirrors the right one's sign.
        EXPECT_NEAR(right.Arg(5), c.rightTurnDegrees * 3.1415927 / 180.0, 1e-5);
        EXPECT_NEAR(left.Arg(5), -c.rightTurnDegrees * 3.1415927 / 180.0, 1e-5);
        const auto lights = Among(calls, kHikari, 1);
        ASSERT_EQ(lights.size(), c.lights);
        for (const RecordedCall& light : lights) {
            EXPECT_EQ(light.state.blendMode, BLEND_ADD);
            EXPECT_EQ(light.state.blendParam, 196);
            EXPECT_NEAR(light.Arg(2), c.lightScale, 1e-6);
        }
    }
}

TEST_F(Drawing, PrognosisLinesColourNearBulletsRed) {
    CPlayer* ship = Ship(300.0f, 200.0f);
    ship->stateFlags = player_flags::kPrognosis;
    ship->methodTimer = 100;
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    // Squared distances are used: 100 pixels gives 10000, and 301 pixels is past the 90000 limit
    // (300²).
    Bullet(300.0f, 100.0f);  // 100 pixels: d = 10000
    Bullet(300.0f, 501.0f);  // beyond 300 pixels
    std::vector<RecordedCall> lines;
    for (const RecordedCall& call : DrawCalls(ship)) {
        if (call.kind == CallKind::DrawLine) lines.push_back(call);
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].IntArg(0), 310);
    EXPECT_EQ(lines[0].IntArg(1), 100);
    EXPECT_EQ(lines[0].IntArg(2), 810);
    // 255 × (90000 − 10000) / 90000 = 226 red, so green is 29. 255 × 10000 / 90000 = 28 blue. A
    // nearer bullet is redder.
    const int red = 255 * 80000 / 90000;
    const int blue = 255 * 10000 / 90000;
    EXPECT_EQ(static_cast<unsigned>(lines[0].Arg(4)), GetColorValue(red, 255 - red, blue));
}

TEST_F(Drawing, NothingBelowTheScreen) {
    CPlayer* ship = Ship(300.0f, 200.0f);
    // Below y 600 the ship makes no draw call of any kind, rings and wings included.
    ship->y = 600.5f;
    EXPECT_TRUE(DrawCalls(ship).empty());
}

}  // namespace
}  // namespace player_test
