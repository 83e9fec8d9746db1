// What the methods leave on the field: the decoy, the damage fields, the
// bombs with their growth, the warp strip, and the orders of the weapons to
// come (a.chaser's lasers, a.stinger's missiles, a.seed's bits).
#include <algorithm>
#include <cmath>

#include "bosses/boss_base.h"
#include "effects/particles.h"
#include "methods_fixture.h"
#include "platform/null/recorder.h"
#include "platform/system.h"
#include "player/damage_fields.h"
#include "player/decoy.h"
#include "player/main_shots.h"
#include "player/method_weapons.h"
#include "player/bullet_sweep.h"
#include "player/warp_shot.h"
#include "stage/enemy_lasers.h"

namespace methods_test {
namespace {

using namespace player_flags;

// --- the decoy ---------------------------------------------------------------------------------

class Decoy : public MethodsTest {
protected:
    // A.Other entered on the keys; the decoy it put out.
    CDecoy* PutOut(CPlayer* ship) {
        // The keys enter A.Other with the command key held through a right, down and down-right
        // input, and the trailing "." runs one more frame. That frame already holds the decoy's
        // first update.
        Keys({"c", "cr", "cd", "cdr", "cs", "."});
        const auto decoys = ObjectsOf<CDecoy>(TaskPoolId::Player);
        // Gives null unless exactly one decoy sits in the player pool, so the callers' ASSERT_NE
        // fails both when no decoy came out and when two did.
        return decoys.size() == 1 ? decoys[0] : nullptr;
    }
    // Filters the player shot pool by each shot's kind field, which lets a check count the counter
    // shots apart from the decoy's ordinary upward shots.
    std::vector<CShot*> ShotsOfKind(int32_t kind) {
        std::vector<CShot*> list;
        for (CShot* shot : ObjectsOf<CShot>(TaskPoolId::PlayerShots)) {
            if (shot->kind == kind) list.push_back(shot);
        }
        return list;
    }
};

TEST_F(Decoy, StandsAboveTheShipTruncatedAndTakesTheAim) {
    // The fractional start shows the truncation: x 400.5 becomes 400, and y 400.7 less 60 becomes
    // 340 rather than 340.7.
    CPlayer* ship = ReadyShip(400.5f, 400.7f);
    // The method is run directly instead of through key input, so no crawl from the command key
    // moves the ship first.
    ASSERT_EQ(ship->ExecuteMethod(METHOD_OTHER_RIGHT), 1);
    const auto decoys = ObjectsOf<CDecoy>(TaskPoolId::Player);
    ASSERT_EQ(decoys.size(), 1u);
    EXPECT_EQ(decoys[0]->GetX(), 400.0f);
    EXPECT_EQ(decoys[0]->GetY(), 340.0f);
    EXPECT_EQ(decoys[0]->objectKind, PLAYER_KIND_DECOY);
    EXPECT_EQ(decoys[0]->hitRadius, 20);
    EXPECT_NE(ship->stateFlags & kDecoy, 0u);
    // While the decoy stands, the ship's aim point is the decoy's position rather than the ship's
    // own.
    EXPECT_EQ(ship->GetAimX(), 400.0f);
    EXPECT_EQ(ship->GetAimY(), 340.0f);
}

TEST_F(Decoy, FiresUpEveryFifthFrame) {
    CPlayer* ship = ReadyShip();
    CDecoy* decoy = PutOut(ship);
    ASSERT_NE(decoy, nullptr);
    // Emptying the shot pool drops anything fired during PutOut, so only shots from the twelve
    // frames below are counted.
    ClearPool(TaskPoolId::PlayerShots);
    std::vector<int> firing;
    for (int f = 0; f < 12; ++f) {
        // The decoy's frame counter is read before the update, so a recorded 5 means the shot came
        // out in the update that began at count 5.
        const int before = decoy->frame;
        const size_t shotsBefore = ObjectsOf<CShot>(TaskPoolId::PlayerShots).size();
        Keys({"."});
        if (ObjectsOf<CShot>(TaskPoolId::PlayerShots).size() > shotsBefore) firing.push_back(before);
    }
    // The ship does not shoot without the shot key; only the decoy does.
    EXPECT_EQ(firing, (std::vector<int>{5, 10}));
    const auto shots = ObjectsOf<CShot>(TaskPoolId::PlayerShots);
    ASSERT_FALSE(shots.empty());
    // An angle of 3π/2 points straight up, because y grows downward on this screen.
    EXPECT_FLOAT_EQ(shots[0]->GetAngle(), 3.0f * 3.1415927f / 2.0f);
    EXPECT_EQ(shots[0]->power, 1);
    EXPECT_FLOAT_EQ(shots[0]->scoreFactor, 2.0f);
}

TEST_F(Decoy, KeepsTheShip42PixelsOff) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    CDecoy* decoy = PutOut(ship);
    ASSERT_NE(decoy, nullptr);
    // Placing the ship exactly under the decoy makes the push purely vertical, so dx stays 0 while
    // dy settles at 42.
    ship->x = decoy->GetX();  // right below it
    Keys({"u*10"});
    const float dx = ship->x - decoy->GetX();
    const float dy = ship->y - decoy->GetY();
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 42.0f, 1e-3);
    EXPECT_NEAR(dx, 0.0f, 1e-3);
    EXPECT_GT(dy, 0.0f);
}

