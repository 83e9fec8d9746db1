/*
 * Draws 3D triangles with OpenGL, either streamed with each call or kept on the device as meshes.
 * Streamed triangles are gathered in a pending batch until the texture, the pipeline or the room
 * runs out, and then go out in one indexed call. Each draw picks a shader variant from its blend
 * setup, fog, texture, alpha and region, and fetches that program from the shared program table.
 * `state_` records what is bound, so repeated GL calls are skipped. For each target framebuffer a
 * depth record holds a renderbuffer and the box drawn into, so depth clears can be limited to that
 * box or deferred. `Init` must run before any draw, and `SetTarget` and `SetPipeline` flush the
 * batch before they change anything.
 */
#include "platform/gl/gl_draw3d.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/gl/gl_draw_state.h"
#include "platform/graphics.h"

namespace platform::gl {
namespace {

// A mesh kept on the device is placed by uWorld (identity for triangles
// sent with the draw, which arrive in world space); its colour is the
// constant value of aColor, whose array is off in a mesh's vertex array.
// Row-vector matrices arrive row by row, which GL reads as the transpose:
// uView * v in the shader is v * view.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uWorld;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
#if FOG
out float vDepth;
#endif
void main() {
    vec4 view = uView * (uWorld * vec4(aPos, 1.0));
#if FOG
    vDepth = view.z;
#endif
    gl_Position = uProj * view;
    vUv = aUv;
    vColor = aColor;
}
)";

// MODE as in the sprite batch: 0 plain, 1 inverted image colour, 2 times
// four (stage 1 is always the white texture in 3D, so only the four is
// left), 3 multiply. TEXTURED: an image is sampled (otherwise white);
// USE_ALPHA: its alpha counts; REGION: a sheet cell's addressing done here
// (0 none, then wrap, mirror, clamp). FOG mixes toward its colour linearly
// between start and end of the view depth.
constexpr const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
#if FOG
in float vDepth;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
#endif
#if TEXTURED
uniform sampler2D uStage0;
#endif
out vec4 outColor;
void main() {
#if TEXTURED
    vec4 texel = texture(uStage0, RegionUv(vUv));
#if !USE_ALPHA
    texel.a = 1.0;
#endif
#else
    vec4 texel = vec4(1.0);
#endif
#if MODE == 1
    texel.rgb = 1.0 - texel.rgb;
#endif
    vec4 c = texel * vColor;
#if MODE == 2
    c.rgb = min(c.rgb * 4.0, 1.0);
#endif
#if FOG
    float span = uFogRange.y - uFogRange.x;
    float keep = span > 0.0 ? clamp((uFogRange.y - vDepth) / span, 0.0, 1.0) : (vDepth < uFogRange.y ? 1.0 : 0.0);
    c.rgb = mix(uFogColor, c.rgb, keep);
#endif
#if MODE == 3
    c.rgb = mix(vec3(1.0), c.rgb, c.a);
#endif
    outColor = c;
}
)";

// A 3D program's variant: bits 0-1 the shader mode, bit 2 fog, bits 3-4 the
// region's addressing, bit 5 textured, bit 6 the texel's alpha counts. An
// untextured draw has no region or alpha to look at.
constexpr uint32_t kFogBit = 1u << 2, kTexturedBit = 1u << 5, kUseAlphaBit = 1u << 6;
// Seven variant bits give 128 variants; `uniforms_` keeps one cache entry for each.
constexpr uint32_t kVariants = 1u << 7;
// For example, mode 3 with fog, a texture, alpha and region 2 gives 3 | 4 | 16 | 32 | 64 = 119. An
// untextured draw keeps only the mode and fog bits, so all its region and alpha settings share one
// program.
constexpr uint32_t Variant(int shaderMode, bool fog, bool textured, bool useAlpha, int region) {
    return uint32_t(shaderMode & 3) | (fog ? kFogBit : 0) |
           (textured ? kTexturedBit | (useAlpha ? kUseAlphaBit : 0) | (uint32_t(region & 3) << 3) : 0);
}

