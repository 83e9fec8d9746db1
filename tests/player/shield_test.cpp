// The shield: its three button modes, the guard with the auto bomb and the
// break, the hit sequence with its cancel window and the miss, non-bullet
// damage, the tutorial's break, regeneration, restoring and invulnerability.
#include "effects/effect3_base.h"
#include "player_fixture.h"

namespace player_test {
namespace {

using Shield = PlayerTest;
using player_flags::kAutoBombUsed;
using player_flags::kBomb;
using player_flags::kShieldBroken;

// Each case drives one shield button mode through five frames and compares shieldOpen after every
// frame with the expected list, so held and open must have the same length.
struct ModeCase {
    int mode;
    std::vector<bool> held;    // shield held on each frame
    std::vector<int> open;     // shieldOpen after each frame
};

// Tracing the Switch case: the first press opens (1), holding keeps it (1), releasing changes
// nothing (1), the next press shuts it (0) and releasing leaves it shut (0). In push_off the held
// frames read 0 and the free frames read 1.
TEST_F(Shield, ButtonModes) {
    const ModeCase cases[] = {
        {0, {true, true, false, true, false}, {1, 1, 1, 0, 0}},   // Switch: each press toggles
        {1, {true, true, false, true, false}, {1, 1, 0, 1, 0}},   // Push_on: open while held
        {2, {true, false, false, true, true}, {0, 1, 1, 0, 0}},   // push_off: open while not held
    };
    // Ship() is called for every case, which removes the previous ship and makes a new one with
    // control started and the shield shut, so no case inherits state from the one before.
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        Game().options.field[cfg::kShieldButton] = c.mode;
        CPlayer* ship = Ship();
        std::vector<int> seen;
        for (bool held : c.held) {
            // Either only the shield button or nothing is held; the empty list clears every pad
            // bit for that frame.
            Frame(held ? std::initializer_list<InputButton>{BUTTON_SHIELD} : std::initializer_list<InputButton>{});
            seen.push_back(ship->shieldOpen);
        }
        EXPECT_EQ(seen, c.open);
    }
}

// For every mode, the frame's input is the one that would open the shield: the button held for
// modes 0 and 1, and released for push_off.
TEST_F(Shield, ABrokenShieldOrALateHitStepLocksTheButton) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        Game().options.field[cfg::kShieldButton] = mode;
        CPlayer* ship = Ship();
        // Energy is left at 10, not 0, so a shut shield here comes from the broken flag and not
        // from empty energy.
        ship->stateFlags = kShieldBroken;
        ship->shieldEnergy = 10;
        Frame(mode == 2 ? std::initializer_list<InputButton>{} : std::initializer_list<InputButton>{BUTTON_SHIELD});
        EXPECT_EQ(ship->shieldOpen, 0);

        ship = Ship();
        // Step 8 is the first step outside the cancel window that TheHitCancelWindow finds, so a
        // press at this step must not open the shield.
        ship->hitStep = 8;
        ship->hitDamage = 10;
        Frame(mode == 2 ? std::initializer_list<InputButton>{} : std::initializer_list<InputButton>{BUTTON_SHIELD});
        EXPECT_EQ(ship->shieldOpen, 0);
    }
    // push_off shuts an open shield once it is broken.
    Game().options.field[cfg::kShieldButton] = 2;
    // This last part starts with the shield already open, unlike the loop above, where it always
    // starts shut.
    CPlayer* ship = Ship();
    ship->shieldOpen = 1;
    ship->stateFlags = kShieldBroken;
    ship->shieldEnergy = 10;
    Frame();
    EXPECT_EQ(ship->shieldOpen, 0);
}

// The first three value fields are inputs for one bullet on an open shield; the rest are the
// expected state afterwards, with hitStep 1 only when the bullet ends up striking the ship.
struct GuardCase {
    const char* name;
    int32_t energy;
    uint32_t flags;
    int32_t damage;
    int32_t energyAfter;
    int32_t invulnerable;
    uint32_t flagsAfter;
    int open;
    int32_t gaugeAfter;
    int32_t pointsAfter;
    std::vector<std::string> messages;
    int hitStep;
};