TEST_F(Decoy, AnswersABulletAndIsNudgedTowardIt) {
    CPlayer* ship = ReadyShip();
    CDecoy* decoy = PutOut(ship);
    ASSERT_NE(decoy, nullptr);
    ClearPool(TaskPoolId::PlayerShots);
    const float x0 = decoy->GetX();
    const float y0 = decoy->GetY();
    // The bullet sits 30 pixels right of the decoy with power 7. The counter shot, the hit point
    // loss and the later nudge all follow from those two values.
    CBulletC* bullet = SpentBullet(x0 + 30.0f, y0, 7);
    bullet->angle = 3.1415927f;  // coming from the right
    decoy->OnBulletHit(bullet);
    const auto counters = ShotsOfKind(SHOT_COUNTER);
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0]->power, 7);
    EXPECT_FLOAT_EQ(counters[0]->scoreFactor, 3.0f);
    // The counter angle is the bullet's angle plus π with no wrap into [0, 2π): π plus π gives 2π,
    // which points back to the right where the bullet came from.
    EXPECT_FLOAT_EQ(counters[0]->GetAngle(), 3.1415927f + 3.1415927f);
    EXPECT_EQ(decoy->hitPoints, CDecoy::kHitPoints - 7);
    // The nudge toward the bullet's side lands in the decoy's next update, one pixel to the right.
    // The second update below shows that it does not repeat.
    Keys({"."});
    EXPECT_FLOAT_EQ(decoy->GetX(), x0 + 1.0f);
    EXPECT_FLOAT_EQ(decoy->GetY(), y0);
    Keys({"."});
    EXPECT_FLOAT_EQ(decoy->GetX(), x0 + 1.0f);
}

// An enemy bullet meets the decoy in its own update, as it meets the ship.
TEST_F(Decoy, ARealBulletComesBackAsACounterShot) {
    CPlayer* ship = ReadyShip();
    CDecoy* decoy = PutOut(ship);
    ASSERT_NE(decoy, nullptr);
    ClearPool(TaskPoolId::PlayerShots);
    // The bullet starts 100 pixels above the decoy and moves straight down (π/2) at 10 a frame. It
    // reaches the decoy in about ten frames, inside the twelve that are run.
    CBulletC* bullet = new CBulletC(decoy->GetX(), decoy->GetY() - 100.0f, 10.0f, 3.1415927f / 2.0f, 9, 1, 0);
    ASSERT_NE(bullet, nullptr);
    Keys({".*12"});
    EXPECT_EQ(bullet->alive, 0);
    std::vector<CShot*> counters = ShotsOfKind(SHOT_COUNTER);
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(counters[0]->power, 9);
    // One hit of power 9 leaves the decoy standing, so the ship's decoy flag stays set.
    EXPECT_EQ(ship->stateFlags & kDecoy, kDecoy);
}

// Twenty bullets between two of its updates end it, with its blast; nineteen
// do not.
TEST_F(Decoy, TwentyHitsInAFrameEndIt) {
    // Each call of OnBulletHit below counts as one hit of power 1. The decision to end comes in
    // the decoy's next update, so all the hits fall between two of its updates.
    for (int hits : {19, 20}) {
        SCOPED_TRACE(hits);
        Keys({"."});
        CPlayer* ship = ReadyShip();
        CDecoy* decoy = PutOut(ship);
        ASSERT_NE(decoy, nullptr);
        ClearPool(TaskPoolId::PlayerShots);
        CBulletC* bullet = SpentBullet(decoy->GetX(), decoy->GetY() - 30.0f, 1);
        for (int i = 0; i < hits; ++i) decoy->OnBulletHit(bullet);
        Keys({"."});
        const bool ended = hits == 20;
        EXPECT_EQ(ObjectsOf<CDecoy>(TaskPoolId::Player).size(), ended ? 0u : 1u);
        EXPECT_EQ(ObjectsOf<CDecoyBomb>(TaskPoolId::PlayerShots).size(), ended ? 1u : 0u);
        EXPECT_EQ((ship->stateFlags & kDecoy) != 0, !ended);
    }
}

