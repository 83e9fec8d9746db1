// The ship's volley: when and how many shots leave, from where and in which
// directions, normal and slow, and the M.Rejector volley.
#include <cmath>
#include <vector>

#include "core/math_helpers.h"
#include "player/main_shots.h"
#include "player_fixture.h"

namespace player_test {
namespace {

// Fixture for the volley tests, adding two helpers over the player-shot pool to what PlayerTest
// already gives.
class Volley : public PlayerTest {
protected:
    // Collects the player shots in the pool's own order; the tests index into it and expect the
    // ship's pair first, then the wing shots.
    std::vector<CShot*> Shots() {
        std::vector<CShot*> shots;
        for (CIter it(&Game().Pool(TaskPoolId::PlayerShots)); CObject* o = it.Next();) {
            shots.push_back(static_cast<CShot*>(o));
        }
        return shots;
    }
    // Empties the player-shot pool so that later counts and angle lists see only the shots of the
    // frames that follow.
    void ClearShots() { Game().Pool(TaskPoolId::PlayerShots).DeleteAll(); }
};

// Uses a float pi so that expected angles match the shots' own to within 1e-5.
float Radians(float degrees) { return degrees * (3.1415927f / 180.0f); }

// The first held frame fires nothing; the second fires a volley of ten (the pair plus eight
// wings), and so do frames 6 and 10, which gives 10, 20 and 30.
TEST_F(Volley, ShotHeldFiresOnTheSecondFrameAndEveryFourth) {
    Ship(400.0f, 580.0f);
    std::vector<int> counts;
    for (int i = 0; i < 11; ++i) {
        Frame({BUTTON_SHOT});
        counts.push_back(Live(TaskPoolId::PlayerShots));
    }
    EXPECT_EQ(counts, (std::vector<int>{0, 10, 10, 10, 10, 20, 20, 20, 20, 30, 30}));
}

TEST_F(Volley, TheShipsPairAndTheWingShots) {
    CPlayer* ship = Ship(400.0f, 580.0f);
    Frame({BUTTON_SHOT});
    Game().fps.frameCount = 7;  // θ = 175°
    Frame({BUTTON_SHOT});
    // After the two frames the pool holds exactly one volley: the two pair shots, then the eight
    // wing shots.
    const std::vector<CShot*> shots = Shots();
    ASSERT_EQ(shots.size(), 10u);
    // The pair: power 4, variant 0, 7 pixels either side, straight up at 25.
    for (int i = 0; i < 2; ++i) {
        const CShot* s = shots[i];
        EXPECT_EQ(s->power, 4);
        EXPECT_EQ(s->variant, 0);
        EXPECT_EQ(s->radius, 15);
        EXPECT_EQ(s->kind, SHOT_NORMAL);
        EXPECT_FLOAT_EQ(s->scoreFactor, 1.0f);
        EXPECT_NEAR(s->vy, -25.0f, 1e-4);
    }
    // A shot has already moved one step when it is read, so its spawn point is x − vx; for
    // example, the right pair shot spawns at 400 + 7 = 407.
    EXPECT_NEAR(shots[0]->x, ship->x + 7.0f + shots[0]->vx, 1e-3);
    EXPECT_NEAR(shots[1]->x, ship->x - 7.0f + shots[1]->vx, 1e-3);
    // The wings: 273, 275, 277, 271 left, 267, 265, 263 right, 271 left,
    // each swayed by 10 sin θ (the right wing by 10 sin −θ).
    const float sway = 10.0f * SinF(Radians(175.0f));
    const float expected[] = {273 + sway, 275 + sway, 277 + sway, 271 + sway, 267 - sway, 265 - sway, 263 - sway,
                              271 + sway};
    // The left wing fires from the ship's x − 50 and the right wing from x + 50, both at 25 pixels
    // a frame.
    const float originLeft = 400.0f - 50.0f;
    for (int i = 0; i < 8; ++i) {
        const CShot* s = shots[2 + i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s->power, 1);
        EXPECT_EQ(s->variant, 1);
        EXPECT_FLOAT_EQ(s->scoreFactor, 1.0f);
        EXPECT_NEAR(std::hypot(s->vx, s->vy), 25.0f, 1e-3);
        EXPECT_NEAR(s->angle, Radians(expected[i]), 1e-5);
        // Wing indices 0 to 3 and 7 are the left wing's, and 4 to 6 the right wing's.
        const bool left = i < 4 || i == 7;
        EXPECT_NEAR(s->x - s->vx, left ? originLeft : 450.0f, 1e-3);
    }
}

TEST_F(Volley, SlowNarrowsTheWingShots) {
    Ship(400.0f, 580.0f);
    Frame({BUTTON_SHOT, BUTTON_SLOW});
    Frame({BUTTON_SHOT, BUTTON_SLOW});
    const std::vector<CShot*> shots = Shots();
    ASSERT_EQ(shots.size(), 8u);
    // The slow volley has only six wing shots instead of eight, and each angle lies one degree
    // nearer 270 than in the normal volley, for example 272 instead of 273.
    const int expected[] = {272, 274, 276, 268, 266, 264};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(shots[2 + i]->angle, Radians(expected[i]), 1e-5) << i;
}

// Three blocks each hold shot for six frames: first with command also held, then with a hit under
// way (hitStep 2), then on a fresh ship with cooldown 10. None of them may fire.
TEST_F(Volley, NoShotsWithCommandHeldDuringAHitOrACooldown) {
    CPlayer* ship = Ship(400.0f, 580.0f);
    Frames(6, {BUTTON_SHOT, BUTTON_COMMAND});
    EXPECT_EQ(Live(TaskPoolId::PlayerShots), 0);
    Frame();
    ship->hitStep = 2;
    ship->hitDamage = 1;
    ship->invulnerableFrames = 0;
    Frames(6, {BUTTON_SHOT});
    EXPECT_EQ(Live(TaskPoolId::PlayerShots), 0);
    Frame();
    ship = Ship(400.0f, 580.0f);
    ship->cooldown = 10;
    Frames(6, {BUTTON_SHOT});
    EXPECT_EQ(Live(TaskPoolId::PlayerShots), 0);
}

// After a frame of moving right, the pair shot's offset from the ship grows only by its own vx, so
// the ship's sideways step is carried into the shot.
TEST_F(Volley, TheShotsFollowTheShipSideways) {
    CPlayer* ship = Ship(400.0f, 580.0f);
    Frame({BUTTON_SHOT});
    Frame({BUTTON_SHOT});
    const CShot* pairShot = Shots()[0];
    const float offset = pairShot->x - ship->x;
    Frame({BUTTON_SHOT, BUTTON_RIGHT});
    EXPECT_NEAR(pairShot->x - ship->x, offset + pairShot->vx, 1e-3);
}

// The M.Rejector fires with no shot key, driven only by methodTimer counting down from 240.
TEST_F(Volley, TheRejectorVolley) {
    CPlayer* ship = Ship(400.0f, 580.0f);
    ship->stateFlags = player_flags::kRejector;
    ship->methodTimer = 240;
    std::vector<int> added;
    int before = 0;
    // Whatever the keys: with command held too.
    for (int i = 0; i < 6; ++i) {
        Frame({BUTTON_COMMAND});
        added.push_back(Live(TaskPoolId::PlayerShots) - before);
        before = Live(TaskPoolId::PlayerShots);
    }
    // Timer 240, 239, ... seen by the volley: pairs on odd, wings on 2 mod 4.
    EXPECT_EQ(added, (std::vector<int>{0, 2, 8, 2, 0, 2}));
    // Tracing the timer: 240 fires nothing, 239 fires a pair, 238 (2 mod 4) fires eight wings, 237
    // a pair, 236 nothing and 235 a pair. That makes 2 + 8 + 2 + 2 = 14 shots, all of them hyper
    // shots.
    int hyper = 0;
    for (CShot* s : Shots()) {
        auto* shot = dynamic_cast<CHyperShot*>(s);
        ASSERT_NE(shot, nullptr);
        ++hyper;
        EXPECT_EQ(shot->kind, SHOT_HYPER);
        EXPECT_FLOAT_EQ(shot->scoreFactor, 3.0f);
        EXPECT_EQ(shot->power, shot->variant == 0 ? 3 : 1);
        EXPECT_NEAR(std::hypot(shot->vx, shot->vy), shot->variant == 0 ? 16.0f : 14.0f, 1e-3);
    }
    EXPECT_EQ(hyper, 14);
}

// A timer of 2 makes this frame a wing volley. Normally the wings form two fours about 260 and
// 280, each swayed by 15 sin(θ + 90k); with slow they form the narrow six, swayed by 8 sin θ.
TEST_F(Volley, TheRejectorWingShotsSpreadOrNarrow) {
    for (bool slow : {false, true}) {
        SCOPED_TRACE(slow);
        CPlayer* ship = Ship(400.0f, 580.0f);
        ClearShots();
        ship->stateFlags = player_flags::kRejector;
        ship->methodTimer = 2;
        Game().fps.frameCount = 3;  // θ = 75°
        if (slow) {
            Frame({BUTTON_SLOW});
        } else {
            Frame();
        }
        const std::vector<CShot*> shots = Shots();
        std::vector<float> angles;
        for (const CShot* s : shots) angles.push_back(s->angle);
        std::vector<float> expected;
        if (slow) {
            const float sway = 8.0f * SinF(Radians(75.0f));
            for (int a : {273, 275, 277}) expected.push_back(Radians(sway + a));
            for (int a : {267, 265, 263}) expected.push_back(Radians(-sway + a));
        } else {
            for (int centre : {260, 280}) {
                for (int k = 0; k < 4; ++k) expected.push_back(Radians(15.0f * SinF(Radians(75.0f + 90 * k)) + centre));
            }
        }
        ASSERT_EQ(angles.size(), expected.size());
        for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], expected[i], 1e-5) << i;
    }
}