// The cases show the thresholds: 60 to 50 fires nothing, 55 to 45 fires the auto bomb and puts
// energy back at 50 with 90 invulnerable frames, and 5 to 0 with the auto bomb already used breaks
// the shield with 180 frames. With the auto bomb still unused, the same 5 to -5 fires the bomb
// instead of breaking.
TEST_F(Shield, BulletsOnTheOpenShield) {
    const GuardCase cases[] = {
        {"guard", 80, 0, 10, 70, 0, 0, 1, 0, 325, {"GUARD -10"}, 0},
        {"a guard of 3 pays 97", 80, 0, 3, 77, 0, 0, 1, 0, 97, {"GUARD -3"}, 0},
        {"down to 50 still armed", 60, 0, 10, 50, 0, 0, 1, 0, 325, {"GUARD -10"}, 0},
        {"auto bomb", 55, 0, 10, 50, 90, kBomb | kAutoBombUsed, 1, 1, 125, {"GUARD -10", "auto bomb"}, 0},
        {"no second auto bomb", 45, kAutoBombUsed, 10, 35, 0, kAutoBombUsed, 1, 0, 325, {"GUARD -10"}, 0},
        {"break", 5, kAutoBombUsed, 10, 0, 180, kAutoBombUsed | kShieldBroken, 0, 30, 325,
         {"GUARD -10", "gauge 1", "Shield\nRelease!"}, 1},
        {"the auto bomb wins over the break", 5, 0, 10, 50, 90, kBomb | kAutoBombUsed, 1, 1, 125,
         {"GUARD -10", "auto bomb"}, 0},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* ship = Ship();
        ship->shieldOpen = 1;
        ship->shieldEnergy = c.energy;
        ship->stateFlags = c.flags;
        // The gauge starts at 0 so that gaugeAfter and pointsAfter show what this one hit pays:
        // 325 points for 10 damage, 97 for 3.
        ship->gauge = 0;
        MarkLog();
        // SpentBullet hands over a bullet that is already marked dead, the way the ship's own hit
        // test would.
        ship->OnBulletHit(SpentBullet(ship->x, ship->y, c.damage));
        EXPECT_EQ(ship->shieldEnergy, c.energyAfter);
        EXPECT_EQ(ship->invulnerableFrames, c.invulnerable);
        EXPECT_EQ(ship->stateFlags, c.flagsAfter);
        EXPECT_EQ(ship->shieldOpen, c.open);
        EXPECT_EQ(ship->gauge, c.gaugeAfter);
        EXPECT_EQ(ship->gaugePoints, c.pointsAfter);
        // guardFlash equals the damage in every case, including the break, where the shield ends
        // up shut.
        EXPECT_EQ(ship->guardFlash, c.damage);
        EXPECT_EQ(NewMessages(), c.messages);
        EXPECT_EQ(ship->hitStep, c.hitStep);
        EXPECT_EQ(Game().playerHitInMethod, 1);
        // Every case sets playerHitInMethod, so it is cleared here and each case must set it again
        // on its own.
        Game().playerHitInMethod = 0;
    }
}

// Runs the auto bomb (55 energy, bomb unused) and the break (5 energy, bomb used), and checks that
// each one cancels bullets far from the struck ship.
TEST_F(Shield, TheAutoBombAndTheBreakCancelEveryBullet) {
    for (int32_t energy : {55, 5}) {
        SCOPED_TRACE(energy);
        CPlayer* ship = Ship();
        ship->shieldOpen = 1;
        ship->shieldEnergy = energy;
        if (energy == 5) ship->stateFlags = kAutoBombUsed;
        // Both pools are emptied first so the counts below come only from this hit.
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        Game().Pool(TaskPoolId::Effects).DeleteAll();  // the particles live in the effects' list
        // These bullets lie hundreds of pixels from the ship at (400, 300), so only a field-wide
        // cancel can kill them.
        CBulletC* far[] = {Bullet(10, 10), Bullet(700, 20), Bullet(300, 590)};
        CBulletC* striker = Bullet(ship->x, ship->y);
        ship->OnBulletHit(striker);
        for (CBulletC* bullet : far) EXPECT_EQ(bullet->alive, 0);
        // Four fading remains and the three sparks of the blow.
        EXPECT_EQ(Live(TaskPoolId::Particles), 4 + 3);
        // One frame later the cancelled bullets, the striker among them, have left the pool.
        Frame();
        EXPECT_EQ(Live(TaskPoolId::EnemyBullets), 0);
    }
}

