// The Diruvirode form's picture: body, the two arms from their joints, the
// top, the V.Multilation blades and the bar of the time left.
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "core/quad.h"
#include "platform/platform.h"
#include "player/elim_arm.h"
#include "player/eliminator.h"

namespace {

constexpr float kQuarterTurn = kPi / 2.0f;
constexpr float kDegree = kPi / 180.0f;
constexpr float kHiddenBelow = 600.0f;
constexpr float kBodyLift = 42.0f;
constexpr float kTopShift = 12.0f;
constexpr int kBodyGlow = 64;
constexpr int kGlow = 128;

// Hand and forearm hang from the shoulder point 21 across and 35 up.
constexpr float kForearmX = 21.0f;
constexpr float kForearmY = -35.0f;
constexpr float kHandReach = 85.0f;

// The blades sit 120 to either side and 50 above the form, tilted 30°.
constexpr float kBladeX = 120.0f;
constexpr float kBladeY = -50.0f;
constexpr float kBladeTilt = 30.0f * kDegree;
constexpr int32_t kBladeFadeFrom = 25;
constexpr int32_t kBladeFullAt = 20;
constexpr int32_t kBladeStretchAt = 15;
constexpr float kBladeHalfWidth = 64.0f;
constexpr float kBladeHalfLength = 256.0f;
constexpr float kBladeGrowth = 1024.0f;
constexpr int kAfterBlades = 224;

// The time bar.
constexpr int kBarLeft = 250;
constexpr int kBarTop = 582;
constexpr int kBarBottom = 586;
constexpr int kBarLength = 350;

int Trunc(float v) { return TruncToInt32(v); }

}  // namespace

// Both glow helpers draw additively and then set BLEND_NONE at 255, so whatever is drawn after
// them is unblended. DrawGlow uses the fainter level of 64, and DrawGlowPivot uses 128 and also
// takes a pivot.
void CPEliminator::DrawGlow(float px, float py, double scale, double turn, int image) const {
    SetBlendMode(BLEND_ADD, kBodyGlow);
    DrawImageRotated(Trunc(px), Trunc(py), scale, turn, image, 1);
    SetBlendMode(BLEND_NONE, 255);
}

void CPEliminator::DrawGlowPivot(float px, float py, int pivotX, int pivotY, double scale, double turn, int image,
                                 int mirrored) const {
    SetBlendMode(BLEND_ADD, kGlow);
    DrawImageRotatedPivot(Trunc(px), Trunc(py), pivotX, pivotY, scale, turn, image, 1, mirrored);
    SetBlendMode(BLEND_NONE, 255);
}

// The parts are drawn back to front: the body and its glow, both arms, the top and its glow, the
// blades while V.Multilation runs, and the time bar last.
void CPEliminator::Draw(float viewOffset) {
    // Below y 600 nothing is drawn, the time bar included. At the start of the entry, at y 700,
    // the form is therefore invisible.
    if (y > kHiddenBelow) return;
    const ImageHandles& im = g_pGameSystem->images;
    // The view offset moves only x; y is drawn as it stands.
    const float X = x + viewOffset;
    // The body sits 42 pixels above the form's point, and the top sits 12 pixels to the right of
    // it, at the form's own y.
    DrawImageRotated(Trunc(X), Trunc(y - kBodyLift), 1.0, 0.0, im.bttm[0], 1);
    DrawGlow(X, y - kBodyLift, 1.0, 0.0, im.bttm[1]);
    // A missing arm has nothing to draw.
    if (const CPEliminator_Arm* arm = LeftArm()) DrawArm(*arm, viewOffset);
    if (const CPEliminator_Arm* arm = RightArm()) DrawArm(*arm, viewOffset);
    DrawImageRotated(Trunc(X + kTopShift), Trunc(y), 1.0, 0.0, im.characterC[0], 1);
    SetBlendMode(BLEND_ADD, kGlow);
    DrawImageRotated(Trunc(X + kTopShift), Trunc(y), 1.0, 0.0, im.characterC[1], 1);
    SetBlendMode(BLEND_NONE, 255);
    if (action == ELIM_MULTILATION) DrawBlades(X);
    DrawTimeBar();
}

