// Font handles, widths and recorded text on the null backend (FreeType runs
// in the front end, so widths are real here).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/null/recorder.h"
#include "support/null_video.h"

namespace {

using platform::null::CallKind;
using platform::null::Recorder;

// Face names as the game passes them, in CP932.
constexpr const char* kPGothic = "IPA P\x83\x53\x83\x56\x83\x62\x83\x4e";  // IPA Pゴシック
constexpr const char* kGothic = "IPA\x83\x53\x83\x56\x83\x62\x83\x4e";     // IPAゴシック
constexpr const char* kPageNumber = "\xbb\xd2\xc4\xba\xcb\xdf\xb1";          // ｻﾒﾄｺﾋﾟｱ

class Fonts : public NullVideo {};

int Width(const char* text, int font) { return GetStringWidthWithFont(text, int(std::strlen(text)), font); }

TEST_F(Fonts, GothicIsFixedPitchAndPGothicIsProportional) {
    const int gothic = CreateFontToHandle(kGothic, 16, 5, FONTTYPE_ANTIALIASING);
    const int proportional = CreateFontToHandle(kPGothic, 20, -1, FONTTYPE_ANTIALIASING);
    ASSERT_GT(gothic, 0);
    ASSERT_GT(proportional, 0);
    EXPECT_EQ(Width("iiii", gothic), Width("WWWW", gothic));
    EXPECT_EQ(Width("WWWW", gothic), 4 * 8);  // half-width letters are half a 16-pixel cell
    EXPECT_LT(Width("iiii", proportional), Width("WWWW", proportional));
    EXPECT_EQ(GetFontCellWidth(gothic), 16);
    // Proportional kana are a little narrower than the em.
    EXPECT_GT(GetFontCellWidth(proportional), 14);
    EXPECT_LE(GetFontCellWidth(proportional), 20);
    // Two full-width kana are two cells.
    EXPECT_EQ(Width("\x82\xa0\x82\xa2", gothic), 32);
}

// The faces the game asks for are found without a word: the lessons' page
// numbers ask for a face the game does not carry and get the proportional
// Gothic it does carry. An unknown face falls back to the fixed-pitch Gothic
// with one line, the first time only.
TEST_F(Fonts, TheGamesOwnFacesAreQuietAndAnUnknownFaceIsNamedOnce) {
    ::testing::internal::CaptureStderr();
    const int gothic = CreateFontToHandle(kGothic, 13, 8, FONTTYPE_ANTIALIASING);
    const int proportional = CreateFontToHandle(kPGothic, 13, 8, FONTTYPE_ANTIALIASING);
    const int pageNumber = CreateFontToHandle(kPageNumber, 13, 8, FONTTYPE_ANTIALIASING);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ASSERT_GT(pageNumber, 0);
    EXPECT_EQ(Width("12/16 iiii", pageNumber), Width("12/16 iiii", proportional));
    EXPECT_NE(Width("12/16 iiii", pageNumber), Width("12/16 iiii", gothic));

    ::testing::internal::CaptureStderr();
    const int unknown = CreateFontToHandle("Orbalune Test Face", 13, 8, FONTTYPE_ANTIALIASING);
    const int again = CreateFontToHandle("Orbalune Test Face", 13, 8, FONTTYPE_ANTIALIASING);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "font: no face \"Orbalune Test Face\"; drawing it in the Gothic face\n");
    ASSERT_GT(unknown, 0);
    ASSERT_GT(again, 0);
    EXPECT_EQ(Width("12/16 iiii", unknown), Width("12/16 iiii", gothic));
}

TEST_F(Fonts, WidthHonoursTheLengthAndSkipsWhatItCannotDecode) {
    const int font = CreateFontToHandle(kGothic, 16, -1, FONTTYPE_ANTIALIASING);
    EXPECT_EQ(GetStringWidthWithFont("ABCDEF", 2, font), Width("AB", font));
    EXPECT_EQ(GetStringWidthWithFont("A\x82", 2, font), Width("A", font));  // a lone lead byte at the end
    EXPECT_EQ(GetStringWidthWithFont("A\x85\x40" "B", 4, font), Width("AB", font));
    EXPECT_EQ(GetStringWidthWithFont("AB", 0, font), 0);
    EXPECT_EQ(GetStringWidthWithFont("AB", -1, font), -1);
    EXPECT_EQ(GetStringWidthWithFont(nullptr, 3, font), -1);
}

TEST_F(Fonts, EdgeFontsAreWiderByTheirEdge) {
    const int plain = CreateFontToHandle(kGothic, 16, -1, FONTTYPE_ANTIALIASING);
    const int edged = CreateFontToHandle(kGothic, 16, -1, FONTTYPE_ANTIALIASING_EDGE, -1, 2);
    EXPECT_EQ(GetFontCellWidth(edged), GetFontCellWidth(plain) + 4);
}

TEST_F(Fonts, HandlesStayIndependentWhenOneIsDeleted) {
    const int a = CreateFontToHandle(kGothic, 16, -1, FONTTYPE_ANTIALIASING);
    const int b = CreateFontToHandle(kGothic, 16, -1, FONTTYPE_ANTIALIASING);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_NE(a, b);
    const int width = Width("Hello", a);
    EXPECT_EQ(DeleteFont(a), 0);
    EXPECT_EQ(DeleteFont(a), -1);
    EXPECT_EQ(Width("Hello", b), width);
    EXPECT_EQ(DrawStringWithFont(0, 0, "Hello", GetColorValue(255, 255, 255), b), 0);
    EXPECT_EQ(Width("Hello", a), -1);
    EXPECT_EQ(DrawStringWithFont(0, 0, "Hello", 0, a), -1);
    EXPECT_EQ(GetFontCellWidth(a), -1);
    const int c = CreateFontToHandle(kGothic, 24, -1, FONTTYPE_ANTIALIASING);
    EXPECT_NE(c, a);  // a reused slot gets a new handle
    EXPECT_EQ(GetFontCellWidth(a), -1);
}

TEST_F(Fonts, TextCallsAreRecordedWithTheirBytes) {
    const int font = CreateFontToHandle(kGothic, 16, -1, FONTTYPE_ANTIALIASING);
    Recorder::Start();
    DrawStringWithFont(10, 20, "Page", GetColorValue(255, 255, 255), font, GetColorValue(1, 2, 3));
    DrawFormatStringWithFont(5, 6, GetColorValue(0, 0, 255), font, "%d/%d", 3, 16);
    Recorder::Stop();
    const auto plain = Recorder::Find(CallKind::DrawStringWithFont);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].text, "Page");
    EXPECT_EQ(plain[0].IntArg(0), 10);
    EXPECT_EQ(plain[0].IntArg(1), 20);
    EXPECT_EQ(unsigned(plain[0].Arg(4)), GetColorValue(1, 2, 3));
    const auto formatted = Recorder::Find(CallKind::DrawFormatStringWithFont);
    ASSERT_EQ(formatted.size(), 1u);
    EXPECT_EQ(formatted[0].text, "3/16");
}

TEST_F(Fonts, EndLibraryFreesEveryFont) {
    CreateFontToHandle(kGothic, 16, -1, FONTTYPE_ANTIALIASING);
    EXPECT_EQ(platform::FontHandleCount(), 1);
    EndLibrary();
    EXPECT_EQ(platform::FontHandleCount(), 0);
    ASSERT_EQ(InitLibrary(), 0);
}

}  // namespace
