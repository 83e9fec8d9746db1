// The gl backend: an SDL2 window with an OpenGL 3.3 core context (libepoxy).
// The back buffer is the screen mode's size. When the window shows it
// unscaled, a frame that starts by clearing the whole back buffer (the main
// loop's every pass) is drawn straight into the window and the flip is a bare
// swap. Otherwise the frame is drawn into an off-screen picture that
// FlipScreen scales into the window, letterboxed when the window's shape
// differs (full screen), so the picture is always the game's 800x600.
//
// What the off-screen picture promised stays true on the direct path:
// reading pixels back gives the top row first, and the picture survives the
// flip (a frame that draws without clearing first gets the shown picture
// copied back off-screen). The window's format has a depth buffer, so 3D
// draws straight into it too; only where the driver gives a window no depth
// buffer does a 3D draw move its frame off-screen (and the next frames stay
// there for a while). Whether the window's depth outlives a swap is tried
// at the start: where it does not (or the window changed size), its next
// clear covers all of it.
#include <SDL.h>
#include <epoxy/gl.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/gl/gl_draw3d.h"
#include "platform/gl/gl_glyph_atlas.h"
#include "platform/gl/gl_program_table.h"
#include "platform/gl/gl_target_snapshot.h"
#include "platform/gl/gl_texel_map.h"
#include "platform/gl/sdl_input.h"
#include "platform/gl/sprite_batch.h"
#include "platform/gl/x11_connection.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/png_codec.h"
#include "platform/resources.h"
#include "platform/system.h"
#include "platform/video_backend.h"

namespace platform {
namespace {

bool g_windowDepthWanted = true;

void ReportNoDisplay(const char* why) {
    std::fprintf(stderr,
                 "orbalune: no display is available for the game window (%s).\n"
                 "  Run it on a virtual display:  xvfb-run ./play\n"
                 "  or without a window:          ORBALUNE_VIDEO=null ./play\n",
                 why);
}

// SDL falls back to its window-less drivers when there is no display; those
// are only wanted when asked for by name (SDL_VIDEODRIVER=offscreen in tests).
bool IsHeadlessDriverByAccident() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || (strcasecmp(driver, "offscreen") != 0 && strcasecmp(driver, "dummy") != 0)) return false;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return !asked || strcasecmp(asked, driver) != 0;
}

struct Target {
    GLuint framebuffer = 0;
    int w = 0, h = 0;
    bool alpha = false;
};

class GlBackend final : public VideoBackend {
public:
    ~GlBackend() override { Close(); }

    bool Open(const WindowSettings& s) override {
        sdl::WatchX11Connection();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            sdl::StopWatchingX11Connection();
            ReportNoDisplay(SDL_GetError());
            return false;
        }
        sdlUp_ = true;
        if (IsHeadlessDriverByAccident()) {
            ReportNoDisplay("SDL found no X11 or Wayland display");
            Close();
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (!s.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // A depth buffer in the window lets 3D frames be drawn straight into
        // it; a display that offers none still gets a window, and its 3D
        // frames are drawn off-screen.
        for (int depthBits : {24, 0}) {
            if (depthBits > 0 && !g_windowDepthWanted) continue;
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
            window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                       s.height, flags);
            if (window_) break;
        }
        if (!window_) {
            ReportNoDisplay(SDL_GetError());
            Close();
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_ || epoxy_gl_version() < 33) {
            std::fprintf(stderr, "video: cannot create an OpenGL 3.3 context: %s\n", SDL_GetError());
            Close();
            return false;
        }
        // The game paces itself at 60 frames with its own sleeps; waiting for
        // the display as well would make the two clocks fight.
        SDL_GL_SetSwapInterval(0);
        int depthBits = 0;
        windowDepth_ = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0 && depthBits >= 16;
        draw3d_.SetWindowDepth(windowDepth_);
        if (!batch_.Init(programs_) || !draw3d_.Init(programs_) || !atlas_.Init()) {
            std::fprintf(stderr, "video: cannot set up the renderer\n");
            Close();
            return false;
        }
        snapshot_.Init();
        barrier_ = epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_texture_barrier") ? Barrier::Core
                   : epoxy_has_gl_extension("GL_NV_texture_barrier")                           ? Barrier::Nv
                                                                                               : Barrier::None;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
        backTexture_ = CreateRenderTarget(s.width, s.height, false);
        if (!backTexture_) {
            std::fprintf(stderr, "video: cannot create the %dx%d back buffer\n", s.width, s.height);
            Close();
            return false;
        }
        screenW_ = s.width;
        screenH_ = s.height;
        windowed_ = s.windowed;
        back_ = Back::Texture;
        frameOpen_ = false;
        windowDepthKept_ = WindowKeepsDepth();
        windowDepthTrusted_ = false;
        shownBuffer_ = FindShownBuffer();
        SetTarget(kNoTexture, s.width, s.height);
        ApplyIcon(s.iconResource);
        active_ = true;
        return true;
    }

