// Draw targets and frames: the back buffer or an off-screen image takes the
// drawing; ClearDrawTarget and FlipScreen end and show a frame.
#include <cstdio>
#include <cstdlib>

#include "platform/camera3d.h"
#include "platform/gfx_internal.h"
#include "platform/png_codec.h"

using platform::Gfx;
using platform::Video;

// Points drawing at the back buffer (DRAW_TARGET_BACK) or at an image; on success it records the
// target and its size in the shared graphics state, fits the camera to that size and returns what
// ResetDrawArea returns, and a refused image gives -1.
int SetDrawTarget(int target) {
    platform::GraphicsState& g = Gfx();
    platform::TextureId texture = platform::kNoTexture;
    int w = g.screenWidth, h = g.screenHeight;
    if (target != DRAW_TARGET_BACK) {
        platform::ImageView view;
        // Only a whole off-screen image can take drawing.
        if (!platform::LookupImage(target, view) || !view.renderTarget || view.x != 0 || view.y != 0 ||
            view.w != view.pictureW || view.h != view.pictureH)
            return -1;
        texture = view.texture;
        w = view.w;
        h = view.h;
    }
    // With no video device the back buffer is still accepted with 0 and nothing is recorded, while
    // any image is refused even after passing the lookup.
    if (!Video()) return target == DRAW_TARGET_BACK ? 0 : -1;
    Video()->SetTarget(texture, w, h);
    g.target = target;
    g.targetTexture = texture;
    // ClearDrawTarget reads this width and height when it clears the whole target.
    g.targetWidth = w;
    g.targetHeight = h;
    platform::ResetCameraForTarget(w, h);
    // A new target starts with the whole of it as the draw area.
    return ResetDrawArea();
}

int GetDrawTarget() { return Gfx().target; }

int ClearDrawTarget(int clearRectOnly) {
    platform::NoteCall(platform::null::CallKind::ClearDrawTarget, {double(clearRectOnly)}, -1);
    if (!Video()) return -1;
    const platform::GraphicsState& g = Gfx();
    // A nonzero clearRectOnly limits the clear to the draw area in areaX1..areaY2; otherwise the
    // whole current target is cleared, by the size SetDrawTarget recorded.
    if (clearRectOnly)
        Video()->Clear(g.areaX1, g.areaY1, g.areaX2, g.areaY2);
    else
        Video()->Clear(0, 0, g.targetWidth, g.targetHeight);
    return 0;
}

namespace {

// ORBALUNE_SCREENSHOT=file.png saves the picture of one flip (the 120th, or
// ORBALUNE_SCREENSHOT_FRAME), so a run can be looked at without a display.
void MaybeSaveScreenshot() {
    // These statics are read once, at the first flip, so later changes to the variables have no
    // effect; a frame value that is not a number gives 0 from atol, which the count starting at 1
    // never equals, so nothing is saved.
    static const char* file = std::getenv("ORBALUNE_SCREENSHOT");
    static const long at = [] {
        const char* frame = std::getenv("ORBALUNE_SCREENSHOT_FRAME");
        return frame ? std::atol(frame) : 120L;
    }();
    static long flips = 0;
    // Flips are counted only while a screenshot file is set.
    if (!file || ++flips != at) return;
    if (!platform::SaveDrawTargetPng(DRAW_TARGET_BACK, file))
        std::fprintf(stderr, "cannot write the screenshot %s\n", file);
}

}  // namespace

int FlipScreen() {
    platform::NoteCall(platform::null::CallKind::FlipScreen, {}, -1);
    if (!Video()) return -1;
    // The save comes before Present, so the back buffer still holds the frame about to be shown.
    MaybeSaveScreenshot();
    Video()->Present();
    return 0;
}

namespace platform {

// Fills rgba with a w by h block at 4 bytes a pixel, e.g. 320 by 240 gives 307200 bytes; unlike
// SetDrawTarget this accepts any render-target image, bounded by its whole picture size, and an
// empty or overreaching block returns false with rgba untouched.
bool ReadDrawTargetPixels(int target, int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
    if (!Video() || w <= 0 || h <= 0) return false;
    TextureId texture = kNoTexture;
    int tw = Gfx().screenWidth, th = Gfx().screenHeight;
    if (target != DRAW_TARGET_BACK) {
        ImageView view;
        if (!LookupImage(target, view) || !view.renderTarget) return false;
        texture = view.texture;
        tw = view.pictureW;
        th = view.pictureH;
    }
    if (x < 0 || y < 0 || x + w > tw || y + h > th) return false;
    rgba.assign(size_t(w) * h * 4, 0);
    return Video()->ReadPixels(texture, x, y, w, h, rgba.data());
}

VideoStats GetVideoStats() { return Video() ? Video()->Stats() : VideoStats{}; }

void ResetVideoStats() {
    if (Video()) Video()->ResetStats();
}

}  // namespace platform

namespace platform {

// Saves the whole target: the back buffer at screen size or an image at its GetImageSize size; any
// failed step, including a short write or a failed close, gives false.
bool SaveDrawTargetPng(int target, const char* path) {
    int w = Gfx().screenWidth, h = Gfx().screenHeight;
    if (target != DRAW_TARGET_BACK && GetImageSize(target, &w, &h) != 0) return false;
    std::vector<uint8_t> rgba, png;
    if (!path || !ReadDrawTargetPixels(target, 0, 0, w, h, rgba)) return false;
    if (!EncodePngRgba(w, h, rgba.data(), png)) return false;
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // The file is closed even after a short write, and both the write and the close must succeed.
    return std::fclose(f) == 0 && ok;
}

}  // namespace platform
