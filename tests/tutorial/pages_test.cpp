// The description pages: markers, the page reader (failed reads, long
// lines), the opening, turning and skipping, the minimum frames, the fade-in
// of the lines, and the shared fonts across lessons.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/null/recorder.h"
#include "scenes/tutorial_lessons.h"
#include "tutorial_fixture.h"

namespace tutorial_test {
namespace {

using platform::null::CallKind;
using platform::null::RecordedCall;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A game without the sample data and with page files of the test's own.
class PageFiles : public harness::GameTest {
protected:
    void StartWith(const std::string& name, const std::string& text) {
        harness::GameSetup setup = harness::WithoutGameData();
        setup.files.push_back({"data/tutorial/" + name, Bytes(text)});
        ASSERT_NO_FATAL_FAILURE(Start(setup, 1));
    }
    std::vector<std::string> Read(const std::string& name) {
        TutorialBase t;
        t.SetPageFile("data\\tutorial\\" + name);
        t.LoadPages();
        return t.pageFile.lines;
    }
};

TEST_F(PageFiles, LinesEndAtCrLfAndALongLineArrivesInPieces) {
    const std::string longLine = std::string(300, 'x');
    ASSERT_NO_FATAL_FAILURE(StartWith("p.txt", "<0>one\r\n<1>two\r\n" + longLine + "<0>tail\r\nlast"));
    const std::vector<std::string> lines = Read("p.txt");
    const std::vector<std::string> want = {"<0>one", "<1>two", std::string(255, 'x'),
                                           std::string(45, 'x') + "<0>tail", "last"};
    EXPECT_EQ(lines, want);
}

TEST_F(PageFiles, AMissingFileGivesNoLinesAndThePagesStillTurn) {
    ASSERT_NO_FATAL_FAILURE(StartWith("p.txt", "<0>x\r\n"));
    EXPECT_TRUE(Read("missing.txt").empty());
    TutorialBase t;
    t.SetPageFile("data\\tutorial\\missing.txt");
    t.LoadPages();
    t.lastPage = 1;
    t.opening = 0;
    t.BuildPageLines(0);
    EXPECT_TRUE(t.pageLines.empty());
    CInput input;
    input.SetHold(BUTTON_SHOT, 1);
    t.Step(input);
    EXPECT_EQ(t.page, 1);
}

class Pages : public TutorialTest {};

TEST_F(Pages, MarkersPickTheLinesAndTheStoredLineKeepsItsEdits) {
    TutorialBase t;
    t.pageFile.lines = {"<0>zero", "no marker", "<1><2>both", "<2>\ttabbed", "<1>a <1> b"};
    t.BuildPageLines(1);
    EXPECT_EQ(t.pageLines, (std::vector<std::string>{"<2>both", "a  b"}));
    t.BuildPageLines(2);
    EXPECT_EQ(t.pageLines, (std::vector<std::string>{"both", "    tabbed"}));
    t.BuildPageLines(0);
    EXPECT_EQ(t.pageLines, (std::vector<std::string>{"zero"}));
}

// The lessons' pages are a player's text; the format's edge cases live in a
// fixture of their own: two markers on a line, a line without a marker, a
// tab, the same marker twice, and a 290-byte line whose marked piece comes
// after the first 255 bytes.
TEST_F(PageFiles, TheFormatsEdgeCasesReadFromTheirFixture) {
    std::ifstream in(std::string(ORBALUNE_TEST_DATA) + "/tutorial_pages/format_edge_cases.txt", std::ios::binary);
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NO_FATAL_FAILURE(StartWith("edge.txt", text));
    TutorialBase t;
    t.SetPageFile("data\\tutorial\\edge.txt");
    t.LoadPages();
    ASSERT_EQ(t.pageFile.lines.size(), 7u);  // the long line in two pieces
    const std::vector<std::vector<std::string>> pages = {
        {"The first page's line."},
        {"<2>A line on pages 1 and 2.", "The same  marker twice."},
        {"A line on pages 1 and 2.", "    A tab is drawn as four blanks."},
        {"The marked end of a long line..."},
        {},
    };
    for (size_t page = 0; page < pages.size(); ++page) {
        t.BuildPageLines(static_cast<int32_t>(page));
        EXPECT_EQ(t.pageLines, pages[page]) << "page " << page;
    }
}

// What a player reads: every line of every lesson's page file is on a page
// (none hidden, no marker left over from another page), each page
// has a few lines, and every line fits the box drawn with the page font.
TEST_F(Pages, EveryLessonPageReadsAsTextThatFitsTheBox) {
    constexpr int kTextWidth = 680;  // from x 60 to 10 pixels inside the box's right edge at 750
    auto hasMarker = [](const std::string& line) {
        for (size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at + 1)) {
            size_t end = at + 1;
            while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
            if (end > at + 1 && end < line.size() && line[end] == '>') return true;
        }
        return false;
    };
    for (int32_t T = 2; T <= 17; ++T) {
        auto lesson = MakeTutorial(T);
        ASSERT_TRUE(lesson);
        SCOPED_TRACE(lesson->pageFile.path);
        ASSERT_FALSE(lesson->pageFile.lines.empty());
        for (const std::string& line : lesson->pageFile.lines) EXPECT_TRUE(hasMarker(line)) << line;
        const int font = TutorialBase::PageFont();
        ASSERT_GT(font, 0);
        for (int page = 0; page <= lesson->lastPage; ++page) {
            lesson->BuildPageLines(page);
            EXPECT_FALSE(lesson->pageLines.empty()) << "page " << page;
            EXPECT_LE(lesson->pageLines.size(), 5u) << "page " << page;
            for (const std::string& line : lesson->pageLines) {
                EXPECT_FALSE(hasMarker(line)) << line;
                EXPECT_LE(GetStringWidthWithFont(line.c_str(), static_cast<int>(line.size()), font), kTextWidth)
                    << line;
            }
        }
        lesson->BuildPageLines(lesson->lastPage + 1);
        EXPECT_TRUE(lesson->pageLines.empty());
    }
}

// A page file of lines like "<0>line 17", `count` of them.
std::string PageOfLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "<0>line " + std::to_string(i) + "\r\n";
    return text;
}

