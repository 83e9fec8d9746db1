// Small pictures for image tests, made at run time with libpng's writer and
// handed to the platform as embedded resources or files.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/png_codec.h"

namespace testpng {

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

inline std::vector<uint8_t> EncodeRgba(int w, int h, const std::vector<Rgba>& pixels) {
    std::vector<uint8_t> png;
    platform::EncodePngRgba(w, h, reinterpret_cast<const uint8_t*>(pixels.data()), png);
    return png;
}

// A picture whose every pixel tells where it came from: red = 32x + 16,
// green = 32y + 16, blue 200, opaque.
inline Rgba ProbeColor(int x, int y) { return Rgba{uint8_t(32 * x + 16), uint8_t(32 * y + 16), 200, 255}; }

inline std::vector<uint8_t> ProbePng(int w, int h) {
    std::vector<Rgba> pixels;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels.push_back(ProbeColor(x, y));
    return EncodeRgba(w, h, pixels);
}

inline std::vector<uint8_t> SolidPng(int w, int h, Rgba c) {
    return EncodeRgba(w, h, std::vector<Rgba>(size_t(w) * h, c));
}

// Registers the bytes as a "PNG" resource under a fresh number and loads it.
inline int LoadFromBytes(const std::vector<uint8_t>& png) {
    static int next = 50000;
    platform::RegisterResource(next, "PNG", png.data(), png.size());
    return LoadImageFromResource(next++, "PNG");
}

inline bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace testpng
