// Image handles. A picture is one texture (a decoded file or an off-screen
// image); a handle is a rectangle of a picture, so the cells of a sheet and
// the sheet itself share one texture and batch together. A picture lives
// while any handle shows it.
#include "platform/image_table.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gfx_internal.h"
#include "platform/png_codec.h"
#include "platform/system.h"

namespace platform {
namespace {

struct Picture {
    TextureId texture = kNoTexture;
    int w = 0, h = 0;
    bool alpha = false;
    bool renderTarget = false;
    int handles = 0;  // 0: the slot is free
    std::string name;  // the file it came from; empty for an off-screen image
    bool cutOutsideSaid = false;  // a cut outside it has been reported
};

struct HandleSlot {
    int picture = -1;  // -1: the slot is free
    int x = 0, y = 0, w = 0, h = 0;
    uint16_t generation = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the rectangle in texture space
    uint16_t keep[4] = {};
};

// A handle is (generation << 16) | slot, so a stale handle of a reused slot
// is told apart, and every valid handle is positive.
constexpr int kSlotBits = 16;
constexpr int kMaxSlots = 1 << kSlotBits;
constexpr uint16_t kMaxGeneration = 0x7FFF;

std::vector<Picture> g_pictures;
std::vector<int> g_freePictures;
std::vector<HandleSlot> g_slots;
std::vector<int> g_freeSlots;

HandleSlot* Slot(int handle) {
    if (handle <= 0) return nullptr;
    const int index = handle & (kMaxSlots - 1);
    const int generation = handle >> kSlotBits;
    if (index >= int(g_slots.size())) return nullptr;
    HandleSlot& s = g_slots[size_t(index)];
    if (s.picture < 0 || s.generation != generation) return nullptr;
    return &s;
}

int NewPicture(TextureId texture, int w, int h, bool alpha, bool renderTarget, const char* name = nullptr) {
    int index;
    if (!g_freePictures.empty()) {
        index = g_freePictures.back();
        g_freePictures.pop_back();
    } else {
        index = int(g_pictures.size());
        g_pictures.emplace_back();
    }
    g_pictures[size_t(index)] = Picture{texture, w, h, alpha, renderTarget, 0, name ? name : "", false};
    return index;
}

void ReleasePicture(int index) {
    Picture& p = g_pictures[size_t(index)];
    if (--p.handles > 0) return;
    if (Video()) Video()->DeleteTexture(p.texture);
    p = Picture{};
    g_freePictures.push_back(index);
}

// -1 when the table is full (the picture is then released if unused).
int NewHandle(int picture, int x, int y, int w, int h) {
    int index;
    if (!g_freeSlots.empty()) {
        index = g_freeSlots.back();
        g_freeSlots.pop_back();
    } else if (g_slots.size() < size_t(kMaxSlots)) {
        index = int(g_slots.size());
        g_slots.emplace_back();
    } else {
        std::fprintf(stderr, "image: too many image handles\n");
        if (g_pictures[size_t(picture)].handles == 0) {
            g_pictures[size_t(picture)].handles = 1;
            ReleasePicture(picture);
        }
        return -1;
    }
    HandleSlot& s = g_slots[size_t(index)];
    s.picture = picture;
    s.x = x;
    s.y = y;
    s.w = w;
    s.h = h;
    // Every draw of the handle uses these; a picture never changes size.
    const Picture& p = g_pictures[size_t(picture)];
    s.u0 = float(x) / float(p.w);
    s.v0 = float(y) / float(p.h);
    s.u1 = float(x + w) / float(p.w);
    s.v1 = float(y + h) / float(p.h);
    s.keep[0] = uint16_t(x), s.keep[1] = uint16_t(y), s.keep[2] = uint16_t(x + w), s.keep[3] = uint16_t(y + h);
    s.generation = uint16_t(s.generation % kMaxGeneration + 1);
    g_pictures[size_t(picture)].handles++;
    return (int(s.generation) << kSlotBits) | index;
}

void FreeHandle(int handle) {
    HandleSlot* s = Slot(handle);
    if (!s) return;
    const int picture = s->picture;
    s->picture = -1;
    g_freeSlots.push_back(handle & (kMaxSlots - 1));
    if (Gfx().target == handle) SetDrawTarget(DRAW_TARGET_BACK);
    ReleasePicture(picture);
}

// Pictures without an alpha channel take the transparent colour as their
// alpha: pixels of exactly that colour become transparent.
void ApplyTransparentColor(DecodedImage& image) {
    if (image.hasAlpha) return;
    const GraphicsState& g = Gfx();
    uint8_t* p = image.rgba.data();
    for (size_t i = 0, n = size_t(image.width) * image.height; i < n; ++i, p += 4)
        if (p[0] == g.keyR && p[1] == g.keyG && p[2] == g.keyB) p[3] = 0;
}

// Decodes and uploads a picture; -1 on failure.
int PictureFromPng(const uint8_t* data, size_t size, const char* what) {
    if (!Video()) {
        std::fprintf(stderr, "image: %s loaded before InitLibrary\n", what);
        return -1;
    }
    DecodedImage image;
    if (!DecodePng(data, size, image, what, Video()->MaxTextureSize())) return -1;
    ApplyTransparentColor(image);
    TextureId texture = Video()->CreateTexture(image.width, image.height, image.rgba.data());
    if (texture == kNoTexture) return -1;
    return NewPicture(texture, image.width, image.height, true, false, what);
}

// A cut that does not lie within its picture gives -1; the picture is named
// once, with its size and the first cut that missed, not once per cut.
void ReportCutOutside(Picture& p, int x, int y, int w, int h) {
    if (p.cutOutsideSaid) return;
    p.cutOutsideSaid = true;
    ReportError("image: %s is %dx%d, too small for its %dx%d cut at (%d,%d); cuts outside it are left out",
                p.name.empty() ? "an off-screen image" : p.name.c_str(), p.w, p.h, w, h, x, y);
}

int CutGrid(int picture, int count, int xCount, int yCount, int w, int h, int* out) {
    const Picture& p = g_pictures[size_t(picture)];
    if (int64_t(count) > int64_t(xCount) * yCount || int64_t(xCount) * w > p.w || int64_t(yCount) * h > p.h) {
        ReportError("image: %s is %dx%d and cannot hold %d cells of %dx%d in %dx%d; none is cut", p.name.c_str(), p.w,
                    p.h, count, w, h, xCount, yCount);
        g_pictures[size_t(picture)].handles = 1;
        ReleasePicture(picture);
        return -1;
    }
    // Hold the picture while cutting so a failure half-way can free it all.
    g_pictures[size_t(picture)].handles++;
    int made = 0;
    for (; made < count; ++made) {
        out[made] = NewHandle(picture, (made % xCount) * w, (made / xCount) * h, w, h);
        if (out[made] == -1) break;
    }
    if (made < count) {
        for (int i = 0; i < made; ++i) FreeHandle(out[i]);
        for (int i = 0; i < count; ++i) out[i] = -1;
    }
    ReleasePicture(picture);
    return made == count ? 0 : -1;
}

}  // namespace

int LoadImageFromBytes(const uint8_t* data, size_t size, const char* what) {
    const int picture = PictureFromPng(data, size, what);
    if (picture < 0) return -1;
    const Picture& p = g_pictures[size_t(picture)];
    return NewHandle(picture, 0, 0, p.w, p.h);
}

int LoadDividedImageFromBytes(const uint8_t* data, size_t size, const char* what, int count,
                              int xCount, int yCount, int w, int h, int* out) {
    if (!out || count <= 0) return -1;
    for (int i = 0; i < count; ++i) out[i] = -1;
    if (xCount <= 0 || yCount <= 0 || w <= 0 || h <= 0) return -1;
    const int picture = PictureFromPng(data, size, what);
    if (picture < 0) return -1;
    return CutGrid(picture, count, xCount, yCount, w, h, out);
}

bool LookupImage(int handle, ImageView& out) {
    const HandleSlot* s = Slot(handle);
    if (!s) return false;
    const Picture& p = g_pictures[size_t(s->picture)];
    out = ImageView{p.texture, s->x, s->y, s->w, s->h, p.w, p.h, p.alpha, p.renderTarget,
                    s->u0, s->v0, s->u1, s->v1, {s->keep[0], s->keep[1], s->keep[2], s->keep[3]}};
    return true;
}

void DeleteAllImages() {
    if (Video())
        for (const Picture& p : g_pictures)
            if (p.handles > 0) Video()->DeleteTexture(p.texture);
    g_pictures.clear();
    g_freePictures.clear();
    // The slots keep their generations, so handles of the closed library
    // stay invalid when the slots are reused.
    for (HandleSlot& s : g_slots) s.picture = -1;
    g_freeSlots.clear();
    for (int i = int(g_slots.size()) - 1; i >= 0; --i) g_freeSlots.push_back(i);
}

int ImageHandleCount() {
    int n = 0;
    for (const HandleSlot& s : g_slots) n += s.picture >= 0;
    return n;
}

}  // namespace platform

