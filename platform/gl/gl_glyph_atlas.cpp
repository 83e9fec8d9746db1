/*
 * Packs glyph coverage bitmaps into one kSide-square RGBA texture, shelf by shelf: Place puts each
 * new glyph at the shelf cursor, opens a shelf below once a row runs out, and records the spot by
 * key so Find and later Place calls return it without uploading again. Init must run first, since
 * it creates the texture that Place writes into. Reset only forgets the places and rewinds the
 * cursor; old texels stay in the texture until overwritten. Each texture call puts back whatever
 * 2D texture was bound before it.
 */
#include "platform/gl/gl_glyph_atlas.h"

#include <algorithm>
#include <vector>

namespace platform::gl {
namespace {

constexpr int kPad = 1;  // a clear texel between glyphs, so filtering never mixes them

}  // namespace

bool GlyphAtlas::Init() {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    const std::vector<uint8_t> clear(size_t(kSide) * kSide * 4, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    Reset();
    return glGetError() == GL_NO_ERROR;
}

void GlyphAtlas::Shutdown() {
    if (texture_) glDeleteTextures(1, &texture_);
    texture_ = 0;
    places_.clear();
}

void GlyphAtlas::Reset() {
    places_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
}

bool GlyphAtlas::Find(uint64_t key, Rect& out) const {
    auto it = places_.find(key);
    if (it == places_.end()) return false;
    out = it->second;
    return true;
}

bool GlyphAtlas::Place(uint64_t key, int w, int h, const uint8_t* coverage, Rect& out) {
    if (Find(key, out)) return true;
    // A glyph wider or taller than kSide - kPad could never fit in any shelf, so it fails here
    // rather than after a pointless shelf change.
    if (w <= 0 || h <= 0 || w + kPad > kSide || h + kPad > kSide || !coverage) return false;
    // The new shelf starts below the tallest glyph of the last one; shelfH_ already includes its
    // padding row.
    if (shelfX_ + w + kPad > kSide) {  // next shelf
        shelfY_ += shelfH_;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > kSide) return false;
    out = Rect{shelfX_, shelfY_, w, h};
    // Coverage is read as w*h bytes, row by row, and becomes the alpha of white texels, so tinting
    // the quad colours the text.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 255);
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i) rgba[i * 4 + 3] = coverage[i];
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, out.x, out.y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindTexture(GL_TEXTURE_2D, GLuint(previous));
    // A 10x12 glyph placed at x 0 moves the cursor to x 11 and makes the shelf at least 13 rows
    // tall, leaving a clear texel right of and below it.
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h + kPad);
    places_[key] = out;
    return true;
}

}  // namespace platform::gl
