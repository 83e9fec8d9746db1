// How the stage-4 boss looks: the winged figure (methods 5, 4, 3 and 0),
// the mechanical body (methods 2 and 1), and the mechanical parts flying in
// around the figure during method 3 and falling away at the start of method
// 0. The build-up's alphas and scales run in floating point, so they fade
// and grow over their frames instead of jumping at the end.
#include <algorithm>
#include <cmath>

#include "bosses/rovori2.h"
#include "bosses/rovori2_fire.h"
#include "core/game_system.h"
#include "platform/platform.h"

using namespace rovori2_fire;

namespace {

// Where the arms hang from, relative to the boss (the body's centre is 80
// below it).
constexpr float kShoulder = 100.0f;
constexpr float kBodyDrop = 80.0f;
constexpr float kArmTipReach = 50.0f;

int Pulse(int32_t t) { return TruncToInt32(128.0f - 127.0f * SinF(RadI(4 * t))); }

CVector2 Polar(float distance, float deg) { return {distance * CosF(Rad(deg)), distance * SinF(Rad(deg))}; }

// Where the parts stand during method 3's build-up: d and a of the lower
// body and of the head by the method frame.
struct PartPlace {
    float d;
    float aDeg;
};
PartPlace LowerBodyPlace(int32_t t) {
    if (t < 1010) return {200.0f, 270.0f};
    if (t <= 1020) return {200.0f + 4.0f * (t - 1010), 270.0f + 18.0f * (t - 1010)};
    if (t <= 1025) return {240.0f - 32.0f * (t - 1020), 90.0f};
    return {80.0f, 90.0f};
}
PartPlace HeadPlace(int32_t t) {
    if (t < 1010) return {100.0f, 90.0f};
    if (t <= 1020) return {100.0f + 4.0f * (t - 1010), 90.0f + 18.0f * (t - 1010)};
    // The head slides home from the 140 it stands at by frame 1020 to its 50
    // at 1025, at an even pace, so it does not jump at the start.
    if (t <= 1025) return {140.0f - 18.0f * (t - 1020), 270.0f};
    return {50.0f, 270.0f};
}

// The two passes every build-up part is drawn in: inverted-colour alpha at
// A, then additive (below the threshold) or plain at B.
template <class DrawImages>
void TwoPasses(int alphaA, int alphaB, bool additive, DrawImages draw) {
    SetBlendMode(BLEND_INVERT_ALPHA, alphaA);
    draw(0);
    SetBlendMode(additive ? BLEND_ADD : BLEND_NONE, alphaB);
    draw(1);
    SetBlendMode(BLEND_NONE, 255);
}

// A part that builds up at distance d and angle a from (X, Y): over 25
// frames it grows in, over the next 25 its first pass fades; `draw` gets the
// pass and the part's place on the screen.
template <class F>
void PartBuildUp(int32_t n, float X, float Y, float d, float a, float v, const F& draw) {
    const float nf = static_cast<float>(n);
    const float s = std::min(nf / 25.0f, 1.0f);
    const float u = std::max(0.0f, (nf - 25.0f) / 25.0f);
    const float px = X + d * CosF(a) + v;
    const float py = Y + d * SinF(a);
    TwoPasses(TruncToInt32(255.0f * (1.0f - u) * s), TruncToInt32(255.0f * s), n < 50,
              [&](int pass) { draw(pass, px, py); });
}

}  // namespace

float CRovori2::GetArmTipX(int side) const {
    if (side == kLeft) return x + kShoulder * CosF(RadI(230)) + kArmTipReach * CosF(m_leftArmAngle + RadI(64));
    return x + kShoulder * CosF(RadI(310)) + kArmTipReach * CosF(m_rightArmAngle - RadI(64));
}

float CRovori2::GetArmTipY(int side) const {
    const float by = y + kBodyDrop;
    if (side == kLeft) return by + kShoulder * SinF(RadI(230)) + kArmTipReach * SinF(m_leftArmAngle + RadI(64));
    return by + kShoulder * SinF(RadI(310)) + kArmTipReach * SinF(m_rightArmAngle - RadI(64));
}