// The ship's picture in additive 160, then the time left as a yellow ring in
// additive 200.
TEST_F(Decoy, DrawsTheShipFaintlyAndItsTimeAsAYellowRing) {
    using platform::null::CallKind;
    using platform::null::Recorder;
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    ASSERT_EQ(ship->ExecuteMethod(METHOD_OTHER_RIGHT), 1);
    CDecoy* decoy = ObjectsOf<CDecoy>(TaskPoolId::Player).at(0);
    // 105 of 420 frames gone leaves 315, which is 75 percent. That is the 75 the ring's sector
    // call is expected to carry as its third argument.
    decoy->frame = 105;  // a quarter of its 420 frames gone
    Recorder::Start();
    decoy->Draw(0.0f);
    Recorder::Stop();
    struct DrawCase {
        CallKind kind;
        int blendMode, blendParam;
        int brightB;
    };
    // The ship image keeps full white brightness. The ring sets blue to 0, which leaves red and
    // green at 255 and draws it yellow.
    const DrawCase cases[] = {{CallKind::DrawImage, BLEND_ADD, 160, 255},
                              {CallKind::DrawImageSector, BLEND_ADD, 200, 0}};
    for (const DrawCase& c : cases) {
        const auto calls = Recorder::Find(c.kind);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].state.blendMode, c.blendMode);
        EXPECT_EQ(calls[0].state.blendParam, c.blendParam);
        EXPECT_EQ(calls[0].state.brightR, 255);
        EXPECT_EQ(calls[0].state.brightG, 255);
        EXPECT_EQ(calls[0].state.brightB, c.brightB);
    }
    EXPECT_DOUBLE_EQ(Recorder::Find(CallKind::DrawImageSector)[0].Arg(2), 75.0);
}

TEST_F(Decoy, After420FramesItLeavesItsBlastAndTheAimComesBack) {
    CPlayer* ship = ReadyShip();
    CDecoy* decoy = PutOut(ship);
    ASSERT_NE(decoy, nullptr);
    const float dx = decoy->GetX();
    const float dy = decoy->GetY();
    // 417 more frames, plus the put-out frame and the one before it, bring the decoy to its 419th
    // update. The next single frame is its 420th and last.
    Keys({".*417"});  // its first update came in the frame that put it out: 419 so far
    ASSERT_EQ(ObjectsOf<CDecoy>(TaskPoolId::Player).size(), 1u);
    TagEffects();
    // Recording starts here so that EffectsPlayed lists only the sounds of the final frame.
    harness::GameHarness::Record();
    Keys({"."});
    EXPECT_EQ(EffectsPlayed(), std::vector<int>{27});  // "music/se/decoy_bomb.wav"
    EXPECT_TRUE(ObjectsOf<CDecoy>(TaskPoolId::Player).empty());
    EXPECT_EQ(ship->stateFlags & kDecoy, 0u);
    // With the decoy gone, the aim falls back to the ship's own position.
    EXPECT_EQ(ship->GetAimX(), ship->x);
    const auto bombs = ObjectsOf<CDecoyBomb>(TaskPoolId::PlayerShots);
    ASSERT_EQ(bombs.size(), 1u);
    // The blast is left exactly where the decoy stood when it ended.
    EXPECT_EQ(bombs[0]->GetX(), dx);
    EXPECT_EQ(bombs[0]->GetY(), dy);
    EXPECT_EQ(bombs[0]->lifetime, 120);
    EXPECT_EQ(bombs[0]->power, 2);
    EXPECT_FLOAT_EQ(bombs[0]->scoreFactor, 4.0f);
}

// --- bombs and fields ------------------------------------------------------------------------------

using Weapons = MethodsTest;

// Radius after each update, and the update that removes the blast.
template <class Bomb>
std::pair<std::vector<int32_t>, int> Growth(Bomb* bomb) {
    // Only updates that return true add a radius. The count returned adds one for the final update
    // that returned false and so removed the blast.
    std::vector<int32_t> radii;
    int updates = 0;
    while (bomb->Update()) {
        radii.push_back(bomb->radius);
        ++updates;
    }
    return {radii, updates + 1};
}