// The normal volley sounds the gunshot on every frame the shot key is held;
// the M.Rejector volley sounds its own shot every 20 frames, whatever the
// keys, and no gunshot.
TEST_F(Volley, TheVolleysSounds) {
    constexpr int kGunShot = 29;   // "music/se/gunshot.wav"
    constexpr int kHyperShot = 7;  // "music/se/hypershot.wav"
    struct Case {
        const char* name;
        uint32_t flags;
        std::vector<InputButton> held;
        int gunShots;
        std::vector<int> hyperShotGaps;  // frames between one hyper shot sound and the next
    };
    const Case cases[] = {
        {"shot held", 0, {BUTTON_SHOT}, 40, {}},
        {"shot held slowly", 0, {BUTTON_SHOT, BUTTON_SLOW}, 40, {}},
        {"shot held with command", 0, {BUTTON_SHOT, BUTTON_COMMAND}, 0, {}},
        {"nothing held", 0, {}, 0, {}},
        {"M.Rejector, shot held", player_flags::kRejector, {BUTTON_SHOT}, 0, {20}},
        {"M.Rejector, nothing held", player_flags::kRejector, {}, 0, {20}},
    };
    // Each case runs a frame and then makes a fresh ship, so neither shots nor timers carry over
    // from the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame();
        CPlayer* ship = Ship(400.0f, 580.0f);
        ship->stateFlags = c.flags;
        // Only the M.Rejector cases get a running timer of 240; a ship with no flags keeps its
        // timer at 0.
        ship->methodTimer = c.flags != 0 ? 240 : 0;
        TagEffects();
        uint32_t held = 0;
        for (InputButton b : c.held) held |= h->ButtonBit(b);
        // The pad bits stay set for all 40 frames, so the buttons count as held throughout.
        h->SetPadBits(held);
        int gunShots = 0;
        std::vector<int> hyperShotFrames;
        for (int f = 0; f < 40; ++f) {
            // Recording restarts before each frame and the played effects are read just after it,
            // so each sound is tied to frame f.
            harness::GameHarness::Record();
            h->RunFrames(1);
            for (int effect : EffectsPlayed()) {
                gunShots += effect == kGunShot;
                if (effect == kHyperShot) hyperShotFrames.push_back(f);
            }
        }
        EXPECT_EQ(gunShots, c.gunShots);
        std::vector<int> gaps;
        for (size_t i = 1; i < hyperShotFrames.size(); ++i) gaps.push_back(hyperShotFrames[i] - hyperShotFrames[i - 1]);
        EXPECT_EQ(gaps, c.hyperShotGaps);
        // Over 40 frames a gap of 20 means the M.Rejector sounds twice, which is one more than its
        // gap count; the normal volley never sounds the hyper shot.
        EXPECT_EQ(hyperShotFrames.size(), c.hyperShotGaps.size() + (c.flags != 0 ? 1u : 0u));
    }
}

// A timer of 2 runs out within two frames and clears the M.Rejector flag. The next frame, with no
// keys held, must then add no shots at all.
TEST_F(Volley, TheRejectorEndsWithItsTimer) {
    CPlayer* ship = Ship(400.0f, 580.0f);
    ship->stateFlags = player_flags::kRejector;
    ship->methodTimer = 2;
    Frames(2);
    EXPECT_EQ(ship->methodTimer, 0);
    EXPECT_EQ(ship->stateFlags, 0u);
    ClearShots();
    Frame();
    EXPECT_EQ(Live(TaskPoolId::PlayerShots), 0);
}

}  // namespace
}  // namespace player_test