// The bullet that breaks the shield also starts the hit sequence (the shield
// is shut by then), but the break's invulnerability cancels it in the next
// frame: a break is never a miss.
TEST_F(Shield, ABreakByABulletEndsInAHitCancelNotAMiss) {
    CPlayer* ship = Ship();
    ship->shieldOpen = 1;
    ship->shieldEnergy = 5;
    ship->stateFlags = kAutoBombUsed;
    // A frame runs before the hit, as in the cancel-window test, so the hit falls between frames
    // and the next Frame() is its first.
    Frame();
    ship->OnBulletHit(SpentBullet(ship->x, ship->y, 10));
    ASSERT_EQ(ship->shieldOpen, 0);
    EXPECT_EQ(ship->hitStep, 1);
    // Tagging and recording start after the hit, so the log and the sounds checked below are only
    // those of the following frame.
    TagEffects();
    MarkLog();
    harness::GameHarness::Record();
    Frame();
    EXPECT_EQ(ship->hitStep, 0);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"hit cancel"});
    EXPECT_EQ(EffectsPlayed(), std::vector<int>{3});  // "music/se/shieldrel.wav"
    // Thirty more frames show that the cancelled sequence does not come back and that no miss is
    // counted.
    Frames(30);
    EXPECT_EQ(ship->hitStep, 0);
    EXPECT_EQ(Game().missCount, 0);
    EXPECT_EQ(Game().gameOver, 0);
    EXPECT_EQ(Game().sceneNo, SCENE_GAME);
}

TEST_F(Shield, AShutShieldTakesTheHitAndAnInvulnerableShipNothing) {
    CPlayer* ship = Ship();
    ship->shieldEnergy = 100;
    // The Effects3 count is taken before the hit, so the +1 below is only what the hit adds.
    const int sequences = Live(TaskPoolId::Effects3);
    ship->OnBulletHit(SpentBullet(ship->x, ship->y, 25));
    EXPECT_EQ(ship->hitStep, 1);
    EXPECT_EQ(ship->hitDamage, 25);
    // A shut shield takes no guard: energy stays at 100 and the damage is held in hitDamage for
    // the sequence.
    EXPECT_EQ(ship->shieldEnergy, 100);
    EXPECT_EQ(Live(TaskPoolId::Effects3), sequences + 1);  // the struck bullet's picture
    // A second bullet while the sequence runs changes nothing.
    ship->OnBulletHit(SpentBullet(ship->x, ship->y, 40));
    EXPECT_EQ(ship->hitDamage, 25);

    // Second half: an open shield with a single invulnerable frame left still ignores the bullet
    // completely, with no guard and no message.
    ship = Ship();
    ship->shieldOpen = 1;
    ship->invulnerableFrames = 1;
    MarkLog();
    ship->OnBulletHit(SpentBullet(ship->x, ship->y, 10));
    EXPECT_EQ(ship->shieldEnergy, 100);
    EXPECT_EQ(ship->hitStep, 0);
    EXPECT_TRUE(NewMessages().empty());
}

struct CancelCase {
    int pressAt;  // frames after the hit
    bool cancels;
};

TEST_F(Shield, TheHitCancelWindow) {
    // Presses 1, 3 and 7 frames after the hit cancel it and 8 does not, so the window covers the
    // first seven frames.
    for (const CancelCase& c : {CancelCase{1, true}, CancelCase{3, true}, CancelCase{7, true}, CancelCase{8, false}}) {
        SCOPED_TRACE(c.pressAt);
        CPlayer* ship = Ship();
        Frame();
        ship->OnBulletHit(SpentBullet(ship->x, ship->y, 10));  // frame t
        // The idle frames plus the pressed frame put the press exactly pressAt frames after the
        // hit; for pressAt 1 no idle frame runs.
        Frames(c.pressAt - 1);
        MarkLog();
        Frame({BUTTON_SHIELD});
        if (c.cancels) {
            EXPECT_EQ(ship->hitStep, 0);
            EXPECT_EQ(ship->shieldOpen, 1);
            EXPECT_EQ(ship->shieldEnergy, 90);  // the hit became a guard
            EXPECT_EQ(NewMessages(), (std::vector<std::string>{"GUARD -10", "hit cancel"}));
        } else {
            // After eight frames the sequence has moved on to step 9, and the press neither opens
            // the shield nor takes energy.
            EXPECT_EQ(ship->hitStep, 9);
            EXPECT_EQ(ship->shieldOpen, 0);
            EXPECT_EQ(ship->shieldEnergy, 100);
        }
    }
}

