/*
 * Builds and animates the pause menu's frame from one image sheet. The constructor cuts the sheet
 * into pieces once and then calls Open, which puts every element at its opening position. After
 * that, the caller runs MoveCursor, Update and Draw in that order each frame. Update adds one bar
 * every five frames until each row has one, and spreads the two brackets apart until the last bars
 * arrive. It also slides or fades the label, title, tiles and edge lines. Draw only reads that
 * state; bars and brackets are CPauseMenuElement values that move and draw themselves.
 */
#include "scenes/pause_menu.h"

#include <algorithm>
#include <cstdlib>

#include "platform/platform.h"

namespace {

constexpr const char* kSheetPath = "data\\graphic\\pausemenu.png";

struct Rect {
    int x, y, w, h;
};

// Rectangles of the sheet, in sheet pixels.
constexpr Rect kBar{0, 0, 240, 31};
// The end and corner pieces are cut from inside their full strips, so each strip and its two ends
// share sheet pixels.
constexpr Rect kBarLeft{0, 0, 12, 31};
constexpr Rect kBarRight{222, 0, 17, 31};
constexpr Rect kHighlight{0, 31, 240, 31};
constexpr Rect kHighlightLeft{0, 31, 12, 31};
constexpr Rect kHighlightRight{222, 31, 17, 31};
constexpr Rect kFooter{240, 0, 272, 31};
constexpr Rect kFooterLeft{240, 0, 12, 31};
constexpr Rect kFooterRight{500, 0, 12, 31};
constexpr Rect kUpperBracket{240, 31, 256, 16};
constexpr Rect kUpperCornerLeft{240, 31, 16, 16};
constexpr Rect kUpperCornerRight{479, 31, 16, 16};
constexpr Rect kLowerBracket{240, 47, 256, 16};
constexpr Rect kLowerCornerLeft{240, 47, 16, 16};
constexpr Rect kLowerCornerRight{479, 47, 16, 16};
constexpr Rect kLabel{0, 63, 121, 9};
constexpr Rect kTitle{0, 72, 318, 24};
constexpr Rect kTile{0, 96, 14, 14};

// Returns the handle of a sub-image of sheet; every piece the menu draws comes through here.
int Cut(const Rect& r, int sheet) { return CreateSubImage(r.x, r.y, r.w, r.h, sheet); }

// Bars, highlight, footer, bracket bands and edge lines.
unsigned int LineColor() { return GetColorValue(170, 250, 235); }

// Bars, brackets, highlight, footer and cursor line all centre on this x, and bars slide from 600
// to it.
constexpr int kCentreX = 400;
constexpr int kBarStartX = 600;
constexpr int kBarSlideStep = -20;
constexpr int kBarSlideFrames = 7;    // then it slows by 4 a frame
constexpr int kBarEvery = 5;          // a new bar every fifth update
constexpr int kBracketAlphaStep = 10;
// How much a bracket's vertical step shrinks per frame once at most one bar is still to come.
constexpr int kBracketSlowing = 2;
constexpr int kCursorStep = 5;
// Added on top of kCursorStep on long moves; see UpdateCursorLine.
constexpr int kCursorJump = 15;
constexpr int kLabelRestX = 160;
constexpr int kTitleRestX = 160;
constexpr int kEdgeLineMax = 800;
constexpr int kTileSpacing = 14;

void DrawPieceAt(int x, int y, int piece) { DrawImageRotated(x, y, 1.0, 0.0, piece, 1); }

// End pieces at both ends of a bar of width w, lines between them.
void DrawBarShape(int x, int y, int w, int left, int right) {
    DrawPieceAt(x - w / 2, y, left);
    DrawPieceAt(x + w / 2, y, right);
    // Two pairs of lines, 12 and 14 pixels above and below the centre line, join the end pieces.
    for (int dy : {-14, -12, 14, 12}) DrawLine(x - w / 2, y + dy, x + w / 2, y + dy, LineColor());
}

// Sets only position and motion and leaves the corner pieces and band image alone, so Open can
// reset the brackets any number of times; with stepX 0 a bracket only moves vertically.
void InitBracket(CPauseMenuElement* e, uint8_t kind, int y, int stepY) {
    e->x = kCentreX;
    e->y = y;
    e->alpha = 50;
    e->stepX = 0;
    e->stepY = stepY;
    e->frameCounter = 0;
    e->kind = kind;
    e->sliding = 0;
    e->width = CPauseMenu::kBarWidth;
}

}  // namespace

