// 2D drawing, images and draw targets. The front end keeps the library's state
// machine (blend mode and parameter, draw brightness, draw area, texture
// address mode and filter, draw target) and hands finished primitives to the
// active backend. Integer-coordinate calls take values the caller truncated.
#pragma once

#include <cstddef>
#include <cstdint>

// --- blend modes ------------------------------------------------------------
enum BlendMode : int {
    BLEND_NONE = 0,
    BLEND_ALPHA = 1,
    BLEND_ADD = 2,
    BLEND_SUB = 3,
    BLEND_ADD_ALT = 5,       // blends exactly like BLEND_ADD
    BLEND_INVERT_ALPHA = 10, // alpha blend of the inverted image colour
    BLEND_MULTIPLY = 11,
    BLEND_ALPHA_X4 = 12,     // like alpha, image colour times four (clamped)
    BLEND_ADD_X4 = 13,       // like additive, image colour times four (clamped)
};

// --- primitive types for the vertex calls ------------------------------------
enum PrimitiveType : int {
    PRIM_POINT_LIST = 1,
    PRIM_LINE_LIST = 2,
    PRIM_LINE_STRIP = 3,
    PRIM_TRIANGLE_LIST = 4,
    PRIM_TRIANGLE_STRIP = 5,
    PRIM_TRIANGLE_FAN = 6,
};

// Texture address modes (SetTextureAddressMode).
enum TextureAddress : int { TEXADDRESS_WRAP = 1, TEXADDRESS_MIRROR = 2, TEXADDRESS_CLAMP = 3 };

constexpr int DRAW_TARGET_BACK = -2;  // the back buffer
constexpr int DRAW_TARGET_FRONT = -4;

// A colour as four bytes in memory order b, g, r, a.
struct ColorBytes {
    uint8_t b, g, r, a;
};

// A pre-transformed 2D vertex: screen position, depth, reciprocal w, colour, uv.
struct Vertex2D {
    float x, y, z, rhw;
    ColorBytes color;
    float u, v;
};

// --- state ----------------------------------------------------------------------
// An unknown mode returns -1 and changes nothing. Mode none draws with the
// image's own alpha only; the other modes take param as every vertex's alpha.
int SetBlendMode(int mode, int param);        // param clamped to 0..255
int GetBlendMode(int* mode, int* param);
// Multiplies the colour of every later image draw (shapes keep their colour).
int SetDrawBrightness(int r, int g, int b);   // each clamped to 0..255
int GetDrawBrightness(int* r, int* g, int* b);
unsigned int GetColorValue(int r, int g, int b);  // 0xRRGGBB, low eight bits of each
ColorBytes MakeColorBytes(int r, int g, int b, int a);  // low eight bits of each
int SetDrawArea(int x1, int y1, int x2, int y2);  // clip rectangle, x2/y2 exclusive, kept in the target
int ResetDrawArea();                          // the whole current draw target
int SetTextureAddressMode(int mode, int stage = -1);  // stage -1: all stages
int SetTextureFilter(int mode);               // 0 nearest, 1 bilinear, 2 anisotropic

// --- images ------------------------------------------------------------------
// Pictures loaded later without an alpha channel (or transparency chunk) take
// this colour as transparent; drawn with `transparent` 0 it shows again.
// Black until set.
int SetTransparentColor(int r, int g, int b);
int LoadImage(const char* path, int notUse3D = 0);
// Cuts a picture into xCount × yCount cells of w × h, row by row; fills out[count].
// 0, or -1 with out[0..count) set to -1 when the file is bad or the cells do
// not fit the picture.
int LoadDividedImage(const char* path, int count, int xCount, int yCount, int w, int h, int* out,
                     int notUse3D = 0);
int LoadImageFromResource(int number, const char* type);
int LoadDividedImageFromResource(int number, const char* type, int count, int xCount, int yCount,
                                 int w, int h, int* out);