// The left arm as drawn; the right one mirrored, with its own pivots.
void CPEliminator::DrawArm(const CPEliminator_Arm& arm, float viewOffset) const {
    // Parts are placed from the arm's position plus the joint points as ComputeJoints last left
    // them. A bend therefore shows only after the arm's Update has recomputed the joints.
    const ImageHandles& im = g_pGameSystem->images;
    const bool left = arm.side == 0;
    const int mirror = left ? 0 : 1;
    const float s = arm.Sign();
    const float px = arm.x + viewOffset;
    const float py = arm.y;
    // For a left arm at (0, 0), the shoulder point is (21, -35). With a4 at 0 the angle is a
    // quarter turn back, so the hand is drawn straight up at (21, -120).
    const float shoulderX = px + s * kForearmX;
    const float shoulderY = py + kForearmY;
    DrawImageRotated(Trunc(shoulderX + kHandReach * CosF(arm.a4 - kQuarterTurn)),
                     Trunc(shoulderY + kHandReach * SinF(arm.a4 - kQuarterTurn)), 1.0, arm.a4, im.setsuzokuTe[1], 1,
                     mirror);
    const int forearmPivotX = left ? 60 : 50;
    for (int cell : {1, 0}) {
        // The glowing cells first, then the plain ones over them.
        SetBlendMode(cell == 1 ? BLEND_ADD : BLEND_NONE, cell == 1 ? kGlow : 255);
        DrawImageRotatedPivot(Trunc(shoulderX), Trunc(shoulderY), forearmPivotX, 105, 1.0, arm.a4, im.ude[cell], 1,
                              mirror);
        DrawImageRotated(Trunc(px), Trunc(py), 1.0, 0.0, im.kata[cell], 1, mirror);
    }
    // The link at the base is rotated by a1 less a quarter turn. At rest a1 is a quarter turn, so
    // the image is drawn unrotated.
    DrawImageRotatedPivot(Trunc(px + arm.baseX), Trunc(py + arm.baseY), 12, 2, 1.0, arm.a1 - kQuarterTurn,
                          im.setsuzokuTe[0], 1);
    DrawImageRotatedPivot(Trunc(px + arm.elbowX), Trunc(py + arm.elbowY), left ? 74 : 46, 44, 1.0,
                          arm.a2 - kQuarterTurn, im.setsuzoku1[0], 1, mirror);
    const int bladePivotX = left ? 96 : 64;
    // The blade's glow cell and plain cell share the wrist, the pivot and the angle a3 plus a
    // quarter turn. That angle is 0 at rest, where a3 is minus a quarter turn.
    DrawGlowPivot(px + arm.wristX, py + arm.wristY, bladePivotX, 264, 1.0, arm.a3 + kQuarterTurn, im.ptl[1], mirror);
    DrawImageRotatedPivot(Trunc(px + arm.wristX), Trunc(py + arm.wristY), bladePivotX, 264, 1.0,
                          arm.a3 + kQuarterTurn, im.ptl[0], 1, mirror);
}

// Faded in over the dash's first frames, then stretched: the left blade
// shortens while the right one lengthens, and both narrow to nothing.
void CPEliminator::DrawBlades(float X) const {
    const int blade = g_pGameSystem->images.elimBlade;
    const int32_t n = actionFrames;
    // actionFrames counts down, so the fade runs from 25 to 20. The alpha is (25 - n) * 255 / 5: 0
    // at n 25, 153 at n 22, and 255 from n 20 down to 15.
    if (n <= kBladeFadeFrom && n >= kBladeStretchAt) {
        SetBlendMode(BLEND_ADD, n >= kBladeFullAt ? (kBladeFadeFrom - n) * 255 / (kBladeFadeFrom - kBladeFullAt) : 255);
        DrawImageRotated(Trunc(X + kBladeX), Trunc(y + kBladeY), 1.0, -kBladeTilt, blade, 1);
        DrawImageRotated(Trunc(X - kBladeX), Trunc(y + kBladeY), 1.0, kBladeTilt, blade, 1, 1);
        SetBlendMode(BLEND_NONE, kAfterBlades);
    }
    // At n 15 both parts draw. Here k = n / 15, so at n 15 the left quad is 64 wide each side and
    // 1280 long each side, and the right quad is 256 long. At n 0 both widths are 0 and the
    // lengths have traded places.
    if (n <= kBladeStretchAt) {
        SetBlendMode(BLEND_ADD, 255);
        const float k = static_cast<float>(n) / static_cast<float>(kBladeStretchAt);
        CQuad quad;
        const float leftLength = kBladeHalfLength + kBladeGrowth * k;
        SetQuadRect(&quad, -kBladeHalfWidth * k, -leftLength, kBladeHalfWidth * k, leftLength);
        RotateQuad(&quad, kBladeTilt);
        DrawQuadImage(&quad, X - kBladeX, y + kBladeY, blade);
        const float rightLength = kBladeHalfLength + kBladeGrowth * (1.0f - k);
        // The right quad is given its x edges in the opposite order to the left one's.
        SetQuadRect(&quad, kBladeHalfWidth * k, -rightLength, -kBladeHalfWidth * k, rightLength);
        RotateQuad(&quad, -kBladeTilt);
        DrawQuadImage(&quad, X + kBladeX, y + kBladeY, blade);
        SetBlendMode(BLEND_NONE, kAfterBlades);
    }
}

// At fixed places on the screen, whatever the view.
void CPEliminator::DrawTimeBar() const {
    CBitmapFont& font = g_pGameSystem->font;
    constexpr unsigned int white = 0xFFFFFF;
    font.DrawSmallText(200, 580, "Time [", white);
    font.DrawSmallText(600, 580, "]", white);
    // The bar is computed in integer arithmetic. With gauge at half of totalFrames, the right edge
    // is 250 + 175 = 425; at 0 the bar has no length.
    const int right = kBarLeft + kBarLength * gauge / totalFrames;
    // The colour changes below a third of the time, the same threshold at which Shoot picks the
    // late F.Disaster.
    const unsigned int colour = gauge < totalFrames / 3 ? GetColorValue(0xFF, 0x33, 0xFF) : GetColorValue(0x33, 0xFF, 0xFF);
    DrawBox(kBarLeft, kBarTop, right, kBarBottom, colour, 1);
}
