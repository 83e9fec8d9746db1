// The stage-1 boss pinned by tables: its movement (glides, darts, the
// cannons' drift, the wings' swing, where the parts sit), the push-out of
// body and body region, the anchor points of the cannons, the warnings and
// signs it puts up, its sounds and music, and how its body is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/laser_preview.h"
#include "effects/score_items.h"
#include "effects/signs_and_fields.h"
#include "harness/game_harness.h"
#include "platform/null/recorder.h"
#include "platform/platform.h"
#include "rovori_fixture.h"
#include "stage/enemy_base.h"

namespace {

using platform::null::CallKind;
using rovori_test::RovoriTest;

constexpr float kDeg = 3.1415927f / 180.0f;

// An enemy that stands where it is put.
class StillEnemy : public CEnemyBase {
public:
    StillEnemy(float x, float y) : CEnemyBase(1, 100, x, y, 0, 0, 10, 0.0f, 0, 0) {}
    bool Update() override { return true; }
    void Draw(float) override {}
};

// The velocity one frame sets, from (200, 300): the transitions' glide to
// (400, 100), at 1/10 on the approach and 1/100 otherwise; the methods' moves.
TEST_F(RovoriTest, MovementTable) {
    enum Call { kTransition, kMove };
    struct Row {
        Call call;
        int32_t methodsLeft, clock;
        float vx, vy;
    };
    const Row rows[] = {
        {kTransition, 2, 5, 20.0f, -20.0f},
        {kTransition, 1, 5, 2.0f, -2.0f},
        {kTransition, 0, 5, 2.0f, -2.0f},
        {kMove, 2, 10, 2.0f, -2.0f},
        {kMove, 1, 1000, 2.0f, -2.5f},  // toward (400, 50)
        {kMove, 1, 1449, 2.0f, -2.5f},
        {kMove, 1, 1751, 2.0f, -2.5f},
        // inside the darting window, between two darts: toward the target (500, 80) at 1/30
        {kMove, 1, 1460, 10.0f, -220.0f / 30.0f},
        {kMove, 1, 1750, 10.0f, -220.0f / 30.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.call == kTransition ? "transition" : "move") << " methods left "
                                        << r.methodsLeft << " at " << r.clock);
        Activate(r.methodsLeft);
        boss->x = 200.0f;
        boss->y = 300.0f;
        boss->moveTargetX = 500.0f;
        boss->moveTargetY = 80.0f;
        if (r.call == kTransition) {
            boss->methodActive = 0;
            boss->transitionStep = r.clock;
            boss->transitionLength = 20;
            boss->MethodTransition();
        } else {
            boss->attackClock = r.clock;
            boss->Move();
        }
        EXPECT_NEAR(boss->vx, r.vx, 1e-4f);
        EXPECT_NEAR(boss->vy, r.vy, 1e-4f);
    }
}

// Every 70 frames from 1450 to 1750 a new dart target: x 150 + random(500),
// y 50 + random(50), reached at 1/30 a frame.
TEST_F(RovoriTest, DartTargetTable) {
    for (int32_t c : {1450, 1520, 1590, 1660, 1730}) {
        SCOPED_TRACE(c);
        SeedRandom(static_cast<uint32_t>(c));
        const float tx = 150.0f + static_cast<float>(GetRandom(500));
        const float ty = 50.0f + static_cast<float>(GetRandom(50));
        SeedRandom(static_cast<uint32_t>(c));
        Activate(1);
        boss->x = 200.0f;
        boss->y = 300.0f;
        boss->attackClock = c;
        boss->Move();
        EXPECT_FLOAT_EQ(boss->moveTargetX, tx);
        EXPECT_FLOAT_EQ(boss->moveTargetY, ty);
        EXPECT_NEAR(boss->vx, (tx - 200.0f) / 30.0f, 1e-4f);
        EXPECT_NEAR(boss->vy, (ty - 300.0f) / 30.0f, 1e-4f);
    }
}

