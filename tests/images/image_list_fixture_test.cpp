// The compiled image lists against tests/data/image_lists.txt, a transcription
// of the documented lists kept apart from our tables: a changed path, grid or
// cut fails here even where the generator and the loader agree with it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "core/image_table_data.h"
#include "support/fixture_lines.h"

namespace {

// Renders an entry in the transcription's words. A grid of 3 columns and 2 rows of 10x20 cells
// gives "grid g.png 3 2 10 20". Cuts are appended as x,y,w,h groups, one group per cut.
std::string Describe(const ImageEntry& e) {
    std::string s = e.path;
    switch (e.kind) {
        case ImageLoadKind::Plain: return "plain " + s;
        case ImageLoadKind::Grid:
            return "grid " + s + " " + std::to_string(e.columns) + " " + std::to_string(e.rows) + " " +
                   std::to_string(e.cellWidth) + " " + std::to_string(e.cellHeight);
        case ImageLoadKind::Cuts:
            s = "cuts " + s;
            for (int c = 0; c < e.cutCount; ++c) {
                const ImageCut& r = e.cuts[c];
                s.append(" ").append(std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.w) + "," +
                                     std::to_string(r.h));
            }
            return s;
    }
    // Reached only for a kind value outside the three cases. It never matches a fixture line.
    return "?";
}

// Joins words from index `from` with single spaces. For example, {"stage1","plain","a.png"} from 1
// gives "plain a.png".
std::string Join(const std::vector<std::string>& words, size_t from) {
    std::string s;
    for (size_t i = from; i < words.size(); ++i) s += (i > from ? " " : "") + words[i];
    return s;
}

}  // namespace

TEST(ImageListFixture, EveryListMatchesTheTranscriptionEntryByEntry) {
    std::map<std::string, std::vector<std::string>> expected;
    // The first word of each fixture line names its list. The rest becomes one expected entry,
    // kept in file order.
    for (const auto& words : FixtureLines("image_lists.txt")) expected[words[0]].push_back(Join(words, 1));
    ASSERT_EQ(expected.size(), 6u) << "the common list and five stages";

    auto check = [&](const std::string& list, std::span<const ImageEntry> entries) {
        const std::vector<std::string>& want = expected[list];
        // Sizes are compared first, so a length mismatch stops before entries are indexed.
        ASSERT_EQ(entries.size(), want.size()) << list;
        for (size_t i = 0; i < entries.size(); ++i)
            EXPECT_EQ(Describe(entries[i]), want[i]) << list << " entry " << i;
    };
    check("common", CommonImages());
    for (int stage = 1; stage <= 5; ++stage) check("stage" + std::to_string(stage), StageImages(stage));
}