// Turns a variant's bits back into the defines the family's shaders test. For example, 119 gives
// MODE 3, FOG 1, REGION 2, TEXTURED 1 and USE_ALPHA 1.
std::string Draw3DDefines(uint32_t variant) {
    const auto line = [](const char* name, uint32_t value) {
        return std::string("#define ") + name + " " + std::to_string(value) + "\n";
    };
    return line("MODE", variant & 3) + line("FOG", (variant & kFogBit) ? 1 : 0) +
           line("REGION", (variant >> 3) & 3) + line("TEXTURED", (variant & kTexturedBit) ? 1 : 0) +
           line("USE_ALPHA", (variant & kUseAlphaBit) ? 1 : 0);
}

// Indexes `Program::uniforms` in the order of the names given to `AddFamily` in `Init`, so the two
// lists must stay in step.
enum Draw3DUniform { kUWorld, kUView, kUProj, kURegion, kUFogColor, kUFogRange };

// The world matrix for streamed triangles, which arrive already in world space.
constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Two draws whose triangles can share one call (the texture aside).
bool SameState(const Pipeline3D& a, const Pipeline3D& b) {
    // Matrices and fog colours are compared byte for byte, so two equal floats with different bits
    // only cost a flush. Fog's colour and range matter only when fog is on. The blend mode is not
    // compared because `SetPipeline` flushes when it changes.
    return std::memcmp(a.view, b.view, sizeof a.view) == 0 &&
           std::memcmp(a.projection, b.projection, sizeof a.projection) == 0 && a.depthTest == b.depthTest &&
           a.depthWrite == b.depthWrite && a.fog == b.fog && a.wireframe == b.wireframe && a.useAlpha == b.useAlpha &&
           a.region == b.region &&
           (!a.fog || (std::memcmp(a.fogColor, b.fogColor, sizeof a.fogColor) == 0 && a.fogStart == b.fogStart &&
                       a.fogEnd == b.fogEnd));
}

// The corners of the box round `count` vertices (at least one).
template <typename Vertex>
void BoxAround(const Vertex* vertices, int count, float* lo, float* hi) {
    // The first vertex seeds both corners, so `count` must be at least one. Both callers check
    // this before the call.
    lo[0] = hi[0] = vertices[0].x, lo[1] = hi[1] = vertices[0].y, lo[2] = hi[2] = vertices[0].z;
    for (int i = 1; i < count; ++i) {
        const float at[3] = {vertices[i].x, vertices[i].y, vertices[i].z};
        for (int k = 0; k < 3; ++k) lo[k] = std::min(lo[k], at[k]), hi[k] = std::max(hi[k], at[k]);
    }
}

}  // namespace