// The approach's lines, one at each of its steps (length 20).
TEST_F(RovoriTest, ApproachLineTable) {
    std::vector<std::string> atStep(20);
    for (int step = 0; step < 20; ++step) {
        Game().log.Clear();
        boss->Update();
        std::string lines;
        for (const std::string& line : LogLines()) lines += line + "|";
        atStep[static_cast<size_t>(step)] = lines;
    }
    EXPECT_EQ(atStep[0], "<Ophrys>\n|");
    EXPECT_EQ(atStep[5], "O-4-A0_ORC|");
    EXPECT_EQ(atStep[10], "Bloom Model|");
    EXPECT_EQ(atStep[15], "[Orchid]|");
    EXPECT_EQ(atStep[19], "- Rovori -|Start Method|");
    for (int step : {1, 4, 6, 14, 16, 18}) EXPECT_EQ(atStep[static_cast<size_t>(step)], "") << step;
}

// At transition step 3 the field is cleared: bullets and the enemies that
// have entered become items (speed 12, value 0.1); the others stay.
TEST_F(RovoriTest, TransitionClearingTable) {
    struct Row {
        int32_t step;
        uint8_t entered;
        uint8_t aliveAfter;
        int items;
    };
    for (const Row& r : {Row{3, 1, 0, 1}, Row{3, 0, 1, 0}, Row{2, 1, 1, 0}, Row{4, 1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "step " << r.step << " entered " << int(r.entered));
        Game().Pool(TaskPoolId::Enemies).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        auto* enemy = new StillEnemy(250.0f, 350.0f);
        ASSERT_NE(enemy, nullptr);
        enemy->entered = r.entered;
        enemy->angle = 0.4f;
        Activate(1);
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        boss->methodActive = 0;
        boss->transitionStep = r.step;
        boss->transitionLength = 120;
        boss->MethodTransition();
        EXPECT_EQ(enemy->alive, r.aliveAfter);
        ExpectClearedItems(r.items, 250.0f, 350.0f, 0.4f);
    }
}

// The ship is held on a circle of 40 + its own hit radius, round the body
// (in the boss's update) and round the body region 180 below it.
TEST_F(RovoriTest, PushOutTable) {
    enum Circle { kBody, kRegion };
    struct Row {
        Circle circle;
        float inside;  // the ship's distance below the centre, less the reach
        float after;   // the same after the push
    };
    const Row rows[] = {
        {kBody, -1.0f, 0.0f}, {kBody, -20.0f, 0.0f}, {kBody, 0.0f, 0.0f}, {kBody, 1.0f, 1.0f},
        {kRegion, -1.0f, 0.0f}, {kRegion, -20.0f, 0.0f}, {kRegion, 0.0f, 0.0f}, {kRegion, 1.0f, 1.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.circle == kBody ? "body" : "region") << " " << r.inside);
        Activate(2);
        boss->attackClock = boss->methodFrames = 2000;  // the quiet end of the first method
        const float reach = 40.0f + static_cast<float>(ship->hitRadius);
        const float cy = r.circle == kBody ? 100.0f : 280.0f;
        ship->x = 400.0f;
        ship->y = cy + reach + r.inside;
        if (r.circle == kBody) {
            boss->Update();
        } else {
            boss->HitRegion(CRovori::kBodyRegion)->Update();
        }
        EXPECT_NEAR(ship->x, 400.0f, 1e-3f);
        EXPECT_NEAR(ship->y, cy + reach + r.after, 1e-3f);
    }
}

