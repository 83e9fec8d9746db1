// Image drawing calls and their placement conventions: DrawImage puts the
// top-left corner on the point; the rotated calls put the centre (or a pivot
// measured in the image as drawn, i.e. after a mirror) on the point, scale
// about it and turn clockwise on screen by the angle in radians.
#include <algorithm>
#include <cmath>

#include "platform/draw_emit.h"

using CallKind = platform::null::CallKind;
using platform::EmitImageQuad;
using platform::EmitWholeImage;
using platform::ImageView;
using platform::NoteCall;
using platform::Point;
using platform::ResolveImage;

namespace {

// The corners of an axis-aligned rectangle.
void RectCorners(float x1, float y1, float x2, float y2, Point out[4]) {
    // Corners go top-left, top-right, bottom-right, bottom-left, the order EmitImageQuad and
    // EmitImageQuadUv expect; nothing is sorted, so a second corner left of or above the first
    // flips the drawn image.
    out[0] = {x1, y1};
    out[1] = {x2, y1};
    out[2] = {x2, y2};
    out[3] = {x1, y2};
}

// Draws the whole image unscaled with its top-left corner on (x, y), view.w by view.h pixels; a
// mirror only swaps the u range, so the image still covers the same rectangle.
int DrawUpright(float x, float y, int image, int transparent, bool mirror) {
    ImageView view;
    if (!ResolveImage(image, view)) return -1;
    Point c[4];
    RectCorners(x, y, x + float(view.w), y + float(view.h), c);
    EmitWholeImage(view, transparent, c, mirror);
    return 0;
}

// Passed as the last argument of DrawAboutPivot, so that the pivot arguments are ignored and the
// image centre is used instead.
constexpr bool kAboutCentre = true;

// The image with its point (pivotX, pivotY) (or its centre) on (x, y),
// scaled and turned.
int DrawAboutPivot(double x, double y, double pivotX, double pivotY, double scale, double angle,
                   int image, int transparent, int mirror, bool aboutCentre = false) {
    ImageView view;
    if (!ResolveImage(image, view)) return -1;
    // The centre replaces whatever pivot was passed; a 64 by 32 image turns about (32, 16).
    if (aboutCentre) {
        pivotX = view.w / 2.0;
        pivotY = view.h / 2.0;
    }
    // Scale is folded into the rotation terms, so each corner offset (lx, ly) from the pivot maps
    // to (lx·c − ly·s, lx·s + ly·c). With y growing downward on screen, angle π/2 at scale 1 sends
    // the offset (10, 0) to (0, 10), below the pivot: a clockwise turn.
    const double c = std::cos(angle) * scale, s = std::sin(angle) * scale;
    // Offsets of the four corners from the pivot, in RectCorners order. The mirror only changes
    // texture coordinates, so the pivot is measured in the image as drawn.
    const double lx[4] = {-pivotX, view.w - pivotX, view.w - pivotX, -pivotX};
    const double ly[4] = {-pivotY, -pivotY, view.h - pivotY, view.h - pivotY};
    Point corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {float(x + lx[i] * c - ly[i] * s), float(y + lx[i] * s + ly[i] * c)};
    EmitWholeImage(view, transparent, corners, mirror != 0);
    return 0;
}

// Stretches the whole image onto any four corners, never mirrored; -1 for a bad handle or before
// InitLibrary.
int DrawOnCorners(const Point corners[4], int image, int transparent) {
    ImageView view;
    if (!ResolveImage(image, view)) return -1;
    EmitWholeImage(view, transparent, corners, false);
    return 0;
}

}  // namespace

int DrawImage(int x, int y, int image, int transparent) {
    // The call is noted before the handle is resolved, so draws that fail are recorded too.
    NoteCall(CallKind::DrawImage, {double(x), double(y), double(image), double(transparent)}, image);
    return DrawUpright(float(x), float(y), image, transparent, false);
}

int DrawImageF(float x, float y, int image, int transparent) {
    NoteCall(CallKind::DrawImageF, {x, y, double(image), double(transparent)}, image);
    return DrawUpright(x, y, image, transparent, false);
}

int DrawImageMirroredF(float x, float y, int image, int transparent) {
    NoteCall(CallKind::DrawImageMirroredF, {x, y, double(image), double(transparent)}, image);
    return DrawUpright(x, y, image, transparent, true);
}

int DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                     int mirror) {
    NoteCall(CallKind::DrawImageRotated,
             {double(x), double(y), scale, angle, double(image), double(transparent), double(mirror)},
             image);
    return DrawAboutPivot(x, y, 0, 0, scale, angle, image, transparent, mirror, kAboutCentre);
}