// The y of the page lines (not the shadows) drawn in one frame of page 0,
// and every drawing call of that frame.
struct PageFrame {
    std::vector<int> lineYs;
    uint64_t draws = 0;
};
PageFrame DrawPageZero(TutorialBase& t) {
    t.opening = 0;
    t.BuildPageLines(0);
    t.frameCounter = 30;
    platform::null::Recorder::ResetCounts();
    platform::null::Recorder::Start();
    t.DrawPages();
    platform::null::Recorder::Stop();
    PageFrame frame;
    frame.draws = platform::null::Recorder::DrawCount();
    for (const RecordedCall& c : platform::null::Recorder::Find(CallKind::DrawFormatStringWithFont))
        if (c.text.rfind("line ", 0) == 0 && c.IntArg(0) == 60) frame.lineYs.push_back(c.IntArg(1));
    return frame;
}

// Line i is drawn at y 420 + 24 i: the eighth (at 588) is the last that
// reaches the 600-pixel screen. A 20,000-line page (under the size bound)
// makes the same frame as a page of those eight lines.
TEST_F(PageFiles, AHugePageDrawsOnlyTheLinesThatReachTheScreen) {
    harness::GameSetup setup = harness::WithoutGameData();
    setup.files.push_back({"data/tutorial/huge.txt", Bytes(PageOfLines(20000))});
    setup.files.push_back({"data/tutorial/eight.txt", Bytes(PageOfLines(8))});
    setup.files.push_back({"data/tutorial/short.txt", Bytes(PageOfLines(3))});
    ASSERT_NO_FATAL_FAILURE(Start(setup, 1));
    auto frameOf = [](const char* name) {
        TutorialBase t;
        t.SetPageFile(std::string("data\\tutorial\\") + name);
        t.LoadPages();
        return DrawPageZero(t);
    };
    const PageFrame huge = frameOf("huge.txt");
    const PageFrame eight = frameOf("eight.txt");
    const PageFrame shortPage = frameOf("short.txt");
    EXPECT_EQ(huge.lineYs, (std::vector<int>{420, 444, 468, 492, 516, 540, 564, 588}));
    EXPECT_EQ(eight.lineYs, huge.lineYs);
    EXPECT_EQ(huge.draws, eight.draws);
    EXPECT_EQ(shortPage.lineYs, (std::vector<int>{420, 444, 468}));
    EXPECT_EQ(huge.draws, shortPage.draws + 2 * 5);  // five more lines, each with its shadow
}