void CRovori2::DrawCannonBuildUp(int32_t n, float X, float Y, float dx, float dy, float v) {
    const ImageHandles& img = g_pGameSystem->images;
    const float nf = static_cast<float>(n);
    const int a = TruncToInt32(255.0f * (1.0f - std::max(0.0f, (nf - 30.0f) / 30.0f)));
    const float s = std::min(nf / 30.0f, 1.0f);
    TwoPasses(a, 255, n < 60, [&](int) {
        DrawImageRotatedPivotF(X + dx + v, Y + dy, 36.0f, 216.0f, s, Rad(-360.0f * s), img.bossCannon[0], 1, 1);
        DrawImageRotatedPivotF(X - dx + v, Y + dy, 220.0f, 216.0f, s, Rad(360.0f * s), img.bossCannon[0], 1, 0);
    });
}

void CRovori2::DrawLowerBodyBuildUp(int32_t n, float X, float Y, float d, float a, float v) {
    const ImageHandles& img = g_pGameSystem->images;
    const double turn = a - Rad(90.0f);
    PartBuildUp(n, X, Y, d, a, v, [&](int pass, float px, float py) {
        // The first pass hangs the arms as the body hangs them; the second
        // turns them with the part.
        const float leftDeg = pass == 0 ? 230.0f : a * 180.0f / kPi + 140.0f;
        const float rightDeg = pass == 0 ? 310.0f : a * 180.0f / kPi + 220.0f;
        const CVector2 l = Polar(kShoulder, leftDeg), r = Polar(kShoulder, rightDeg);
        DrawImageRotatedPivot(TruncToInt32(px + l.x), TruncToInt32(py + l.y), 80, 48, 1.0, turn, img.bossLeg[0], 1, 0);
        DrawImageRotatedPivot(TruncToInt32(px + r.x), TruncToInt32(py + r.y), 80, 48, 1.0, turn, img.bossLeg[0], 1, 1);
        DrawImageRotatedF(px, py, 1.0, turn, img.bossBottom[0], 1, 1);
    });
}

void CRovori2::DrawHeadBuildUp(int32_t n, float X, float Y, float d, float a, float v) {
    const ImageHandles& img = g_pGameSystem->images;
    PartBuildUp(n, X, Y, d, a, v, [&](int, float px, float py) {
        DrawImageRotatedPivotF(px, py, 110.0f, 220.0f, 1.0, a + Rad(90.0f), img.bossBody[0], 1, 1);
    });
}