// Where the parts stand with the boss at (400, 100) and its wings at 0.3:
// the wing regions at x -/+ 50, y + 91 tilted by +/- the wing angle, the
// body region 180 below, the cannon regions at their cannons' hit points.
TEST_F(RovoriTest, PartPlacementTable) {
    struct Row {
        int region;
        float x, y, angle;
    };
    Activate(2);
    boss->wingAngle = 0.3f;
    UpdateParts();
    const Row rows[] = {
        {CRovori::kLeftWing, 350.0f, 191.0f, 0.3f},
        {CRovori::kRightWing, 450.0f, 191.0f, -0.3f},
        {CRovori::kBodyRegion, 400.0f, 280.0f, 0.0f},
        {CRovori::kLeftCannonRegion, 400.0f - 180.0f - 100.0f, 100.0f + 60.0f - 115.0f, 0.0f},
        {CRovori::kRightCannonRegion, 400.0f + 180.0f + 100.0f, 100.0f + 60.0f - 115.0f, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.region);
        const CRovori_HitRegion* region = boss->HitRegion(r.region);
        EXPECT_NEAR(region->x, r.x, 1e-3f);
        EXPECT_NEAR(region->y, r.y, 1e-3f);
        EXPECT_NEAR(region->angle, r.angle, 1e-5f);
    }
    // The wing muzzles, (-/+45, 32) turned with their regions.
    const CVector2 leftMuzzle = boss->HitRegion(CRovori::kLeftWing)->GetMuzzle();
    EXPECT_NEAR(leftMuzzle.x, 350.0f + (-45.0f * std::cos(0.3f) - 32.0f * std::sin(0.3f)), 1e-3f);
    EXPECT_NEAR(leftMuzzle.y, 191.0f + (-45.0f * std::sin(0.3f) + 32.0f * std::cos(0.3f)), 1e-3f);
}

// The cannons' anchor points (left; the right one mirrors x), loose and
// joined, at angle 0 and turned by 90°.
TEST_F(RovoriTest, CannonGeometryTable) {
    struct Row {
        int anchor;
        uint8_t joined;
        float x, y;  // the left cannon's at angle 0
    };
    const float c200 = 38.0f * std::cos(200.0f * kDeg), s200 = 38.0f * std::sin(200.0f * kDeg);
    const float c136 = 34.0f * std::cos(136.0f * kDeg), s136 = 34.0f * std::sin(136.0f * kDeg);
    const Row rows[] = {
        {CRovori_ElimCannon::kUpperWing, 0, -15.0f + c200, -125.0f + s200},
        {CRovori_ElimCannon::kLowerWing, 0, -15.0f + c136, -105.0f + s136},
        {CRovori_ElimCannon::kCover1, 0, 38.0f, -52.0f},
        {CRovori_ElimCannon::kCover2, 0, 10.0f, 29.0f},
        {CRovori_ElimCannon::kCover3, 0, 10.0f, 111.0f},
        {CRovori_ElimCannon::kCover1, 1, 38.0f, -70.0f},
        {CRovori_ElimCannon::kCover2, 1, 1.0f, 20.0f},
        {CRovori_ElimCannon::kCover3, 1, 1.0f, 120.0f},
        {CRovori_ElimCannon::kShotPoint, 0, 22.0f, -80.0f},
        {CRovori_ElimCannon::kBeamPoint, 0, 34.0f, 145.0f},
        {CRovori_ElimCannon::kShotPoint, 1, 22.0f, -80.0f},
    };
    for (const Row& r : rows) {
        for (float a : {0.0f, 90.0f * kDeg}) {
            SCOPED_TRACE(testing::Message() << "anchor " << r.anchor << " joined " << int(r.joined) << " angle " << a);
            for (CRovori_ElimCannon* gun : {left, right}) {
                gun->joined = r.joined;
                gun->angle = a;
                gun->UpdateGeometry();
            }
            // The right cannon's point mirrors the left's; its wing angles
            // mirror too (200° ↔ 340°, 136° ↔ 44°), which mirrors the whole sum.
            const float rx = -r.x;
            EXPECT_NEAR(left->anchor[r.anchor].x, r.x * std::cos(a) - r.y * std::sin(a), 1e-3f);
            EXPECT_NEAR(left->anchor[r.anchor].y, r.x * std::sin(a) + r.y * std::cos(a), 1e-3f);
            EXPECT_NEAR(right->anchor[r.anchor].x, rx * std::cos(a) - r.y * std::sin(a), 1e-3f);
            EXPECT_NEAR(right->anchor[r.anchor].y, rx * std::sin(a) + r.y * std::cos(a), 1e-3f);
        }
    }
}