// A page file beyond the bound is refused with one line, and its lesson runs
// on without pages: the pages turn and the practice begins.
TEST_F(PageFiles, AnOversizedPageFileIsRefusedAndItsLessonStillRuns) {
    const int lines = static_cast<int>(TutorialBase::kMaxPageFileBytes / 8) + 1;  // "<0>line " alone is 8 bytes
    harness::GameSetup setup = harness::WithoutGameData();
    setup.files.push_back({"data/tutorial/basic_operation.txt", Bytes(PageOfLines(lines))});
    ASSERT_NO_FATAL_FAILURE(Start(setup, 1));
    Game().tutorialNo = 2;
    h->SetScene(SCENE_TUTORIAL_START);
    testing::internal::CaptureStderr();
    h->RunFrames(1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("tutorial: data/tutorial/basic_operation.txt is "), std::string::npos) << said;
    EXPECT_NE(said.find("; the lesson shows no pages"), std::string::npos) << said;
    int linesNamingIt = 0;
    for (size_t at = said.find("basic_operation.txt"); at != std::string::npos;
         at = said.find("basic_operation.txt", said.find('\n', at)))
        ++linesNamingIt;
    EXPECT_EQ(linesNamingIt, 1) << said;
    ASSERT_TRUE(Game().tutorial);
    EXPECT_TRUE(Game().tutorial->pageFile.lines.empty());
    h->RunFrames(100);  // the box opens and page 0 waits its 60 frames
    EXPECT_TRUE(Game().tutorial->pageLines.empty());
    h->Hold(BUTTON_COMMAND);
    h->RunFrames(1);
    h->Release(BUTTON_COMMAND);
    h->RunFrames(2);
    EXPECT_TRUE(Game().tutorial->Finished());
    EXPECT_EQ(Game().sceneNo, SCENE_TUTORIAL);
    EXPECT_EQ(Game().sceneFlags, 1);  // the practice is set up
}

// Steps with the shot or command button read as pressed in chosen frames.
struct Press {
    int frame;
    int button;
};
std::vector<int> PagesSeen(TutorialBase& t, int frames, const std::vector<Press>& presses) {
    std::vector<int> pages;
    for (int f = 0; f < frames; ++f) {
        CInput input;
        for (const Press& p : presses)
            if (p.frame == f) input.SetHold(p.button, 1);
        t.Step(input);
        pages.push_back(t.finished ? -1 : t.page);
    }
    return pages;
}

TEST_F(Pages, OpeningTurningSkippingAndTheMinimumFrames) {
    Tutorial_Shield t;  // page 0 waits 60 frames
    // Frames 0..19 open the box: a press there does nothing.
    std::vector<int> pages = PagesSeen(t, 20, {{5, BUTTON_SHOT}, {10, BUTTON_COMMAND}});
    EXPECT_TRUE(std::all_of(pages.begin(), pages.end(), [](int p) { return p == 0; }));
    EXPECT_EQ(t.opening, 0);
    EXPECT_TRUE(t.pageLines.empty());
    PagesSeen(t, 1, {});
    EXPECT_FALSE(t.pageLines.empty());  // page 0's lines on the frame after the opening
    // The frame counter is 1 now; a press is taken once it is above 60.
    pages = PagesSeen(t, 60, {{58, BUTTON_SHOT}, {59, BUTTON_SHOT}});
    EXPECT_EQ(pages[58], 0);
    EXPECT_EQ(pages[59], 1);
    EXPECT_EQ(t.frameCounter, 0);
    // Shot and command in one frame: the description ends.
    pages = PagesSeen(t, 62, {{61, BUTTON_SHOT}, {61, BUTTON_COMMAND}});
    EXPECT_EQ(pages[60], 1);
    EXPECT_EQ(pages[61], -1);
    EXPECT_EQ(t.frameCounter, 0);
    // After the last page the keys do nothing.
    PagesSeen(t, 5, {{2, BUTTON_SHOT}});
    EXPECT_EQ(t.page, t.lastPage + 1);
}

