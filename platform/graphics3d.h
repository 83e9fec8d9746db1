// 3D drawing: the 48-byte vertex record, 4x4 matrices, the camera, the depth
// buffer and fog. Matrices act on row vectors (p' = p * M), so a chain of
// transforms reads left to right in the order they apply. The world is left-
// handed: +x right, +y up, +z into the screen. Every camera and fog setter only
// stores state; the next 3D draw (into the back buffer or an off-screen
// image) uses it.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

struct Vector3 {
    float x, y, z;
};

// Position, normal, diffuse and specular colour (bytes b, g, r, a), texture
// co-ordinates u, v and a second pair su, sv (unused by the drawing).
struct Vertex3D {
    Vector3 pos;
    Vector3 norm;
    ColorBytes dif;
    ColorBytes spc;
    float u, v;
    float su, sv;
};
static_assert(sizeof(Vertex3D) == 48);

struct Matrix4 {
    float m[4][4];
};

// --- matrices ----------------------------------------------------------------------
Matrix4 MakeIdentityMatrix();
// About X: (x, y, z) -> (x, y cos a - z sin a, y sin a + z cos a); Y and Z alike.
Matrix4 MakeRotationMatrixX(float angle);
Matrix4 MakeRotationMatrixY(float angle);
Matrix4 MakeRotationMatrixZ(float angle);
Matrix4 MakeScaleMatrix(Vector3 scale);
Matrix4 MakeTranslationMatrix(Vector3 offset);
// a then b: p * (a * b) == (p * a) * b.
Matrix4 MultiplyMatrix(const Matrix4& a, const Matrix4& b);
// The point p (w = 1) through m.
Vector3 TransformVector(Vector3 p, const Matrix4& m);

// --- camera, depth and fog ----------------------------------------------------------------
// Angles in radians: vertical about X (positive looks down), horizontal about
// Y (positive turns right), twist about Z. With all three 0 the camera looks
// along +z with +y up.
int SetCameraPositionAngles(Vector3 position, float vertical, float horizontal, float twist);
// Defaults 1 and 10000. A near plane below kMinNearClip (0 included) is
// drawn with kMinNearClip; a far plane not beyond the near one sits one unit
// behind it.
constexpr float kMinNearClip = 0.5f;
int SetCameraNearFar(float nearClip, float farClip);
// The depth test and depth writes of 3D drawing together (off by default);
// SetZWriteEnabled3D then switches the writes alone.
int SetZBufferEnabled3D(int enabled);
int SetZWriteEnabled3D(int enabled);
int SetFogEnabled(int enabled);
int SetFogColor(int r, int g, int b);   // each clamped to 0..255; white by default
// Linear on the depth along the view direction: none before start, all of
// the fog colour from end on. Defaults 1000 and 3500.
int SetFogRange(float start, float end);

// --- drawing -----------------------------------------------------------------------------------
// Image -5 (kUntexturedImage) draws in the vertex colours only. The blend
// mode and parameter, the draw brightness, the draw area, the texture address
// mode and filter apply as they do to 2D drawing. An off-screen image drawn
// into itself is read from a copy taken at the draw.
constexpr int kUntexturedImage = -5;
int DrawPrimitive3D(const Vertex3D* vertices, int count, int primitiveType, int image, int transparent);
int DrawIndexedTriangles3D(const Vertex3D* vertices, int vertexCount, const uint16_t* indices,
                           int triangleCount, int image, int transparent);
// A square of `size` world units facing the camera, its point (cx, cy) (in
// fractions of the image, 0.5 the middle) on `position`, turned by `angle`
// radians (clockwise on screen) and mirrored left to right when asked.
int DrawBillboard(Vector3 position, float cx, float cy, float size, float angle, int image,
                  int transparent, int mirror = 0);
