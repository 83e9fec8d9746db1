/*
 * Decodes PNG bytes in memory into 8-bit RGBA rows and encodes rows back into a PNG byte vector,
 * both through libpng. Each direction creates the libpng structs and then runs one function that
 * sets the setjmp point and makes every libpng call. libpng errors longjmp back there, and their
 * message is copied into a caller-owned struct before the structs are destroyed. Before
 * allocating, the decoder refuses sides over maxSide and headers that claim more data than the
 * remaining bytes could inflate to.
 */
#include "platform/png_codec.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/system.h"

namespace platform {
namespace {

// Deflate turns one byte into at most 1032 (a 258-byte match coded in two
// bits), so the compressed bytes left bound what the rows can ever fill.
constexpr uint64_t kDeflateMaxRatio = 1032;

// pos counts bytes already handed to libpng and never passes size.
struct ReadCursor {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

// Everything the decoder allocates lives here, outside the frame that calls
// setjmp, so a longjmp out of libpng never skips a destructor.
struct DecodeBuffers {
    // Rows of width*4 bytes; rows holds pointers into pixels and is used only for interlaced
    // files.
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
    char message[160] = "";
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // Written as a comparison with the bytes left, so it cannot overflow; png_error does not
    // return, so the copy never reads past the end.
    if (length > cursor->size - cursor->pos) png_error(png, "file is truncated");
    std::memcpy(out, cursor->data + cursor->pos, length);
    cursor->pos += length;
}

// Reached from png_error; the message is cut to 159 characters and control jumps back to the
// setjmp in DecodeInto or EncodeInto.
void OnError(png_structp png, png_const_charp message) {
    auto* buffers = static_cast<DecodeBuffers*>(png_get_error_ptr(png));
    std::snprintf(buffers->message, sizeof buffers->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Reads the rows one at a time into a buffer that grows as they arrive, so a
// picture whose header claims more than its data holds fails after a little
// memory, not after all of it.
void ReadRowsGrowing(png_structp png, png_uint_32 h, size_t rowBytes, DecodeBuffers* buffers) {
    // With rowBytes 400 and h 100, the buffer grows to 400, 800, 1600, 3200 and so on, doubling
    // but capped at 40000. The row pointer is taken after the resize, because a resize may move
    // the data.
    const size_t total = rowBytes * h;
    for (png_uint_32 y = 0; y < h; ++y) {
        const size_t end = rowBytes * (size_t(y) + 1);
        if (buffers->pixels.size() < end)
            buffers->pixels.resize(std::min(total, std::max(end, buffers->pixels.size() * 2)));
        png_read_row(png, buffers->pixels.data() + end - rowBytes, nullptr);
    }
}

// Runs libpng; returns false with buffers->message set on any error.
bool DecodeInto(png_structp png, png_infop info, ReadCursor* cursor, DecodeBuffers* buffers,
                int maxSide, int* width, int* height, bool* hasAlpha) {
    // Every libpng error lands here as a second return from setjmp, giving false.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, cursor, ReadFromMemory);
    png_read_info(png, info);

    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (w > png_uint_32(maxSide) || h > png_uint_32(maxSide)) {
        std::snprintf(buffers->message, sizeof buffers->message,
                      "%ux%u is larger than the largest picture the display takes (%dx%d)", unsigned(w),
                      unsigned(h), maxSide, maxSide);
        return false;
    }
    // Each row is its filter byte and its packed samples, compressed in what
    // is left of the file.
    const uint64_t packed = (uint64_t(h) * (png_get_rowbytes(png, info) + 1));
    if (packed > (cursor->size - cursor->pos + 1) * kDeflateMaxRatio) {
        std::snprintf(buffers->message, sizeof buffers->message,
                      "the file is too short to hold a %ux%u picture", unsigned(w), unsigned(h));
        return false;
    }

    const png_byte colorType = png_get_color_type(png, info);
    // Decided from the original header, before the transforms: an alpha channel or a tRNS chunk.
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 ||
                       png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_expand(png);  // palette -> RGB, grey below 8 bits -> 8, tRNS -> alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds an opaque fourth byte, so every output pixel is four bytes.
    if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const size_t rowBytes = size_t(w) * 4;
    // After the transforms a row must be exactly width*4 bytes; any other layout errors out
    // through the longjmp.
    if (png_get_rowbytes(png, info) != rowBytes) png_error(png, "unexpected row layout");
    if (passes == 1) {
        ReadRowsGrowing(png, h, rowBytes, buffers);
    } else {
        // Interlaced rows come back in passes over the whole picture.
        buffers->pixels.resize(rowBytes * h);
        buffers->rows.resize(h);
        for (png_uint_32 y = 0; y < h; ++y) buffers->rows[y] = buffers->pixels.data() + size_t(y) * rowBytes;
        png_read_image(png, buffers->rows.data());
    }
    // Reads the trailing chunks, so a file cut off after the pixel data still fails.
    png_read_end(png, nullptr);
    *width = int(w);
    *height = int(h);
    *hasAlpha = alpha;
    return true;
}

}  // namespace

// out is reset first, so a failure leaves an empty image; a maxSide below 1 is treated as 1.
bool DecodePng(const uint8_t* data, size_t size, DecodedImage& out, const char* what, int maxSide) {
    out = DecodedImage{};
    const char* name = what ? what : "image";
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        ReportError("image: %s is not a PNG file", name);
        return false;
    }
    DecodeBuffers buffers;
    // buffers becomes the error pointer that OnError writes its message into.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &buffers, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        ReportError("image: out of memory reading %s", name);
        return false;
    }
    ReadCursor cursor{data, size, 0};
    int w = 0, h = 0;
    bool alpha = false;
    const bool ok = DecodeInto(png, info, &cursor, &buffers, std::max(1, maxSide), &w, &h, &alpha);
    // Destroyed on both outcomes, before buffers leaves this frame.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        ReportError("image: cannot read %s: %s", name, buffers.message);
        return false;
    }
    out.width = w;
    out.height = h;
    out.hasAlpha = alpha;
    out.rgba = std::move(buffers.pixels);
    return true;
}

namespace {

// out is appended to as libpng writes; palette holds the spec's bytes as RGB triplets.
struct EncodeState {
    std::vector<uint8_t>* out;
    std::vector<png_color> palette;
    char message[160] = "";
};

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* state = static_cast<EncodeState*>(png_get_io_ptr(png));
    state->out->insert(state->out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

void OnEncodeError(png_structp png, png_const_charp message) {
    auto* state = static_cast<EncodeState*>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message);
    png_longjmp(png, 1);
}

bool EncodeInto(png_structp png, png_infop info, const PngSpec* spec, EncodeState* state) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, state, WriteToVector, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(spec->width), png_uint_32(spec->height), spec->bitDepth,
                 spec->colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!state->palette.empty())
        png_set_PLTE(png, info, state->palette.data(), int(state->palette.size()));
    if (!spec->trns.empty()) {
        if (spec->colorType == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, spec->trns.data(), int(spec->trns.size()), nullptr);
        } else {
            // Reads big-endian 16-bit samples from byte pairs, and a missing pair gives 0. Grey
            // uses the first pair; red, green and blue use pairs 0, 2 and 4, so
            // {0x00,0xFF,0x12,0x34} gives red 0x00FF, green 0x1234 and blue 0.
            auto sample = [&](size_t i) {
                return png_uint_16(i + 1 < spec->trns.size() ? (spec->trns[i] << 8) | spec->trns[i + 1] : 0);
            };
            png_color_16 key{};
            key.gray = sample(0);
            key.red = sample(0);
            key.green = sample(2);
            key.blue = sample(4);
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    for (int y = 0; y < spec->height; ++y)
        png_write_row(png, const_cast<png_bytep>(spec->rows + size_t(y) * spec->stride));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool EncodePng(const PngSpec& spec, std::vector<uint8_t>& out) {
    out.clear();
    // Bad sizes or missing rows fail before libpng is touched, leaving out empty.
    if (spec.width <= 0 || spec.height <= 0 || !spec.rows) return false;
    EncodeState state;
    state.out = &out;
    // One or two trailing bytes are ignored: 7 palette bytes give two entries.
    for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
        state.palette.push_back(png_color{spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnEncodeError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    const bool ok = EncodeInto(png, info, &spec, &state);
    png_destroy_write_struct(&png, &info);
    if (!ok) {
        std::fprintf(stderr, "image: cannot write PNG: %s\n", state.message);
        // Drops any bytes written before the error.
        out.clear();
    }
    return ok;
}

bool EncodePngRgba(int width, int height, const uint8_t* rgba, std::vector<uint8_t>& out) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.rows = rgba;
    // The RGBA rows are packed with no padding between them.
    spec.stride = size_t(width) * 4;
    return EncodePng(spec, out);
}

}  // namespace platform
