// Enemy bullets: the common update, the circle and turned-box hit tests at
// their strict edges, the wing that takes a bullet once, and the plain
// bullets' sizes, pictures and growing orbs.
#include <cmath>

#include "platform/gfx_internal.h"
#include "platform/null/recorder.h"
#include "stage/standard_bullets.h"
#include "stage_test.h"

using platform::null::CallKind;
using platform::null::Recorder;
using stage_test::TestTarget;

namespace {

constexpr float kDown = 1.5707964f;

class BulletTest : public stage_test::StageTest {
protected:
    // Runs one update of the bullet pool, as the frame does.
    void UpdateBullets() { Game().Pool(TaskPoolId::EnemyBullets).UpdateAll(); }
};

TEST_F(BulletTest, CircleHitsOnlyStrictlyInsideTheRadiusSum) {
    struct Case {
        float distance;
        bool hits;
    };
    // Bullet radius 5 (the base) and ship radius 2: the edge is at 7.
    for (Case c : {Case{7.0f, false}, Case{6.99f, true}, Case{0.0f, true}, Case{7.01f, false}}) {
        SCOPED_TRACE(c.distance);
        ClearPlayerSide();
        auto* ship = new TestTarget(400.0f, 300.0f, 2);
        auto* bullet = new CBulletBaseC(400.0f + c.distance, 300.0f, 0.0f, 0.0f, 10, 1, 0);
        ASSERT_NE(bullet, nullptr);
        bullet->HitCheck();
        EXPECT_EQ(ship->hits, c.hits ? 1 : 0);
        EXPECT_EQ(bullet->alive, c.hits ? 0 : 1);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    }
}

TEST_F(BulletTest, TurnedBoxHitsOnlyStrictlyWithinItsReach) {
    // Width 8, height 24, flying straight down: the ship (radius 2) is hit
    // within 6 pixels across and 14 along the flight line.
    struct Case {
        float dx, dy;
        bool hits;
    };
    for (Case c : {Case{5.99f, 0.0f, true}, Case{6.0f, 0.0f, false}, Case{-6.0f, 0.0f, false},
                   Case{0.0f, 13.99f, true}, Case{0.0f, 14.0f, false}, Case{0.0f, -14.0f, false},
                   Case{5.9f, -13.9f, true}, Case{0.0f, 0.0f, true}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        ClearPlayerSide();
        auto* ship = new TestTarget(300.0f + c.dx, 200.0f + c.dy, 2);
        auto* bullet = new CBulletBaseR(300.0f, 200.0f, 0.0f, kDown, 8, 24, 10, 1002, 0);
        bullet->HitCheck();
        EXPECT_EQ(ship->hits, c.hits ? 1 : 0);
        EXPECT_EQ(bullet->hitFlags & bullet_hit_flags::kOverlap, 0);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    }
}

TEST_F(BulletTest, TurnedBoxFollowsTheDirectionOfTravel) {
    // The same box flying right: now it is long across x and narrow across y.
    auto* along = new TestTarget(313.0f, 200.0f, 2);
    auto* across = new TestTarget(300.0f, 207.0f, 2);
    auto* bullet = new CBulletBaseR(300.0f, 200.0f, 0.0f, 0.0f, 8, 24, 10, 1002, 0);
    bullet->HitCheck();
    EXPECT_EQ(along->hits, 1);
    EXPECT_EQ(across->hits, 0);
}

TEST_F(BulletTest, AWingTakesABulletOnceAndTheShipStillCan) {
    auto* wing = new TestTarget(400.0f, 200.0f, 60, 1);
    auto* ship = new TestTarget(400.0f, 300.0f, 2);
    // Straight down through the wing's circle, then onto the ship: the
    // first 30 updates stand inside the wing, the 30th also on the ship.
    auto* bullet = new CBulletC(400.0f, 150.0f, 5.0f, kDown, 10, 1, 0);
    for (int frame = 0; frame < 29; ++frame) {
        UpdateBullets();
        ASSERT_EQ(Live(TaskPoolId::EnemyBullets), 1) << frame;
    }
    EXPECT_EQ(wing->hits, 1);
    EXPECT_TRUE(bullet->hitFlags & bullet_hit_flags::kAbsorbed);
    EXPECT_EQ(ship->hits, 0);
    UpdateBullets();  // at y 295: on the ship
    EXPECT_EQ(ship->hits, 1);
    EXPECT_EQ(ship->lastDamage, 10);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    EXPECT_EQ(wing->hits, 1);
}

TEST_F(BulletTest, ABulletOverTheShipAndAWingReachesBoth) {
    auto* ship = new TestTarget(400.0f, 300.0f, 2);
    auto* wing = new TestTarget(420.0f, 300.0f, 60, 1);
    auto* otherWing = new TestTarget(380.0f, 300.0f, 60, 1);
    new CBulletC(400.0f, 300.0f, 0.0f, 0.0f, 10, 1, 0);
    UpdateBullets();
    EXPECT_EQ(ship->hits, 1);
    EXPECT_EQ(wing->hits, 1);
    EXPECT_EQ(otherWing->hits, 0);  // one wing per bullet
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
}

TEST_F(BulletTest, FieldBoundsAreInclusive) {
    struct Case {
        float x, y;
        bool stays;
    };
    for (Case c : {Case{-150.0f, 0.0f, true}, Case{950.0f, 0.0f, true}, Case{0.0f, -150.0f, true},
                   Case{0.0f, 750.0f, true}, Case{950.5f, 0.0f, false}, Case{0.0f, -150.5f, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        new CBulletC(c.x, c.y, 0.0f, 0.0f, 10, 1, 0);
        UpdateBullets();
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), c.stays ? 1 : 0);
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    }
}

TEST_F(BulletTest, TheSlowDivisorDividesOneStepOnly) {
    auto* bullet = new CBulletC(100.0f, 100.0f, 8.0f, 0.0f, 10, 1, 0);
    bullet->slowDivisor = 4;
    UpdateBullets();
    EXPECT_FLOAT_EQ(bullet->x, 102.0f);
    EXPECT_EQ(bullet->slowDivisor, 1);
    UpdateBullets();
    EXPECT_FLOAT_EQ(bullet->x, 110.0f);
    EXPECT_EQ(bullet->age, 2);
    bullet->slowDivisor = 0;  // never a division by zero
    UpdateBullets();
    EXPECT_FLOAT_EQ(bullet->x, 118.0f);
}

TEST_F(BulletTest, SizesFollowTheType) {
    struct Round {
        int32_t type, radius;
    };
    for (Round c : {Round{1, 4}, Round{2, 10}, Round{3, 6}, Round{4, 6}, Round{5, 5}, Round{7, 10}, Round{8, 120},
                    Round{0, 5}, Round{9, 5}}) {
        EXPECT_EQ(CBulletC(0.0f, 0.0f, 0.0f, 0.0f, 10, c.type, 0).radius, c.radius) << c.type;
    }
    struct Box {
        int32_t type, width, height;
    };
    for (Box c : {Box{1001, 8, 24}, Box{1002, 8, 36}, Box{1003, 10, 16}, Box{1004, 6, 20}, Box{1005, 6, 28},
                  Box{1006, 12, 56}, Box{1007, 1, 1}, Box{1000, 1, 1}}) {
        CBulletR bullet(0.0f, 0.0f, 0.0f, 0.0f, 10, c.type, 0);
        EXPECT_EQ(bullet.width, c.width) << c.type;
        EXPECT_EQ(bullet.height, c.height) << c.type;
    }
}

// The images the recorded frame drew, and their scales (argument 4 of the
// pivot draw).
struct Drawn {
    int image;
    double scale;
    int blend;
};

std::vector<Drawn> DrawOne(CObject* bullet) {
    Recorder::Start();
    bullet->Draw(0.0f);
    std::vector<Drawn> drawn;
    for (const auto& call : Recorder::Calls()) {
        const double scale = call.kind == CallKind::DrawImageRotatedPivotF ? call.Arg(4) : call.Arg(2);
        drawn.push_back({call.image, scale, call.state.blendMode});
    }
    Recorder::Stop();
    return drawn;
}

TEST_F(BulletTest, RoundBulletsAnimateByAgeInTheirColourRow) {
    const ImageHandles& images = Game().images;
    auto* bullet = new CBulletC(400.0f, 300.0f, 0.0f, 0.0f, 10, 1, 1);
    const int firstCell = 28 + 24;  // colour row 1, type 1
    for (int age : {0, 2, 3, 11, 12, 15}) {
        bullet->age = age;
        auto drawn = DrawOne(bullet);
        ASSERT_EQ(drawn.size(), 1u) << age;
        EXPECT_EQ(drawn[0].image, images.bullet[firstCell + age / 3 % 4]) << age;
    }
    auto* three = new CBulletC(400.0f, 300.0f, 0.0f, 0.0f, 10, 3, 0);
    three->age = 9;  // three cells: back to the first after nine frames
    EXPECT_EQ(DrawOne(three)[0].image, images.bullet[15]);
}

// With the game's pictures loaded, so a drawn handle tells which rectangle
// of which picture it shows.
class BulletLookTest : public stage_test::StageTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartStage(harness::GameSetup{})); }
};