namespace {

// Reads a picture file; a refusal is said once, by the file layer or here.
bool ReadPictureFile(const char* path, std::vector<unsigned char>& bytes) {
    const uint64_t reported = platform::ReportedErrorCount();
    if (path && ReadWholeFile(path, bytes)) return true;
    if (platform::ReportedErrorCount() == reported) ReportError("image: cannot open %s", path ? path : "(null)");
    return false;
}

}  // namespace

int LoadImage(const char* path, int) {
    std::vector<unsigned char> bytes;
    if (!ReadPictureFile(path, bytes)) return -1;
    return platform::LoadImageFromBytes(bytes.data(), bytes.size(), path);
}

int LoadDividedImage(const char* path, int count, int xCount, int yCount, int w, int h, int* out,
                     int) {
    if (!out || count <= 0) return -1;
    std::vector<unsigned char> bytes;
    if (!ReadPictureFile(path, bytes)) {
        for (int i = 0; i < count; ++i) out[i] = -1;
        return -1;
    }
    return platform::LoadDividedImageFromBytes(bytes.data(), bytes.size(), path, count, xCount,
                                               yCount, w, h, out);
}

int CreateSubImage(int x, int y, int w, int h, int source) {
    const platform::HandleSlot* s = platform::Slot(source);
    if (!s || w <= 0 || h <= 0) return -1;
    if (x < 0 || y < 0 || w > s->w - x || h > s->h - y) {
        platform::ReportCutOutside(platform::g_pictures[size_t(s->picture)], x, y, w, h);
        return -1;
    }
    return platform::NewHandle(s->picture, s->x + x, s->y + y, w, h);
}

