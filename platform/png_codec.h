// PNG reading and writing through libpng. Reading expands every PNG kind the
// game may meet (palettes, transparency chunks, grey, sub-byte and 16-bit
// channels) into 8-bit RGBA with row 0 at the top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;       // an alpha channel or a transparency chunk
    std::vector<uint8_t> rgba;   // width * height * 4 bytes, r g b a
};

// The largest side DecodePng takes unless told otherwise.
constexpr int kMaxPngSide = 16384;

// False (and a clear message on stderr naming `what`) for a corrupt,
// truncated or oversized file; `out` is then left empty. A side above maxSide
// is refused before anything is allocated, and the pixel buffer only grows
// as the file's rows are read.
bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out, const char* what,
               int maxSide = kMaxPngSide);

// A PNG to write, in any of libpng's colour types and bit depths: `rows` holds
// `height` rows of `stride` bytes packed as the type and depth say (16-bit
// samples big-endian). `palette` is r g b triples, `trns` the transparency
// chunk's bytes (palette alphas, or the key colour as 16-bit big-endian samples).
struct PngSpec {
    int width = 0;
    int height = 0;
    int colorType = 6;   // PNG_COLOR_TYPE_RGBA
    int bitDepth = 8;
    const uint8_t* rows = nullptr;
    size_t stride = 0;
    std::vector<uint8_t> palette;
    std::vector<uint8_t> trns;
};

bool EncodePng(const PngSpec& spec, std::vector<uint8_t>& out);
// Shorthand for 8-bit RGBA pixels, row 0 at the top.
bool EncodePngRgba(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out);

}  // namespace platform
