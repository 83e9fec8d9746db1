/*
 * Builds quadrilaterals and draws images on them through the platform. A CQuad keeps its corners
 * in field order and is put back into clockwise order for DrawImageQuadF. A CColorQuad keeps strip
 * order and goes to DrawPrimitive2DRhw with colours and texture coordinates. Functions given a
 * null quad return -1 or do nothing.
 */
#include "core/quad.h"

#include <initializer_list>

#include "platform/graphics.h"

namespace {

// Returns -1 on a null quad without calling fn, otherwise 0 once fn has changed all four corners.
template <class Fn>
int ForEachCorner(CQuad* quad, Fn fn) {
    if (!quad) return -1;
    for (CVector2* c : {&quad->topLeft, &quad->bottomLeft, &quad->topRight, &quad->bottomRight}) fn(*c);
    return 0;
}

int DrawCornersClockwise(const CVector2 c[4], float dx, float dy, int image) {
    return DrawImageQuadF(c[0].x + dx, c[0].y + dy, c[1].x + dx, c[1].y + dy, c[2].x + dx, c[2].y + dy,
                          c[3].x + dx, c[3].y + dy, image, 1);
}

// Out-of-range values go to the nearest end: -5 gives 0 and 300 gives 255.
uint8_t ClampByte(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }

}  // namespace

// The parameters come clockwise, but CQuad stores topLeft, bottomLeft, topRight, bottomRight, so
// the stored order differs from the parameter order.
int SetQuadCorners(CQuad* quad, CVector2 topLeft, CVector2 topRight, CVector2 bottomRight, CVector2 bottomLeft) {
    if (!quad) return -1;
    *quad = CQuad{topLeft, bottomLeft, topRight, bottomRight};
    return 0;
}

int SetQuadRect(CQuad* quad, float left, float top, float right, float bottom) {
    return SetQuadCorners(quad, {left, top}, {right, top}, {right, bottom}, {left, bottom});
}

int TranslateQuad(CQuad* quad, float dx, float dy) {
    return ForEachCorner(quad, [&](CVector2& c) {
        c.x += dx;
        c.y += dy;
    });
}

int RotateQuad(CQuad* quad, float a) {
    return ForEachCorner(quad, [&](CVector2& c) { RotateVector(&c, a); });
}

int DrawQuadImage(const CQuad* quad, float dx, float dy, int image) {
    if (!quad) return -1;
    // Puts the stored corners back into clockwise order for DrawCornersClockwise.
    const CVector2 clockwise[4] = {quad->topLeft, quad->topRight, quad->bottomRight, quad->bottomLeft};
    return DrawCornersClockwise(clockwise, dx, dy, image);
}

void InitColorQuad(CColorQuad* quad, float left, float top, float right, float bottom) {
    if (!quad) return;
    *quad = CColorQuad{{{left, top}, {right, top}, {left, bottom}, {right, bottom}}, {}};
    for (CornerColor& c : quad->colors) c = CornerColor{255, 255, 255, 255};
}

void SetColorQuadAlpha(CColorQuad* quad, int a0, int a1, int a2, int a3) {
    if (!quad) return;
    const int alphas[4] = {a0, a1, a2, a3};
    for (int i = 0; i < 4; ++i) quad->colors[i].a = ClampByte(alphas[i]);
}

int DrawColorQuad(const CColorQuad* quad, float dx, float dy, int image) {
    if (!quad) return -1;
    int w, h, tw, th;
    // A zero texture size would divide by zero below, so it fails instead.
    if (GetImageSize(image, &w, &h) != 0 || GetImageTextureSize(image, &tw, &th) != 0 || tw <= 0 || th <= 0) {
        return -1;
    }
    // For a 100-wide image in a 128-wide texture, u = 0.78125, so only the image's part of the
    // padded texture is sampled.
    float u = static_cast<float>(w) / static_cast<float>(tw);
    float v = static_cast<float>(h) / static_cast<float>(th);
    const float uv[4][2] = {{0.0f, 0.0f}, {u, 0.0f}, {0.0f, v}, {u, v}};
    Vertex2D strip[4];
    for (int i = 0; i < 4; ++i) {
        const CornerColor& c = quad->colors[i];
        strip[i] = Vertex2D{quad->corners[i].x + dx, quad->corners[i].y + dy, 0.0f, 1.0f,
                            MakeColorBytes(c.r, c.g, c.b, c.a), uv[i][0], uv[i][1]};
    }
    return DrawPrimitive2DRhw(strip, 4, PRIM_TRIANGLE_STRIP, image, 1);
}

void RotatedImageCorners3D(int w, int h, float scale, float angleZ, float angleX, float angleY, CVector2 out[4]) {
    // The scaled side is truncated before halving: w = 101 at scale 0.5 gives 50.5, which becomes
    // 50, so hw = 25.
    float hw = static_cast<float>(static_cast<int>(static_cast<float>(w) * scale)) * 0.5f;
    float hh = static_cast<float>(static_cast<int>(static_cast<float>(h) * scale)) * 0.5f;
    const CVector2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    float cz = CosF(angleZ), sz = SinF(angleZ);
    float cx = CosF(angleX), sx = SinF(angleX);
    float cy = CosF(angleY), sy = SinF(angleY);
    for (int i = 0; i < 4; ++i) {
        // About z: the picture turns in its own plane.
        float x1 = corners[i].x * cz - corners[i].y * sz;
        float y1 = corners[i].x * sz + corners[i].y * cz;
        // About x: tips the picture away; its height shrinks, depth appears.
        float y2 = y1 * cx;
        float z2 = y1 * sx;
        // About y: turns it sideways; the depth feeds back into x.
        float x3 = x1 * cy + z2 * sy;
        // z2 only feeds x3, so there is no perspective; where cos(angleX) is 0 the height
        // collapses to a line.
        out[i] = CVector2{x3, y2};
    }
}

int DrawImageRotated3D(int image, float x, float y, float scale, float angleZ, float angleX, float angleY) {
    int w, h;
    if (GetImageSize(image, &w, &h) != 0) return -1;
    CVector2 corners[4];
    RotatedImageCorners3D(w, h, scale, angleZ, angleX, angleY, corners);
    // The corners are centred on the origin, so (x, y) becomes the image's centre.
    return DrawCornersClockwise(corners, x, y, image);
}
