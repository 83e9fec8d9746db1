// Turning drawing calls into backend geometry: vertex colours from the draw
// brightness and blend parameter, image rectangles into texture space.
// Not for the game.
#pragma once

#include <cstring>

#include "platform/gfx_internal.h"

namespace platform {

// A point in target pixels.
struct Point {
    float x, y;
};

// The alpha every vertex gets from the blend parameter; mode none draws with
// the image's own alpha only.
inline uint8_t BlendAlpha(int vertexAlpha = 255) {
    const GraphicsState& g = Gfx();
    if (g.blendMode == BLEND_NONE) return 255;
    return uint8_t((vertexAlpha * g.blendParam + 127) / 255);
}

// A vertex; with `keepInside` the texture filter stays inside that image.
inline GpuVertex MakeVertex(Point p, float u, float v, uint8_t r, uint8_t g, uint8_t b, uint8_t a,
                            uint8_t useAlpha, const ImageView* keepInside = nullptr) {
    GpuVertex out{p.x, p.y, u, v, r, g, b, a, useAlpha, {}, {}};
    if (keepInside) std::memcpy(out.keep, keepInside->keep, sizeof out.keep);
    return out;
}

// The image behind a handle, ready to draw: false (draws nothing) for a bad
// handle and before InitLibrary. The image that is the current draw target
// draws too: the backend reads it from a copy taken at the draw.
inline bool ResolveImage(int handle, ImageView& view) { return Video() && LookupImage(handle, view); }

// Draws part of an image (sx0..sx1, sy0..sy1 in the handle's own pixels,
// sx1 < sx0 mirrors) onto four corners: top-left, top-right, bottom-right,
// bottom-left.
void EmitImageQuad(const ImageView& view, int transparent, const Point corners[4], float sx0,
                   float sy0, float sx1, float sy1);

// The same with the rectangle already in texture space.
void EmitImageQuadUv(const ImageView& view, int transparent, const Point corners[4], float u0, float v0,
                     float u1, float v1);

// The whole image, mirrored left to right when `mirror` is set.
inline void EmitWholeImage(const ImageView& view, int transparent, const Point corners[4],
                           bool mirror) {
    if (mirror)
        EmitImageQuadUv(view, transparent, corners, view.u1, view.v0, view.u0, view.v1);
    else
        EmitImageQuadUv(view, transparent, corners, view.u0, view.v0, view.u1, view.v1);
}

// Textured triangles (three points each); `source` holds each point's spot in
// the handle's own pixels.
void EmitImageTriangles(const ImageView& view, int transparent, const Point* points,
                        const Point* source, int count);

// An untextured shape in a colour from GetColorValue.
void EmitColorQuad(const Point corners[4], unsigned int color);
// Untextured lists: three points a triangle, two a line.
void EmitColorGeometry(Topology topology, const Point* points, int count, unsigned int color);

}  // namespace platform