// --- elements ---------------------------------------------------------------------

void CPauseMenuElement::InitBar(int32_t rowY, int32_t barWidth, int32_t left, int32_t right) {
    // From x 600 with step -20 the bar settles on the centre after twelve updates (traced in
    // UpdateBar); alpha starts at 0.
    x = kBarStartX;
    y = rowY;
    alpha = 0;
    frameCounter = 0;
    stepX = kBarSlideStep;
    stepY = 0;
    kind = 0;
    sliding = 1;
    width = barWidth;
    leftPiece = left;
    rightPiece = right;
}

void CPauseMenuElement::UpdateBracket(int32_t rowsLeft) {
    // Brackets move at full step until rowsLeft drops to 1, then lose 2 per frame toward 0. From
    // Open, the upper one moves -8 for ten updates (265 to 185), then -6, -4, -2 and rests at 173;
    // the lower one mirrors it and rests at 377.
    if (rowsLeft <= 1) {
        if (std::abs(stepY) <= kBracketSlowing) {
            stepY = 0;
        } else {
            stepY += stepY > 0 ? -kBracketSlowing : kBracketSlowing;
        }
    }
    y += stepY;
    x += stepX;
    ++frameCounter;
    if (alpha > 255) {
        alpha = 255;
    } else {
        alpha += kBracketAlphaStep;
    }
}

void CPauseMenuElement::UpdateBar() {
    // Traced from InitBar: x falls 20 per update to 440 after eight updates, then the step shrinks
    // by 4 per update (424, 412, 404, 400). The next update finds x at the centre and ends the
    // slide with the step at 0.
    if (sliding == 1) {
        alpha = std::min(alpha + 20, 255);
        if (frameCounter > kBarSlideFrames) stepX += 4;
        if (x <= kCentreX) {
            sliding = 0;
            x = kCentreX;
        }
    } else {
        // Once settled, the bar is pinned to the centre; stepY stays 0 as InitBar set it.
        stepX = 0;
        x = kCentreX;
    }
    x += stepX;
    y += stepY;
    ++frameCounter;
}

void CPauseMenuElement::DrawBracket() const {
    SetBlendMode(BLEND_ALPHA, alpha);
    DrawPieceAt(x - width / 2, y, leftPiece);
    DrawPieceAt(x + width / 2, y, rightPiece);
    // The upper bracket (kind 1) draws its band 3 to 7 pixels above its centre line and the others
    // 2 to 6 below, each inset 8 pixels from the corner positions.
    if (kind == 1) {
        DrawBox(x - width / 2 + 8, y - 7, x + width / 2 - 8, y - 3, LineColor(), 1);
    } else {
        DrawBox(x - width / 2 + 8, y + 2, x + width / 2 - 8, y + 6, LineColor(), 1);
    }
    SetBlendMode(BLEND_ALPHA, 255);
}

void CPauseMenuElement::DrawBar() const {
    SetBlendMode(BLEND_ALPHA, alpha);
    DrawBarShape(x, y, width, leftPiece, rightPiece);
    SetBlendMode(BLEND_ALPHA, 255);
}

// --- the menu ------------------------------------------------------------------------

