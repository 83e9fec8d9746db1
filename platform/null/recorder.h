// What the null video backend saw. Tests (and the headless harness) read it to
// check what the game drew, in which order and under which state, without a
// window.
//
// Counting is always on while the null backend is open: Recorder::Count(kind)
// tells how many calls of a kind arrived since the last ResetCounts (or since
// InitLibrary). The full call list is kept only between Start() and Stop(),
// so long headless runs cost no memory:
//
//     platform::null::Recorder::Start();
//     game.DrawFrame();
//     auto draws = platform::null::Recorder::Find(platform::null::CallKind::DrawImageRotated);
//     EXPECT_EQ(draws[0].image, playerCell);
//     EXPECT_EQ(draws[0].state.blendMode, BLEND_ADD);
//     EXPECT_DOUBLE_EQ(draws[0].Arg(3), 1.5707963705062866);  // the angle
//     platform::null::Recorder::Stop();
//
// Every drawing call is recorded as made, bad handles included, with its
// arguments in the order of its signature (ints and floats widened to double;
// pointer arguments left out: DrawPrimitive2D keeps count, type, image and
// transparent as args and copies the vertices; the 3D calls copy their
// vertices and indices; the text calls keep their bytes in `text`; a
// billboard's position is its first three args). FlipScreen and ClearDrawTarget
// are recorded too, so a list splits into frames.
// The sound calls the game makes (PlaySound, StopSound, SetSoundVolume) are
// recorded whichever backend mixes them, so a test can check which effect a
// frame started.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics3d.h"

namespace platform::null {

enum class CallKind : uint8_t {
    DrawImage,
    DrawImageF,
    DrawImageMirroredF,
    DrawImageRotated,
    DrawImageRotatedF,
    DrawImageRotatedPivot,
    DrawImageRotatedPivotF,
    DrawImageStretched,
    DrawImagePart,
    DrawImageQuad,
    DrawImageQuadF,
    DrawImageSector,
    DrawPrimitive2D,
    DrawPrimitive2DRhw,
    DrawBox,
    DrawLine,
    DrawCircle,
    DrawEllipse,
    DrawTriangle,
    DrawPrimitive3D,
    DrawIndexedTriangles3D,
    DrawBillboard,
    DrawModelFrame,
    DrawStringWithFont,
    DrawFormatStringWithFont,
    ClearDrawTarget,
    FlipScreen,
    // Sound calls, with the sound handle as argument 0 (then mode and
    // fromStart, or the volume). They are no drawing calls.
    PlaySound,
    StopSound,
    SetSoundVolume,
    Count
};

// The call's name as the game spells it ("DrawImageRotated").
const char* CallName(CallKind kind);

// The library state in force when the call was made.
struct RecordedState {
    int blendMode, blendParam;
    int brightR, brightG, brightB;
    int target;                          // DRAW_TARGET_BACK or an image handle
    int areaX1, areaY1, areaX2, areaY2;  // the draw area, x2/y2 exclusive
    int addressMode;                     // texture stage 0
    int filter;
};

struct RecordedCall {
    CallKind kind;
    std::array<double, 12> args{};
    int argCount = 0;
    int image = -1;                  // the image handle argument, or -1
    RecordedState state{};
    std::vector<Vertex2D> vertices;  // DrawPrimitive2D / DrawPrimitive2DRhw
    std::vector<Vertex3D> vertices3D;  // DrawPrimitive3D / DrawIndexedTriangles3D
    std::vector<uint16_t> indices;     // DrawIndexedTriangles3D
    std::string text;                  // the bytes the text calls drew (formatted)

    double Arg(int i) const { return i >= 0 && i < argCount ? args[size_t(i)] : 0.0; }
    int IntArg(int i) const { return static_cast<int>(Arg(i)); }
    const char* Name() const { return CallName(kind); }
};

class Recorder {
public:
    static void Start();   // clears the list and starts keeping calls
    static void Stop();    // stops keeping calls; the list stays readable
    static bool IsRecording();
    static void Clear();
    static const std::vector<RecordedCall>& Calls();
    static std::vector<RecordedCall> Find(CallKind kind);

    static uint64_t Count(CallKind kind);
    static uint64_t DrawCount();  // all drawing calls (everything but clear, flip and sound)
    static void ResetCounts();
};

// Makes the next ProcessWindowMessages report that the window was closed, as
// a player closing the window would.
void RequestWindowClose();

}  // namespace platform::null