    // Safe to reach again, also after a first pass that never finished:
    // each handle is let go of before SDL is asked to free it.
    void Close() override {
        if (SDL_GLContext context = std::exchange(context_, nullptr)) {
            for (auto& [texture, target] : targets_) {
                glDeleteFramebuffers(1, &target.framebuffer);
                glDeleteTextures(1, &texture);
            }
            targets_.clear();
            for (GLuint t : textures_) glDeleteTextures(1, &t);
            textures_.clear();
            batch_.Shutdown();
            draw3d_.Shutdown();
            snapshot_.Shutdown();
            atlas_.Shutdown();
            programs_.Clear();
            SDL_GL_DeleteContext(context);
        }
        backTexture_ = 0;
        if (SDL_Window* window = std::exchange(window_, nullptr)) SDL_DestroyWindow(window);
        if (std::exchange(sdlUp_, false)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        sdl::StopWatchingX11Connection();
    }

    void ApplyWindowSettings(const WindowSettings& s) override {
        if (!window_) return;
        SDL_SetWindowTitle(window_, s.title.c_str());
        if (s.windowed != windowed_) {
            // The window's pixels do not outlive its change of size.
            MoveOffscreen();
            SDL_SetWindowFullscreen(window_, s.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
            windowed_ = s.windowed;
        }
        ApplyIcon(s.iconResource);
    }

    bool PumpMessages(const WindowSettings& s) override {
        SDL_Event e;
        for (;;) {
            while (SDL_PollEvent(&e)) Handle(e);
            if (closed_) return false;
            // A paused game waits for its window to come back to the front,
            // but a stop signal still ends it: the wait wakes at least every
            // tenth of a second to look.
            if (active_ || s.runWhenInactive) return true;
            if (StopSignalReceived()) return false;
            SDL_WaitEventTimeout(nullptr, 100);
        }
    }

    bool IsActive() const override { return active_; }

    TextureId CreateTexture(int w, int h, const uint8_t* rgba) override {
        GLuint t = NewTexture(w, h, rgba);
        if (t) textures_.insert(t);
        return t;
    }

    TextureId CreateRenderTarget(int w, int h, bool alpha) override {
        GLuint t = NewTexture(w, h, nullptr);
        if (!t) return kNoTexture;
        Target target{0, w, h, alpha};
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        if (complete) {
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, alpha ? 0.0f : 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            glEnable(GL_SCISSOR_TEST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
        if (!complete) {
            glDeleteFramebuffers(1, &target.framebuffer);
            glDeleteTextures(1, &t);
            return kNoTexture;
        }
        targets_[t] = target;
        return t;
    }

    void DeleteTexture(TextureId texture) override {
        if (!texture) return;
        Settle();
        if (auto it = targets_.find(texture); it != targets_.end()) {
            if (currentFramebuffer_ == it->second.framebuffer) SetTarget(kNoTexture, screenW_, screenH_);
            draw3d_.ForgetTarget(it->second.framebuffer);
            glDeleteFramebuffers(1, &it->second.framebuffer);
            targets_.erase(it);
        } else if (textures_.erase(texture) == 0) {
            return;
        }
        batch_.ForgetTexture(texture);
        draw3d_.Forget();  // a deleted texture leaves its stage bound to nothing
        glDeleteTextures(1, &texture);
    }

    void SetTarget(TextureId target, int, int) override {
        if (target == kNoTexture) {
            currentIsBack_ = true;
            BindBack();
            return;
        }
        const auto it = targets_.find(target);
        if (it == targets_.end()) return;
        currentIsBack_ = false;
        Bind(it->second.framebuffer, it->first, it->second.w, it->second.h, it->second.alpha, false);
    }

    void SetPipeline(const PipelineState& state) override {
        pipeline_ = state;
        batch_.SetPipeline(state);
        draw3d_.SetPipeline(state);
    }
    void Clear(int x1, int y1, int x2, int y2) override {
        if (currentIsBack_ && !frameOpen_) OpenFrame(x1 <= 0 && y1 <= 0 && x2 >= screenW_ && y2 >= screenH_);
        draw3d_.Flush();
        batch_.Clear(x1, y1, x2, y2, currentAlpha_);
        draw3d_.ClearDepth(x1, y1, x2, y2);
    }

    void SubmitQuad(TextureId texture, const GpuVertex* corners) override {
        Begin2D();
        ++quads_;
        if (IntoItself(texture)) {
            DrawIntoItself(texture, corners, 4, true, [&](GLuint source) { batch_.Quad(source, corners); });
            return;
        }
        batch_.Quad(texture, corners);
    }

    void SubmitGeometry(TextureId texture, Topology topology, const GpuVertex* vertices, int count,
                        const UvRegion& region) override {
        Begin2D();
        const auto draw = [&](GLuint source) { batch_.Geometry(source, topology, vertices, count, region); };
        if (IntoItself(texture))
            DrawIntoItself(texture, vertices, count, false, draw, region.mode != 0);
        else
            draw(texture);
        vertices_ += uint64_t(count);
    }

    void SubmitTriangles3D(TextureId texture, const GpuVertex3D* vertices, int vertexCount, const Indices3D& indices,
                           const Pipeline3D& pipeline) override {
        Begin3D();
        draw3d_.Draw(texture, vertices, vertexCount, indices, pipeline);
        End3D();
        vertices_ += uint64_t(indices.count);
    }

    MeshId CreateMesh3D(const MeshVertex* vertices, int vertexCount, const uint32_t* indices, int indexCount) override {
        if (!context_) return 0;
        return draw3d_.CreateMesh(vertices, vertexCount, indices, indexCount);
    }
    void DeleteMesh3D(MeshId mesh) override {
        if (context_) draw3d_.DeleteMesh(mesh);
    }
    void DrawMesh3D(TextureId texture, MeshId mesh, const float* world, const uint8_t* color,
                    const Pipeline3D& pipeline) override {
        Begin3D();
        draw3d_.DrawMesh(texture, mesh, world, color, pipeline);
        End3D();
    }

    void SubmitGlyph(uint64_t key, int w, int h, const uint8_t* coverage, const GpuVertex* corners) override {
        Begin2D();
        gl::GlyphAtlas::Rect r;
        if (!atlas_.Place(key, w, h, coverage, r)) {
            batch_.Flush();  // queued glyphs still read the old atlas
            atlas_.Reset();
            if (!atlas_.Place(key, w, h, coverage, r)) return;
        }
        constexpr float kSide = float(gl::GlyphAtlas::kSide);
        GpuVertex v[4];
        for (int i = 0; i < 4; ++i) {
            v[i] = corners[i];
            v[i].u = (float(r.x) + corners[i].u * float(r.w)) / kSide;
            v[i].v = (float(r.y) + corners[i].v * float(r.h)) / kSide;
            v[i].useAlpha = 1;
            v[i].keep[0] = uint16_t(r.x), v[i].keep[1] = uint16_t(r.y);
            v[i].keep[2] = uint16_t(r.x + r.w), v[i].keep[3] = uint16_t(r.y + r.h);
        }
        batch_.Quad(atlas_.Texture(), v);
        ++quads_;
    }

    void Present() override {
        if (!frameOpen_) OpenFrame(false);  // a flip with nothing drawn shows the last picture again
        Settle();
        frameOpen_ = false;
        if (directHold_ > 0) --directHold_;
        // A window resized in the middle of a direct frame gets the frame
        // scaled like any other.
        if (back_ == Back::Window && !WindowIsUnscaled()) MoveOffscreen();
        if (back_ == Back::Window) {
            SDL_GL_SwapWindow(window_);
            windowDepthTrusted_ = windowDepthKept_;
            back_ = Back::Shown;
            RestoreTarget();
            return;
        }
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        // The largest picture of the game's shape that fits, centred.
        const double scale = std::min(double(dw) / screenW_, double(dh) / screenH_);
        const int w = int(screenW_ * scale), h = int(screenH_ * scale);
        const int x0 = (dw - w) / 2, y0 = (dh - h) / 2;
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_[backTexture_].framebuffer);
        glViewport(0, 0, dw, dh);
        // Only the bars of a letterboxed window need clearing; the copy
        // covers everything else.
        if (w != dw || h != dh) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        // The back buffer holds its top row first; the window's origin is at
        // the bottom, so the copy turns it over.
        glBlitFramebuffer(0, 0, screenW_, screenH_, x0, y0 + h, x0 + w, y0, GL_COLOR_BUFFER_BIT,
                          w == screenW_ && h == screenH_ ? GL_NEAREST : GL_LINEAR);
        ++pictureCopies_;
        SDL_GL_SwapWindow(window_);
        windowDepthTrusted_ = false;  // the window may have changed size since it was last drawn into
        glEnable(GL_SCISSOR_TEST);
        RestoreTarget();
    }

    bool ReadPixels(TextureId target, int x, int y, int w, int h, uint8_t* rgba) override {
        if (target == kNoTexture && back_ != Back::Texture) {
            Settle();
            return ReadWindow(back_ == Back::Window ? GL_BACK : shownBuffer_, x, y, w, h, rgba);
        }
        const auto it = targets_.find(target ? target : backTexture_);
        if (it == targets_.end()) return false;
        Settle();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, it->second.framebuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        RestoreTarget();
        return glGetError() == GL_NO_ERROR;
    }

    int MaxTextureSize() const override { return maxTextureSize_; }

    VideoStats Stats() const override {
        return VideoStats{batch_.drawCalls + draw3d_.drawCalls, quads_, vertices_ + quads_ * 4, pictureCopies_};
    }
    void ResetStats() override {
        batch_.drawCalls = draw3d_.drawCalls = 0;
        quads_ = vertices_ = pictureCopies_ = 0;
    }

private:
    GLuint NewTexture(int w, int h, const uint8_t* rgba) {
        if (!context_) return 0;
        batch_.Flush();
        draw3d_.Forget();  // the new texture is bound on stage 0
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        if (glGetError() != GL_NO_ERROR) {
            glDeleteTextures(1, &t);
            std::fprintf(stderr, "video: cannot make a %dx%d texture\n", w, h);
            return 0;
        }
        batch_.NoteTexture(t, w, h);
        return t;
    }

    // Sends what either drawing module has collected, before anything reads
    // or changes the target.
    void Settle() {
        batch_.Flush();
        draw3d_.Flush();
    }

    // Before a 2D draw: collected 3D triangles go first.
    void Begin2D() {
        if (currentIsBack_ && !frameOpen_) OpenFrame(false);
        draw3d_.Flush();
    }

    // Before a 3D draw: queued sprites go first, and the 3D path forgets what
    // it set when the sprite batch has changed the state since. A window
    // without a depth buffer has its frame moved off-screen.
    void Begin3D() {
        if (currentIsBack_) {
            if (!frameOpen_) OpenFrame(false);
            if (back_ == Back::Window && !windowDepth_) {
                MoveOffscreen();
                directHold_ = kDirectHold;
            }
        }
        batch_.Flush();
        if (batch_.stateStamp != stampSeenBy3D_) draw3d_.Forget();
    }
    void End3D() {
        batch_.Disturbed();
        stampSeenBy3D_ = batch_.stateStamp;
    }

    bool IntoItself(GLuint texture) const {
        return texture != kNoTexture && texture == currentTexture_ && targets_.count(texture) != 0;
    }

    // An image drawn into the current target shows all that was drawn into
    // the target before it (earlier copies of itself included) and nothing
    // of itself: it reads a copy taken now, or, where the device can order
    // reads after earlier writes (a texture barrier), the target itself for
    // the parts of the draw that never read a pixel they write (see
    // PlanSelfDraw). The batch is flushed first so that the copy holds every
    // queued draw, and the quads already queued from an older copy are drawn
    // before it is overwritten. Only the texels the draw can read under the
    // pixels it can write are copied.
    template <typename Draw>
    void DrawIntoItself(GLuint texture, const GpuVertex* vertices, int count, bool quad, const Draw& draw,
                        bool folded = false) {
        const Target& target = targets_.at(texture);
        Settle();
        const gl::PixelRect clip{pipeline_.clipX1, pipeline_.clipY1, pipeline_.clipX2, pipeline_.clipY2};
        const gl::SelfDrawPlan plan =
            gl::PlanSelfDraw(vertices, count, quad, folded, target.w, target.h, clip, barrier_ != Barrier::None);
        GLuint copy = snapshot_.Texture();
        if (!plan.snapshot.Empty()) {
            copy = snapshot_.Take(currentFramebuffer_, target.w, target.h, plan.snapshot);
            batch_.NoteTexture(copy, target.w, target.h);
            draw3d_.Forget();  // the copy moved unit 0's texture and the framebuffers behind its back
        }
        if (plan.count == 1 && !plan.pieces[0].live) {
            draw(copy);
            return;
        }
        // The barriers order the live reads after every write before them,
        // and every write after them (the next piece's, or any later draw's)
        // after the reads.
        TextureBarrier();
        for (int i = 0; i < plan.count; ++i) {
            PipelineState piece = pipeline_;
            const gl::PixelRect& c = plan.pieces[i].clip;
            piece.clipX1 = c.x0, piece.clipY1 = c.y0, piece.clipX2 = c.x1, piece.clipY2 = c.y1;
            if (plan.count > 1) batch_.SetPipeline(piece);
            draw(plan.pieces[i].live ? texture : copy);
            if (plan.pieces[i].live) {
                batch_.Flush();
                TextureBarrier();
            }
        }
        batch_.SetPipeline(pipeline_);
    }

    void TextureBarrier() const {
        if (barrier_ == Barrier::Core)
            glTextureBarrier();
        else if (barrier_ == Barrier::Nv)
            glTextureBarrierNV();
    }

    void RestoreTarget() {
        if (currentIsBack_)
            BindBack();
        else
            glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
    }

    void Bind(GLuint framebuffer, GLuint texture, int w, int h, bool alpha, bool bottomUp) {
        currentFramebuffer_ = framebuffer;
        currentTexture_ = texture;
        currentAlpha_ = alpha;
        draw3d_.Flush();  // into the target it was collected for
        batch_.SetTarget(framebuffer, w, h, bottomUp);
        draw3d_.SetTarget(framebuffer, texture, w, h, bottomUp);
    }

    // The back buffer as the target: the window on a direct frame, the
    // off-screen picture otherwise.
    void BindBack() {
        if (back_ == Back::Window) {
            Bind(0, kNoTexture, screenW_, screenH_, false, true);
            return;
        }
        const Target& t = targets_[backTexture_];
        Bind(t.framebuffer, backTexture_, t.w, t.h, t.alpha, false);
    }

    // Whether the window's depth buffer keeps its values over swaps (tried
    // with a value no clear of the game leaves).
    bool WindowKeepsDepth() {
        if (!windowDepth_) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearDepth(0.25);
        glClear(GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window_);
        SDL_GL_SwapWindow(window_);
        float depth = 0;
        glReadPixels(0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        glClearDepth(1.0);
        glEnable(GL_SCISSOR_TEST);
        return glGetError() == GL_NO_ERROR && std::fabs(depth - 0.25f) < 1e-3f;
    }

    // Where the window keeps the picture it shows after a swap, or GL_NONE
    // when it keeps it nowhere readable (then no frame is drawn directly):
    // the front buffer of a double-buffered window, the only buffer of a
    // single-buffered one, or a back buffer that the swap copies from and
    // leaves alone. Tried with two nearly black frames, so a buffer that
    // merely still holds an older frame is not taken.
    GLenum FindShownBuffer() {
        GLboolean doubleBuffered = GL_TRUE;
        glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLenum found = GL_NONE;
        for (GLenum candidate : {GLenum(GL_FRONT), GLenum(GL_BACK)}) {
            if (candidate == GL_FRONT && !doubleBuffered) continue;
            for (int shade = 1; shade <= 2; ++shade) {
                glClearColor(0, 0, float(shade) / 255.0f, 1);
                glClear(GL_COLOR_BUFFER_BIT);
                SDL_GL_SwapWindow(window_);
            }
            glReadBuffer(candidate);
            uint8_t pixel[4] = {};
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            glReadBuffer(GL_BACK);
            const bool kept = glGetError() == GL_NO_ERROR && pixel[0] == 0 && pixel[2] == 2;
            if (kept) {
                found = candidate;
                break;
            }
        }
        glEnable(GL_SCISSOR_TEST);
        return found;
    }

    bool WindowIsUnscaled() const {
        int dw = 0, dh = 0;
        SDL_GL_GetDrawableSize(window_, &dw, &dh);
        return dw == screenW_ && dh == screenH_;
    }

    // The first thing a frame does to the back buffer decides where the frame
    // is drawn: a whole clear needs no earlier picture, so it may go straight
    // into an unscaled window; anything else builds on the shown picture,
    // which an off-screen frame needs copied back from the window.
    void OpenFrame(bool wholeClear) {
        frameOpen_ = true;
        if (wholeClear && directHold_ == 0 && shownBuffer_ != GL_NONE && WindowIsUnscaled()) {
            if (!windowDepthTrusted_) draw3d_.DepthContentsLost(0);
            back_ = Back::Window;
        } else {
            if (back_ == Back::Shown && !wholeClear) CopyWindowToPicture(shownBuffer_);
            back_ = Back::Texture;
        }
        if (currentIsBack_) BindBack();
    }

    // Puts the window's picture (a direct frame's, or the shown one) into
    // the off-screen picture and draws there from now on.
    void MoveOffscreen() {
        if (back_ == Back::Texture) return;
        CopyWindowToPicture(back_ == Back::Window ? GL_BACK : shownBuffer_);
        back_ = Back::Texture;
        RestoreTarget();
        // The copy takes colour only: the off-screen depth starts cleared, as
        // the window's did at the frame's clear.
        if (currentIsBack_) draw3d_.ClearDepth(0, 0, screenW_, screenH_);
    }

    void CopyWindowToPicture(GLenum buffer) {
        Settle();
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(buffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_[backTexture_].framebuffer);
        glBlitFramebuffer(0, 0, screenW_, screenH_, 0, screenH_, screenW_, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glReadBuffer(GL_BACK);
        glEnable(GL_SCISSOR_TEST);
        ++pictureCopies_;
        glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
    }

    // Reads the window's `buffer`, whose row 0 is the bottom, top row first.
    bool ReadWindow(GLenum buffer, int x, int y, int w, int h, uint8_t* rgba) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(buffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, screenH_ - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        glReadBuffer(GL_BACK);
        glBindFramebuffer(GL_FRAMEBUFFER, currentFramebuffer_);
        const size_t row = size_t(w) * 4;
        for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(rgba + size_t(top) * row, rgba + size_t(top + 1) * row, rgba + size_t(bottom) * row);
        return glGetError() == GL_NO_ERROR;
    }

    void ApplyIcon(int resource) {
        if (resource == iconApplied_) return;
        iconApplied_ = resource;
        const uint8_t* data = nullptr;
        size_t size = 0;
        if (!FindResource(resource, kIconResourceType, &data, &size)) return;
        DecodedImage icon;
        if (!DecodePng(data, size, icon, "the window icon")) return;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
            icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return;
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }

    void Handle(const SDL_Event& e) {
        if (e.type == SDL_QUIT) closed_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE: closed_ = true; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: SetActive(true); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: SetActive(false); break;
            default: break;
            }
        }
        sdl::InputHandleEvent(e);
    }

    void SetActive(bool active) {
        active_ = active;
        SetWindowActive(active);
    }

    bool sdlUp_ = false;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    gl::ProgramTable programs_;  // every shader program of the backend's drawing modules
    gl::SpriteBatch batch_;
    gl::Draw3D draw3d_;
    gl::GlyphAtlas atlas_;
    std::unordered_set<GLuint> textures_;
    std::unordered_map<GLuint, Target> targets_;
    GLuint backTexture_ = 0;
    // Where the back buffer's picture is: off-screen, in the window's back
    // buffer (a direct frame being drawn) or shown by the last flip.
    enum class Back : uint8_t { Texture, Window, Shown };
    Back back_ = Back::Texture;
    bool frameOpen_ = false;    // the back buffer was touched since the last flip
    bool currentIsBack_ = true;
    bool windowDepth_ = false;  // the window's format has a depth buffer
    bool windowDepthKept_ = false;     // ... and a swap leaves it as it was
    bool windowDepthTrusted_ = false;  // it holds what the 3D path last left there
    // Flips to stay off-screen after a frame had to move there (3D in a
    // window without a depth buffer).
    static constexpr int kDirectHold = 60;
    int directHold_ = 0;
    GLenum shownBuffer_ = GL_FRONT;
    uint64_t pictureCopies_ = 0;
    uint64_t stampSeenBy3D_ = 0;  // the sprite batch's state stamp after the last 3D draw
    GLuint currentFramebuffer_ = 0;
    GLuint currentTexture_ = kNoTexture;  // the current target's picture (none for the window)
    gl::TargetSnapshot snapshot_;         // what a picture drawn into itself reads
    // How the device orders a draw's reads of its own target after the
    // writes before it, if at all.
    enum class Barrier : uint8_t { None, Core, Nv };
    Barrier barrier_ = Barrier::None;
    PipelineState pipeline_;              // as the front end last set it
    bool currentAlpha_ = false;
    int screenW_ = 800, screenH_ = 600;
    bool windowed_ = true;
    bool active_ = true;
    bool closed_ = false;
    int iconApplied_ = -1;
    GLint maxTextureSize_ = 1024;  // what OpenGL 3.3 promises, until the device says
    uint64_t quads_ = 0, vertices_ = 0;
};

}  // namespace

std::unique_ptr<VideoBackend> MakeGlBackend() { return std::make_unique<GlBackend>(); }

void WantWindowDepth(bool want) { g_windowDepthWanted = want; }

}  // namespace platform
