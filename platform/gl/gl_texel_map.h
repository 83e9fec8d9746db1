// Where a 2D draw's texels land: whether a quad puts its texels 1:1 on pixel
// centres (then nearest sampling gives exactly the bilinear picture, at a
// fraction of the cost on a software renderer), and which pixels a draw of
// the current target into itself writes and which texels it reads (so only
// those need copying first, or none when the two never meet).
// Pure geometry, no GL. Not for the game.
#pragma once

#include "platform/video_backend.h"

namespace platform::gl {

// A rectangle of pixels or texels, x1 and y1 exclusive; rows count from the
// top (texel row 0 is pixel row 0 of an off-screen target).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool operator==(const PixelRect&) const = default;
};

PixelRect Intersect(const PixelRect& a, const PixelRect& b);
bool Overlap(const PixelRect& a, const PixelRect& b);

// The four corners of a quad in drawing order (the two triangles 0-1-2 and
// 0-2-3) on a texture of texW x texH texels: true when it is a rectangle on
// whole pixels whose texels, on whole texel corners, run at one texel a
// pixel along its edges, turned by quarter turns or mirrored at most. Every
// pixel centre then falls on a texel centre.
bool TexelExact(const GpuVertex* corners, int texW, int texH);

// What a draw of the current target (texW x texH, also the texture read)
// into itself touches. `write`: the pixels it may cover, inside `clip` and
// the target. `read`: the texels it may sample for them, a texel wider on
// every side for filtering, within the texture (a draw whose coordinates
// stay inside the picture is filtered clamped to it); the whole texture when
// its coordinates wrap or fold. `ownTexel`: each pixel reads only the texel
// under it (an upright, unmirrored 1:1 quad drawn where it was taken from).
struct SelfDrawReach {
    PixelRect write;
    PixelRect read;
    bool ownTexel = false;
};

// A quad (count 4, `quad` true) or a list of triangles, lines or points.
SelfDrawReach ReachOfSelfDraw(const GpuVertex* vertices, int count, bool quad, bool folded, int texW, int texH,
                              const PixelRect& clip);

// How to draw the current target into itself. Each piece is drawn in turn,
// with the draw area narrowed to `clip`, reading either the target itself
// (`live`: the device must order the reads after the earlier writes, a
// texture barrier) or a snapshot of `snapshot` taken before the first piece.
// With a barrier, a draw that never reads what it writes is one live piece;
// one that does may still split in two halves, the first of which reads only
// pixels it does not write, so that only what the second reads is copied (a
// mirrored copy over itself: half). Otherwise one piece reads a snapshot of
// all it reads.
struct SelfDrawPlan {
    struct Piece {
        PixelRect clip;
        bool live = false;
    };
    Piece pieces[2];
    int count = 1;
    PixelRect snapshot;
};

SelfDrawPlan PlanSelfDraw(const GpuVertex* vertices, int count, bool quad, bool folded, int texW, int texH,
                          const PixelRect& clip, bool barrier);

}  // namespace platform::gl