// Hate Slide: one frame's change of the cannons' offsets, from (-100, 20)
// and (100, 20).
TEST_F(RovoriTest, CannonDriftTable) {
    struct Row {
        int32_t c;
        float leftX, rightX, leftY, rightY;
    };
    const Row rows[] = {
        {659, 0.0f, 0.0f, 0.0f, 0.0f},   {665, 0.0f, 0.0f, 1.0f, 1.0f},    {700, 0.0f, 0.0f, 0.0f, 0.0f},
        {769, 0.0f, 0.0f, 0.0f, 0.0f},   {770, 2.0f, 2.0f, 0.0f, 0.0f},    {860, 2.0f, 2.0f, 0.0f, 0.0f},
        {865, 0.0f, 0.0f, 0.0f, 0.0f},   {870, -1.0f, -1.0f, 0.0f, 0.0f},  {995, 1.0f, -1.0f, 0.0f, 0.0f},
        {1150, -3.0f, -3.0f, 0.0f, 0.0f}, {1220, 1.0f, 1.0f, 0.0f, 0.0f},  {1195, 0.0f, 0.0f, 0.0f, 0.0f},
        // easing home over 80 frames: t = 40 moves half the way
        {1310, -40.0f, 40.0f, 20.0f, 20.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.c);
        Activate(2);
        left->offsetX = -100.0f;
        right->offsetX = 100.0f;
        left->offsetY = right->offsetY = 20.0f;
        boss->attackClock = boss->methodFrames = r.c;
        boss->Attack();
        EXPECT_NEAR(left->offsetX, -100.0f + r.leftX, 1e-3f);
        EXPECT_NEAR(right->offsetX, 100.0f + r.rightX, 1e-3f);
        EXPECT_NEAR(left->offsetY, 20.0f + r.leftY, 1e-3f);
        EXPECT_NEAR(right->offsetY, 20.0f + r.rightY, 1e-3f);
    }
}

// The open phase's wings: (sin((c / 2 mod 360 + 90)°) × 30 + 30)°.
TEST_F(RovoriTest, WingSwingTable) {
    struct Row {
        int32_t c;
        float degrees;
    };
    for (const Row& r : {Row{0, 60.0f}, Row{181, 30.0f}, Row{360, 0.0f}, Row{540, 30.0f}, Row{720, 60.0f}}) {
        SCOPED_TRACE(r.c);
        Activate(1, 1);
        boss->attackClock = boss->methodFrames = r.c;
        boss->Attack();
        EXPECT_NEAR(boss->wingAngle, r.degrees * kDeg, 1e-4f);
    }
}