// Each plain bullet's look by type, colour and age: the picture and the cell
// (its left and top on the picture; colour 1 is 96 pixels lower on the bullet
// sheet), the draw, its pivot and its turn (a quarter turn less than the
// heading, but for the beam warning).
TEST_F(BulletLookTest, EachTypeAndColourDrawsItsCellAboutItsPivot) {
    const ImageHandles& images = Game().images;
    constexpr float kHeading = 0.75f;
    constexpr double kTurned = kHeading - 1.5707963705062866;
    enum Shape { Round, Needle };
    struct Case {
        Shape shape;
        int32_t type, color, age;
        int picture;
        int cellX, cellY;
        CallKind kind;
        int pivotX, pivotY;  // for the pivot draw
        double turn;
    };
    const Case cases[] = {
        {Round, 1, 0, 0, images.bulletSheet, 144, 24, CallKind::DrawImageRotatedPivotF, 12, 12, kTurned},
        {Round, 1, 1, 9, images.bulletSheet, 216, 96 + 24, CallKind::DrawImageRotatedPivotF, 12, 12, kTurned},
        {Round, 2, 0, 3, images.bulletSheet, 48, 48, CallKind::DrawImageRotatedPivotF, 24, 24, kTurned},
        {Round, 2, 1, 0, images.bulletSheet, 0, 96 + 48, CallKind::DrawImageRotatedPivotF, 24, 24, kTurned},
        {Round, 3, 1, 6, images.bulletSheet, 264, 96, CallKind::DrawImageRotatedPivotF, 12, 12, kTurned},
        {Round, 4, 0, 9, images.bulletSheet, 144, 0, CallKind::DrawImageRotatedPivotF, 12, 12, kTurned},
        {Round, 4, 1, 3, images.bulletSheet, 168, 96, CallKind::DrawImageRotatedPivotF, 12, 12, kTurned},
        {Round, 5, 1, 4, images.bullet2Sheet, 160, 0, CallKind::DrawImageRotatedPivotF, 80, 80, kTurned},
        {Round, 6, 0, 6, images.bullet2Sheet, 320, 160, CallKind::DrawImageRotatedPivotF, 80, 80, kTurned},
        {Round, 7, 0, 0, images.laserNotice, 0, 0, CallKind::DrawImageRotatedF, 0, 0, kHeading},
        {Needle, 1001, 0, 0, images.bulletSheet, 0, 0, CallKind::DrawImageRotatedPivotF, 12, 24, kTurned},
        {Needle, 1001, 1, 3, images.bulletSheet, 24, 96, CallKind::DrawImageRotatedPivotF, 12, 24, kTurned},
        {Needle, 1002, 0, 9, images.bulletSheet, 132, 0, CallKind::DrawImageRotatedPivotF, 6, 24, kTurned},
        {Needle, 1003, 0, 3, images.bulletSheet, 204, 48, CallKind::DrawImageRotatedPivotF, 6, 12, kTurned},
        {Needle, 1004, 1, 0, images.bulletSheet, 192, 96 + 72, CallKind::DrawImageRotatedPivotF, 6, 12, kTurned},
        {Needle, 1005, 1, 0, images.bulletBeam[0], 16, 0, CallKind::DrawImageRotatedF, 0, 0, kTurned},
        {Needle, 1006, 0, 0, images.bulletBeamBig[1], 0, 0, CallKind::DrawImageRotatedF, 0, 0, kTurned},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " colour " << c.color << " age " << c.age);
        CBulletBase* bullet = c.shape == Round
                                  ? static_cast<CBulletBase*>(new CBulletC(300.0f, 200.0f, 0.0f, kHeading, 10, c.type, c.color))
                                  : new CBulletR(300.0f, 200.0f, 0.0f, kHeading, 10, c.type, c.color);
        ASSERT_NE(bullet, nullptr);
        bullet->age = c.age;
        Recorder::Start();
        bullet->Draw(0.0f);
        Recorder::Stop();
        const auto& calls = Recorder::Calls();
        ASSERT_EQ(calls.size(), 1u);
        const auto& call = calls[0];
        EXPECT_EQ(call.kind, c.kind);
        platform::ImageView cell, picture;
        ASSERT_TRUE(platform::LookupImage(call.image, cell));
        ASSERT_TRUE(platform::LookupImage(c.picture, picture));
        EXPECT_EQ(cell.texture, picture.texture);
        EXPECT_EQ(cell.x, c.cellX);
        EXPECT_EQ(cell.y, c.cellY);
        if (c.kind == CallKind::DrawImageRotatedPivotF) {
            EXPECT_EQ(call.Arg(2), c.pivotX);
            EXPECT_EQ(call.Arg(3), c.pivotY);
            EXPECT_NEAR(call.Arg(5), c.turn, 1e-6);
        } else {
            EXPECT_NEAR(call.Arg(3), c.turn, 1e-6);
        }
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    }
}

