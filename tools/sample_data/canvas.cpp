/*
 * Provides an RGBA raster with flat fills, rectangle outlines, a 3 x 5 block-digit font,
 * source-over blending and PNG output, plus an HSV-to-RGB helper. Pixels are always stored as four
 * bytes. The opaque flag only decides at write time whether alpha is dropped and rows are repacked
 * as RGB.
 */
#include "tools/sample_data/canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sample_data {
namespace {

// 3 x 5 digit glyphs, one row per entry, bit 2 the leftmost dot.
constexpr uint8_t kDigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

}  // namespace

Rgba HsvColor(double hue, double saturation, double value, uint8_t alpha) {
    // The hue wraps, so 1.25 acts like 0.25. Example: hue 0.5 with saturation and value 1 gives h
    // 3, sector 3, f 0, so (p, q, value) = (0, 1, 1), which is 0,255,255.
    double h = (hue - std::floor(hue)) * 6.0;
    // If the fractional part rounds up to 1, h is 6, and % 6 maps it back to sector 0.
    int sector = int(h) % 6;
    double f = h - std::floor(h);
    double p = value * (1 - saturation), q = value * (1 - saturation * f),
           t = value * (1 - saturation * (1 - f));
    double rgb[6][3] = {{value, t, p}, {q, value, p}, {p, value, t},
                        {p, q, value}, {t, p, value}, {value, p, q}};
    auto channel = [](double c) { return uint8_t(std::lround(std::clamp(c, 0.0, 1.0) * 255)); };
    return {channel(rgb[sector][0]), channel(rgb[sector][1]), channel(rgb[sector][2]), alpha};
}

Canvas::Canvas(int width, int height, bool opaque, Rgba fill)
    : width(width), height(height), opaque(opaque), pixels(size_t(width) * height * 4) {
    // The fill sets alpha too, so the canvas starts entirely as fill.
    FillRect(0, 0, width, height, fill);
}

Rgba Canvas::At(int x, int y) const {
    const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::FillRect(int x, int y, int w, int h, Rgba color) {
    // The rectangle is clipped to the canvas, so zero or negative sizes and parts off the edge
    // draw nothing.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    for (int row = y0; row < y1; ++row) {
        uint8_t* p = &pixels[(size_t(row) * width + x0) * 4];
        for (int col = x0; col < x1; ++col, p += 4) {
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = color.a;
        }
    }
}

void Canvas::Outline(int x, int y, int w, int h, int thickness, Rgba color) {
    // Thickness is capped at half of each side, rounded up, so a thin box fills solid; w 3 caps it
    // at 2.
    thickness = std::min({thickness, (w + 1) / 2, (h + 1) / 2});
    FillRect(x, y, w, thickness, color);
    FillRect(x, y + h - thickness, w, thickness, color);
    FillRect(x, y, thickness, h, color);
    FillRect(x + w - thickness, y, thickness, h, color);
}

int Canvas::NumberWidth(int number, int scale) {
    int digits = int(std::to_string(number).size());
    // Each character is 3 columns plus a 1-column gap, minus the trailing gap: 123 at scale 2 is
    // 3*8-2 = 22. A minus sign counts as a character here.
    return digits * 4 * scale - scale;
}

void Canvas::DrawDigits(int x, int y, const std::string& digits, int scale, Rgba color) {
    for (char d : digits) {
        if (d >= '0' && d <= '9') {
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (kDigitRows[d - '0'][row] & (4 >> col))
                        FillRect(x + col * scale, y + row * scale, scale, scale, color);
        }
        // Non-digits such as '-' draw nothing but still take up their place.
        x += 4 * scale;
    }
}

void Canvas::DrawNumber(int x, int y, int number, int scale, Rgba ink, Rgba edgeColor) {
    std::string digits = std::to_string(number);
    static constexpr int kAround[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // The edge is drawn at four offsets of one pixel, not of scale, and the ink goes on top.
    for (auto& d : kAround) DrawDigits(x + d[0], y + d[1], digits, scale, edgeColor);
    DrawDigits(x, y, digits, scale, ink);
}

void Canvas::Blend(int x, int y, Rgba color, double coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    // Coverage is clamped to 0..1 and multiplied by the colour's own alpha, so a transparent
    // colour changes nothing.
    const double a = std::clamp(coverage, 0.0, 1.0) * color.a / 255.0;
    if (a <= 0.0) return;
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    const double under = p[3] / 255.0 * (1.0 - a);
    const double out = a + under;
    const uint8_t src[3] = {color.r, color.g, color.b};
    for (int i = 0; i < 3; ++i) p[i] = uint8_t(std::lround((src[i] * a + p[i] * under) / out));
    p[3] = uint8_t(std::lround(out * 255.0));
}

bool Canvas::WritePng(const std::string& path) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<uint8_t> rgb;
    // volatile keeps the value set before a longjmp readable after it.
    volatile bool ok = false;  // read after a longjmp
    // If png could not be created, info is null too and nothing is written; ok stays false.
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        // Flat colours compress well even at the fastest level.
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, width, height, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        // For opaque output each row's RGB bytes are copied into this buffer, dropping alpha.
        if (opaque) rgb.resize(size_t(width) * 3);
        for (int row = 0; row < height; ++row) {
            const uint8_t* src = &pixels[size_t(row) * width * 4];
            if (opaque) {
                for (int col = 0; col < width; ++col)
                    for (int c = 0; c < 3; ++c) rgb[size_t(col) * 3 + c] = src[size_t(col) * 4 + c];
                src = rgb.data();
            }
            png_write_row(png, src);
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    // The file is closed on every path, and a failed close also fails the call.
    return std::fclose(file) == 0 && ok;
}

}  // namespace sample_data
