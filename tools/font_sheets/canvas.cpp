/*
 * Keeps a straight-alpha RGBA picture as bytes, composites coverage onto it with source-over, and
 * encodes it to PNG in memory. EncodePng streams rows through libpng into a vector by way of
 * AppendBytes, and WriteFile stores the resulting bytes on disk.
 */
#include "tools/font_sheets/canvas.h"

#include <png.h>

#include <cstdio>

namespace font_sheets {

// Zeroed bytes make every pixel transparent black.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * height * 4, 0) {}

void Canvas::Blend(int x, int y, Rgb colour, int coverage) {
    // Zero coverage returns early, which also keeps out from being 0 in the division below.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0) return;
    if (coverage > 255) coverage = 255;
    uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
    const double a = coverage / 255.0;
    const double under = p[3] / 255.0 * (1.0 - a);
    // Example: coverage 128 on an empty pixel gives a ≈ 0.502, under 0 and out 0.502, so the
    // colour is the source and alpha 128; on an opaque pixel out is 1.
    const double out = a + under;
    const uint8_t src[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i) p[i] = uint8_t((src[i] * a + p[i] * under) / out + 0.5);
    p[3] = uint8_t(out * 255.0 + 0.5);
}

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    // The io pointer is &out, set by png_set_write_fn in EncodePng.
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

std::vector<unsigned char> Canvas::EncodePng() const {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng longjmps back here on any error; the empty vector returned then is how failure is
    // reported.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(width_), png_uint_32(height_), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y)
        png_write_row(png, const_cast<png_bytep>(&pixels_[size_t(y) * width_ * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose runs even after a short write, and its failure also fails the call.
    return std::fclose(f) == 0 && ok;
}

}  // namespace font_sheets