// Warning lines and CAUTION signs: how many, their dots or lifetime and size,
// and where the first stands relative to the boss.
TEST_F(RovoriTest, WarningTable) {
    enum What { kLines, kSigns };
    struct Row {
        int32_t methodsLeft, c;
        What what;
        int count;
        int32_t dots;  // lines: dots; signs: size
        int32_t lifetime;
        float width;   // lines only
        float signDrop;  // signs: below the boss
    };
    const Row rows[] = {
        {2, 680, kLines, 2, 500, 80, 700.0f, 0.0f},
        {2, 1010, kLines, 2, 500, 80, 700.0f, 0.0f},
        {2, 681, kLines, 0, 0, 0, 0.0f, 0.0f},
        {1, 70, kLines, 10, 800, 80, 500.0f, 0.0f},
        // the column walking down the screen: every 5 frames, 70 × (c − 800) / 5 below
        {1, 800, kSigns, 1, 200, 50, 0.0f, 0.0f},
        {1, 810, kSigns, 1, 200, 50, 0.0f, 140.0f},
        {1, 850, kSigns, 1, 200, 50, 0.0f, 700.0f},
        {1, 812, kSigns, 0, 0, 0, 0.0f, 0.0f},
        {1, 855, kSigns, 0, 0, 0, 0.0f, 0.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "methods left " << r.methodsLeft << " c " << r.c);
        Activate(r.methodsLeft);
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        Game().Pool(TaskPoolId::Effects2).DeleteAll();
        const float cannonX = left->x;
        boss->attackClock = boss->methodFrames = r.c;
        boss->Attack();
        if (r.what == kLines) {
            const std::vector<CLaserPreview2B*> lines = All<CLaserPreview2B>(TaskPoolId::Effects2);
            ASSERT_EQ(static_cast<int>(lines.size()), r.count);
            if (r.count == 0) continue;
            EXPECT_EQ(lines[0]->count, r.dots);
            EXPECT_EQ(lines[0]->lifetime, r.lifetime);
            EXPECT_FLOAT_EQ(lines[0]->waveWidth, r.width);
            EXPECT_FALSE(lines[0]->followAngle);
        } else {
            const std::vector<CCaution*> signs = All<CCaution>(TaskPoolId::Effects);
            ASSERT_EQ(static_cast<int>(signs.size()), r.count);
            if (r.count == 0) continue;
            EXPECT_EQ(signs[0]->size, r.dots);
            EXPECT_EQ(signs[0]->lifetime, r.lifetime);
            EXPECT_FLOAT_EQ(signs[0]->x, cannonX);
            EXPECT_FLOAT_EQ(signs[0]->y, 100.0f + r.signDrop);
        }
    }
}

// The sound effects each volley starts, played straight on the table's
// handles (38, 39 and 40).
TEST_F(RovoriTest, SoundTable) {
    struct Row {
        int32_t methodsLeft, pattern, c;
        std::vector<int> sounds;
    };
    const Row rows[] = {
        {2, 0, 320, {39}},  {2, 0, 660, {39}},      {2, 0, 1630, {38}},  {2, 0, 1680, {39}},
        {2, 0, 1700, {}},   {1, 0, 1560, {38}},     {1, 0, 1470, {39}},  {1, 0, 1860, {39}},
        {1, 0, 2240, {40}}, {1, 0, 2300, {40}},     {1, 0, 2400, {40, 40}}, {1, 0, 150, {}},
        {1, 1, 0, {39, 39, 39}}, {1, 1, 70, {39}},  {1, 1, 80, {39}},    {1, 1, 110, {39}},
    };
    TagEffects();
    Game().se.mute = 1;  // not consulted by these
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "methods left " << r.methodsLeft << " pattern " << r.pattern << " c "
                                        << r.c);
        Activate(r.methodsLeft, r.pattern);
        boss->attackClock = boss->methodFrames = r.c;
        harness::GameHarness::Record();
        boss->Attack();
        EXPECT_EQ(EffectsPlayed(), r.sounds);
    }
}

// The boss's music (track 6, looping from its start) begins when the
// approach ends, not before; the hit loop (effect 41) is stopped at the
// defeat even while the flash still runs.
TEST_F(RovoriTest, MusicAndHitLoopTable) {
    TagEffects();
    const int track6 = 95006;
    Game().bgm.handles[6] = track6;
    Game().bgm.current = CBgmTable::kNone;
    auto plays = [&](int handle) {
        int found = 0;
        for (const auto& call : harness::GameHarness::Calls()) {
            if (call.kind == CallKind::PlaySound && call.IntArg(0) == handle) {
                ++found;
                EXPECT_EQ(call.IntArg(1), PLAY_LOOP);
                EXPECT_EQ(call.IntArg(2), 1);
            }
        }
        return found;
    };
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        harness::GameHarness::Record();
        boss->Update();
        EXPECT_EQ(plays(track6), frame == 19 ? 1 : 0);
    }
    EXPECT_EQ(Game().bgm.current, 6);
    Game().bgm.handles[6] = -1;
    Game().bgm.current = CBgmTable::kNone;

    Activate(1);
    boss->hp = 0;
    int updates = 0;
    bool running = true;
    while (running && updates < 10) {
        boss->flash = 5;
        Game().se.bossHitLoop = 1;
        harness::GameHarness::Record();
        running = boss->Update();
        ++updates;
    }
    ASSERT_FALSE(running);
    EXPECT_EQ(updates, 6);  // the method's end, then the fifth frame after it
    int stops = 0;
    for (const auto& call : harness::GameHarness::Calls()) {
        stops += call.kind == CallKind::StopSound && call.IntArg(0) == Game().se.Handle(41);
    }
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(Game().se.bossHitLoop, 0);
    delete boss;
}