TEST_F(Weapons, TheDecoyBlastGrowsTo137AndFadesBy104) {
    // The blast is built with the same 120, 4 and 2 that the decoy's own blast was seen to carry:
    // lifetime 120, score factor 4, power 2.
    CDecoyBomb* bomb = new CDecoyBomb(400.0f, 300.0f, 120, 4, 2);
    ASSERT_NE(bomb, nullptr);
    auto [radii, last] = Growth(bomb);
    const std::vector<int32_t> growing(radii.begin(), radii.begin() + 10);
    // The radius grows by about 12 a step, with one step of 11 between 78 and 89. It stops at 137
    // from the ninth update on.
    EXPECT_EQ(growing, (std::vector<int32_t>{42, 54, 66, 78, 89, 101, 113, 125, 137, 137}));
    // Index 89 is the 90th update, the last at 137. From index 90 on, the radius widens again
    // while the blast fades.
    EXPECT_EQ(radii[89], 137);  // steady until frame 90
    EXPECT_GT(radii[90], 137);  // then widening as it fades
    EXPECT_EQ(last, 104);
    EXPECT_EQ(bomb->frame, 104);
    delete bomb;
}

TEST_F(Weapons, TheEnemyBlastGrowsTo150AndFadesBy58) {
    // The enemy blast takes only a position and a score factor and brings its own power of 50 and
    // lifetime of 65.
    CEnemyBomb* bomb = new CEnemyBomb(400.0f, 300.0f, 1);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->power, 50);
    EXPECT_EQ(bomb->lifetime, 65);
    auto [radii, last] = Growth(bomb);
    const std::vector<int32_t> growing(radii.begin(), radii.begin() + 5);
    // It grows by 30 a step to 150, and its 58th update removes it, before the lifetime of 65 is
    // reached.
    EXPECT_EQ(growing, (std::vector<int32_t>{60, 90, 120, 150, 150}));
    EXPECT_EQ(last, 58);
    delete bomb;
}

TEST_F(Weapons, ABlastRemovesTheBulletsInsideEveryTenthFrame) {
    CDecoyBomb* bomb = new CDecoyBomb(400.0f, 300.0f, 120, 4, 2);
    // The inside bullet lies 100 pixels from the blast's centre, within the radius of 137. The
    // outside one lies at 150, beyond it.
    CBulletC* inside = Bullet(400.0f, 200.0f);
    CBulletC* outside = Bullet(400.0f, 150.0f);
    for (int f = 0; f < 9; ++f) bomb->Update();
    EXPECT_EQ(inside->alive, 1);
    // Nine updates leave the bullet alive. The sweep comes on the tenth, so a bullet inside the
    // radius can live up to ten frames.
    bomb->Update();  // frame 10, radius 137
    EXPECT_EQ(inside->alive, 0);
    EXPECT_EQ(outside->alive, 1);
    delete bomb;
}

TEST_F(Weapons, ABlastOffTheFieldHitsNothingButStillRemovesBullets) {
    TestEnemy* enemy = new TestEnemy(790.0f, 300.0f);
    // The enemy lies 10 pixels from this blast, so the first update already hits it with the
    // blast's power of 2.
    CDecoyBomb* on = new CDecoyBomb(780.0f, 300.0f, 120, 4, 2);
    on->Update();
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_EQ(enemy->powers[0], 2);
    // The hit is made from the enemy's own position.
    EXPECT_EQ(enemy->hitX, 790.0f);
    EXPECT_EQ(on->GetX(), 780.0f);
    delete on;
    // At x 801 the blast counts as off the field. The enemy 11 pixels away takes no second hit,
    // yet the bullet at the same spot is still removed on the tenth update.
    CDecoyBomb* off = new CDecoyBomb(801.0f, 300.0f, 120, 4, 2);
    CBulletC* bullet = Bullet(790.0f, 300.0f);
    for (int f = 0; f < 10; ++f) off->Update();
    EXPECT_EQ(enemy->hits, 1);
    EXPECT_EQ(bullet->alive, 0);
    delete off;
}

// The screen bomb's blows come on frames 40, 50, 60 and 70: four of 6, each
// scoring with the factor 2.
TEST_F(Weapons, TheScreenBombStrikesFourTimes) {
    TestEnemy* enemy = new TestEnemy(100.0f, 100.0f, 100);
    CPlayerBomb* bomb = new CPlayerBomb(400.0f, 300.0f);
    std::vector<int> blows;
    int frame = 0;
    // The hp is read again after every update, so each change records the index of the update that
    // caused it. The loop ends on the update that returns false.
    for (int32_t hp = enemy->hp; bomb->Update(); ++frame) {
        if (enemy->hp != hp) blows.push_back(frame);
        hp = enemy->hp;
    }
    EXPECT_EQ(blows, (std::vector<int>{40, 50, 60, 70}));
    // Four blows of 6 take 100 down to 76.
    EXPECT_EQ(enemy->hp, 76);
    // 79 updates return true, and the 80th removes the bomb.
    EXPECT_EQ(frame, 79);
    delete bomb;
}

