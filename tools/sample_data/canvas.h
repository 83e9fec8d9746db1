// A small RGBA picture for the sample images: rectangles, outlines, numbers
// in a built-in 3 x 5 digit font, and colour laid over pixels with a
// coverage, written out as PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sample_data {

struct Rgba {
    uint8_t r, g, b, a;
};

// A colour from hue (turns, any value), saturation and value (0 to 1).
Rgba HsvColor(double hue, double saturation, double value, uint8_t alpha);

class Canvas {
public:
    // An opaque canvas is written without an alpha channel.
    Canvas(int width, int height, bool opaque, Rgba fill);

    int Width() const { return width; }
    int Height() const { return height; }
    Rgba At(int x, int y) const;

    // Every drawing call clips to the canvas and replaces the pixels it covers.
    void FillRect(int x, int y, int w, int h, Rgba color);
    void Outline(int x, int y, int w, int h, int thickness, Rgba color);
    // The number's digits, each 3 x 5 dots of scale x scale pixels, one dot
    // apart, top-left corner at (x, y); a one-pixel edge of edgeColor around
    // them keeps them readable on any fill.
    void DrawNumber(int x, int y, int number, int scale, Rgba ink, Rgba edgeColor);
    // Lays color over the pixel (straight alpha, source over), its alpha
    // scaled by coverage (0 to 1). Outside the canvas: nothing.
    void Blend(int x, int y, Rgba color, double coverage);
    static int NumberWidth(int number, int scale);
    static int NumberHeight(int scale) { return 5 * scale; }

    bool WritePng(const std::string& path) const;

private:
    void DrawDigits(int x, int y, const std::string& digits, int scale, Rgba color);

    int width, height;
    bool opaque;
    std::vector<uint8_t> pixels;  // RGBA rows, top row first
};

}  // namespace sample_data
