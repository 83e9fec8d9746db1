// The text window: tab expansion, CP932-aware line breaking by drawn width,
// "<next>" pages, and files that end badly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "harness/game_harness.h"
#include "platform/fonts.h"
#include "scenes/text_window.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A harness (for the platform and its fonts) with one text file.
harness::GameSetup WithText(const std::string& text) {
    harness::GameSetup setup = harness::WithoutGameData();
    setup.files = {{"t.txt", Bytes(text)}};
    return setup;
}

// Every line ends on a character boundary of its own bytes.
bool EndsOnBoundary(const std::string& line) {
    size_t pos = 0;
    while (pos < line.size()) pos += Cp932CharLength(line, pos);
    return pos == line.size();
}

constexpr TextBox kBox{50, 50, 750, 550};
constexpr TextBox kText{100, 150, 710, 500};

TEST(TextWindow, TabsGoToTheNextMultipleOfEightBytes) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"\tA", std::string(8, ' ') + "A"},
        {"abcde\tX", "abcde   X"},
        {"abcdefgh\tX", "abcdefgh" + std::string(8, ' ') + "X"},
        {"\t\t", std::string(16, ' ')},
        {"no tab", "no tab"},
    };
    for (const auto& c : cases) EXPECT_EQ(ExpandTabs(c.in), c.out) << c.in;
}

TEST(TextWindow, TheReaderExpandsTabsAndDropsTheLineEnds) {
    harness::GameHarness h(WithText("\tzero\r\nabcde\tfive\r\nabcdefgh\teight\r\n"));
    ASSERT_TRUE(h.Started());
    CTextFileReader reader("t.txt");
    ASSERT_TRUE(reader.Opened());
    EXPECT_EQ(reader.ReadLine(), "        zero");
    EXPECT_EQ(reader.ReadLine(), "abcde   five");
    reader.DeliverAgain();
    EXPECT_EQ(reader.ReadLine(), "abcde   five");
    EXPECT_EQ(reader.ReadLine(), "abcdefgh        eight");
}

TEST(TextWindow, ALineOfTabsLongerThanTheReadBufferIsKeptWhole) {
    // 499 tabs fill one read; expanded they are eight times as long.
    harness::GameHarness h(WithText(std::string(499, '\t') + "\r\n"));
    ASSERT_TRUE(h.Started());
    CTextFileReader reader("t.txt");
    EXPECT_EQ(reader.ReadLine(), std::string(499 * 8, ' '));
    CTextWindow window(kBox, kText);
    CTextFileReader again("t.txt");
    window.FillPage(again);  // broken over the page, no overrun
    for (const std::string& line : window.ShownLines()) EXPECT_LE(line.size(), 499u * 8);
}

TEST(TextWindow, AMarkerInTheMiddleOfALineEndsThePageThere) {
    harness::GameHarness h(WithText("one\r\ntwo<next>three\r\nfour\r\n"));
    ASSERT_TRUE(h.Started());
    CTextWindow window(kBox, kText);
    ASSERT_EQ(window.LinesPerPage(), 17);
    CTextFileReader reader("t.txt");
    window.FillPage(reader);
    EXPECT_TRUE(window.PageFull());
    EXPECT_EQ(window.ShownLines(), (std::vector<std::string>{"one", "two"}));
}

TEST(TextWindow, APageHoldsItsLinesAndTheNextPageGoesOn) {
    harness::GameHarness h(WithText("1\r\n2\r\n3\r\n4\r\n5\r\n"));
    ASSERT_TRUE(h.Started());
    CTextWindow window(kBox, TextBox{100, 150, 710, 210});  // three lines
    ASSERT_EQ(window.LinesPerPage(), 3);
    CTextFileReader reader("t.txt");
    window.FillPage(reader);
    EXPECT_EQ(window.ShownLines(), (std::vector<std::string>{"1", "2", "3"}));
    window.FillPage(reader);
    EXPECT_EQ(window.ShownLines(), (std::vector<std::string>{"4", "5"}));
}