// Every boss-pool object takes the bomb's blows of 10 with the factor 2.
TEST_F(Weapons, TheScreenBombStrikesBossObjectsToo) {
    // Update always returns true, so the part stays alive. Damage records up to eight blows and
    // returns the delta unchanged.
    class Struck : public CBossBase {
    public:
        bool Update() override { return true; }
        int32_t Damage(int32_t delta, float factor) override {
            if (blows < 8) deltas[blows] = delta, factors[blows] = factor;
            ++blows;
            return delta;
        }
        int blows = 0;
        int32_t deltas[8] = {};
        float factors[8] = {};
    };
    // The boss pool is emptied first so that only the two Struck objects take the bomb's blows.
    ClearPool(TaskPoolId::Bosses);
    Struck* part = new Struck();
    Struck* other = new Struck();
    CPlayerBomb* bomb = new CPlayerBomb(400.0f, 300.0f);
    while (bomb->Update()) {
    }
    for (Struck* boss : {part, other}) {
        ASSERT_EQ(boss->blows, 4);
        for (int i = 0; i < 4; ++i) {
            // A blow arrives as a negative delta, −10 here, not as a positive amount of damage.
            EXPECT_EQ(boss->deltas[i], -10);
            EXPECT_FLOAT_EQ(boss->factors[i], 2.0f);
        }
    }
    delete bomb;
}

TEST_F(Weapons, AnEnemyTheScreenBombKillsScoresWithFactor2) {
    // With 6 hp the enemy dies from the first blow, at frame 40. A base score of 100 times the
    // factor 2 gives the 200 pending points checked below.
    TestEnemy* enemy = new TestEnemy(100.0f, 100.0f, 6);
    enemy->baseScore = 100;
    CPlayerBomb* bomb = new CPlayerBomb(400.0f, 300.0f);
    const int32_t before = Game().score.pendingPoints;
    // The loop runs 41 updates, frames 0 to 40, which covers the first blow.
    for (int f = 0; f <= 40; ++f) bomb->Update();
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_EQ(Game().score.pendingPoints - before, 200);
    delete bomb;
}

TEST_F(Weapons, TheScreenBombClearsEveryBulletOnceItBlasts) {
    CPlayerBomb* bomb = new CPlayerBomb(400.0f, 300.0f);
    // The bullet at (10, 10) is far from the bomb's centre, so its removal can only come from the
    // screen-wide clear, not from a radius.
    CBulletC* bullet = Bullet(10.0f, 10.0f);
    for (int f = 0; f < 40; ++f) bomb->Update();
    EXPECT_EQ(bullet->alive, 1);
    bomb->Update();  // frame 40, a multiple of 3? no: 42 is
    bomb->Update();
    bomb->Update();
    EXPECT_EQ(bullet->alive, 0);
    delete bomb;
}

// The bomb's clear leaves the remains of every bullet of the pool, also of
// one already ended by something that left none, but never twice of one
// bullet; a locked beam ignores the clear and is cleared again next time.
TEST_F(Weapons, TheScreenBombLeavesRemainsOfEveryBulletOncePerClearing) {
    CPlayerBomb* bomb = new CPlayerBomb(400.0f, 300.0f);
    // Each bullet has its own x, so the remains at an x belong to that bullet alone.
    CBulletC* live = Bullet(100.0f, 10.0f);
    CBulletC* endedBare = Bullet(200.0f, 10.0f);
    endedBare->alive = 0;
    CBulletC* clearedBefore = Bullet(300.0f, 10.0f);
    // CancelBullet has already turned this bullet into remains. The clear must not add a second
    // one.
    CancelBullet(clearedBefore);
    auto* locked = new CEnemyLaser(500.0f, 10.0f, 1.5707964f, 0.0f, 50, 60.0f, 1, 10, 1009);
    struct Case {
        const char* name;
        float x;
        int remainsAt42, remainsAt45;
        uint8_t alive;
    };
    const Case cases[] = {{"live", 100.0f, 1, 1, 0},
                          {"ended without remains", 200.0f, 1, 1, 0},
                          {"cleared into remains before", 300.0f, 1, 1, 0},
                          {"a locked beam", 500.0f, 1, 2, 1}};
    // Counts the fadeout effects at one exact x, which here means the remains of one bullet.
    auto remainsAt = [&](float x) {
        int n = 0;
        for (CShotFadeout* fade : ObjectsOf<CShotFadeout>(TaskPoolId::Effects)) n += fade->x == x ? 1 : 0;
        return n;
    };
    // Updates 0 through 42 include the first clear, on frame 42.
    for (int f = 0; f <= 42; ++f) bomb->Update();
    for (const Case& c : cases) EXPECT_EQ(remainsAt(c.x), c.remainsAt42) << c.name;
    // Frames 43 to 45 bring the next clear. Only the locked beam is still there to be cleared
    // again, which gives its second remains.
    for (int f = 43; f <= 45; ++f) bomb->Update();
    for (const Case& c : cases) EXPECT_EQ(remainsAt(c.x), c.remainsAt45) << c.name;
    EXPECT_EQ(live->alive, 0);
    EXPECT_EQ(locked->alive, 1);
    delete bomb;
}

