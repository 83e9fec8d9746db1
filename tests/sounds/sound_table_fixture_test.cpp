// The compiled effect and track tables against tests/data/sound_tables.txt, a
// transcription of the documented tables kept apart from our data.
#include <gtest/gtest.h>

#include "core/sound_table_data.h"
#include "support/fixture_lines.h"

TEST(SoundTableFixture, EveryEffectAndTrackHasItsFileAndVolume) {
    // The two counters tally fixture rows by kind so the totals can be checked against the table
    // sizes after the loop.
    int effects = 0, tracks = 0;
    // Each fixture row holds four words: the kind ("effect" or "track"), the table index, the file
    // path and the volume percent.
    for (const auto& w : FixtureLines("sound_tables.txt")) {
        ASSERT_EQ(w.size(), 4u);
        const int index = std::stoi(w[1]);
        const bool effect = w[0] == "effect";
        ASSERT_TRUE(effect || w[0] == "track") << w[0];
        ASSERT_GE(index, 0);
        // The index is checked against the table its kind selects before it is used, so a bad row
        // fails here instead of reading past the array.
        ASSERT_LT(index, effect ? sound_data::kEffectCount : sound_data::kTrackCount);
        const sound_data::SoundFile& f = effect ? sound_data::kEffects[index] : sound_data::kTracks[index];
        EXPECT_EQ(std::string(f.path), w[2]) << w[0] << " " << index;
        EXPECT_EQ(f.percent, std::stoi(w[3])) << w[0] << " " << index;
        ++(effect ? effects : tracks);
    }
    // A table entry with no fixture row leaves its kind's count short of the table size.
    EXPECT_EQ(effects, sound_data::kEffectCount);
    EXPECT_EQ(tracks, sound_data::kTrackCount);
}
