// The glyph atlas of the gl backend: one RGBA texture (white, the glyph's
// coverage as alpha) packed in shelves. Glyphs are placed on first use by
// their key and drawn as ordinary quads of the sprite batch, so text batches
// with itself and honours the blend state and clip like any image. When the
// atlas is full it starts over (the batch is flushed first). Not for the game.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace platform::gl {

class GlyphAtlas {
public:
    static constexpr int kSide = 1024;

    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
    };

    bool Init();
    void Shutdown();
    GLuint Texture() const { return texture_; }

    // The glyph's place, uploading it when new; false when it is not there
    // and there is no room (Reset, then try again) or it can never fit.
    bool Find(uint64_t key, Rect& out) const;
    bool Place(uint64_t key, int w, int h, const uint8_t* coverage, Rect& out);
    void Reset();

private:
    GLuint texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    std::unordered_map<uint64_t, Rect> places_;
};

}  // namespace platform::gl