// Records the table, registers the shader family and builds the shared streaming vertex array.
// Every GL binding it touches is read first and put back at the end, so the caller's GL state is
// left as it found it. It returns false when GL reports any error.
bool Draw3D::Init(ProgramTable& programs) {
    programs_ = &programs;
    family_ = programs.AddFamily(ProgramFamily{"draw3d",
                                               kVertexShader,
                                               kFragmentShader,
                                               {"uWorld", "uView", "uProj", "uRegion", "uFogColor", "uFogRange"},
                                               {{"uStage0", 0}},
                                               Draw3DDefines});
    // Every entry starts unknown, so the first `SetUniforms` for a variant sends all of its
    // values.
    uniforms_.assign(kVariants, Uniforms{});

    GLint previousProgram = 0, previousVao = 0, previousBuffer = 0, previousTexture = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The element buffer binding belongs to the vertex array, so `ibo_` is the index buffer
    // whenever `vao_` is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = sizeof(GpuVertex3D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex3D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex3D, u)));
    glEnableVertexAttribArray(2);
    // Colour is four unsigned bytes normalised to 0..1, so 255 reads as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex3D, r)));

    white_ = MakeWhiteTexture();
    snapshot_.Init();
    glGenSamplers(1, &sampler_);
    maxAnisotropy_ = MaxAnisotropy();
    pendingVertices_.reserve(1024);
    pendingIndices_.reserve(2048);

    // Rebinding the previous vertex array also brings back its element buffer, so that binding
    // needs no separate restore.
    glUseProgram(GLuint(previousProgram));
    glBindVertexArray(GLuint(previousVao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(previousBuffer));
    glBindTexture(GL_TEXTURE_2D, GLuint(previousTexture));
    // The bindings were put back behind this record, so it is reset instead of claiming `vao_` or
    // `vbo_` is bound.
    state_ = Bound{};
    samplerSetting_ = SamplerSetting{};
    return glGetError() == GL_NO_ERROR;
}

// Pending triangles are dropped, not drawn. The window's depth record has no renderbuffer, so the
// check skips it.
void Draw3D::Shutdown() {
    pending_ = false;
    pendingVertices_.clear();
    pendingIndices_.clear();
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    meshes_.clear();
    for (auto& [framebuffer, depth] : depth_)
        if (depth.renderbuffer) glDeleteRenderbuffers(1, &depth.renderbuffer);
    depth_.clear();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (white_) glDeleteTextures(1, &white_);
    snapshot_.Shutdown();
    if (sampler_) glDeleteSamplers(1, &sampler_);
    vao_ = vbo_ = ibo_ = white_ = sampler_ = 0;
    state_ = Bound{};
    uniforms_.clear();
    programs_ = nullptr;  // the table deletes the programs
}

void Draw3D::SetTarget(GLuint framebuffer, GLuint colorTexture, int width, int height, bool bottomUp) {
    // The batch is flushed first so its triangles land on the old target.
    Flush();
    framebuffer_ = framebuffer;
    colorTexture_ = colorTexture;
    width_ = width;
    height_ = height;
    bottomUp_ = bottomUp;
}

void Draw3D::SetPipeline(const PipelineState& state) {
    // An unchanged pipeline keeps the batch open.
    if (state == pipeline_) return;
    Flush();
    pipeline_ = state;
}

void Draw3D::ForgetTarget(GLuint framebuffer) {
    // The next `EnsureDepth` for this framebuffer makes a fresh renderbuffer.
    auto it = depth_.find(framebuffer);
    if (it == depth_.end()) return;
    if (it->second.renderbuffer) glDeleteRenderbuffers(1, &it->second.renderbuffer);
    depth_.erase(it);
}

// Finds or makes the depth record for the current target and returns null when the window has no
// depth buffer. A new renderbuffer is 24-bit, sized `width_` by `height_`, and attached to
// whatever framebuffer is bound, which must therefore be `framebuffer_`. Any whole clear that
// `ClearDepth` deferred is carried out here, just before the depth is used.
Draw3D::Depth* Draw3D::EnsureDepth() {
    auto it = depth_.find(framebuffer_);
    if (it == depth_.end()) {
        Depth d;
        if (framebuffer_ == 0) {
            if (!windowDepth_) return nullptr;  // drawn without one, as the window has none
        } else {
            glGenRenderbuffers(1, &d.renderbuffer);
            glBindRenderbuffer(GL_RENDERBUFFER, d.renderbuffer);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, d.renderbuffer);
        }
        it = depth_.emplace(framebuffer_, d).first;
    }
    Depth& depth = it->second;
    if (depth.clearPending) {
        depth.clearPending = false;
        // Only the written box needs clearing; a whole box is clamped to the target by
        // `ClearDepthBox`.
        ClearDepthBox(depth.written);
        depth.written = Box{};
    }
    return &depth;
}

// Grows the written box to the union of it and `b`. Once it is the whole target it stays whole.
void Draw3D::AddWritten(Depth& depth, const Box& b) {
    Box& w = depth.written;
    if (b.Empty() || w.x1 == kWhole) return;
    w = w.Empty() ? b : Box{std::min(w.x0, b.x0), std::min(w.y0, b.y0), std::max(w.x1, b.x1), std::max(w.y1, b.y1)};
    // A clear of a box is drawn (a software renderer fills it at about three
    // times the cost a pixel of the whole clear's plain fill): past a third
    // of the target the whole clear is the cheaper one, and the draws after
    // need no box worked out.
    if (3 * int64_t(w.x1 - w.x0) * (w.y1 - w.y0) >= int64_t(width_) * height_) w = Box{0, 0, kWhole, kWhole};
}

