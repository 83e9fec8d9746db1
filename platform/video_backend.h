// The seam between the drawing front end and a video backend. The front end
// turns every call into finished 2D geometry in target pixels (y down) with
// texture coordinates in the texture's own space (v = 0 is the top row) and
// vertex colours that already carry the draw brightness and blend parameter;
// the backend owns the window, textures, draw targets and the blend equations.
// Not for the game.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// One vertex as the backends take it (32 bytes, uploaded as is by gl).
struct GpuVertex {
    float x, y;       // target pixels, y down
    float u, v;       // texture space
    uint8_t r, g, b, a;
    uint8_t useAlpha; // 1: the texel's alpha counts; 0: the texel is opaque
    uint8_t pad[3];
    // The texel rectangle (x0, y0, x1, y1) that filtering stays inside, so a
    // sheet cell never bleeds its neighbours into its edges; x1 = 0: none.
    uint16_t keep[4];
};
static_assert(sizeof(GpuVertex) == 32);

// A backend's texture (or draw target) name; 0 means "no image": the
// backend's built-in white texture.
using TextureId = uint32_t;
constexpr TextureId kNoTexture = 0;

enum class Topology : uint8_t { Triangles, Lines, Points };

// Texture addressing done in the shader for a sub-image whose coordinates run
// outside 0..1: local (u, v) fold by `mode` (TextureAddress) and then map to
// origin + local * size in texture space. mode 0: none (coordinates are
// already in texture space).
struct UvRegion {
    float u0 = 0, v0 = 0, du = 1, dv = 1;
    int mode = 0;
    bool operator==(const UvRegion&) const = default;
};

constexpr int kTextureStages = 8;

// The state that splits a batch, other than the texture, the topology and the
// uv region. 3D draws carry their camera, depth and fog in Pipeline3D.
struct PipelineState {
    int blendMode = 0;
    int clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;  // x2, y2 exclusive
    uint8_t address[2] = {1, 1};  // stages 0 (the image) and 1 (the built-in white texture)
    uint8_t filter = 0;           // 0 nearest, 1 bilinear, 2 anisotropic
    bool operator==(const PipelineState&) const = default;
};

// One 3D vertex as the backends take it: world position, texture space uv,
// colour with the draw brightness and blend parameter already applied.
struct GpuVertex3D {
    float x, y, z;
    float u, v;
    uint8_t r, g, b, a;
};
static_assert(sizeof(GpuVertex3D) == 24);

// The triangles of a 3D draw: three indices a triangle, 16-bit unless
// `wide` (then 32-bit).
struct Indices3D {
    const void* data = nullptr;
    int count = 0;
    bool wide = false;
};

// A vertex of a mesh kept on the device: model-space position and uv.
struct MeshVertex {
    float x, y, z;
    float u, v;
};
static_assert(sizeof(MeshVertex) == 20);
using MeshId = uint32_t;  // 0: none

// What a 3D draw needs beside the 2D pipeline: the camera, depth and fog.
// Matrices act on row vectors; `projection` takes view space to clip space
// laid out like the 2D path (x to the right, clip y -1 at pixel row 0).
struct Pipeline3D {
    float view[16];
    float projection[16];
    bool depthTest = false, depthWrite = false;
    bool fog = false;
    float fogColor[3] = {1, 1, 1};
    float fogStart = 1000, fogEnd = 3500;
    bool wireframe = false;
    bool useAlpha = true;  // the texel's alpha counts
    UvRegion region;       // a sub-image addressed inside its picture
};

// The window as the game configured it; applied at open and on later changes.
struct WindowSettings {
    std::string title = "Orbalune";
    int width = 800;
    int height = 600;
    bool windowed = true;
    int iconResource = -1;
    int style = 0;
    bool runWhenInactive = false;
};

// Counters the benchmark and tests read.
struct VideoStats {
    uint64_t drawCalls = 0;   // draw calls issued to the device
    uint64_t quads = 0;       // quads submitted
    uint64_t vertices = 0;    // vertices submitted (quads count four)
    uint64_t pictureCopies = 0;  // whole pictures copied between the window and an off-screen buffer
};

class VideoBackend {
public:
    virtual ~VideoBackend() = default;

    // False when the window or device cannot be made; the backend has then
    // printed why.
    virtual bool Open(const WindowSettings& settings) = 0;
    virtual void Close() = 0;
    virtual void ApplyWindowSettings(const WindowSettings& settings) = 0;
    // Handles pending events; false once the window has been closed.
    virtual bool PumpMessages(const WindowSettings& settings) = 0;
    virtual bool IsActive() const = 0;

    // The largest side of a texture the device takes; pictures above it are
    // refused before they are decoded.
    virtual int MaxTextureSize() const = 0;
    // `rgba` is width * height * 4 bytes, row 0 at the top.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    // An off-screen image that is both a draw target and a texture, cleared
    // to transparent black.
    virtual TextureId CreateRenderTarget(int width, int height, bool alpha) = 0;
    virtual void DeleteTexture(TextureId texture) = 0;

    // kNoTexture selects the back buffer.
    virtual void SetTarget(TextureId target, int width, int height) = 0;
    virtual void SetPipeline(const PipelineState& state) = 0;
    // Clears a rectangle of the current target to black (transparent black
    // on targets with alpha), ignoring the clip.
    virtual void Clear(int x1, int y1, int x2, int y2) = 0;
    // Four corners in order top-left, top-right, bottom-right, bottom-left.
    virtual void SubmitQuad(TextureId texture, const GpuVertex* corners) = 0;
    // Lists only: three vertices a triangle, two a line, one a point.
    virtual void SubmitGeometry(TextureId texture, Topology topology, const GpuVertex* vertices,
                                int count, const UvRegion& region) = 0;
    virtual void Present() = 0;

    // Reads a rectangle of a target (kNoTexture: the back buffer) as RGBA,
    // row 0 at the top. False when the backend keeps no pixels.
    virtual bool ReadPixels(TextureId target, int x, int y, int width, int height, uint8_t* rgba) = 0;

    // Indexed triangles in 3D (three indices a triangle) under `pipeline`
    // and `state`; a texture that is the current target is read from a copy.
    virtual void SubmitTriangles3D(TextureId texture, const GpuVertex3D* vertices, int vertexCount,
                                   const Indices3D& indices, const Pipeline3D& pipeline) {}
    // A mesh kept on the device from now until it is deleted (models keep
    // theirs from load); 0 when the backend keeps none, and the caller then
    // sends its triangles with every draw. Indices are checked against the
    // vertex count by the caller.
    virtual MeshId CreateMesh3D(const MeshVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount) {
        return 0;
    }
    virtual void DeleteMesh3D(MeshId mesh) {}
    // Draws a kept mesh: positions times `world` (row vectors, row by row),
    // every vertex in `color` (bytes as in GpuVertex3D).
    virtual void DrawMesh3D(TextureId texture, MeshId mesh, const float* world, const uint8_t* color,
                            const Pipeline3D& pipeline) {}
    // One glyph of text: `key` names the bitmap (w x h coverage bytes, row 0
    // on top) for good; the corners' uv run 0..1 over the bitmap. Drawn like
    // an image quad in the vertex colour.
    virtual void SubmitGlyph(uint64_t key, int w, int h, const uint8_t* coverage, const GpuVertex* corners) {}

    virtual VideoStats Stats() const = 0;
    virtual void ResetStats() = 0;
};

std::unique_ptr<VideoBackend> MakeNullBackend();
std::unique_ptr<VideoBackend> MakeGlBackend();

}  // namespace platform