// Each page waits its minimum frames before it can be turned: 60 on page 0,
// the demonstration's own on its page, and the last value on the pages
// after it. Read by turning every page as soon as it can be turned.
TEST_F(Pages, EachPageWaitsItsMinimumFrames) {
    const struct {
        int32_t T;
        std::vector<int32_t> waits;  // per page
    } cases[] = {
        {2, {60, 60, 80, 80, 80, 80, 80}},
        {3, {60, 60, 60, 60, 60, 60, 60, 60, 60}},
        {4, {60, 60, 100, 100, 100, 100}},
        {5, {60, 60, 80, 80, 80, 80, 80, 80}},
        {15, {60, 60, 60, 60, 60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.T);
        auto lesson = MakeTutorial(c.T);
        std::vector<int32_t> waits;
        int32_t framesOnPage = -1;  // the frame that ends the opening starts page 0 at 0
        for (int f = 0; f < 2000 && !lesson->finished; ++f) {
            CInput input;
            input.SetHold(BUTTON_SHOT, 1);
            const int32_t page = lesson->page;
            lesson->Step(input);
            if (lesson->opening) continue;
            ++framesOnPage;
            if (lesson->page != page || lesson->finished) {
                waits.push_back(framesOnPage - 1);
                framesOnPage = 0;
            }
        }
        EXPECT_EQ(waits, c.waits);
    }
}

TEST_F(Pages, TheLinesFadeInOver13FramesWithTheShadow50Below) {
    TutorialBase t;
    t.opening = 0;
    t.pageLines = {"line"};
    for (int f = 0; f <= 14; ++f) {
        t.frameCounter = f;
        platform::null::Recorder::Start();
        t.DrawPages();
        platform::null::Recorder::Stop();
        std::vector<int> alphas;
        for (const RecordedCall& c : platform::null::Recorder::Find(CallKind::DrawFormatStringWithFont))
            if (c.text == "line") alphas.push_back(c.state.blendParam);
        const int a = std::min(20 * f, 255);
        EXPECT_EQ(alphas, (std::vector<int>{std::max(a - 50, 0), a})) << "frame " << f;
    }
}

// The more-pages triangle, only once f is above the minimum frames:
// m = f mod 15, alpha 255 - 10 m, corners (690, 550 + m), (710, 550 + m),
// (700, 560 + m), filled, in (100, 200, 200).
TEST_F(Pages, TheMorePagesTriangleSlidesAndFadesEvery15Frames) {
    const struct {
        int minimumFrames, f;
        int m;  // -1: no triangle
    } cases[] = {
        {60, 60, -1}, {60, 61, 1}, {60, 74, 14}, {60, 75, 0}, {60, 89, 14}, {0, 0, -1}, {0, 1, 1}, {0, 16, 1},
    };
    TutorialBase t;
    t.opening = 0;
    t.pageLines = {"line"};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "minimum " << c.minimumFrames << ", f " << c.f);
        t.minimumFrames = c.minimumFrames;
        t.frameCounter = c.f;
        platform::null::Recorder::Start();
        t.DrawPages();
        platform::null::Recorder::Stop();
        const std::vector<RecordedCall> triangles = platform::null::Recorder::Find(CallKind::DrawTriangle);
        if (c.m < 0) {
            EXPECT_TRUE(triangles.empty());
            continue;
        }
        ASSERT_EQ(triangles.size(), 1u);
        const RecordedCall& tri = triangles[0];
        const std::vector<int> corners = {tri.IntArg(0), tri.IntArg(1), tri.IntArg(2),
                                          tri.IntArg(3), tri.IntArg(4), tri.IntArg(5)};
        EXPECT_EQ(corners, (std::vector<int>{690, 550 + c.m, 710, 550 + c.m, 700, 560 + c.m}));
        EXPECT_EQ(static_cast<unsigned int>(tri.Arg(6)), GetColorValue(100, 200, 200));
        EXPECT_EQ(tri.IntArg(7), 1);
        EXPECT_EQ(tri.state.blendMode, BLEND_ALPHA);
        EXPECT_EQ(tri.state.blendParam, 255 - 10 * c.m);
    }
}

TEST_F(Pages, TheBoxOpensAndClosesOver20Frames) {
    TutorialBase t;
    auto box = [&](int f) {
        t.frameCounter = f;
        platform::null::Recorder::Start();
        t.DrawPages();
        platform::null::Recorder::Stop();
        return platform::null::Recorder::Find(CallKind::DrawBox);
    };
    std::vector<RecordedCall> b = box(10);  // opening: 350 x 90 about (400, 490)
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].IntArg(0), 225);
    EXPECT_EQ(b[0].IntArg(3), 535);
    EXPECT_EQ(b[0].state.blendParam, 95);
    t.opening = 0;
    t.finished = 1;
    b = box(19);  // closing: 35 x 29
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].IntArg(2) - b[0].IntArg(0), 34);
    EXPECT_TRUE(box(20).empty());
}

// The old lesson is gone before the new one is made, so the new one's fonts
// are alive: "Restart" and "Next" both draw text with a font that exists.
TEST_F(Pages, TheSharedFontsLiveAcrossRestartAndNext) {
    int fontsOfFirst = -1;
    for (int32_t T : {3, 3, 4}) {
        EnterLesson(T);
        if (fontsOfFirst < 0) fontsOfFirst = platform::FontHandleCount();
        ASSERT_TRUE(Game().tutorial);
        const int font = TutorialBase::PageFont();
        EXPECT_GT(font, 0);
        EXPECT_GT(GetFontCellWidth(font), 0) << "lesson " << T;
        Keys({".*30"});
        h->Record();
        Keys({"."});
        int texts = 0;
        for (const RecordedCall& c : h->Calls())
            if (c.kind == CallKind::DrawFormatStringWithFont || c.kind == CallKind::DrawStringWithFont) ++texts;
        EXPECT_GT(texts, 0);
    }
    EXPECT_EQ(platform::FontHandleCount(), fontsOfFirst);  // none left behind
}

}  // namespace
}  // namespace tutorial_test