CPauseMenu::CPauseMenu() {
    // LoadSheet must run first, because every Cut below reads sheet.
    LoadSheet();
    upperBracket.leftPiece = Cut(kUpperCornerLeft, sheet);
    upperBracket.rightPiece = Cut(kUpperCornerRight, sheet);
    upperBracket.image = upperBracketPiece;
    lowerBracket.leftPiece = Cut(kLowerCornerLeft, sheet);
    lowerBracket.rightPiece = Cut(kLowerCornerRight, sheet);
    lowerBracket.image = lowerBracketPiece;
    barLeft = Cut(kBarLeft, sheet);
    barRight = Cut(kBarRight, sheet);
    // Room for ten bars, more than kRows, so the bars Update adds do not reallocate the vector.
    bars.reserve(10);
    // Open runs last and touches no piece handle, so the cut pieces survive it and any later
    // reopen.
    Open();
}

void CPauseMenu::LoadSheet() {
    sheet = LoadImage(kSheetPath);
    barPiece = Cut(kBar, sheet);
    highlightPiece = Cut(kHighlight, sheet);
    footerPiece = Cut(kFooter, sheet);
    upperBracketPiece = Cut(kUpperBracket, sheet);
    lowerBracketPiece = Cut(kLowerBracket, sheet);
    labelPiece = Cut(kLabel, sheet);
    titlePiece = Cut(kTitle, sheet);
    tilePiece = Cut(kTile, sheet);
    highlightLeft = Cut(kHighlightLeft, sheet);
    highlightRight = Cut(kHighlightRight, sheet);
    footerLeft = Cut(kFooterLeft, sheet);
    footerRight = Cut(kFooterRight, sheet);
}

void CPauseMenu::Open() {
    InitBracket(&upperBracket, 1, 265, -8);
    InitBracket(&lowerBracket, 0, 285, 8);
    bars.clear();
    rowCount = kRows;
    frameCounter = 0;
    tileAlpha = 0;
    // The label and title start off screen; Update brings them to x 160 in 18 and 21 updates.
    labelX = 850;
    labelY = 70;
    labelAlpha = 50;
    titleX = -250;
    titleY = 70;
    titleAlpha = 50;
    edgeLineLength = 0;
    footerX = kCentreX;
    footerY = 200;
    selectedRow = 0;
    previousRow = 0;
    highlightX = kCentreX;
    highlightY = 200;
    cursorLineX = kCentreX;
    cursorLineY = 200;
    cursorMoving = 0;
    barWidth = kBarWidth;
}

// The line restarts from the centre of the row selected before this call. Called with the same
// row, previousRow equals selectedRow and UpdateCursorLine leaves the line there.
void CPauseMenu::MoveCursor(int32_t row) {
    cursorLineY = RowY(selectedRow);
    previousRow = selectedRow;
    cursorMoving = 1;
    selectedRow = row;
}

void CPauseMenu::UpdateCursorLine() {
    if (cursorMoving != 1) return;
    const int32_t target = RowY(selectedRow);
    // Downward the line moves 5 per update, or 20 when the new row is more than twice the old one.
    // From row 1 to 3 (2 < 3) it goes 270, 290 and on until it passes 350 and is clamped there.
    // Any move down from row 0 takes the jump.
    if (previousRow < selectedRow) {
        cursorLineY += kCursorStep;
        if (2 * previousRow < selectedRow) cursorLineY += kCursorJump;
        if (cursorLineY > target) {
            cursorLineY = target;
            cursorMoving = 0;
        }
    } else if (previousRow > selectedRow) {
        cursorLineY -= kCursorStep;
        // Upward the jump applies when the old row is more than twice the new: 3 to 1 jumps, 2 to
        // 1 does not.
        if (previousRow > 2 * selectedRow) cursorLineY -= kCursorJump;
        if (cursorLineY < target) {
            cursorLineY = target;
            cursorMoving = 0;
        }
    }
}

