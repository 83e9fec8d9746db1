// The ranking table's texts and the way back to the menu.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "harness/game_harness.h"
#include "scenes/run_scenes.h"
#include "scenes/scene_script.h"

using namespace scene_test;

namespace {

TEST(RankingTexts, TheDefaultRow) {
    // These are the texts an unplayed row shows.
    const RankingRowTexts t = MakeRankingRowTexts(MakeDefaultRankingRecord());
    EXPECT_STREQ(t.name, "--------");
    EXPECT_STREQ(t.date, "10/01/01");
    EXPECT_STREQ(t.total, "0");
    EXPECT_STREQ(t.rate, "1.00");
    EXPECT_STREQ(t.misses, "0");
}

TEST(RankingTexts, TheRateKeepsFewerDecimalsAsItGrows) {
    struct Case {
        float rate;
        const char* text;
    } cases[] = {{999.994f, "999.99"}, {1000.0f, "1000.0"}, {9999.9f, "9999.9"}, {10000.0f, "10000"}};
    for (const Case& c : cases) {
        CRankingRecord row = MakeDefaultRankingRecord();
        row.tRate = c.rate;
        EXPECT_STREQ(MakeRankingRowTexts(row).rate, c.text);
    }
}

TEST(RankingTexts, ANameReadsNoFurtherThanItsEightCharacters) {
    CRankingRecord row = MakeDefaultRankingRecord();
    // The y bytes in reserved would show up in the text if the name were read past its eight
    // bytes.
    std::memset(row.name, 'x', sizeof row.name);   // no terminator
    std::memset(row.reserved, 'y', sizeof row.reserved);
    EXPECT_STREQ(MakeRankingRowTexts(row).name, "xxxxxxxx");
    // A two-letter name comes out padded with six blanks on its left.
    SetRankingName(&row, "ab");
    EXPECT_STREQ(MakeRankingRowTexts(row).name, "      ab");  // right-aligned in eight
}

TEST(RankingScene, ANewShotPressGoesBackToTheMenuKeepingTheMusic) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    h.SetScene(SCENE_RANKING);
    // Shot still held from the menu that opened the ranking: no press.
    h.SetPadBits(PadBits(h, kShot));
    // Shot is marked as held for five frames, so holding it through twenty frames is no new press
    // and the ranking stays.
    h.Game().input.SetHold(BUTTON_SHOT, 5);
    h.RunFrames(20);
    EXPECT_EQ(h.Game().sceneNo, SCENE_RANKING);
    // One frame with nothing held, then shot: a fresh press, which leaves for the menu.
    Play(h, {{1, kNone}, {1, kShot}});
    EXPECT_EQ(h.Game().sceneNo, SCENE_MAIN_MENU);
    // The menu is entered with 0x80 in its flags, the value the test's name ties to the music
    // going on.
    EXPECT_EQ(h.Game().sceneFlags, 0x80);
}

}  // namespace