// The body: the legs tilted by the wing angle 91 below, then bottom, core and
// body at +156, +41 and −64, each with its glow layer.
TEST_F(RovoriTest, BodyDrawTable) {
    struct Row {
        CallKind kind;
        int image;  // 6000 + 10 × sheet + cell: legs 0, bottom 1, core 2, body 3
        int x, y;
        double angle;
        int mirrored;
    };
    TagCells(Game().images.bossLeg, 6000);
    TagCells(Game().images.bossBottom, 6010);
    TagCells(Game().images.bossCore, 6020);
    TagCells(Game().images.bossBody, 6030);
    Activate(1);
    boss->x = 300.7f;
    boss->y = 120.2f;
    boss->wingAngle = 0.25f;
    boss->methodFrames = 45;  // the glow at its strongest
    const Row rows[] = {
        {CallKind::DrawImageRotatedPivot, 6000, 250, 211, 0.25, 0},
        {CallKind::DrawImageRotatedPivot, 6000, 350, 211, -0.25, 1},
        {CallKind::DrawImageRotatedPivot, 6001, 250, 211, 0.25, 0},
        {CallKind::DrawImageRotatedPivot, 6001, 350, 211, -0.25, 1},
        {CallKind::DrawImageRotated, 6010, 300, 276, 0.0, 0},
        {CallKind::DrawImageRotated, 6020, 300, 161, 0.0, 0},
        {CallKind::DrawImageRotated, 6030, 300, 56, 0.0, 0},
        {CallKind::DrawImageRotated, 6011, 300, 276, 0.0, 0},
        {CallKind::DrawImageRotated, 6021, 300, 161, 0.0, 0},
        {CallKind::DrawImageRotated, 6031, 300, 56, 0.0, 0},
    };
    platform::null::Recorder::Start();
    boss->Draw(0.0f);
    platform::null::Recorder::Stop();
    std::vector<platform::null::RecordedCall> draws;
    for (const auto& call : platform::null::Recorder::Calls()) {
        if (call.image >= 6000 && call.image < 6040) draws.push_back(call);
    }
    ASSERT_EQ(draws.size(), std::size(rows));
    for (size_t i = 0; i < draws.size(); ++i) {
        SCOPED_TRACE(i);
        const Row& r = rows[i];
        const auto& d = draws[i];
        EXPECT_EQ(d.kind, r.kind);
        EXPECT_EQ(d.image, r.image);
        EXPECT_EQ(d.IntArg(0), r.x);
        EXPECT_EQ(d.IntArg(1), r.y);
        const bool pivot = r.kind == CallKind::DrawImageRotatedPivot;
        if (pivot) {
            EXPECT_EQ(d.IntArg(2), 80);
            EXPECT_EQ(d.IntArg(3), 48);
        }
        EXPECT_NEAR(d.Arg(pivot ? 5 : 3), r.angle, 1e-6);
        // the glow layers additive, the plain ones not
        EXPECT_EQ(d.state.blendMode, r.image % 2 == 1 ? BLEND_ADD : BLEND_NONE);
    }
}

}  // namespace