// Trace: eight frames after the hit the ship reaches step 9 with one effect of kind 1001 live.
// Twelve more frames (20 in all) pass without a game over, and the 21st frame brings step 22 and
// the miss.
TEST_F(Shield, AnUncancelledHitExplodesAndEndsInAMiss) {
    CPlayer* ship = Ship();
    Frame();
    ship->OnBulletHit(SpentBullet(ship->x, ship->y, 10));
    Frames(8);
    EXPECT_EQ(ship->hitStep, 9);
    int explosions = 0;
    // Every object in the Effects3 pool is cast to CEffect3Base and counted when its kind is 1001.
    for (CIter it(&Game().Pool(TaskPoolId::Effects3)); CObject* o = it.Next();) {
        explosions += static_cast<CEffect3Base*>(o)->kind == 1001;
    }
    EXPECT_EQ(explosions, 1);
    Frames(12);
    EXPECT_EQ(Game().gameOver, 0);
    MarkLog();
    Frame();
    EXPECT_EQ(ship->hitStep, 22);
    EXPECT_EQ(Game().missCount, 1);
    EXPECT_EQ(Game().gameOver, 1);
    EXPECT_EQ(Game().playerHitInMethod, 1);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"!!Hit!!"});
    // The miss ends the game scene and moves to the continue scene.
    EXPECT_EQ(Game().sceneNo, SCENE_CONTINUE);
}

// Stage 0, and stage 1 with the no-miss option, each turn the hit into "HIT" with 30 invulnerable
// frames on the frame where an uncancelled hit would reach step 9.
TEST_F(Shield, TutorialAndNoMissHitsCostNothing) {
    for (int variant : {0, 1}) {
        SCOPED_TRACE(variant);
        if (variant == 0) {
            // The stage is entered before Ship(), so the test's ship replaces the one that the
            // stage start makes.
            h->EnterStage(0);
        } else {
            h->EnterStage(1);
            Game().options.field[cfg::kNoMiss] = 1;
        }
        CPlayer* ship = Ship();
        Frame();
        ship->OnBulletHit(SpentBullet(ship->x, ship->y, 10));
        // Seven frames plus the one below make eight frames after the hit, the same count that
        // reaches step 9 in the previous test.
        Frames(7);
        MarkLog();
        Frame();
        EXPECT_EQ(ship->hitStep, 0);
        EXPECT_EQ(ship->invulnerableFrames, 30);
        EXPECT_EQ(NewMessages(), std::vector<std::string>{"HIT"});
        // Waiting out the 30 invulnerable frames shows that nothing leads to a miss later either.
        Frames(30);
        EXPECT_EQ(Game().missCount, 0);
        EXPECT_EQ(Game().gameOver, 0);
    }
}

// The fields before energyAfter are the ship's state before OnDamage; the rest are what it must be
// afterwards.
struct DamageCase {
    const char* name;
    int32_t damage;
    int open;
    int32_t energy;
    uint32_t flags;
    int32_t invulnerable;
    int32_t energyAfter;
    int openAfter;
    int32_t invulnerableAfter;
    uint32_t flagsAfter;
    int32_t gaugeAfter;
    int32_t pointsAfter;
    std::vector<std::string> messages;
};