void CRovori2::Draw(float v) {
    CGameSystem& game = *g_pGameSystem;
    const ImageHandles& img = game.images;
    const int32_t t = methodFrames;
    const int32_t F = game.fps.frameCount;
    if (methodsLeft == 5) game.bossHud.skipOnce = 1;
    if (methodsLeft == 1 || methodsLeft == 2) {
        const int p = Pulse(t);
        const CVector2 l = Polar(kShoulder, 230.0f), r = Polar(kShoulder, 310.0f);
        const int lx = TruncToInt32(x + l.x + v), ly = TruncToInt32(y + kBodyDrop + l.y);
        const int rx = TruncToInt32(x + r.x + v), ry = TruncToInt32(y + kBodyDrop + r.y);
        auto arms = [&](int cell) {
            DrawImageRotatedPivot(lx, ly, 80, 48, 1.0, m_leftArmAngle - kPi / 2.0f, img.bossLeg[cell], 1, 0);
            DrawImageRotatedPivot(rx, ry, 80, 48, 1.0, m_rightArmAngle - kPi / 2.0f, img.bossLeg[cell], 1, 1);
        };
        auto trunk = [&](int cell) {
            DrawImageRotatedF(x + v, y + kBodyDrop, 1.0, 0.0, img.bossBottom[cell], 1, 1);
        };
        auto top = [&](int cell) {
            DrawImageRotatedF(x + v, y - 20.0f, 1.0, 0.0, img.bossCore[cell], 1, 0);
            DrawImageRotatedPivotF(x + v, y - 60.0f, 110.0f, 220.0f, 1.0, 0.0, img.bossBody[cell], 1, 1);
        };
        arms(0);
        SetBlendMode(BLEND_ADD, p);
        arms(1);
        SetBlendMode(BLEND_NONE, 255);
        trunk(0);
        SetBlendMode(BLEND_ADD, p);
        trunk(1);
        SetBlendMode(BLEND_NONE, 255);
        top(0);
        SetBlendMode(BLEND_ADD, p);
        top(1);
        SetBlendMode(BLEND_NONE, 255);
    } else {
        DrawImage(TruncToInt32(x + v) - 24, TruncToInt32(y) - 24, img.rovori[t / 7 % 3], 1);
        const int ix = TruncToInt32(x + v), iy = TruncToInt32(y);
        if (armour == 1) {
            const int k = F / 6 % 4;
            auto shield = [&](int image) { DrawImageRotatedPivot(ix, iy, 50, 75, 1.0, 0.0, image, 1); };
            shield(img.rovoriShield[k]);
            shield(img.shieldS[0]);
            shield(img.rovoriShield[4 + k]);
            SetBlendMode(BLEND_ADD, 128);
            shield(img.rovoriShield[(flash == 0 ? 8 : 12) + k]);
            SetBlendMode(BLEND_NONE, 255);
            shield(img.shieldS[1]);
        }
        auto wings = [&](int cell) {
            DrawImageRotatedPivot(TruncToInt32(x - 100.0f + v), iy, 75, 50, 1.0, 0.0, img.hLeaves[cell], 1, 1);
            DrawImageRotatedPivot(TruncToInt32(x + 100.0f + v), iy, 75, 50, 1.0, 0.0, img.hLeaves[cell], 1, 0);
        };
        if (armour == 0) {
            wings(3);
            SetBlendMode(BLEND_ADD, 180);
            wings(2);
            SetBlendMode(BLEND_NONE, 255);
            wings(1);
        }
        SetBlendMode(BLEND_NONE, 255);
        wings(0);
        SetBlendMode(BLEND_ADD, 220);
        wings(4);
        if (armour == 0) {
            wings(5);
            SetBlendMode(BLEND_ADD, 250);
            SetDrawBrightness(255, 20, 20);
            DrawImageRotatedPivotF(x + v, y, 50.0f, 50.0f, 2.5, RadI(2 * F % 360), img.effect[6], 1);
            DrawImageRotatedPivotF(x + v, y, 50.0f, 50.0f, 2.5, -RadI(3 * F % 360), img.effect[6], 1);
            SetDrawBrightness(255, 255, 255);
        }
        SetBlendMode(BLEND_NONE, 120);
        if (invulnerable > 0) {
            const bool fading = invulnerable <= 20;
            if (fading) SetBlendMode(BLEND_ADD, TruncToInt32(invulnerable / 20.0f * 255.0f));
            DrawImageRotatedPivotF(x + v, y, 50.0f, 50.0f, 1.0, 0.0, img.imtShield[F / 2 % 6], 1);
            if (fading) SetBlendMode(BLEND_NONE, 120);
        }
    }
    if (methodsLeft == 0 && t < 180) {
        const int32_t n = 100 - t;
        DrawCannonBuildUp(std::max(n, 30), x, y, 200.0f, 0.0f, v);
        DrawLowerBodyBuildUp(std::max(n, 25), x, y, 80.0f, RadI(90), v);
        DrawHeadBuildUp(std::max(n, 25), x, y, 60.0f, RadI(270), v);
    }
    if (methodsLeft == 3 && methodActive == 1) {
        if (t > 30) DrawCannonBuildUp(t - 30, x, y, 200.0f, 0.0f, v);
        if (t >= 350) {
            const PartPlace lower = LowerBodyPlace(t);
            DrawLowerBodyBuildUp(t - 350, x, y, lower.d, Rad(lower.aDeg), v);
        }
        if (t >= 680) {
            const PartPlace head = HeadPlace(t);
            DrawHeadBuildUp(t - 680, x, y, head.d, Rad(head.aDeg), v);
        }
    }
}