TEST(TextWindow, LongLinesBreakByWidthWithoutSplittingADoubleByteCharacter) {
    // An odd ASCII head, then double-byte characters: any cut on a byte
    // count alone would land inside one of them.
    std::string line = "x";
    for (int i = 0; i < 120; ++i) line += "\x82\xa0";  // HIRAGANA A
    harness::GameHarness h(WithText(line + "\r\n"));
    ASSERT_TRUE(h.Started());
    CTextWindow window(kBox, TextBox{100, 150, 300, 500});
    CTextFileReader reader("t.txt");
    window.FillPage(reader);
    const std::vector<std::string> shown = window.ShownLines();
    ASSERT_GT(shown.size(), 1u);
    std::string joined;
    for (const std::string& piece : shown) {
        EXPECT_TRUE(EndsOnBoundary(piece)) << piece.size();
        EXPECT_LE(GetStringWidthWithFont(piece.c_str(), static_cast<int>(piece.size()), window.Font()), 200);
        joined += piece;
    }
    EXPECT_EQ(joined, line);
}

// Each row a long line breaks into is the longest head of whole characters
// that fits the width: its next character would not fit, measured as one
// head with it.
TEST(TextWindow, EachBrokenRowIsTheLongestHeadThatFits) {
    std::string kana;
    for (int i = 0; i < 60; ++i) kana += "\x82\xa0";  // HIRAGANA A
    const struct {
        const char* what;
        std::string line;
    } cases[] = {  // each within the page's 17 rows
        {"blanks from tabs", ExpandTabs(std::string(30, '\t'))},
        {"narrow and wide letters", std::string(40, 'i') + std::string(40, 'W') + std::string(40, 'l')},
        {"kana after an odd ASCII head", "x" + kana},
        {"letters, kana and blanks mixed", "ab \x82\xa0 cd" + std::string(30, 'm') + kana + " end"},
    };
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTextWindow window(kBox, TextBox{100, 150, 300, 500});  // 200 pixels, 17 rows
        ASSERT_EQ(window.AddLine(c.line), 0);
        const std::vector<std::string> rows = window.ShownLines();
        ASSERT_GT(rows.size(), 1u);
        size_t at = 0;
        for (size_t r = 0; r < rows.size(); ++r) {
            at += rows[r].size();
            if (r + 1 == rows.size()) break;
            const std::string withNext = rows[r] + c.line.substr(at, Cp932CharLength(c.line, at));
            EXPECT_LE(GetStringWidthWithFont(rows[r].c_str(), int(rows[r].size()), window.Font()), 200) << r;
            EXPECT_GT(GetStringWidthWithFont(withNext.c_str(), int(withNext.size()), window.Font()), 200) << r;
        }
        EXPECT_EQ(at, c.line.size());
    }
}

TEST(TextWindow, ALineThatMustBreakOnTheLastRowMovesToTheNextPage) {
    std::string longLine(300, 'w');
    harness::GameHarness h(WithText("a\r\nb\r\n" + longLine + "\r\nc\r\n"));
    ASSERT_TRUE(h.Started());
    CTextWindow window(kBox, TextBox{100, 150, 300, 210});  // three lines, 200 pixels
    CTextFileReader reader("t.txt");
    window.FillPage(reader);
    EXPECT_EQ(window.ShownLines(), (std::vector<std::string>{"a", "b"}));
    window.FillPage(reader);
    ASSERT_FALSE(window.ShownLines().empty());
    EXPECT_EQ(window.ShownLines()[0][0], 'w');
}

TEST(TextWindow, BadBytesAndALoneLeadByteAtTheEndDrawWithinTheirLine) {
    const std::string bad = "ok \xff\xa0 \x82";  // not CP932, then a lead byte without its trail
    harness::GameHarness h(WithText(bad));
    ASSERT_TRUE(h.Started());
    CTextWindow window(kBox, kText);
    CTextFileReader reader("t.txt");
    window.FillPage(reader);
    ASSERT_EQ(window.ShownLines().size(), 1u);
    EXPECT_EQ(window.ShownLines()[0], bad);
    EXPECT_EQ(Cp932CharLength(bad, bad.size() - 1), 1u);
    window.DrawBackground();
    window.DrawText();  // under the sanitizers: no read past the line
}

TEST(TextWindow, AMissingFileShowsAnEmptyBoxAndATooLowWindowTakesNoLines) {
    harness::GameHarness h(harness::WithoutGameData());
    ASSERT_TRUE(h.Started());
    CTextFileReader missing("none.txt");
    EXPECT_FALSE(missing.Opened());
    CTextWindow window(kBox, kText);
    window.FillPage(missing);
    EXPECT_TRUE(missing.Finished());
    for (const std::string& line : window.ShownLines()) EXPECT_TRUE(line.empty());
    CTextWindow low(kBox, TextBox{100, 150, 710, 160});
    EXPECT_EQ(low.LinesPerPage(), 0);
    EXPECT_EQ(low.AddLine("text"), 0);
    low.DrawText();
}