// Non-bullet damage pays 300 points per point of damage (damage / 50 × 15000
// without truncating the quotient), and a break through it leaves the
// shield as a bullet's break does: empty, shut and locked, with the break's
// invulnerable frames; it cancels no bullets and pays nothing.
TEST_F(Shield, DamageThatIsNotABullet) {
    // In the paying cases the gauge and its points add up to the payment at 500 points per gauge:
    // 5 × 500 + 500 = 3000 for 10 damage and 41 × 500 + 500 = 21000 for 70. Unlike the bullet
    // table, the auto bomb case pays the same as a plain guard, and the break pays no 30 gauge.
    const DamageCase cases[] = {
        {"guard", 10, 1, 80, 0, 0, 70, 1, 0, 0, 5, 500, {"GUARD -10"}},
        {"a ram of 70 pays 21000 points", 70, 1, 100, kAutoBombUsed, 0, 30, 1, 0, kAutoBombUsed, 41, 500,
         {"gauge 2", "GUARD -70"}},
        {"shut: nothing", 10, 0, 80, 0, 0, 80, 0, 0, 0, 0, 0, {}},
        {"invulnerable: nothing", 10, 1, 80, 0, 5, 80, 1, 5, 0, 0, 0, {}},
        {"auto bomb without its points", 10, 1, 55, 0, 0, 50, 1, 90, kBomb | kAutoBombUsed, 5, 500,
         {"GUARD -10", "auto bomb"}},
        {"break", 10, 1, 5, kAutoBombUsed, 0, 0, 0, 180, kAutoBombUsed | kShieldBroken, 5, 500,
         {"GUARD -10", "!!Danger!!\nShield\nIs Broken!"}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* ship = Ship();
        // The case stores an int, while shieldOpen takes a uint8_t.
        ship->shieldOpen = static_cast<uint8_t>(c.open);
        ship->shieldEnergy = c.energy;
        ship->stateFlags = c.flags;
        ship->invulnerableFrames = c.invulnerable;
        ship->gauge = 0;
        Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
        // A lone bullet away from the ship shows whether this damage cancels bullets.
        CBulletC* far = Bullet(100, 100);
        MarkLog();
        ship->OnDamage(c.damage);
        EXPECT_EQ(ship->shieldEnergy, c.energyAfter);
        EXPECT_EQ(ship->shieldOpen, c.openAfter);
        EXPECT_EQ(ship->invulnerableFrames, c.invulnerableAfter);
        EXPECT_EQ(ship->stateFlags, c.flagsAfter);
        EXPECT_EQ(ship->gauge, c.gaugeAfter);
        EXPECT_EQ(ship->gaugePoints, c.pointsAfter);
        // No case starts the hit sequence, not even the one with the shield shut: only the
        // shield's energy is affected.
        EXPECT_EQ(ship->hitStep, 0);
        EXPECT_EQ(NewMessages(), c.messages);
        // Only the auto bomb clears bullets.
        EXPECT_EQ(far->alive, c.flagsAfter & kBomb ? 0 : 1);
    }
}

// BreakShield is run on a full, open shield, once with room in the enemy bullet pool and once with
// none.
TEST_F(Shield, BreakShieldBreaksWithoutTheAutoBomb) {
    for (bool poolFull : {false, true}) {
        SCOPED_TRACE(poolFull);
        CPlayer* ship = Ship();
        ship->shieldOpen = 1;
        ship->shieldEnergy = 100;
        CTaskPool& bullets = Game().Pool(TaskPoolId::EnemyBullets);
        bullets.DeleteAll();
        if (poolFull) {
            while (bullets.FreeCount() > 0) Bullet(-100, -100);
        }
        ship->BreakShield();
        EXPECT_EQ(ship->shieldEnergy, 0);
        EXPECT_EQ(ship->shieldOpen, 0);
        EXPECT_EQ(ship->invulnerableFrames, 180);
        EXPECT_EQ(ship->stateFlags, kAutoBombUsed | kShieldBroken);
        // The break's bullet stays in the pool; the break cancelled it too.
        if (!poolFull) {
            ASSERT_EQ(bullets.LiveCount(), 1);
            CIter it(&bullets);
            // The one live bullet is the break's own and carries type -1.
            EXPECT_EQ(static_cast<CBulletBase*>(it.Next())->type, -1);
        }
    }
}

// Shut, the shield gains a point on each 20th frame; open, only on each 60th. Over frames 41 to
// 160 the shut rate would give six points (60, 80, 100, 120, 140, 160) but the open rate gives two
// (60, 120). At 100 the energy stays put.
TEST_F(Shield, RegenerationByFrameCounter) {
    CPlayer* ship = Ship();
    ship->shieldEnergy = 40;
    // Setting the counter to 1 makes the frames below start numbering at 1, so the multiples of 20
    // and 60 fall where the comments say.
    Game().fps.frameCount = 1;
    Frames(40);  // frames 1..40: 20 and 40
    EXPECT_EQ(ship->shieldEnergy, 42);
    ship->shieldOpen = 1;
    Frames(120);  // frames 41..160: 60, 120
    EXPECT_EQ(ship->shieldEnergy, 44);
    ship->shieldEnergy = 100;
    Frames(60);
    EXPECT_EQ(ship->shieldEnergy, 100);
}

TEST_F(Shield, TheShieldAndTheAutoBombComeBack) {
    CPlayer* ship = Ship();
    ship->shieldEnergy = 49;
    ship->stateFlags = kShieldBroken | kAutoBombUsed;
    // The counter is set one frame early and the log is marked between the two frames, so only the
    // restoring frame's message is caught.
    Game().fps.frameCount = 19;
    Frame();
    MarkLog();
    Frame();  // frame 20
    EXPECT_EQ(ship->shieldEnergy, 50);
    EXPECT_EQ(ship->stateFlags, kAutoBombUsed);
    // Getting back to 50 energy clears kShieldBroken and opens the shield, with no button held.
    EXPECT_EQ(ship->shieldOpen, 1);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"shield\n restored"});

    // At 99 on an open shield, the point gained on frame 60 reaches 100, which clears
    // kAutoBombUsed and leaves no flags set.
    ship->shieldEnergy = 99;
    Game().fps.frameCount = 59;
    Frame();
    MarkLog();
    Frame();  // frame 60, shield open
    EXPECT_EQ(ship->shieldEnergy, 100);
    EXPECT_EQ(ship->stateFlags, 0u);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{"auto bomb\nsystem\n restored"});
}