// What the bomb makes besides its blows: the flash (kind 30) at once, the
// glow (kind 21) at frame 20, two explosions (kind 14) every 8 frames from
// frame 40, each pair with the bomb sound (17, "music/se/bomb01.wav").
TEST_F(Weapons, TheScreenBombsEffectsByFrame) {
    ClearPool(TaskPoolId::Effects);
    TagEffects();
    CPlayerBomb* bomb = new CPlayerBomb(400.0f, 300.0f);
    std::vector<std::pair<int, int32_t>> made;
    std::vector<std::pair<int, int>> sounds;
    for (int f = 0; f < 80; ++f) {
        // Recording restarts before each update and the effect pool is emptied after it. Every
        // effect and sound is therefore paired with the frame that made it.
        harness::GameHarness::Record();
        bomb->Update();
        for (CEffectBase* e : ObjectsOf<CEffectBase>(TaskPoolId::Effects)) made.push_back({f, e->kind});
        for (int effect : EffectsPlayed()) sounds.push_back({f, effect});
        ClearPool(TaskPoolId::Effects);
    }
    const std::vector<std::pair<int, int32_t>> expected = {{0, 30},  {20, 21}, {40, 14}, {40, 14}, {48, 14}, {48, 14},
                                                           {56, 14}, {56, 14}, {64, 14}, {64, 14}, {72, 14}, {72, 14}};
    EXPECT_EQ(made, expected);
    // One sound for each pair of explosions: five pairs on frames 40 to 72, eight frames apart.
    const std::vector<std::pair<int, int>> expectedSounds = {{40, 17}, {48, 17}, {56, 17}, {64, 17}, {72, 17}};
    EXPECT_EQ(sounds, expectedSounds);
    delete bomb;
}

TEST_F(Weapons, TheWarpFieldHitsEveryFrameWith250ThenWith2) {
    CPlayer* ship = ReadyShip(400.0f, 300.0f);
    TestEnemy* enemy = new TestEnemy(450.0f, 300.0f, 100000);
    // The field is placed at the ship's position with factor 14. The enemy 50 pixels to the right
    // is within its reach on every update.
    CDamageField* field = new CDamageField(ship, 14.0f);
    int updates = 0;
    while (field->Update()) ++updates;
    // The field lives 20 updates, counting the one that removes it, and hits the enemy on each of
    // them.
    EXPECT_EQ(updates + 1, 20);
    ASSERT_EQ(enemy->hits, 20);
    EXPECT_EQ(enemy->powers[0], 250);
    EXPECT_EQ(enemy->powers[2], 250);
    // The first three hits carry 250. From the fourth hit on, the power drops to 2.
    EXPECT_EQ(enemy->powers[3], 2);
    EXPECT_EQ(enemy->powers[19], 2);
    delete field;
}

TEST_F(Weapons, TheFormsAuraEndsWithTheForm) {
    ReadyShip(400.0f, 300.0f);
    // The aura is placed 30 pixels above the player: y 300 becomes 270.
    CDamageField2* aura = new CDamageField2(2.0f);
    EXPECT_EQ(aura->GetY(), 270.0f);
    EXPECT_FALSE(aura->Update());  // the player is the ship, not the form
    delete aura;
}

// --- the warp strip -------------------------------------------------------------------------------