// A shown line's columns: runs of text parted by two blanks or more, each
// with the drawn width of the line before it (where the window puts it).
struct Column {
    std::string text;
    int x;
};
std::vector<Column> ColumnsOf(const std::string& line, int font) {
    std::vector<Column> columns;
    size_t blanks = 2;
    for (size_t pos = 0; pos < line.size(); pos += Cp932CharLength(line, pos)) {
        if (line[pos] == ' ') {
            ++blanks;
            continue;
        }
        if (blanks >= 2) {
            const size_t end = line.find("  ", pos);
            const std::string text = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            columns.push_back({text, GetStringWidthWithFont(line.c_str(), static_cast<int>(pos), font)});
        }
        blanks = 0;
    }
    return columns;
}

// The default keys as the README's table gives them, each said in Japanese
// and in English (CP932).
struct KeyRow {
    const char* key;
    const char* japanese;
    const char* english;
};
constexpr KeyRow kFirstPageKeys[] = {
    {"\x81\xA9\x81\xAA\x81\xAB\x81\xA8", "\x88\xDA\x93\xAE", "move"},                      // arrows, 移動
    {"Z or Enter", "\x83V\x83\x87\x83" "b\x83g / \x8C\x88\x92\xE8", "shot / OK"},          // ショット / 決定
    {"X", "\x83V\x81[\x83\x8B\x83h / \x96\xDF\x82\xE9", "shield / back"},                  // シールド / 戻る
    {"Shift", "\x92\xE1\x91\xAC\x88\xDA\x93\xAE", "slow"},                                // 低速移動
    {"C", "\x83R\x83}\x83\x93\x83h", "command"},                                         // コマンド
    {"Escape", "\x83|\x81[\x83Y", "pause"},                                              // ポーズ
};

}  // namespace

// The first-launch page as shipped: its face is found (no warning on the
// terminal), every line fits the text rectangle whole, so none is broken
// inside a word, and the page ends on the prompt that says how to go on.
// Its key list gives every default key in both languages, and the Japanese
// and English columns line up in the window's proportional face. Blanks
// (5 pixels wide in it) place a column only to within a few pixels; 3 is
// what the rows reach and what the eye takes for one column.
TEST(TextWindow, TheFirstLaunchPageFitsItsBoxQuietlyAndListsTheKeysInAlignedColumns) {
    testing::internal::CaptureStderr();
    harness::GameHarness h;
    ASSERT_TRUE(h.Started());
    CTextWindow window(kBox, kText);
    CTextFileReader reader("data/tutorial/first.txt");
    ASSERT_TRUE(reader.Opened());
    window.FillPage(reader);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("font:"), std::string::npos) << err;

    std::vector<std::string> fileLines;
    CTextFileReader again("data/tutorial/first.txt");
    for (std::string line = again.ReadLine(); line.find("<next>") == std::string::npos; line = again.ReadLine())
        fileLines.push_back(line);
    const std::vector<std::string> shown = window.ShownLines();
    EXPECT_EQ(shown, fileLines);
    for (const std::string& line : shown)
        EXPECT_LE(GetStringWidthWithFont(line.c_str(), static_cast<int>(line.size()), window.Font()),
                  kText.right - kText.left)
            << line;
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown.back().find("Press Z or X to go on."), std::string::npos);

    constexpr int kColumnSlack = 3;
    std::vector<int> japaneseX, englishX;
    for (const KeyRow& key : kFirstPageKeys) {
        SCOPED_TRACE(key.english);
        std::vector<Column> row;
        for (const std::string& line : shown) {
            std::vector<Column> columns = ColumnsOf(line, window.Font());
            if (!columns.empty() && columns[0].text == key.key) row = columns;
        }
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[1].text, key.japanese);
        EXPECT_EQ(row[2].text, key.english);
        japaneseX.push_back(row[1].x);
        englishX.push_back(row[2].x);
    }
    for (const std::vector<int>* column : {&japaneseX, &englishX}) {
        const auto [left, right] = std::minmax_element(column->begin(), column->end());
        EXPECT_LE(*right - *left, kColumnSlack) << "the column starts between x " << *left << " and " << *right;
    }
}
