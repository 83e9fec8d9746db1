// The pause menu's opening animation and cursor line.
#include <gtest/gtest.h>

#include "harness/game_harness.h"
#include "scenes/pause_menu.h"

namespace {

// Every test starts from a fresh harness whose pause menu has just been opened, so update counts
// below are counted from Open.
class PauseMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<harness::GameHarness>(harness::WithoutGameData());
        ASSERT_TRUE(h->Started());
        menu().Open();
    }
    CPauseMenu& menu() { return h->Game().pauseMenu; }
    // Update is called on the menu directly, not through RunFrames, so each count is one menu
    // update and nothing else in the game advances.
    void Updates(int n) {
        for (int i = 0; i < n; ++i) menu().Update();
    }
    // The cursor protocol of one frame with the choice `row`, then the update.
    int CursorLineAfterMove(int row) {
        menu().MoveCursor(row);
        menu().Update();
        return menu().cursorLineY;
    }

    std::unique_ptr<harness::GameHarness> h;
};

TEST_F(PauseMenuTest, TheFirstUpdateMakesRowZerosBarAndMovesIt) {
    Updates(1);
    ASSERT_EQ(menu().bars.size(), 1u);
    EXPECT_EQ(menu().bars[0].x, 580);
    EXPECT_EQ(menu().bars[0].alpha, 20);
    EXPECT_EQ(menu().bars[0].y, 200);
}

TEST_F(PauseMenuTest, BarsComeEveryFiveUpdatesAndTheLastRestsOnUpdate27) {
    // A bar is added on updates 1, 6, 11 and 16, so the count reaches four by the sixteenth
    // update.
    const size_t expected[] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4};
    for (size_t i = 0; i < std::size(expected); ++i) {
        menu().Update();
        EXPECT_EQ(menu().bars.size(), expected[i]) << "update " << i + 1;
    }
    // Sixteen updates plus ten brings the fourth bar to update 26, one short of where it rests.
    Updates(26 - 16);
    EXPECT_EQ(menu().bars[3].x, 404);
    menu().Update();  // 27
    EXPECT_EQ(menu().bars[3].x, 400);
    // The bar still reports sliding on the update that brings it to x 400, and clears it only on
    // the next one.
    EXPECT_EQ(menu().bars[3].sliding, 1);
    menu().Update();
    EXPECT_EQ(menu().bars[3].sliding, 0);
    EXPECT_EQ(menu().bars[3].y, 350);
    // Forty more updates leave four bars, so no fifth row is ever made.
    Updates(40);
    EXPECT_EQ(menu().bars.size(), 4u);
}

TEST_F(PauseMenuTest, BracketsSettleOnTheThirteenthUpdate) {
    Updates(12);
    // This guards against the brackets already standing at their final y before the thirteenth
    // update.
    EXPECT_NE(menu().upperBracket.y, 173);
    menu().Update();
    EXPECT_EQ(menu().upperBracket.y, 173);
    EXPECT_EQ(menu().lowerBracket.y, 377);
    Updates(20);
    EXPECT_EQ(menu().upperBracket.y, 173);
    EXPECT_EQ(menu().lowerBracket.y, 377);
    EXPECT_EQ(menu().footerY, 447);
    EXPECT_EQ(menu().labelX, 160);
    EXPECT_EQ(menu().titleX, 160);
}

TEST_F(PauseMenuTest, ASecondOpenStartsOverFromNothing) {
    Updates(30);
    menu().MoveCursor(2);
    menu().Open();
    EXPECT_TRUE(menu().bars.empty());
    // After Open the brackets are back at 265 and 285, their starting places, and the first update
    // again makes bar 0 at x 580.
    EXPECT_EQ(menu().upperBracket.y, 265);
    EXPECT_EQ(menu().lowerBracket.y, 285);
    EXPECT_EQ(menu().selectedRow, 0);
    EXPECT_EQ(menu().tileAlpha, 0);
    Updates(1);
    EXPECT_EQ(menu().bars[0].x, 580);
}

TEST_F(PauseMenuTest, TheCursorLineStepsByHowFarItGoes) {
    struct Case {
        int from, to, lineAfterOneFrame;
    } cases[] = {{0, 1, 220}, {1, 2, 255}, {3, 0, 330}, {0, 3, 220}, {2, 1, 295}, {2, 2, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Open starts each case over, so no earlier case's line position carries into this one.
        menu().Open();
        menu().MoveCursor(c.from);
        menu().MoveCursor(c.from);  // the line stands at the old row
        menu().Update();
        EXPECT_EQ(CursorLineAfterMove(c.to), c.lineAfterOneFrame);
        // The next frame starts the line from the new row.
        menu().MoveCursor(c.to);
        // On the next frame the line stands exactly at the new row's place instead of the stepped
        // value.
        EXPECT_EQ(menu().cursorLineY, CPauseMenu::RowY(c.to));
    }
}

}  // namespace