TEST_F(Weapons, TheWarpStripIs9Over40OfItsLengthWideWithStrictEdges) {
    // A jump of 400 gives a strip 90 wide.
    CWarpShot* up = new CWarpShot(400.0f, 500.0f, 400.0f, 3.0f * 3.1415927f / 2.0f, 12.0f);
    ASSERT_NE(up, nullptr);
    // The width is 9/40 of the length: 400 × 9 / 40 = 90, so the half width is 45.
    EXPECT_FLOAT_EQ(up->halfWidth, 45.0f);
    delete up;
    // Straight down from (400, 100), so that the edges fall on whole pixels.
    CWarpShot* strip = new CWarpShot(400.0f, 100.0f, 400.0f, 3.1415927f / 2.0f, 12.0f);
    struct EdgeCase {
        const char* name;
        float x, y;
        bool inside;
    };
    // The strip runs from y 100 to y 500 between x 355 and x 445. Points lying exactly on the
    // start line, the end line or a side edge count as outside.
    const EdgeCase cases[] = {
        {"the middle", 400.0f, 300.0f, true},
        {"on the start line", 400.0f, 100.0f, false},
        {"just past the start line", 400.0f, 101.0f, true},
        {"on the end line", 400.0f, 500.0f, false},
        {"just short of the end", 400.0f, 499.0f, true},
        {"on the right edge", 445.0f, 300.0f, false},
        {"on the left edge", 355.0f, 300.0f, false},
        {"just inside the edge", 444.0f, 300.0f, true},
        {"behind the start", 400.0f, 80.0f, false},
    };
    for (const EdgeCase& c : cases) EXPECT_EQ(strip->InStrip(c.x, c.y), c.inside) << c.name;
    delete strip;
}

TEST_F(Weapons, AnEnemyInsideTheStripTakes30HitsOf5) {
    ReadyShip(400.0f, 500.0f);
    // The ship starts the strip at (400, 500) going up 400, so the strip covers y 100 to 500 and x
    // 355 to 445. The enemy at (400, 300) lies in its middle.
    TestEnemy* inside = new TestEnemy(400.0f, 300.0f, 100000);
    // At x 445 this enemy sits exactly on the strict right edge, so it is never hit.
    TestEnemy* edge = new TestEnemy(445.0f, 300.0f, 100000);
    CWarpShot* strip = new CWarpShot(400.0f, 500.0f, 400.0f, 3.0f * 3.1415927f / 2.0f, 12.0f);
    int updates = 0;
    while (strip->Update()) ++updates;
    EXPECT_EQ(updates + 1, 30);
    EXPECT_EQ(inside->hits, 30);
    // 30 hits of 5 make 150.
    EXPECT_EQ(inside->hp, 100000 - 150);
    EXPECT_EQ(edge->hits, 0);
    // The strip ends when Update returns false. Its alive field is left at 1.
    EXPECT_EQ(strip->alive, 1);
    delete strip;
}

// --- the orders of the weapons to come -------------------------------------------------------------

TEST_F(Weapons, ChaserLasersByTheTargetsThereAre) {
    struct ChaserCase {
        const char* name;
        int enemies;
        size_t lasers;
        int32_t power;
        size_t aimed;
    };
    const ChaserCase cases[] = {
        {"none: four meet above the ship", 0, 4, 1, 0},
        {"two: two aimed, four at random", 2, 6, 5, 2},
        {"eight: eight aimed, none at random", 8, 8, 5, 8},
    };
    for (const ChaserCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Enemies are cleared in each case, so the counts do not carry over from one case to the
        // next.
        ClearPool(TaskPoolId::Enemies);
        // All targets sit at y 77, so any laser ending at y 77 counts as an aimed one.
        for (int i = 0; i < c.enemies; ++i) new TestEnemy(100.0f + 50.0f * i, 77.0f);
        const auto lasers = PlanChaserLasers(400.0f, 400.0f);
        ASSERT_EQ(lasers.size(), c.lasers);
        size_t aimed = 0;
        for (const HomingLaserOrder& laser : lasers) {
            EXPECT_EQ(laser.power, c.power);
            if (laser.end.y == 77.0f) ++aimed;
        }
        EXPECT_EQ(aimed, c.aimed);
        // Right, left, right, ...: 84 pixels beside the ship, 10 above.
        EXPECT_EQ(lasers[0].start.x, c.enemies == 0 ? 484.0f : 484.0f);
        EXPECT_EQ(lasers[1].start.x, c.enemies == 0 ? 484.0f : 316.0f);
        EXPECT_EQ(lasers[0].start.y, 390.0f);
        if (c.enemies == 0) {
            for (const HomingLaserOrder& laser : lasers) {
                EXPECT_EQ(laser.end.x, 400.0f);
                // With no targets, the four lasers meet at (400, 100), 300 pixels above the ship,
                // and each takes 30 frames.
                EXPECT_EQ(laser.end.y, 100.0f);
                EXPECT_EQ(laser.duration, 30);
            }
        }
    }
}

