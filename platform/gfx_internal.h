// Shared by the drawing front end's files: the library's state machine, the
// image handle table and the active backend. Not for the game.
#pragma once

#include <initializer_list>

#include "platform/graphics.h"
#include "platform/null/recorder.h"
#include "platform/video.h"
#include "platform/video_backend.h"

namespace platform {

struct GraphicsState {
    int blendMode = BLEND_NONE;
    int blendParam = 255;
    int brightR = 255, brightG = 255, brightB = 255;
    int areaX1 = 0, areaY1 = 0, areaX2 = 800, areaY2 = 600;  // x2, y2 exclusive
    uint8_t address[kTextureStages] = {1, 1, 1, 1, 1, 1, 1, 1};
    int filter = 0;
    int screenWidth = 800, screenHeight = 600;  // the back buffer (SetScreenMode)
    int target = DRAW_TARGET_BACK;
    TextureId targetTexture = kNoTexture;  // kNoTexture: the back buffer
    int targetWidth = 800, targetHeight = 600;
    bool drawableAlpha = false;
    int keyR = 0, keyG = 0, keyB = 0;  // the transparent colour for later loads
};

GraphicsState& Gfx();
// Back to the library's defaults for a screen of the given size.
void ResetGraphicsState(int screenWidth, int screenHeight);
// Hands the blend mode, clip, addressing and filter to the backend.
void SyncPipeline();

// The backend InitLibrary opened; null before it and after EndLibrary.
VideoBackend* Video();
void SetVideo(VideoBackend* backend);

// --- the image handle table ---------------------------------------------------
// What a handle shows: its rectangle inside its picture's texture.
struct ImageView {
    TextureId texture = kNoTexture;
    int x = 0, y = 0, w = 0, h = 0;   // the handle's rectangle in the picture
    int pictureW = 0, pictureH = 0;
    bool alpha = false;               // the picture's texels carry alpha
    bool renderTarget = false;
    // Worked out once when the handle is made: the rectangle in texture
    // space, and in texels the rectangle filtering stays inside.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    uint16_t keep[4] = {};
};
bool LookupImage(int handle, ImageView& out);
// Frees every picture and handle (EndLibrary).
void DeleteAllImages();

// --- call notes for the null backend's recorder --------------------------------------
extern bool g_noteCalls;
void RecordCall(null::CallKind kind, std::initializer_list<double> args, int image,
                const Vertex2D* vertices, int vertexCount);
inline void NoteCall(null::CallKind kind, std::initializer_list<double> args, int image,
                     const Vertex2D* vertices = nullptr, int vertexCount = 0) {
    if (g_noteCalls) RecordCall(kind, args, image, vertices, vertexCount);
}

}  // namespace platform
