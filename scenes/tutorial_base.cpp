#include "scenes/tutorial_base.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "core/game_system.h"
#include "core/input.h"
#include "platform/platform.h"
#include "scenes/scene_common.h"

namespace {

// "IPAゴシック" 16 for the pages (and the tutorial frame's help texts),
// "ｻﾒﾄｺﾋﾟｱ" 13 for the page number; CP932 bytes.
constexpr const char* kPageFace = "IPA\x83S\x83V\x83" "b\x83N";
constexpr const char* kSmallFace = "\xBB\xD2\xC4\xBA\xCB\xDF\xB1";
constexpr const char* kDescriptionImage = "data\\tutorial\\Tutorial_Description.png";
// "< ショットボタン：ページ送り > < 抗体領域ボタン：説明スキップ >"
constexpr const char* kKeyHint =
    "< \x83V\x83\x87\x83" "b\x83g\x83{\x83^\x83\x93\x81" "F\x83y\x81[\x83W\x91\x97\x82\xE8 > < "
    "\x8DR\x91\xCC\x97\xCC\x88\xE6\x83{\x83^\x83\x93\x81" "F\x90\xE0\x96\xBE\x83X\x83L\x83" "b\x83v >";

struct SharedHandle {
    int handle = -1;
    bool present = false;
};
SharedHandle g_pageFont;
SharedHandle g_smallFont;
SharedHandle g_description;

// The box, centred on (400, 490).
constexpr int kBoxCentreX = 400;
constexpr int kBoxCentreY = 490;
constexpr int kShownBoxW = 700;
constexpr int kShownBoxH = 180;
constexpr int kShownBoxAlpha = 140;
constexpr int kImageY = 370;
constexpr int kImageShownX = 50;
constexpr int kTextX = 60;
constexpr int kTextY = 420;
constexpr int kShadowDx = 3;
constexpr int kShadowDy = 3;
constexpr int kShadowFade = 50;
constexpr int kFadeInPerFrame = 20;
constexpr int kTabBlanks = 4;

struct BoxLook {
    int w, h, alpha, imageX;
};

void Replace(std::string& text, const std::string& what, const std::string& with) {
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

int TutorialBase::PageFont() { return g_pageFont.handle; }
int TutorialBase::SmallFont() { return g_smallFont.handle; }
int TutorialBase::DescriptionImage() { return g_description.handle; }

TutorialBase::TutorialBase() {
    if (!g_pageFont.present) {
        g_pageFont = {CreateFontToHandle(kPageFace, 16, 5, FONTTYPE_ANTIALIASING, -1, -1, 0, -1), true};
    }
    if (!g_smallFont.present) {
        g_smallFont = {CreateFontToHandle(kSmallFace, 13, 8, FONTTYPE_ANTIALIASING, -1, -1, 0, -1), true};
    }
    if (!g_description.present) g_description = {LoadImage(kDescriptionImage), true};
    ResetMembers();
}

TutorialBase::~TutorialBase() {
    if (g_pageFont.handle > 0) DeleteFont(g_pageFont.handle);
    if (g_smallFont.handle > 0) DeleteFont(g_smallFont.handle);
    if (g_description.handle >= 0) DeleteImage(g_description.handle);
    g_pageFont = {};
    g_smallFont = {};
    g_description = {};
}

void TutorialBase::ResetMembers() {
    name.clear();
    pageLines.clear();
    pageLines.reserve(10);
    page = lastPage = shownPage = frameCounter = minimumFrames = 0;
    lineHeight = kLineHeight;
    demoCommand.clear();
    finished = 0;
    opening = 1;
}

void TutorialBase::Init() { ResetMembers(); }

void TutorialBase::SetPageFile(const std::string& path) { pageFile.path = path; }

void TutorialBase::LoadPages() {
    // The whole file is held for the lesson's life: a page file far beyond
    // any lesson's text is refused, and the lesson runs without pages.
    const int64_t size = FileRead_size(pageFile.path.c_str());
    if (size > kMaxPageFileBytes) {
        std::string shown = pageFile.path;
        std::replace(shown.begin(), shown.end(), '\\', '/');
        std::fprintf(stderr, "tutorial: %s is %" PRId64 " bytes, more than a page file may hold (%" PRId64
                     "); the lesson shows no pages\n", shown.c_str(), size, kMaxPageFileBytes);
        return;
    }
    const int handle = FileRead_open(pageFile.path.c_str(), 0);
    if (handle == 0) return;
    char buffer[kReadBuffer];
    // A failed read ends the file as well as its end does, so a damaged
    // file never keeps the reader going round. A line longer than the
    // buffer arrives in pieces.
    while (FileRead_eof(handle) == 0) {
        if (FileRead_getLine(buffer, kReadBuffer, handle) < 0) break;
        pageFile.lines.emplace_back(buffer);
    }
    FileRead_close(handle);
}

void TutorialBase::BuildPageLines(int32_t n) {
    // Built by appending: "<" + text inlines std::string's replace, where
    // GCC 12 warns of an overflow that cannot happen.
    std::string marker(1, '<');
    marker += std::to_string(n);
    marker += '>';
    pageLines.clear();
    for (std::string& line : pageFile.lines) {
        if (line.find(marker) == std::string::npos) continue;
        // The stored line keeps these edits: a line that also carries a later
        // page's marker shows that marker here, and later shows without it.
        Replace(line, marker, "");
        Replace(line, "\t", std::string(kTabBlanks, ' '));
        pageLines.push_back(line);
    }
}

void TutorialBase::Step(const CInput& input) {
    ++frameCounter;
    if (frameCounter > minimumFrames && !opening && !finished) {
        int holds[GAME_BUTTON_COUNT];
        input.GetButtonHolds(holds);
        if (holds[BUTTON_SHOT] == 1) ++page;
        if (holds[BUTTON_COMMAND] == 1) page = lastPage + 1;
    }
    if (page != shownPage) {
        shownPage = page;
        frameCounter = 0;
    }
    if (page > lastPage && !finished) {
        finished = 1;
        frameCounter = 0;
    }
    if (opening) {
        if (frameCounter >= kOpeningFrames) {
            opening = 0;
            frameCounter = 0;
        }
    } else if (!finished && frameCounter == 1) {
        BuildPageLines(page);
    }
}

void TutorialBase::DrawPages() {
    const int f = frameCounter;
    BoxLook look{kShownBoxW, kShownBoxH, kShownBoxAlpha, kImageShownX};
    if (opening) {
        look = {35 * f, 9 * f, 9 * f / 2 + 50, 800 - 38 * f};
    } else if (finished) {
        if (f >= kClosingFrames) return;
        look = {35 * (20 - f), 200 - 9 * f, (200 - 9 * f) / 2 + 50, 50 - 20 * f};
    }
    const int x1 = kBoxCentreX - look.w / 2, y1 = kBoxCentreY - look.h / 2;
    const int x2 = kBoxCentreX + look.w / 2, y2 = kBoxCentreY + look.h / 2;
    SetBlendMode(BLEND_ALPHA, look.alpha);
    DrawBox(x1, y1, x2, y2, GetColorValue(100, 160, 160), 1);
    DrawBox(x1, y1, x2, y2, GetColorValue(140, 205, 190), 0);
    SetBlendMode(BLEND_ALPHA, 255);
    DrawImage(look.imageX, kImageY, g_description.handle, 1);
    if (opening || finished) return;

    const int a = std::min(kFadeInPerFrame * f, 255);
    // Only the lines that reach the screen are drawn: a page of thousands of
    // lines costs a frame what a full box costs.
    for (size_t i = 0; i < pageLines.size(); ++i) {
        const int dy = lineHeight * static_cast<int>(i);
        if (kTextY + dy >= scene::kScreenH) break;
        SetBlendMode(BLEND_ALPHA, a - kShadowFade);
        DrawFormatStringWithFont(kTextX + kShadowDx, kTextY + kShadowDy + dy, GetColorValue(30, 80, 90),
                                 g_pageFont.handle, "%s", pageLines[i].c_str());
        SetBlendMode(BLEND_ALPHA, a);
        DrawFormatStringWithFont(kTextX, kTextY + dy, GetColorValue(120, 220, 220), g_pageFont.handle, "%s",
                                 pageLines[i].c_str());
    }
    SetBlendMode(BLEND_ALPHA, 255);
    const unsigned int hint = GetColorValue(100, 200, 200);
    DrawFormatStringWithFont(550, 550, hint, g_smallFont.handle, "Page:%d/%d", page, lastPage);
    DrawStringWithFont(250, 583, kKeyHint, hint, g_pageFont.handle, 0, 0);
    if (f > minimumFrames) {
        // The more-pages triangle slides down 14 pixels and fades, every 15 frames.
        const int m = f % 15;
        SetBlendMode(BLEND_ALPHA, 255 - 10 * m);
        DrawTriangle(690, 550 + m, 710, 550 + m, 700, 560 + m, hint, 1);
        SetBlendMode(BLEND_ALPHA, 255);
    }
}

bool IsTutorialDescriptionFinished() {
    const CGameSystem* game = g_pGameSystem;
    return game && game->tutorial && game->tutorial->Finished();
}