TEST_F(Weapons, StingerMissilesFanOutInPairs) {
    const auto missiles = PlanStingerMissiles(400.0f, 400.0f, MakeVector2(123.0f, 45.0f));
    ASSERT_EQ(missiles.size(), 18u);
    // Missiles come in pairs. The first two launch at −40° and 220°, and the eighteenth at 60°
    // after a delay of 24 frames, from 84 pixels left of the ship.
    EXPECT_FLOAT_EQ(missiles[0].launchAngle, -40.0f / 180.0f * 3.1415927f);
    EXPECT_FLOAT_EQ(missiles[1].launchAngle, 220.0f / 180.0f * 3.1415927f);
    EXPECT_FLOAT_EQ(missiles[17].launchAngle, 60.0f / 180.0f * 3.1415927f);
    EXPECT_EQ(missiles[17].delay, 24);
    EXPECT_EQ(missiles[17].start.x, 316.0f);
    // The target given to the planner is passed through to the missiles' targets.
    EXPECT_EQ(missiles[5].target.x, 123.0f);
}

TEST_F(Weapons, SeedBitsTakeTheirPlaces) {
    const auto bits = PlanSeedBits(400.0f, 400.0f);
    ASSERT_EQ(bits.size(), 6u);
    EXPECT_EQ(bits[0].start.x, 480.0f);
    EXPECT_EQ(bits[0].start.y, 405.0f);
    EXPECT_EQ(bits[0].index, 3);
    EXPECT_EQ(bits[3].start.x, 316.0f);
    EXPECT_EQ(bits[3].index, 0);
    // The right bits take slots 3 to 5 and the left bits slots 0 to 2. Each list runs from the top
    // bit downward on the right and from the bottom bit upward on the left.
    EXPECT_FLOAT_EQ(bits[5].angle, 80.0f / 180.0f * 3.1415927f);
    // Every bit: its place beside the ship, its heading and its slot.
    struct BitCase {
        float dx, dy, degrees;
        int32_t index;
    };
    const BitCase cases[] = {{80, 5, 150, 3},   {82, 15, 120, 4}, {84, 25, 100, 5},
                             {-84, 25, 30, 0},  {-82, 15, 60, 1}, {-80, 5, 80, 2}};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bits[i].start.x, 400.0f + cases[i].dx);
        EXPECT_EQ(bits[i].start.y, 400.0f + cases[i].dy);
        EXPECT_FLOAT_EQ(bits[i].angle, cases[i].degrees / 180.0f * 3.1415927f);
        EXPECT_EQ(bits[i].index, cases[i].index);
    }
}

// Aimed lasers bend out through a control point 100 to 400 pixels to their
// side of the ship (right for the even ones, left for the odd ones), at a
// height anywhere from 0 to 600.
TEST_F(Weapons, AimedChaserLasersBendOutAtLeast100PixelsToTheirSide) {
    for (int i = 0; i < 6; ++i) new TestEnemy(100.0f + 100.0f * i, 77.0f);
    // A fixed seed makes the 200 rounds repeatable, so the bounds below are checked against the
    // same random draws on every run.
    SeedRandom(35);
    float nearest[2] = {1e9f, 1e9f};
    float farthest[2] = {0.0f, 0.0f};
    for (int round = 0; round < 200; ++round) {
        const auto lasers = PlanChaserLasers(400.0f, 400.0f);
        ASSERT_EQ(lasers.size(), 6u);
        for (size_t i = 0; i < lasers.size(); ++i) {
            // Even lasers are measured to the right of the ship and odd ones to the left. Both
            // give how far out the control point lies.
            const float out = i % 2 == 0 ? lasers[i].control.x - 400.0f : 400.0f - lasers[i].control.x;
            nearest[i % 2] = std::min(nearest[i % 2], out);
            farthest[i % 2] = std::max(farthest[i % 2], out);
            EXPECT_GE(lasers[i].control.y, 0.0f);
            EXPECT_LE(lasers[i].control.y, 600.0f);
        }
    }
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side);
        // The nearest value within [100, 105) and the farthest within (395, 400] show that the
        // offset spans 100 to 400 on both sides.
        EXPECT_GE(nearest[side], 100.0f);
        EXPECT_LT(nearest[side], 105.0f);
        EXPECT_LE(farthest[side], 400.0f);
        EXPECT_GT(farthest[side], 395.0f);
    }
}

}  // namespace
}  // namespace methods_test
