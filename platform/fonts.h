// TrueType text with font handles. Texts are CP932 bytes. Face names are
// looked up among the fonts registered with AddFontMemResourceEx and Debian's
// IPA fonts; the faces the game asks for that are not there are drawn in a
// face that is, without a word; an unknown face falls back to the Gothic face
// with one line on stderr per name. Handles are positive; -1 means failure.
#pragma once

// Font types: antialiased or not, with or without an edge.
enum FontType : int {
    FONTTYPE_NORMAL = 0,
    FONTTYPE_EDGE = 1,
    FONTTYPE_ANTIALIASING = 2,
    FONTTYPE_ANTIALIASING_EDGE = 3,
};

// size: pixel height (-1: 16); thickness 0..9 (-1: 6; 7 and above draw
// bold); edgeSize: edge width in pixels for the edge types (-1: 1); charSet
// is ignored (every text is CP932); `reuse` is ignored (a new handle is
// always made).
int CreateFontToHandle(const char* face, int size, int thickness, int fontType = -1, int charSet = -1,
                       int edgeSize = -1, int italic = 0, int reuse = -1);
int DeleteFont(int font);
// The width of a full-width character cell in pixels, edge included.
int GetFontCellWidth(int font);
// The width of the first `length` bytes of text (or up to a NUL before that).
int GetStringWidthWithFont(const char* text, int length, int font, int vertical = 0);
// Text with its cell's top-left corner on (x, y), in `color` (GetColorValue);
// fonts of an edge type draw an edge in `edgeColor` first. Vertical text is
// not drawn (-1). The blend mode and parameter, draw brightness and draw area
// apply.
int DrawStringWithFont(int x, int y, const char* text, unsigned int color, int font, unsigned int edgeColor = 0,
                       int vertical = 0);
int DrawFormatStringWithFont(int x, int y, unsigned int color, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));

namespace platform {
int FontHandleCount();
void DeleteAllFonts();
}  // namespace platform
