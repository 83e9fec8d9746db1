// An RGBA picture the sheet generator draws into, and its PNG encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace font_sheets {

struct Rgb {
    uint8_t r, g, b;
};

struct Rect {
    int x, y, w, h;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// Straight (not premultiplied) alpha, rows top to bottom, fully transparent
// to begin with.
class Canvas {
public:
    Canvas(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Lays colour with the given coverage (0..255) over the pixel (source over).
    void Blend(int x, int y, Rgb colour, int coverage);
    uint8_t AlphaAt(int x, int y) const { return pixels_[(size_t(y) * width_ + x) * 4 + 3]; }
    // PNG bytes (8-bit RGBA, no time stamp, so the same picture gives the same bytes).
    std::vector<unsigned char> EncodePng() const;

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace font_sheets