int DrawImageRotatedF(float x, float y, double scale, double angle, int image, int transparent,
                      int mirror) {
    NoteCall(CallKind::DrawImageRotatedF,
             {x, y, scale, angle, double(image), double(transparent), double(mirror)}, image);
    return DrawAboutPivot(x, y, 0, 0, scale, angle, image, transparent, mirror, kAboutCentre);
}

int DrawImageRotatedPivot(int x, int y, int pivotX, int pivotY, double scale, double angle,
                          int image, int transparent, int mirror) {
    NoteCall(CallKind::DrawImageRotatedPivot,
             {double(x), double(y), double(pivotX), double(pivotY), scale, angle, double(image),
              double(transparent), double(mirror)},
             image);
    // The pivot is in image pixels from the top-left corner of the image as drawn, and lands on
    // (x, y).
    return DrawAboutPivot(x, y, pivotX, pivotY, scale, angle, image, transparent, mirror);
}

int DrawImageRotatedPivotF(float x, float y, float pivotX, float pivotY, double scale,
                           double angle, int image, int transparent, int mirror) {
    NoteCall(CallKind::DrawImageRotatedPivotF,
             {x, y, pivotX, pivotY, scale, angle, double(image), double(transparent), double(mirror)},
             image);
    return DrawAboutPivot(x, y, pivotX, pivotY, scale, angle, image, transparent, mirror);
}

int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent) {
    NoteCall(CallKind::DrawImageStretched,
             {double(x1), double(y1), double(x2), double(y2), double(image), double(transparent)},
             image);
    Point c[4];
    // (x1, y1) takes the image's top-left corner and (x2, y2) its bottom-right corner.
    RectCorners(float(x1), float(y1), float(x2), float(y2), c);
    return DrawOnCorners(c, image, transparent);
}

int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                  int transparent) {
    NoteCall(CallKind::DrawImageQuad,
             {double(x1), double(y1), double(x2), double(y2), double(x3), double(y3), double(x4),
              double(y4), double(image), double(transparent)},
             image);
    const Point c[4] = {{float(x1), float(y1)}, {float(x2), float(y2)}, {float(x3), float(y3)},
                        {float(x4), float(y4)}};
    return DrawOnCorners(c, image, transparent);
}

int DrawImageQuadF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   int image, int transparent) {
    NoteCall(CallKind::DrawImageQuadF,
             {x1, y1, x2, y2, x3, y3, x4, y4, double(image), double(transparent)}, image);
    const Point c[4] = {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
    return DrawOnCorners(c, image, transparent);
}

// The source rectangle is clipped to the image; the destination moves with
// the clipped edges, so the part drawn is exactly what the image holds.
int DrawImagePart(int destX, int destY, int srcX, int srcY, int w, int h, int image,
                  int transparent, int mirror) {
    NoteCall(CallKind::DrawImagePart,
             {double(destX), double(destY), double(srcX), double(srcY), double(w), double(h),
              double(image), double(transparent), double(mirror)},
             image);
    ImageView view;
    if (!ResolveImage(image, view)) return -1;
    // In 64 bits: the caller's rectangle may reach past the int range.
    const int64_t x0 = std::max<int64_t>(srcX, 0), y0 = std::max<int64_t>(srcY, 0);
    // Clipped source columns x0..x1 and rows y0..y1. With srcX = -10, w = 50 and an image 30 wide,
    // x0 = 0 and x1 = 30.
    const int64_t x1 = std::min<int64_t>(int64_t(srcX) + w, view.w), y1 = std::min<int64_t>(int64_t(srcY) + h, view.h);
    // An empty part, including w or h of zero or less, draws nothing and still counts as success.
    if (x1 <= x0 || y1 <= y0) return 0;
    // Mirrored, the part's right edge lands on the destination's left.
    const int64_t dx = destX + (mirror ? (int64_t(srcX) + w) - x1 : x0 - srcX);
    const int64_t dy = destY + (y0 - srcY);
    Point c[4];
    // The destination is exactly the clipped part's size, so the image is never scaled.
    RectCorners(float(dx), float(dy), float(dx + x1 - x0), float(dy + y1 - y0), c);
    // Mirrored, the source x range is passed reversed (sx1 < sx0), which EmitImageQuad draws
    // flipped left to right.
    if (mirror)
        EmitImageQuad(view, transparent, c, float(x1), float(y0), float(x0), float(y1));
    else
        EmitImageQuad(view, transparent, c, float(x0), float(y0), float(x1), float(y1));
    return 0;
}