void Draw3D::ClearDepthBox(Box box) {
    // The box is clamped to the target, so `kWhole` ends at the width and height.
    box.x0 = std::max(box.x0, 0), box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, GLint(width_)), box.y1 = std::min(box.y1, GLint(height_));
    if (box.Empty()) return;
    // `glClear` obeys the depth mask, so writes are switched on, and the record is updated to
    // match.
    glDepthMask(GL_TRUE);
    state_.depthMask = 1;
    glClearDepth(1.0);
    if (box.x0 == 0 && box.y0 == 0 && box.x1 == width_ && box.y1 == height_) {
        // The whole clear briefly turns the scissor off. The scissor box itself is unchanged, so
        // `state_.scissor` stays valid.
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        return;
    }
    // Set outright: the sprite batch may have moved the clip since the last
    // 3D draw without this record knowing.
    SetScissorOutright(box);
    glClear(GL_DEPTH_BUFFER_BIT);
}

// Takes a rectangle in top-down pixel rows. One covering the whole target is only marked pending
// and runs in `EnsureDepth`. A smaller one is cut down to the part that meets the written box.
void Draw3D::ClearDepth(int x1, int y1, int x2, int y2) {
    Flush();
    const auto it = depth_.find(framebuffer_);
    if (it == depth_.end()) return;  // made cleared when first needed
    Depth& depth = it->second;
    if (x1 <= 0 && y1 <= 0 && x2 >= width_ && y2 >= height_) {
        depth.clearPending = true;
        return;
    }
    if (depth.clearPending) return;  // the whole clear still to come covers this one
    // Rows are turned into GL rows for the window. For example, with height 200, y1 = 10 and y2 =
    // 50 become rows 150 to 190.
    const Box asked{x1, bottomUp_ ? height_ - y2 : y1, x2, bottomUp_ ? height_ - y1 : y2};
    const Box& w = depth.written;
    const Box box{std::max(asked.x0, w.x0), std::max(asked.y0, w.y0), std::min(asked.x1, w.x1),
                  std::min(asked.y1, w.y1)};
    ClearDepthBox(box);
    // When the clear covered all that was written, nothing is left to clear. Otherwise the written
    // box is kept whole, which may leave it larger than the depth actually written.
    if (box.x0 == w.x0 && box.y0 == w.y0 && box.x1 == w.x1 && box.y1 == w.y1) depth.written = Box{};
}

void Draw3D::DepthContentsLost(GLuint framebuffer) {
    const auto it = depth_.find(framebuffer);
    // A whole box makes the next clear cover the entire target instead of trusting a box that no
    // longer matches the contents.
    if (it != depth_.end()) it->second.written = Box{0, 0, kWhole, kWhole};
}