TEST_F(BulletTest, TypesWithoutAPictureAndColoursOutsideTheSheetDrawNothing) {
    EXPECT_TRUE(DrawOne(new CBulletC(0.0f, 0.0f, 0.0f, 0.0f, 10, 0, 0)).empty());
    EXPECT_TRUE(DrawOne(new CBulletC(0.0f, 0.0f, 0.0f, 0.0f, 10, 9, 0)).empty());
    EXPECT_TRUE(DrawOne(new CBulletR(0.0f, 0.0f, 0.0f, 0.0f, 10, 1007, 0)).empty());
    EXPECT_TRUE(DrawOne(new CBulletC(0.0f, 0.0f, 0.0f, 0.0f, 10, 1, 2)).empty());
    EXPECT_TRUE(DrawOne(new CBulletR(0.0f, 0.0f, 0.0f, 0.0f, 10, 1005, 4)).empty());
}

TEST_F(BulletTest, BeamColoursTwoAndThreeDrawTwiceAdditively) {
    const ImageHandles& images = Game().images;
    auto bright = DrawOne(new CBulletR(0.0f, 0.0f, 0.0f, 0.0f, 10, 1005, 3));
    ASSERT_EQ(bright.size(), 2u);
    for (const Drawn& d : bright) {
        EXPECT_EQ(d.image, images.bulletBeam[1]);
        EXPECT_EQ(d.blend, BLEND_ADD);
    }
    auto plain = DrawOne(new CBulletR(0.0f, 0.0f, 0.0f, 0.0f, 10, 1005, 1));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].image, images.bulletBeam[1]);
    EXPECT_EQ(plain[0].blend, BLEND_NONE);
}