// Restore fills energy to 100 and the gauge to 160, empties gaugePoints and clears the drained,
// broken and auto-bomb-used flags, but keeps kDecoy.
TEST_F(Shield, RestoreFillsEverything) {
    CPlayer* ship = Ship();
    ship->shieldEnergy = 0;
    ship->gauge = 3;
    ship->gaugePoints = 400;
    ship->stateFlags = player_flags::kDrained | kShieldBroken | kAutoBombUsed | player_flags::kDecoy;
    ship->Restore();
    EXPECT_EQ(ship->shieldEnergy, 100);
    EXPECT_EQ(ship->gauge, 160);
    EXPECT_EQ(ship->gaugePoints, 0);
    EXPECT_EQ(ship->stateFlags, player_flags::kDecoy);
}

// While invulnerable the ship clears bullets strictly inside 50 pixels: the one 49 pixels away
// goes, the one exactly 50 pixels away stays.
TEST_F(Shield, InvulnerabilityClearsBulletsWithinFiftyPixels) {
    CPlayer* ship = Ship(400.0f, 300.0f);
    ship->invulnerableFrames = 3;
    ship->stateFlags = kBomb;
    Game().Pool(TaskPoolId::EnemyBullets).DeleteAll();
    CBulletC* near = Bullet(449.0f, 300.0f);
    CBulletC* edge = Bullet(400.0f, 350.0f);
    Frame();
    EXPECT_EQ(near->alive, 0);
    EXPECT_EQ(edge->alive, 1);
    // kBomb lasts as long as invulnerableFrames is still above the end of the count.
    EXPECT_EQ(ship->stateFlags, kBomb);
    Frame();  // invulnerable down to 1: the bomb flag goes
    EXPECT_EQ(ship->stateFlags, 0u);
    // Two more frames run out the rest of the invulnerability before a new bullet is placed 10
    // pixels away.
    Frame();
    Frame();
    CBulletC* later = Bullet(410.0f, 300.0f);
    Frame();
    EXPECT_EQ(later->alive, 1);  // no longer invulnerable
}

}  // namespace
}  // namespace player_test