// Projects the eight corners of an object's box to pixels and returns their bounds, kept inside
// `clip`. The projection passed in is already turned over for the window, so y is measured in GL
// rows. A point at normalised x 0.5 on a 200-pixel-wide target lands at (1.5) × 0.5 × 200 = 150.
Draw3D::Box Draw3D::ScreenBox(const float* lo, const float* hi, const float* world, const float* view,
                              const float* projection, const Box& clip) const {
    // Row vectors: a point times world, view and projection gives its clip
    // coordinates; the viewport is the whole target.
    const auto times = [](const float* v, const float* m, float* out) {
        // Row vector times a row-major matrix: `out[j]` is the dot product of `v` with column `j`.
        for (int j = 0; j < 4; ++j) out[j] = v[0] * m[j] + v[1] * m[4 + j] + v[2] * m[8 + j] + v[3] * m[12 + j];
    };
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of `corner` pick the low or high coordinate on x, y and z.
        const float point[4] = {corner & 1 ? hi[0] : lo[0], corner & 2 ? hi[1] : lo[1], corner & 4 ? hi[2] : lo[2], 1};
        float placed[4], seen[4], c[4];
        times(point, world, placed);
        times(placed, view, seen);
        times(seen, projection, c);
        // A corner at or behind the eye: the box's picture is unbounded.
        if (!(c[3] > 1e-6f) || !std::isfinite(c[0]) || !std::isfinite(c[1])) return clip;
        const float x = (c[0] / c[3] + 1) * 0.5f * float(width_), y = (c[1] / c[3] + 1) * 0.5f * float(height_);
        if (!std::isfinite(x) || !std::isfinite(y)) return clip;
        if (corner == 0 || x < minX) minX = x;
        if (corner == 0 || x > maxX) maxX = x;
        if (corner == 0 || y < minY) minY = y;
        if (corner == 0 || y > maxY) maxY = y;
    }
    // A pixel of margin each way for rounding and for wireframe lines.
    const auto bound = [](float v, GLint lowest, GLint highest) {
        return GLint(std::clamp(v, float(lowest), float(highest)));
    };
    // `x1` and `y1` are exclusive, so the far edge gets +2: one pixel for exclusivity and one for
    // margin.
    return Box{bound(std::floor(minX) - 1, clip.x0, clip.x1), bound(std::floor(minY) - 1, clip.y0, clip.y1),
               bound(std::ceil(maxX) + 2, clip.x0, clip.x1), bound(std::ceil(maxY) + 2, clip.y0, clip.y1)};
}

void Draw3D::BindTexture0(GLuint texture) {
    // Only unit 0 is used, and `Prepare` makes it active before any draw.
    if (state_.texture0 == texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);  // unit 0 is the active one between draws
    state_.texture0 = texture;
}

