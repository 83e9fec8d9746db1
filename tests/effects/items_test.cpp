// Score items: pickup at the strict boundary, the shield-open share, rising,
// homing and decay; the pop-ups' numbers and texts.
#include <cmath>
#include <cstring>

#include "effects/score_items.h"
#include "effects_test.h"

namespace effects_test {
namespace {

class Items : public EffectsTest {
protected:
    // Places a new item at an offset from the ship, with a homing speed of 12 and a value of 0.1
    // unless a test gives others.
    CItem* ItemAt(float dx, float dy, float speed = 12.0f, float value = 0.1f) {
        return new CItem(ship->x + dx, ship->y + dy, 0.0f, speed, value);
    }
};

TEST_F(Items, PickupNeedsADistanceStrictlyBelowSizePlusRadius) {
    struct Case {
        float dx, dy;
        bool picked;
    };
    // The distances are 12, 11.99, 12, sqrt(130) ≈ 11.40 and sqrt(162) ≈ 12.73, so these cases
    // only pass if an item is picked up below 12 and not at exactly 12.
    for (Case c : {Case{12.0f, 0.0f, false}, Case{11.99f, 0.0f, true}, Case{0.0f, -12.0f, false},
                   Case{7.0f, 9.0f, true}, Case{9.0f, 9.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy);
        // The rate is reset in each case so that one pickup of 0.1 reads as 1.1.
        Game().score.rate = 1.0f;
        CItem* item = ItemAt(c.dx, c.dy);
        item->CheckPickup();
        EXPECT_EQ(item->alive == 0, c.picked);
        EXPECT_FLOAT_EQ(Game().score.rate, c.picked ? 1.1f : 1.0f);
        EXPECT_EQ(Count<CRateDraw>(), c.picked ? 1 : 0);
        // Emptying the pool between cases makes the next case's pop-up count start from zero.
        Game().Pool(TaskPoolId::Effects).DeleteAll();
    }
}

TEST_F(Items, TheOpenShieldTakesATenthAndThePopUpShowsTheGain) {
    // With the shield open, an item worth 0.1 raises the rate by only 0.01.
    for (uint8_t open : {0, 1}) {
        SCOPED_TRACE(int(open));
        ship->shieldOpen = open;
        Game().score.rate = 1.0f;
        CItem* item = ItemAt(0.0f, 0.0f);
        EXPECT_EQ(UpdatesUntilEnd(item), 1);  // collected and gone in the same update
        const float gain = open ? 0.01f : 0.1f;
        EXPECT_FLOAT_EQ(Game().score.rate, 1.0f + gain);
        // The item ends in the update that collects it and the pool is emptied after each case, so
        // the first object in the walk is expected to be the pop-up.
        CIter it(&Game().Pool(TaskPoolId::Effects));
        auto* popUp = dynamic_cast<CRateDraw*>(it.Next());
        ASSERT_NE(popUp, nullptr);
        char text[16];
        FormatRateGain(text, sizeof text, popUp->gain);
        // The gain is printed with three decimals: 0.01 gives "0.010".
        EXPECT_STREQ(text, open ? "0.010" : "0.100");
        Game().Pool(TaskPoolId::Effects).DeleteAll();
    }
}

TEST_F(Items, AnItemRisesForTwentyFramesThenHomesAtItsSpeed) {
    CItem* item = ItemAt(0.0f, -300.0f);
    const float startY = item->y;
    for (int i = 0; i < 20; ++i) item->Update();
    // Twenty updates raise the item by 40 pixels, 2 per frame, with no sideways movement.
    EXPECT_NEAR(item->y, startY - 40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(item->x, ship->x);
    const float before = ship->y - item->y;
    item->Update();
    // On the 21st update the item closes 12 pixels on the ship, its homing speed.
    EXPECT_NEAR(before - (ship->y - item->y), 12.0f, 1e-3f);
    int updates = 21;
    while (item->Update()) ++updates;
    EXPECT_EQ(item->alive, 0);  // collected, not run out
    delete item;
    // About 260 pixels remain at 12 per update, so collection takes roughly 22 more updates, well
    // under 60 in all.
    EXPECT_LT(updates, 60);
}

TEST_F(Items, TheValueDecaysFromFrame41AndPaysWhatIsLeft) {
    // Homing speed 0: the item waits above the ship until it is carried over.
    CItem* item = ItemAt(0.0f, -300.0f, 0.0f);
    // A homing speed of 0 keeps the item from reaching the ship, so all 91 updates return true.
    for (int i = 0; i < 91; ++i) ASSERT_TRUE(item->Update());
    EXPECT_EQ(item->frame, 91);
    // By frame 91, after the 50 frames from frame 41, half of the 0.1 value is left.
    EXPECT_NEAR(item->value, 0.05f, 1e-4f);
    Game().score.rate = 1.0f;
    // Putting the item on the ship makes the next update collect it at its decayed value.
    item->x = ship->x;
    item->y = ship->y;
    EXPECT_FALSE(item->Update());
    EXPECT_NEAR(Game().score.rate, 1.05f, 1e-4f);
    delete item;
}

TEST_F(Items, AnUncollectedItemRunsOutAroundFrame140) {
    CItem* item = ItemAt(0.0f, -300.0f, 0.0f);
    const int updates = UpdatesUntilEnd(item);
    // An item that is never collected ends after 140 or 141 updates.
    EXPECT_GE(updates, 140);
    EXPECT_LE(updates, 141);
}

TEST_F(Items, WithoutAPlayerAnItemNeitherHomesNorIsCollected) {
    Game().player = nullptr;
    CItem* item = new CItem(400, 300, 0.0f, 12.0f, 0.1f);
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(item->Update());
    EXPECT_EQ(item->alive, 1);
    // The ship removed at the start of the test is put back.
    Game().player = ship;
}

TEST_F(Items, TheScorePopUpCountsUpAndCentresItsFinalDigits) {
    auto* popUp = new CScoreDraw(400, 300, 12345);
    popUp->Update();
    // The displayed number rises by about 12345 / 40 per update and is truncated: 308 after one
    // update, 617 after two.
    EXPECT_EQ(static_cast<int>(popUp->shown), 308);
    popUp->Update();
    EXPECT_EQ(static_cast<int>(popUp->shown), 617);
    for (int i = 2; i < 40; ++i) popUp->Update();
    EXPECT_EQ(static_cast<int>(std::lround(popUp->shown)), 12345);
    const auto calls = DrawOf(popUp);
    std::vector<RecordedCall> digits;
    for (const RecordedCall& c : calls) {
        // Only the stretched image draws are digits.
        if (c.kind == CallKind::DrawImageStretched) digits.push_back(c);
    }
    ASSERT_EQ(digits.size(), 5u);
    // Units first, drawn leftwards; the five digits span 400 ± 125.
    EXPECT_EQ(digits.front().IntArg(2), 525);
    EXPECT_EQ(digits.back().IntArg(0), 275);
    // The digits are drawn additively with parameter 128.
    EXPECT_EQ(digits.front().state.blendMode, BLEND_ADD);
    EXPECT_EQ(digits.front().state.blendParam, 128);
}

TEST_F(Items, AScorePopUpOfNoPointsDrawsNothing) {
    auto* popUp = new CScoreDraw(400, 300, 0);
    // A pop-up of 0 points stays alive through 79 updates and draws no digit on any of them.
    for (int i = 0; i < 79; ++i) {
        ASSERT_TRUE(popUp->Update());
        for (const RecordedCall& c : DrawOf(popUp)) EXPECT_NE(c.kind, CallKind::DrawImageStretched);
    }
}

TEST_F(Items, TheScorePopUpDoublesItsDigitsFromFrame60) {
    auto* popUp = new CScoreDraw(400, 300, 7);
    for (int i = 0; i < 60; ++i) popUp->Update();
    int stretched = 0;
    for (const RecordedCall& c : DrawOf(popUp)) stretched += c.kind == CallKind::DrawImageStretched;
    // From frame 60 the single digit 7 is drawn twice.
    EXPECT_EQ(stretched, 2);
}

}  // namespace
}  // namespace effects_test