TEST_F(BulletTest, GrowingOrbsAreDrawnAtTheirAgesScale) {
    auto* orb = new CBulletC(400.0f, 300.0f, 0.0f, 0.0f, 10, 5, 0);
    struct Case {
        int age;
        double scale;
    };
    for (Case c : {Case{0, 0.0}, Case{4, 0.4}, Case{10, 1.0}, Case{12, 1.0}}) {
        orb->age = c.age;
        auto drawn = DrawOne(orb);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_NEAR(drawn[0].scale, c.scale, 1e-9) << c.age;
        EXPECT_EQ(drawn[0].blend, BLEND_ALPHA);
    }
}

TEST_F(BulletTest, GrowingOrbHitSizeFollowsItsAgeWhetherDrawnOrNot) {
    // The radius is 3 × age up to 30, set before each hit test, so a run that
    // skips draws (frame skip, headless) hits exactly as one that draws.
    for (int age : {0, 1, 4, 9, 10, 11, 40}) EXPECT_EQ(CBulletC::OrbRadius(age), std::min(3 * age, 30)) << age;

    auto* ship = new TestTarget(400.0f, 300.0f, 2);
    // An orb standing 13 pixels away reaches the ship when its radius is 12
    // (age 4): 12 + 2 > 13, but not at age 3 (9 + 2).
    auto* orb = new CBulletC(413.0f, 300.0f, 0.0f, 0.0f, 10, 5, 0);
    for (int frame = 0; frame < 4; ++frame) {
        UpdateBullets();
        EXPECT_EQ(ship->hits, 0) << frame;
    }
    orb->Draw(0.0f);  // a draw changes nothing
    UpdateBullets();
    EXPECT_EQ(ship->hits, 1);
}

TEST_F(BulletTest, AClearedBulletNoLongerStrikes) {
    auto* ship = new TestTarget(400.0f, 300.0f, 2);
    auto* bullet = new CBulletC(400.0f, 300.0f, 0.0f, 0.0f, 10, 1, 0);
    bullet->SetAlive(0);  // as a bomb or a clear leaves it
    UpdateBullets();
    EXPECT_EQ(ship->hits, 0);
    EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
}

}  // namespace