void Draw3D::SetScissor(const Box& b) {
    // GL's scissor takes x, y, width and height; the record keeps that same form.
    const GLint box[4] = {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
    if (std::memcmp(box, state_.scissor, sizeof box) == 0) return;
    glScissor(box[0], box[1], box[2], box[3]);
    std::memcpy(state_.scissor, box, sizeof box);
}

void Draw3D::SetScissorOutright(const Box& b) {
    // Setting the recorded x to -1 makes the comparison fail for any box not starting at x = -1,
    // so `glScissor` is called.
    state_.scissor[0] = -1;
    SetScissor(b);
}

void Draw3D::SetSamplers() {
    // A single sampler serves unit 0, so only the first address mode sets the wrap.
    const SamplerSetting want{WrapFor(pipeline_.address[0]), pipeline_.filter};
    if (samplerSetting_.wrap == want.wrap && samplerSetting_.filter == want.filter) return;
    SetSampler(sampler_, want.wrap, want.filter, maxAnisotropy_);
    samplerSetting_ = want;
}

void Draw3D::SetDepth(const Pipeline3D& p) {
    // Depth state 1 tests with LEQUAL, state 2 writes without testing (the test always passes),
    // and state 0 turns the test off.
    const int depth = p.depthTest ? 1 : p.depthWrite ? 2 : 0;
    if (depth != state_.depth) {
        if (depth == 0) {
            glDisable(GL_DEPTH_TEST);
        } else {
            glEnable(GL_DEPTH_TEST);  // writes need the test on; without one it always passes
            glDepthFunc(depth == 1 ? GL_LEQUAL : GL_ALWAYS);
        }
        state_.depth = depth;
    }
    const int mask = p.depthWrite ? 1 : 0;
    if (mask != state_.depthMask) {
        glDepthMask(mask ? GL_TRUE : GL_FALSE);
        state_.depthMask = mask;
    }
    const int wireframe = p.wireframe ? 1 : 0;
    if (wireframe != state_.wireframe) {
        glPolygonMode(GL_FRONT_AND_BACK, wireframe ? GL_LINE : GL_FILL);
        state_.wireframe = wireframe;
    }
}

// Uniform values belong to a program, so each variant keeps its own copy of what it last received.
// The region and fog uniforms are sent only when the program has a location for them; GL gives -1
// for uniforms it dropped.
void Draw3D::SetUniforms(uint32_t variant, const Program& program, const Pipeline3D& p, const float* world,
                         const float* projection) {
    Uniforms& had = uniforms_[variant];
    const bool all = !had.known;
    had.known = true;
    // Sends `n` floats through `send` when they differ from what the program
    // last had.
    const auto put = [all](float* kept, const float* want, size_t n, auto send) {
        if (!all && std::memcmp(kept, want, n * sizeof(float)) == 0) return;
        std::memcpy(kept, want, n * sizeof(float));
        send(kept);
    };
    const GLint* at = program.uniforms.data();
    put(had.world, world, 16, [&](const float* m) { glUniformMatrix4fv(at[kUWorld], 1, GL_FALSE, m); });
    put(had.view, p.view, 16, [&](const float* m) { glUniformMatrix4fv(at[kUView], 1, GL_FALSE, m); });
    put(had.projection, projection, 16, [&](const float* m) { glUniformMatrix4fv(at[kUProj], 1, GL_FALSE, m); });
    if (at[kURegion] >= 0) {
        const float region[4] = {p.region.u0, p.region.v0, p.region.du, p.region.dv};
        put(had.region, region, 4, [&](const float* v) { glUniform4fv(at[kURegion], 1, v); });
    }
    if (at[kUFogColor] >= 0) {
        put(had.fogColor, p.fogColor, 3, [&](const float* v) { glUniform3fv(at[kUFogColor], 1, v); });
        const float range[2] = {p.fogStart, p.fogEnd};
        put(had.fogRange, range, 2, [&](const float* v) { glUniform2fv(at[kUFogRange], 1, v); });
    }
}

// Makes everything ready for one draw: the program, unit 0's sampler, the vertex array, texture,
// blend, scissor, depth and uniforms. It also grows the target's written depth box. It returns the
// texture sampled, or `white_` for an untextured draw, and returns 0 when no program exists for
// the variant, in which case callers draw nothing.
GLuint Draw3D::Prepare(GLuint texture, const Pipeline3D& p, const float* world, GLuint vao, const float* lo,
                       const float* hi) {
    const BlendSetup& b = BlendSetupFor(pipeline_.blendMode);
    // The blend mode comes from `pipeline_`, which `SetPipeline` keeps; everything else comes from
    // `p`.
    const uint32_t variant = Variant(b.shaderMode, p.fog, texture != 0, p.useAlpha, p.region.mode);
    const Program* program = programs_->Get(family_, variant);
    if (!program) return 0;
    if (state_.program != program->id) {
        glUseProgram(program->id);
        state_.program = program->id;
    }
    // The sampler object is bound to unit 0 once, and every later texture bind goes to that unit.
    if (!state_.bindings) {
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, sampler_);
        state_.bindings = true;
    }
    if (state_.vao != vao) {
        glBindVertexArray(vao);
        state_.vao = vao;
    }
    // The window's row 0 is the bottom one: its pictures are turned over
    // (the projection puts pixel row 0 at clip y -1).
    float projection[16];
    std::memcpy(projection, p.projection, sizeof projection);
    // With row vectors, index `row * 4 + 1` is the y column, so negating it flips clip y.
    if (bottomUp_)
        for (int row = 0; row < 4; ++row) projection[row * 4 + 1] = -projection[row * 4 + 1];
    // For example, with height 200, clipY1 = 20 and clipY2 = 80 become GL rows 120 to 180.
    const GLint clipY = bottomUp_ ? height_ - pipeline_.clipY2 : pipeline_.clipY1;
    const Box clip{pipeline_.clipX1, clipY, pipeline_.clipX2, clipY + pipeline_.clipY2 - pipeline_.clipY1};
    // `EnsureDepth` also carries out a pending whole clear before this draw tests or writes depth.
    // Only writing draws grow the written box, and a whole box is not grown further.
    if (p.depthTest || p.depthWrite) {
        if (Depth* depth = EnsureDepth(); depth && p.depthWrite && depth->written.x1 != kWhole)
            AddWritten(*depth, ScreenBox(lo, hi, world, p.view, projection, clip));
    }
    GLuint source = texture == 0 ? white_ : texture;
    if (texture != 0 && texture == colorTexture_) {
        // Drawing the target into itself reads a copy; taking it binds the
        // copy on unit 0.
        source = snapshot_.Take(framebuffer_, width_, height_);
        // The record is updated so that a later `BindTexture0` of the real target still rebinds
        // it.
        state_.texture0 = source;
    }
    // An untextured variant samples nothing, so neither texture nor sampler is bound. `white_` is
    // returned only to signal success.
    if (texture != 0) {
        BindTexture0(source);
        SetSamplers();
    }
    if (state_.blendMode != b.mode) {
        ApplyBlend(b);
        state_.blendMode = b.mode;
    }
    SetScissor(clip);
    SetDepth(p);
    SetUniforms(variant, *program, p, world, projection);
    return source;
}

