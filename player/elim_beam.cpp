#include "player/elim_beam.h"

#include "bosses/boss_base.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "core/quad.h"
#include "platform/platform.h"
#include "player/shot_hits.h"

namespace {

constexpr float kQuarterTurn = kPi / 2.0f;
constexpr float kDegree = kPi / 180.0f;
// Frames of the draw-out, the contraction and the end of the wait.
constexpr int32_t kDrawOutEnd = 10;
constexpr int32_t kContractEnd = 20;
constexpr int32_t kBossEvery = 4;
// Where the beam lives: -350..1150 x -150..800.
constexpr float kLeft = -350.0f;
constexpr float kRight = 1150.0f;
constexpr float kTop = -150.0f;
constexpr float kBottom = 800.0f;
constexpr float kFlareTailLength = 400.0f;

}  // namespace

// The growth step comes from the whole distance: the beam reaches the end
// point in its ten frames of draw-out (the length behind the head starts at
// 0 and would give a step of 0).
CElimBeam::CElimBeam(float x0, float y0, float x1, float y1, float launchSpeed, float launchAngle)
    : CShotBase(SHOT_FORM_BEAM, x0, y0, 0.0f, Atan2F(y1 - y0, x1 - x0), kPower, 0, kScoreFactor),
      launchSpeed(launchSpeed),
      launchAngle(launchAngle) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    vx = dx / static_cast<float>(drawFrames);
    vy = dy / static_cast<float>(drawFrames);
    totalLength = SqrtF(dx * dx + dy * dy);
    step = totalLength / static_cast<float>(drawFrames);
}

bool CElimBeam::Covers(float tx, float ty) const {
    CVector2 v = MakeVector2(tx - x, ty - y);
    RotateVector(&v, -angle);
    return -kBehind < v.x && v.x < static_cast<float>(beamLength) + kBehind && -kHalfWidth < v.y && v.y < kHalfWidth;
}

void CElimBeam::HitEnemies() {
    // Everything in the beam is hit every frame, but an enemy already brought
    // down this frame is not hit (and paid for) again.
    ForEachEnteredEnemy([this](CEnemyBase* enemy) {
        if (enemy->hp <= 0 || !Covers(enemy->GetX(), enemy->GetY())) return;
        HitFrom(*this, enemy->GetX(), enemy->GetY(), [&] { enemy->OnHit(this); });
    });
    if (frame % kBossEvery == 0) ForEachBossObject([this](CBossBase* boss) { HitTest(boss); });
}

bool CElimBeam::HitTest(CBossBase* target) {
    // A target at 0 hit points is left alone, so its break is not paid twice.
    if (target->hp <= 0) return false;
    bool hit;
    if (target->boxFlag != 1) {
        hit = Covers(target->GetX(), target->GetY());
    } else {
        CVector2 w = MakeVector2(x - target->GetX(), y - target->GetY());
        RotateVector(&w, kQuarterTurn - target->GetAngle());
        const float margin = kHalfWidth;
        hit = target->boxOffsetY - margin < w.x && w.x < target->boxOffsetY + target->boxHeight + margin &&
              target->boxOffsetX - margin < w.y && w.y < target->boxOffsetX + target->radius + margin;
    }
    if (hit) HitFrom(*this, target->GetX(), target->GetY(), [&] { target->OnShotHit(this); });
    return false;
}

bool CElimBeam::Update() {
    HitEnemies();
    if (frame < kDrawOutEnd) {
        beamLength = TruncToInt32(static_cast<float>(beamLength) + 2.0f * step);
    } else if (frame < kContractEnd) {
        x += 2.0f * vx;
        y += 2.0f * vy;
        beamLength = TruncToInt32(static_cast<float>(beamLength) - 2.0f * step);
    } else if (frame < kLaunchFrame) {
        beamLength = 0;
        vx = 0.0f;
        vy = 0.0f;
    } else if (frame == kLaunchFrame) {
        vx = launchSpeed * CosF(launchAngle);
        vy = launchSpeed * SinF(launchAngle);
        angle = launchAngle;
    } else if (beamLength < kFullLength) {
        beamLength = TruncToInt32(static_cast<float>(beamLength) + launchSpeed);
    } else {
        x += vx;
        y += vy;
    }
    ++frame;
    return x >= kLeft && x <= kRight && y >= kTop && y <= kBottom && alive == 1;
}

void CElimBeam::DrawFlares(float px, float py, double scale) const {
    const int image = g_pGameSystem->images.fullBurstShotFire;
    DrawImageRotated(TruncToInt32(px), TruncToInt32(py), scale, 3.0f * kDegree * frame, image, 1);
    DrawImageRotated(TruncToInt32(px), TruncToInt32(py), scale, -5.0f * kDegree * frame, image, 1);
}

void CElimBeam::Draw(float viewOffset) {
    const float X = x + viewOffset;
    SetBlendMode(BLEND_ADD, 255);
    CQuad quad;
    SetQuadRect(&quad, -kBehind, -kHalfWidth, static_cast<float>(beamLength) + kBehind, kHalfWidth);
    RotateQuad(&quad, angle);
    DrawQuadImage(&quad, X, y, g_pGameSystem->images.effectBeam);
    if (frame >= kDrawOutEnd && frame < kContractEnd) {
        const float head = static_cast<float>(beamLength);
        DrawFlares(X + head * CosF(angle), y + head * SinF(angle), ((frame - 20) + 10) * 0.2 / 10.0);
    } else if (frame >= kContractEnd && beamLength < kFlareTailLength) {
        DrawFlares(X, y, (1.0 - beamLength / static_cast<double>(kFlareTailLength)) * 0.2);
    }
    SetBlendMode(BLEND_NONE, 0);
}