int DeleteImage(int image) {
    if (!platform::Slot(image)) return -1;
    platform::FreeHandle(image);
    return 0;
}

int DeleteImageGroup(int image) {
    const platform::HandleSlot* s = platform::Slot(image);
    if (!s) return -1;
    const int picture = s->picture;
    for (size_t i = 0; i < platform::g_slots.size(); ++i) {
        const platform::HandleSlot& other = platform::g_slots[i];
        if (other.picture == picture)
            platform::FreeHandle((int(other.generation) << platform::kSlotBits) | int(i));
    }
    return 0;
}

int GetImageSize(int image, int* w, int* h) {
    const platform::HandleSlot* s = platform::Slot(image);
    if (!s) return -1;
    if (w) *w = s->w;
    if (h) *h = s->h;
    return 0;
}

// Textures are never padded: every handle's own rectangle is its texture, and
// texture coordinates 0..1 span exactly the image.
int GetImageTextureSize(int image, int* w, int* h) { return GetImageSize(image, w, h); }

int MakeDrawableImage(int w, int h, int alpha) {
    if (!platform::Video() || w <= 0 || h <= 0 || w > 16384 || h > 16384) return -1;
    const bool withAlpha = alpha != 0 || platform::Gfx().drawableAlpha;
    platform::TextureId texture = platform::Video()->CreateRenderTarget(w, h, withAlpha);
    if (texture == platform::kNoTexture) return -1;
    const int picture = platform::NewPicture(texture, w, h, withAlpha, true);
    return platform::NewHandle(picture, 0, 0, w, h);
}