// Counts the call. After a draw that sampled the copy, `framebuffer_` is bound again as the GL
// framebuffer.
void Draw3D::Drawn(GLuint source) {
    ++drawCalls;
    if (source == snapshot_.Texture()) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

// Appends triangles with 16-bit indices to the pending batch, raising each index by the number of
// vertices already pending. For example, with 10 pending vertices, indices 0, 1, 2 become 10, 11,
// 12. When `wide` is false, `indices.data` must hold uint16_t values.
void Draw3D::Draw(GLuint texture, const GpuVertex3D* vertices, int vertexCount, const Indices3D& indices,
                  const Pipeline3D& p) {
    if (!programs_ || vertexCount <= 0 || indices.count < 3) return;
    const size_t count = size_t(vertexCount);
    // A draw of the target into itself reads a copy taken just before it;
    // 32-bit indices and very large draws go alone.
    if ((texture != 0 && texture == colorTexture_) || indices.wide || count > kMaxBatchVertices) {
        Flush();
        DrawNow(texture, vertices, vertexCount, indices, p);
        return;
    }
    // A different texture, a batch that would grow past `kMaxBatchVertices`, or a different
    // pipeline ends the open batch.
    if (pending_ && (texture != pendingTexture_ || pendingVertices_.size() + count > kMaxBatchVertices ||
                     !SameState(p, pendingPipeline_)))
        Flush();
    if (!pending_) {
        pending_ = true;
        pendingTexture_ = texture;
        pendingPipeline_ = p;
    }
    const size_t base = pendingVertices_.size(), at = pendingIndices_.size();
    pendingVertices_.insert(pendingVertices_.end(), vertices, vertices + count);
    pendingIndices_.resize(at + size_t(indices.count));
    const uint16_t* in = static_cast<const uint16_t*>(indices.data);
    uint16_t* out = pendingIndices_.data() + at;
    for (int i = 0; i < indices.count; ++i) out[i] = uint16_t(in[i] + base);
}

// The flag is cleared before drawing, and the buffers are emptied after, so the batch starts
// afresh even when `DrawNow` draws nothing.
void Draw3D::Flush() {
    if (!pending_) return;
    pending_ = false;
    DrawNow(pendingTexture_, pendingVertices_.data(), int(pendingVertices_.size()),
            Indices3D{pendingIndices_.data(), int(pendingIndices_.size()), false}, pendingPipeline_);
    pendingVertices_.clear();
    pendingIndices_.clear();
}

// Streams one set of triangles into `vbo_` and `ibo_` and draws them. `ibo_` receives the indices
// because `Prepare` bound `vao_`, whose element buffer it is.
void Draw3D::DrawNow(GLuint texture, const GpuVertex3D* vertices, int vertexCount, const Indices3D& indices,
                     const Pipeline3D& p) {
    // The box round the vertices, for the depth's written box.
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    // The box is needed only for depth writes; otherwise the zero corners go unused.
    if (p.depthWrite) BoxAround(vertices, vertexCount, lo, hi);
    const GLuint source = Prepare(texture, p, kIdentity, vao_, lo, hi);
    if (!source) return;
    // The array buffer binding is not vertex-array state, so it is tracked separately.
    if (state_.arrayBuffer != vbo_) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        state_.arrayBuffer = vbo_;
    }
    const size_t indexBytes = indices.wide ? sizeof(uint32_t) : sizeof(uint16_t);
    // Each upload replaces the buffer's whole contents with exactly this draw's data.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(vertexCount) * sizeof(GpuVertex3D)), vertices, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size_t(indices.count) * indexBytes), indices.data, GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, GLsizei(indices.count), indices.wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    Drawn(source);
}

