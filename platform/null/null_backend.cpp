// The headless backend: no window, no device. Textures are names only; the
// front end has already decoded the pictures, so sizes and failures are true.
#include "platform/input.h"
#include "platform/null/recorder.h"
#include "platform/video_backend.h"

namespace platform {
namespace {

bool g_closeRequested = false;

// No device to ask: headless runs take what the smaller desktop cards take,
// so a picture that a player's machine may refuse is refused here as well.
constexpr int kNullMaxTextureSize = 8192;

class NullBackend final : public VideoBackend {
public:
    bool Open(const WindowSettings&) override {
        g_closeRequested = false;
        null::Recorder::Stop();
        null::Recorder::Clear();
        null::Recorder::ResetCounts();
        return true;
    }
    void Close() override { g_closeRequested = false; }
    void ApplyWindowSettings(const WindowSettings&) override {}
    bool PumpMessages(const WindowSettings&) override { return !g_closeRequested; }
    // Tests make the window inactive through the input hook.
    bool IsActive() const override { return IsInputWindowActive(); }

    int MaxTextureSize() const override { return kNullMaxTextureSize; }
    TextureId CreateTexture(int, int, const uint8_t*) override { return nextTexture_++; }
    TextureId CreateRenderTarget(int, int, bool) override { return nextTexture_++; }
    void DeleteTexture(TextureId) override {}

    // Draw calls are counted as the gl backend's batching would issue them:
    // a new one whenever the texture, topology, region, pipeline or target
    // changes between submissions.
    void SetTarget(TextureId, int, int) override { batchOpen_ = false; }
    void SetPipeline(const PipelineState& state) override {
        if (state == pipeline_) return;
        pipeline_ = state;
        batchOpen_ = false;
    }
    void Clear(int, int, int, int) override { batchOpen_ = false; }
    void SubmitQuad(TextureId texture, const GpuVertex*) override {
        CountBatch(texture, Topology::Triangles, UvRegion{});
        stats_.quads++;
        stats_.vertices += 4;
    }
    void SubmitGeometry(TextureId texture, Topology topology, const GpuVertex*, int count,
                        const UvRegion& region) override {
        if (count > 0) CountBatch(texture, topology, region);
        stats_.vertices += uint64_t(count);
    }
    void SubmitTriangles3D(TextureId, const GpuVertex3D*, int, const Indices3D& indices,
                           const Pipeline3D&) override {
        stats_.vertices += uint64_t(indices.count);
    }
    void SubmitGlyph(uint64_t, int, int, const uint8_t*, const GpuVertex*) override {
        stats_.quads++;
        stats_.vertices += 4;
    }
    void Present() override { batchOpen_ = false; }
    bool ReadPixels(TextureId, int, int, int, int, uint8_t*) override { return false; }

    VideoStats Stats() const override { return stats_; }
    void ResetStats() override { stats_ = {}; }

private:
    void CountBatch(TextureId texture, Topology topology, const UvRegion& region) {
        if (batchOpen_ && texture == texture_ && topology == topology_ && region == region_) return;
        batchOpen_ = true;
        texture_ = texture;
        topology_ = topology;
        region_ = region;
        stats_.drawCalls++;
    }

    TextureId nextTexture_ = 1;
    VideoStats stats_;
    PipelineState pipeline_;
    bool batchOpen_ = false;
    TextureId texture_ = 0;
    Topology topology_ = Topology::Triangles;
    UvRegion region_;
};

}  // namespace

std::unique_ptr<VideoBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

namespace null {
void RequestWindowClose() { g_closeRequested = true; }
}  // namespace null

}  // namespace platform
