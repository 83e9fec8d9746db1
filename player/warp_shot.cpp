/*
 * Runs the warp strip, a fixed lightning band that lasts lifetime frames and hits everything
 * inside it every frame. Update skips the base move and bounds check and only runs HitEnemies.
 * HitEnemies tests each entered enemy's centre against the strip, then calls HitTest on each
 * boss-pool object. Hits go through HitFrom, so each is paid with the shot moved onto its target,
 * and HitTest returns false. Drawing fades over the last twenty frames and draws the strip twice
 * with a random corner order.
 */
#include "player/warp_shot.h"

#include "core/math_helpers.h"
#include "core/quad.h"
#include "player/shot_hits.h"
#include "platform/platform.h"

namespace {

constexpr float kQuarterTurn = kPi / 2.0f;
constexpr int kBlend = 224;
constexpr int32_t kFadeFrames = 20;
constexpr float kOuterWidth = 1.5f;

CGameSystem& Game() { return *g_pGameSystem; }

}  // namespace

CWarpShot::CWarpShot(float x, float y, float length, float angle, float scoreFactor)
    : CShotBase(SHOT_NORMAL, x, y, 0.0f, angle, kPower, 0, scoreFactor),
      length(length),
      halfWidth(length * 9.0f / 80.0f) {
    pierce = 1;
}

bool CWarpShot::Update() {
    HitEnemies();
    ++frame;
    // There is no movement and no bounds check, so only the frame count ends the shot.
    return frame < lifetime;
}

bool CWarpShot::InStrip(float px, float py) const {
    CVector2 v = MakeVector2(px - x, py - y);
    // The turn lays the strip's length along +y, from 0 to length, with halfWidth on either side
    // of its centre line.
    RotateVector(&v, kQuarterTurn - angle);
    return -halfWidth < v.x && v.x < halfWidth && 0.0f < v.y && v.y < length;
}

void CWarpShot::HitEnemies() {
    ForEachEnteredEnemy([&](CEnemyBase* enemy) {
        // There is no cooldown, so an enemy in the strip is hit and paid every frame.
        if (InStrip(enemy->GetX(), enemy->GetY())) {
            HitFrom(*this, enemy->GetX(), enemy->GetY(), [&] { enemy->OnHit(this); });
        }
    });
    ForEachBossObject([&](CBossBase* boss) { HitTest(boss); });
}

bool CWarpShot::StripCrossesBox(CBossBase& target) const {
    CQuad strip;
    SetQuadCorners(&strip, MakeVector2(-halfWidth, 0.0f), MakeVector2(halfWidth, 0.0f), MakeVector2(halfWidth, length),
                   MakeVector2(-halfWidth, length));
    // Uses the inverse of InStrip's turn to take the local strip into world space, then moves it
    // onto the shot.
    RotateQuad(&strip, angle - kQuarterTurn);
    TranslateQuad(&strip, x, y);
    const float left = target.GetX() + static_cast<float>(target.boxOffsetX);
    const float top = target.GetY() + static_cast<float>(target.boxOffsetY);
    const float right = left + static_cast<float>(target.radius);
    const float bottom = top + static_cast<float>(target.boxHeight);
    // The box is the segment from its top-left corner to its bottom-right corner, built from the
    // target's position, offsets, radius as width and boxHeight. A non-zero result for either
    // strip diagonal counts as a crossing.
    auto crosses = [&](CVector2 a, CVector2 b) { return SegmentIntersect(a.x, a.y, b.x, b.y, left, top, right, bottom) != 0.0f; };
    return crosses(strip.topLeft, strip.bottomRight) || crosses(strip.topRight, strip.bottomLeft);
}

bool CWarpShot::HitTest(CBossBase* target) {
    // Circle targets are tested at their centre only, without their radius.
    const bool hit = target->boxFlag == 1 ? StripCrossesBox(*target) : InStrip(target->GetX(), target->GetY());
    if (hit) HitFrom(*this, target->GetX(), target->GetY(), [&] { target->OnShotHit(this); });
    return false;
}

void CWarpShot::Draw(float viewOffset) {
    // Full strength until the last twenty frames, then a linear fade: 10 frames left gives 112.
    const int blend = lifetime - frame <= kFadeFrames
                          ? static_cast<int>(static_cast<float>(lifetime - frame) / kFadeFrames * kBlend)
                          : kBlend;
    SetBlendMode(BLEND_ADD, blend);
    DrawStrip(halfWidth, viewOffset);
    // A second pass, 1.5 times as wide, is drawn over the first.
    DrawStrip(halfWidth * kOuterWidth, viewOffset);
    SetBlendMode(BLEND_NONE, 255);
}

// The image's corners go to the strip's in one of four orders picked by two
// coin flips, so the lightning turns and mirrors from frame to frame.
void CWarpShot::DrawStrip(float w, float viewOffset) const {
    const CVector2 a = MakeVector2(-w, 0.0f);
    const CVector2 b = MakeVector2(w, 0.0f);
    const CVector2 c = MakeVector2(w, length);
    const CVector2 d = MakeVector2(-w, length);
    const bool first = CoinFlip();
    const bool second = CoinFlip();
    CQuad quad;
    if (first && second) {
        SetQuadCorners(&quad, d, c, b, a);
    } else if (first) {
        SetQuadCorners(&quad, c, d, a, b);
    } else if (second) {
        SetQuadCorners(&quad, b, a, d, c);
    } else {
        SetQuadCorners(&quad, a, b, c, d);
    }
    RotateQuad(&quad, angle - kQuarterTurn);
    DrawQuadImage(&quad, x + viewOffset, y, Game().images.thunder01);
}