// Stores a mesh's vertices and whole triangles on the device and returns its id, or 0 on bad input
// or a GL error. Trailing indices that do not make a triangle are dropped, so 8 indices keep 6.
// Attribute 2 is left off, so its colour is the constant set by `DrawMesh`.
MeshId Draw3D::CreateMesh(const MeshVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount) {
    if (!programs_ || vertexCount <= 0 || indexCount < 3) return 0;
    Mesh mesh;
    mesh.indexCount = GLsizei(indexCount - indexCount % 3);
    BoxAround(vertices, vertexCount, mesh.lo, mesh.hi);
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(size_t(vertexCount) * sizeof(MeshVertex)), vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    // 16-bit indices wherever they reach every vertex.
    if (vertexCount <= 65536) {
        // Every index below 65536 fits, so narrowing keeps the values.
        std::vector<uint16_t> narrow(indices, indices + mesh.indexCount);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(narrow.size() * sizeof(uint16_t)), narrow.data(), GL_STATIC_DRAW);
        mesh.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(size_t(mesh.indexCount) * sizeof(uint32_t)), indices,
                     GL_STATIC_DRAW);
        mesh.indexType = GL_UNSIGNED_INT;
    }
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
    // The mesh's objects are still bound, so the record must say so for later draws to rebind
    // their own.
    state_.vao = mesh.vao;
    state_.arrayBuffer = mesh.vbo;
    if (glGetError() != GL_NO_ERROR) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        // The deleted names no longer mean anything; ~0u makes the next use rebind.
        state_.vao = state_.arrayBuffer = ~0u;
        return 0;
    }
    const MeshId id = nextMesh_++;
    meshes_[id] = mesh;
    return id;
}

// Cached bindings naming the deleted objects are cleared, so a GL name handed out again later is
// not mistaken for one already bound.
void Draw3D::DeleteMesh(MeshId id) {
    const auto it = meshes_.find(id);
    if (it == meshes_.end()) return;
    Mesh& mesh = it->second;
    if (state_.vao == mesh.vao) state_.vao = ~0u;
    if (state_.arrayBuffer == mesh.vbo) state_.arrayBuffer = ~0u;
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    meshes_.erase(it);
}

// Draws a stored mesh placed by `world`, with one colour for every vertex from four bytes. For
// example, 255 and 128 become 1.0 and about 0.502. The constant attribute belongs to the context,
// not to a vertex array, so one cached colour in `state_` serves every mesh.
void Draw3D::DrawMesh(GLuint texture, MeshId id, const float* world, const uint8_t* color, const Pipeline3D& p) {
    const auto it = meshes_.find(id);
    if (!programs_ || it == meshes_.end()) return;
    // Flushing first keeps the pending triangles ahead of this mesh and clears the way before
    // `Prepare` changes the bindings.
    Flush();
    const Mesh& mesh = it->second;
    const GLuint source = Prepare(texture, p, world, mesh.vao, mesh.lo, mesh.hi);
    if (!source) return;
    const float c[4] = {float(color[0]) / 255.0f, float(color[1]) / 255.0f, float(color[2]) / 255.0f,
                        float(color[3]) / 255.0f};
    if (std::memcmp(c, state_.color, sizeof c) != 0) {
        glVertexAttrib4fv(2, c);
        std::memcpy(state_.color, c, sizeof c);
    }
    glDrawElements(GL_TRIANGLES, mesh.indexCount, mesh.indexType, nullptr);
    Drawn(source);
}

}  // namespace platform::gl