int CreateSubImage(int x, int y, int w, int h, int source);
int DeleteImage(int image);
int DeleteImageGroup(int image);              // every handle that shares image's picture
int GetImageSize(int image, int* w, int* h);  // -1 and writes nothing for a bad handle
// Textures are never padded, so this is the image's own size: texture
// coordinates 0..1 span exactly the image (a sheet cell too).
int GetImageTextureSize(int image, int* w, int* h);
int SetDrawableImageAlpha(int enabled);
// An off-screen image (draw target and texture), cleared to black; with an
// alpha channel when `alpha` is set or SetDrawableImageAlpha is on, and then
// cleared to transparent black.
int MakeDrawableImage(int w, int h, int alpha = 0);

// --- draw targets and frames -------------------------------------------------------
// DRAW_TARGET_BACK or a whole drawable image (-1 otherwise, nothing changes);
// the draw area becomes the whole new target.
int SetDrawTarget(int target);
int GetDrawTarget();
// Black (transparent black on images with alpha); a non-zero clearRectOnly
// clears only the draw area. 0, or -1 before InitLibrary.
int ClearDrawTarget(int clearRectOnly = 0);
int FlipScreen();

// --- image drawing -------------------------------------------------------------------
// Rotation: angle in radians, 0 unrotated, positive turns clockwise on screen.
// mirror flips the image left to right before rotating (pivots are measured in
// the flipped image).
int DrawImage(int x, int y, int image, int transparent);
int DrawImageF(float x, float y, int image, int transparent);
int DrawImageMirroredF(float x, float y, int image, int transparent);
int DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                     int mirror = 0);
int DrawImageRotatedF(float x, float y, double scale, double angle, int image, int transparent,
                      int mirror = 0);
int DrawImageRotatedPivot(int x, int y, int pivotX, int pivotY, double scale, double angle,
                          int image, int transparent, int mirror = 0);
int DrawImageRotatedPivotF(float x, float y, float pivotX, float pivotY, double scale,
                           double angle, int image, int transparent, int mirror = 0);
int DrawImageStretched(int x1, int y1, int x2, int y2, int image, int transparent);
int DrawImagePart(int destX, int destY, int srcX, int srcY, int w, int h, int image,
                  int transparent, int mirror = 0);
// Corners in the order top-left, top-right, bottom-right, bottom-left.
int DrawImageQuad(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, int image,
                  int transparent);
int DrawImageQuadF(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   int image, int transparent);
// A circular sector of the image about its centre placed on (x, y): clockwise
// from 12 o'clock, from startPercent to percent of a full turn.
int DrawImageSector(int x, int y, double percent, int image, double startPercent = 0.0);
int DrawPrimitive2D(const Vertex2D* vertices, int count, int primitiveType, int image,
                    int transparent);
int DrawPrimitive2DRhw(const Vertex2D* vertices, int count, int primitiveType, int image,
                       int transparent);

// --- shapes ----------------------------------------------------------------------------
int DrawBox(int x1, int y1, int x2, int y2, unsigned int color, int filled);
int DrawLine(int x1, int y1, int x2, int y2, unsigned int color, int thickness = 1);
int DrawCircle(int x, int y, int r, unsigned int color, int filled = 1);
int DrawEllipse(int x, int y, int rx, int ry, unsigned int color, int filled = 1);
int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, unsigned int color, int filled);

namespace platform {

// Embedded resources are registered by number and type (the type matched in
// any letter case); the bytes are copied, and a second registration of the
// same number and type replaces the first. LoadImageFromResource decodes the
// PNG resources (the bitmap-font sheets are type "PNG"); SetWindowIcon(n)
// takes resource n of type kIconResourceType, a PNG, when it is registered.
constexpr const char* kIconResourceType = "ICON";
void RegisterResource(int number, const char* type, const unsigned char* data, size_t size);

}  // namespace platform
