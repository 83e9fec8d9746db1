// Quadrilaterals for stretched and tinted images, and an image turned in
// three dimensions, drawn through the platform.
#pragma once

#include <cstdint>

#include "core/math_helpers.h"

// Four corners stored top-left, bottom-left, top-right, bottom-right.
struct CQuad {
    CVector2 topLeft;
    CVector2 bottomLeft;
    CVector2 topRight;
    CVector2 bottomRight;
};
static_assert(sizeof(CQuad) == 32);

struct CornerColor {
    uint8_t r, g, b, a;
};

// Four corners in strip order (top-left, top-right, bottom-left,
// bottom-right), then their colours in the same order.
struct CColorQuad {
    CVector2 corners[4];
    CornerColor colors[4];
};
static_assert(sizeof(CColorQuad) == 48);

// Corners given clockwise from the top-left; -1 for a missing quad.
int SetQuadCorners(CQuad* quad, CVector2 topLeft, CVector2 topRight, CVector2 bottomRight, CVector2 bottomLeft);
int SetQuadRect(CQuad* quad, float left, float top, float right, float bottom);
int TranslateQuad(CQuad* quad, float dx, float dy);
int RotateQuad(CQuad* quad, float a);  // about the origin
// The image stretched onto the quad moved by (dx, dy), transparent.
int DrawQuadImage(const CQuad* quad, float dx, float dy, int image);

// The rectangle's corners with four opaque white colours.
void InitColorQuad(CColorQuad* quad, float left, float top, float right, float bottom);
// Each alpha clamped to 0..255, in strip order.
void SetColorQuadAlpha(CColorQuad* quad, int a0, int a1, int a2, int a3);
// The image on the quad moved by (dx, dy) as two triangles with the corner
// colours; -1 when the image has no size.
int DrawColorQuad(const CColorQuad* quad, float dx, float dy, int image);

// The corners, clockwise from the top-left, of a w × h image scaled (each
// side truncated), centred on the origin, turned about z, then x, then y,
// with its depth dropped.
void RotatedImageCorners3D(int w, int h, float scale, float angleZ, float angleX, float angleY, CVector2 out[4]);
int DrawImageRotated3D(int image, float x, float y, float scale, float angleZ, float angleX, float angleY);
