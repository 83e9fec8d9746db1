// Placeholder bodies until the drawing front end and its backends land.
#include "platform/graphics.h"
#include "platform/internal.h"
#include "platform/system.h"

// Accepts any mode and reports success without storing it.
int SetBlendMode(int, int) { return 0; }
// Reports mode 0 and parameter 255 whatever was set before.
int GetBlendMode(int* m, int* p) { if (m) *m = 0; if (p) *p = 255; return 0; }
int SetDrawBrightness(int, int, int) { return 0; }
// Each component is always reported as 255, since nothing is stored.
int GetDrawBrightness(int* r, int* g, int* b) { if (r) *r = 255; if (g) *g = 255; if (b) *b = 255; return 0; }
// Packs exactly as the full version does: -30 for r gives 226 in bits 16..23.
unsigned int GetColorValue(int r, int g, int b) { return (unsigned(r & 255) << 16) | (unsigned(g & 255) << 8) | unsigned(b & 255); }
// Has no mask, but converting to uint8_t keeps the low eight bits anyway, so -30 still becomes
// 226.
ColorBytes MakeColorBytes(int r, int g, int b, int a) { return ColorBytes{uint8_t(b), uint8_t(g), uint8_t(r), uint8_t(a)}; }
int SetDrawArea(int, int, int, int) { return 0; }
int ResetDrawArea() { return 0; }
int SetTextureAddressMode(int, int) { return 0; }
int SetTextureFilter(int) { return 0; }
int SetTransparentColor(int, int, int) { return 0; }
// Every loader returns -1, so callers take their failure path and no image handle ever exists.
int LoadImage(const char*, int) { return -1; }
int LoadDividedImage(const char*, int, int, int, int, int, int*, int) { return -1; }
int LoadImageFromResource(int, const char*) { return -1; }
int LoadDividedImageFromResource(int, const char*, int, int, int, int, int, int*) { return -1; }
int CreateSubImage(int, int, int, int, int) { return -1; }
int DeleteImage(int) { return -1; }
int DeleteImageGroup(int) { return -1; }
int GetImageSize(int, int*, int*) { return -1; }
int GetImageTextureSize(int, int*, int*) { return -1; }
int SetDrawableImageAlpha(int) { return 0; }
int MakeDrawableImage(int, int, int) { return -1; }
int SetDrawTarget(int) { return 0; }
// Always the back buffer, because SetDrawTarget keeps nothing.
int GetDrawTarget() { return DRAW_TARGET_BACK; }
int ClearDrawTarget(int) { return 0; }
int FlipScreen() { return 0; }
// The image draws return -1, since no handle can be valid.
int DrawImage(int, int, int, int) { return -1; }
int DrawImageF(float, float, int, int) { return -1; }
int DrawImageMirroredF(float, float, int, int) { return -1; }
int DrawImageRotated(int, int, double, double, int, int, int) { return -1; }
int DrawImageRotatedF(float, float, double, double, int, int, int) { return -1; }
int DrawImageRotatedPivot(int, int, int, int, double, double, int, int, int) { return -1; }
int DrawImageRotatedPivotF(float, float, float, float, double, double, int, int, int) { return -1; }
int DrawImageStretched(int, int, int, int, int, int) { return -1; }
int DrawImagePart(int, int, int, int, int, int, int, int, int) { return -1; }
int DrawImageQuad(int, int, int, int, int, int, int, int, int, int) { return -1; }
int DrawImageQuadF(float, float, float, float, float, float, float, float, int, int) { return -1; }
int DrawImageSector(int, int, double, int, double) { return -1; }
// Both primitive draws fail the same way.
int DrawPrimitive2D(const Vertex2D*, int, int, int, int) { return -1; }
int DrawPrimitive2DRhw(const Vertex2D*, int, int, int, int) { return -1; }
// Shape draws report success although nothing is drawn.
int DrawBox(int, int, int, int, unsigned int, int) { return 0; }
int DrawLine(int, int, int, int, unsigned int, int) { return 0; }
int DrawCircle(int, int, int, unsigned int, int) { return 0; }
int DrawEllipse(int, int, int, int, unsigned int, int) { return 0; }
int DrawTriangle(int, int, int, int, int, int, unsigned int, int) { return 0; }

namespace platform {
// Discards the registered bytes; the resource loaders above fail regardless.
void RegisterResource(int, const char*, const unsigned char*, size_t) {}
}  // namespace platform
