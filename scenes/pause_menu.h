// The in-game pause menu: the animated frame the pause scenes lay over the
// stopped game (a dark veil, a tile pattern, two brackets that spread apart,
// one bar per row sliding in from the right, a highlight on the chosen row, a
// flickering cursor line, a footer, a title and a label that slide in, and
// two edge lines). It draws no text and reads no keys: the pause scenes draw
// the row texts and move the cursor themselves.
#pragma once

#include <cstdint>
#include <vector>

// One animated piece: a row bar, or one of the two brackets.
struct CPauseMenuElement {
    int32_t x = 0;             // centre
    int32_t y = 0;             // centre line
    int32_t image = -1;        // the sheet piece its end pieces were cut from
    int32_t alpha = 0;         // may pass 255; the blend state clamps it
    int32_t frameCounter = 0;  // +1 per update
    int32_t stepX = 0;
    int32_t stepY = 0;
    uint8_t kind = 0;          // 1 upper bracket, 0 lower bracket or bar
    uint8_t sliding = 0;       // bars: 1 while the bar still slides in
    int32_t width = 0;         // distance between the two end pieces
    int32_t leftPiece = -1;    // end piece (bar) or corner piece (bracket)
    int32_t rightPiece = -1;

    // A bar for the row whose centre line is y, at x 600, sliding in.
    void InitBar(int32_t rowY, int32_t barWidth, int32_t left, int32_t right);
    // rowsLeft: bars still to come; the bracket slows down on the last one.
    void UpdateBracket(int32_t rowsLeft);
    void UpdateBar();
    void DrawBracket() const;
    // End pieces at both ends and two pairs of lines along the bar.
    void DrawBar() const;
};

class CPauseMenu {
public:
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kBarWidth = 250;

    // Loads the sheet, cuts its pieces once and opens the menu. The pieces
    // live as long as the platform.
    CPauseMenu();
    CPauseMenu(const CPauseMenu&) = delete;
    CPauseMenu& operator=(const CPauseMenu&) = delete;

    // Back to the start of the opening animation, with no bars.
    void Open();
    // The pause scenes' cursor protocol, once per frame before Update: the
    // line starts from the row the cursor was on and slides to `row`.
    void MoveCursor(int32_t row);
    // One frame of animation.
    void Update();
    // The whole menu over what is on the screen; leaves alpha blending at 255.
    void Draw() const;

    // The centre line of row i: 200, 250, 300, 350.
    static constexpr int32_t RowY(int32_t row) { return (row + 4) * 50; }

    int32_t rowCount = kRows;
    int32_t frameCounter = 0;
    // The sheet and its pieces (-1 when the sheet is missing).
    int32_t sheet = -1;
    int32_t barPiece = -1, highlightPiece = -1, footerPiece = -1, upperBracketPiece = -1,
            lowerBracketPiece = -1, labelPiece = -1, titlePiece = -1, tilePiece = -1;
    int32_t highlightLeft = -1, highlightRight = -1, footerLeft = -1, footerRight = -1;
    int32_t barLeft = -1, barRight = -1;  // shared by every bar
    int32_t footerX = 400, footerY = 200;
    int32_t tileAlpha = 0;
    int32_t labelX = 850, labelY = 70, labelAlpha = 50;
    int32_t titleX = -250, titleY = 70, titleAlpha = 50;
    int32_t edgeLineLength = 0;
    int32_t selectedRow = 0;
    int32_t highlightX = 400, highlightY = 200;
    int32_t previousRow = 0;
    int32_t cursorLineX = 400, cursorLineY = 200;
    uint8_t cursorMoving = 0;
    int32_t barWidth = kBarWidth;
    CPauseMenuElement upperBracket;
    CPauseMenuElement lowerBracket;
    std::vector<CPauseMenuElement> bars;

private:
    void LoadSheet();
    void UpdateCursorLine();
    void DrawTiles() const;
};