void CPauseMenu::Update() {
    const int32_t n = static_cast<int32_t>(bars.size());
    // While bars are fewer than rowCount, updates 0, 5, 10 and 15 add the bars at y 200, 250, 300
    // and 350.
    if (n != rowCount && frameCounter % kBarEvery == 0) {
        bars.emplace_back();
        bars.back().InitBar(RowY(n), barWidth, barLeft, barRight);
        bars.back().image = barPiece;
    }
    // Counted after the new bar, so the third bar (update 10) already makes rowsLeft 1 and the
    // brackets start slowing.
    const int32_t rowsLeft = rowCount - static_cast<int32_t>(bars.size());
    upperBracket.UpdateBracket(rowsLeft);
    lowerBracket.UpdateBracket(rowsLeft);
    UpdateCursorLine();
    for (CPauseMenuElement& bar : bars) bar.UpdateBar();
    labelX = std::max(labelX - 40, kLabelRestX);
    tileAlpha += 5;
    // The footer follows the lower bracket, so it comes to rest 70 below it at 447.
    footerY = lowerBracket.y + 70;
    labelAlpha = std::min(labelAlpha + 10, 255);
    highlightX = kCentreX;
    // The highlight jumps straight to the selected row, unlike the cursor line.
    highlightY = RowY(selectedRow);
    titleAlpha = std::min(titleAlpha + 10, 255);
    titleX = std::min(titleX + 20, kTitleRestX);
    edgeLineLength = std::min(edgeLineLength + 40, kEdgeLineMax);
    ++frameCounter;
}

void CPauseMenu::DrawTiles() const {
    // A 14-pixel grid from 0 to 798 and 0 to 602: 58 columns by 44 rows, 2552 tiles.
    for (int x = 0; x <= 798; x += kTileSpacing)
        for (int y = 0; y <= 602; y += kTileSpacing) DrawPieceAt(x, y, tilePiece);
}

void CPauseMenu::Draw() const {
    const int w = barWidth;
    // Drawn back to front: veil, tiles, brackets, cursor line, bars, highlight, footer, label,
    // title, edge lines.
    SetBlendMode(BLEND_ALPHA, 200);
    DrawBox(0, 0, 800, 600, GetColorValue(0, 20, 40), 1);
    SetBlendMode(BLEND_ALPHA, tileAlpha);
    DrawTiles();
    upperBracket.DrawBracket();
    lowerBracket.DrawBracket();
    // Drawn only when the frame counter is a multiple of 3, so the cursor line flickers.
    if (frameCounter % 3 == 0) {
        SetBlendMode(BLEND_ALPHA, 100);
        DrawLine(cursorLineX - 400, cursorLineY, cursorLineX + 400, cursorLineY, GetColorValue(80, 110, 140), 24);
        SetBlendMode(BLEND_ALPHA, 255);
    }
    for (const CPauseMenuElement& bar : bars) bar.DrawBar();
    SetBlendMode(BLEND_ALPHA, tileAlpha + 50);
    DrawBarShape(highlightX, highlightY, w, highlightLeft, highlightRight);
    SetBlendMode(BLEND_ALPHA, tileAlpha);
    DrawPieceAt(footerX - w / 2, footerY, footerLeft);
    DrawPieceAt(footerX + w / 2, footerY, footerRight);
    for (int dy : {10, 12, 14}) DrawLine(footerX - w / 2 + 7, footerY + dy, footerX + w / 2 - 5, footerY + dy, LineColor());
    SetBlendMode(BLEND_ALPHA, labelAlpha);
    DrawPieceAt(labelX, labelY, labelPiece);
    SetBlendMode(BLEND_ALPHA, titleAlpha);
    DrawPieceAt(titleX, titleY, titlePiece);
    // The top edge line grows rightward from x 0 at y 82, the bottom one leftward from x 800 at y
    // 570.
    DrawLine(0, 82, edgeLineLength, 82, LineColor());
    DrawLine(800, 570, 800 - edgeLineLength, 570, LineColor());
    SetBlendMode(BLEND_ALPHA, 255);
}
