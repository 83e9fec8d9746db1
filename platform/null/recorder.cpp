/*
 * Keeps the null backend's per-kind call counts and, while recording, a copy of each call with its
 * arguments and the graphics state at that moment. RecordCall is the one entry point: it always
 * bumps its kind's count, then keeps the call only between Start and Stop. LastRecordedCall
 * returns a writable pointer to the newest entry. All of this lives in one function-local static.
 */
#include "platform/null/recorder.h"

#include "platform/gfx_internal.h"

namespace platform::null {
namespace {

// Indexed by CallKind, so the order must match the enum; the static_assert below catches a wrong
// count but not two swapped names.
constexpr const char* kCallNames[] = {
    "DrawImage",          "DrawImageF",      "DrawImageMirroredF",     "DrawImageRotated",
    "DrawImageRotatedF",  "DrawImageRotatedPivot", "DrawImageRotatedPivotF", "DrawImageStretched",
    "DrawImagePart",      "DrawImageQuad",   "DrawImageQuadF",         "DrawImageSector",
    "DrawPrimitive2D",    "DrawPrimitive2DRhw", "DrawBox",             "DrawLine",
    "DrawCircle",         "DrawEllipse",     "DrawTriangle",           "DrawPrimitive3D",
    "DrawIndexedTriangles3D", "DrawBillboard", "DrawModelFrame",       "DrawStringWithFont",
    "DrawFormatStringWithFont", "ClearDrawTarget", "FlipScreen",
    "PlaySound",          "StopSound",       "SetSoundVolume",
};
static_assert(std::size(kCallNames) == size_t(CallKind::Count));

struct RecorderState {
    bool recording = false;
    std::vector<RecordedCall> calls;
    std::array<uint64_t, size_t(CallKind::Count)> counts{};
};

RecorderState& State() {
    static RecorderState state;
    return state;
}

}  // namespace

const char* CallName(CallKind kind) {
    // Kinds at or past Count give "?" instead of reading past the table.
    return kind < CallKind::Count ? kCallNames[size_t(kind)] : "?";
}

// Clears before recording, so Find after a Start sees only newer calls; the counts are left alone.
void Recorder::Start() {
    State().calls.clear();
    State().recording = true;
}
void Recorder::Stop() { State().recording = false; }
bool Recorder::IsRecording() { return State().recording; }
void Recorder::Clear() { State().calls.clear(); }
const std::vector<RecordedCall>& Recorder::Calls() { return State().calls; }

std::vector<RecordedCall> Recorder::Find(CallKind kind) {
    std::vector<RecordedCall> found;
    for (const RecordedCall& c : State().calls)
        if (c.kind == kind) found.push_back(c);
    return found;
}

uint64_t Recorder::Count(CallKind kind) {
    return kind < CallKind::Count ? State().counts[size_t(kind)] : 0;
}

uint64_t Recorder::DrawCount() {
    uint64_t total = 0;
    // Sums every kind listed before ClearDrawTarget, so it relies on all drawing kinds preceding
    // clear, flip and the sound kinds in the enum.
    for (size_t k = 0; k < size_t(CallKind::ClearDrawTarget); ++k) total += State().counts[k];
    return total;
}

void Recorder::ResetCounts() { State().counts.fill(0); }

}  // namespace platform::null

namespace platform {

void RecordCall(null::CallKind kind, std::initializer_list<double> args, int image,
                const Vertex2D* vertices, int vertexCount) {
    auto& state = null::State();
    // Counted even when not recording; kind indexes the array unchecked, so it must be below
    // Count.
    state.counts[size_t(kind)]++;
    if (!state.recording) return;
    const GraphicsState& g = Gfx();
    null::RecordedCall call;
    call.kind = kind;
    // Arguments past the 12 slots are dropped, so Arg returns 0 for them.
    for (double a : args) {
        if (call.argCount == int(call.args.size())) break;
        call.args[size_t(call.argCount++)] = a;
    }
    call.image = image;
    // A copy of the state at call time; only texture stage 0's address mode is kept.
    call.state = null::RecordedState{g.blendMode, g.blendParam, g.brightR, g.brightG, g.brightB,
                                     g.target,    g.areaX1,     g.areaY1,  g.areaX2,  g.areaY2,
                                     g.address[0], g.filter};
    if (vertices && vertexCount > 0) call.vertices.assign(vertices, vertices + vertexCount);
    state.calls.push_back(std::move(call));
}

}  // namespace platform

namespace platform {

null::RecordedCall* LastRecordedCall(null::CallKind kind) {
    auto& state = null::State();
    // Null unless recording and g_noteCalls are on and the last entry has the requested kind;
    // older entries are never searched.
    if (!g_noteCalls || !state.recording || state.calls.empty() || state.calls.back().kind != kind) return nullptr;
    return &state.calls.back();
}

}  // namespace platform
