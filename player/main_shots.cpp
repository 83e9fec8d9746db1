#include "player/main_shots.h"

#include "core/game_system.h"
#include "effects/particles.h"
#include "platform/platform.h"

namespace {

// The look and hit size of each CShot variant.
struct ShotLook {
    int32_t kind;
    int32_t radius;
    int blendMode;
    int blendParam;
    int pivotX;
    int pivotY;
};

constexpr ShotLook kPlainCircle{SHOT_NORMAL, 5, BLEND_NONE, 255, 0, 0};
constexpr ShotLook kShotLooks[] = {
    {SHOT_NORMAL, 15, BLEND_ALPHA, 160, 15, 25},   // 0: the ship's pair, the decoy's shots
    {SHOT_NORMAL, 10, BLEND_ALPHA, 160, 10, 15},   // 1: the wing shots
    {SHOT_TURNED_BACK, 20, BLEND_ADD, 160, 18, 48}, // 2: a bullet turned back
    {SHOT_COUNTER, 15, BLEND_ALPHA, 160, 15, 25},  // 3: the decoy's counter-shot, drawn as 0
    {SHOT_FORM, 40, BLEND_ADD, 255, 64, 96},       // 4: the Diruvirode form's shot
};
constexpr int32_t kVariantCount = 5;
constexpr int32_t kCounterVariant = 3;
constexpr int32_t kFormVariant = 4;

const ShotLook& LookOf(int32_t variant) {
    return variant >= 0 && variant < kVariantCount ? kShotLooks[variant] : kPlainCircle;
}

int ShotImage(int32_t variant) {
    const CImageTable& images = g_pGameSystem->images;
    switch (variant) {
        case 0: return images.pshot[0];
        case 1: return images.pshot[1];
        case 2: return images.kaeshiya;
        case kFormVariant: return images.elimShot;
        default: return -1;
    }
}

// The form's shot leaves a trail particle every other frame.
constexpr int32_t kTrailKind = 3008;
constexpr float kTrailSpeed = 4.0f;
constexpr int32_t kTrailLife = 20;

// Shots are drawn turned a quarter from their flight; the hyper shot's
// quarter is a hair smaller.
constexpr double kShotQuarterTurn = static_cast<double>(1.5707963705062866f);
constexpr double kHyperQuarterTurn = 1.570796251296997;

// A hyper shot revives at 4 and 9 dead frames.
constexpr int32_t kReviveEvery = 5;
constexpr int32_t kReviveLast = 10;
constexpr int32_t kHyperGaugePoints = 2;

}  // namespace

CShot::CShot(float x, float y, float speed, float angle, int32_t power, float scoreFactor, int32_t variant)
    : CShotBase(SHOT_NORMAL, x, y, speed, angle, power, 1, scoreFactor),
      variant(variant == kCounterVariant ? 0 : variant) {
    kind = LookOf(variant).kind;
    radius = LookOf(variant).radius;
}

bool CShot::Update() {
    HitEnemies();
    x += vx;
    y += vy;
    if (variant == kFormVariant && frame % 2 == 0) {
        new CParticleAdd(kTrailKind, x, y, kTrailSpeed, GetRandom(360) / 180.0f * 3.1415927f, kTrailLife);
    }
    ++frame;
    return InFieldBounds() && alive == 1;
}

void CShot::Draw(float viewOffset) {
    const int image = ShotImage(variant);
    if (variant < 0 || variant >= kVariantCount) {
        CShotBase::Draw(viewOffset);
        return;
    }
    const ShotLook& look = LookOf(variant);
    SetBlendMode(look.blendMode, look.blendParam);
    DrawImageRotatedPivot(static_cast<int>(x + viewOffset), static_cast<int>(y), look.pivotX, look.pivotY, 1.0,
                          angle + kShotQuarterTurn, image, 1, 0);
    SetBlendMode(BLEND_NONE, 255);
}

CShot_DP::CShot_DP(float x, float y, float speed, float angle, int32_t power, float scoreFactor, CPlayerBase* parent,
                   int32_t variant)
    : CShot(x, y, speed, angle, power, scoreFactor, variant),
      parent(parent),
      xOffset(parent ? x - parent->GetX() : 0.0f) {}

void CShot_DP::Advance() {
    xOffset += vx;
    if (CPlayerBase* ship = parent.Get()) {
        x = ship->GetX() + xOffset;
    } else {
        x += vx;
    }
    ++frame;
    y += vy;
}

bool CShot_DP::Update() {
    HitEnemies();
    Advance();
    return InFieldBounds() && alive == 1;
}

CHyperShot::CHyperShot(float x, float y, float speed, float angle, int32_t power, float scoreFactor,
                       CPlayerBase* parent, int32_t variant)
    : CShot_DP(x, y, speed, angle, power, scoreFactor, parent, variant) {
    kind = SHOT_HYPER;
}

void CHyperShot::HitEnemies() { HitPass(kHyperGaugePoints); }

bool CHyperShot::Update() {
    if (alive == 1) HitEnemies();
    if (alive == 0) ++deadFrames;
    // Revived after 4 and after 9 dead frames, with the power halved on every
    // frame it stands there alive.
    if (deadFrames % kReviveEvery == kReviveEvery - 1 && deadFrames < kReviveLast) {
        power = power / 2 < 1 ? 1 : power / 2;
        alive = 1;
    }
    Advance();
    return InFieldBounds();
}

void CHyperShot::Draw(float viewOffset) {
    const CImageTable& images = g_pGameSystem->images;
    int image;
    int pivotY;
    if (variant == 0) {
        image = images.effect[9];  // the 50 × 100 cut at (0, 50)
        pivotY = 50;
    } else if (variant == 1) {
        image = images.effect[10];  // the 50 × 50 cut at (50, 50)
        pivotY = 25;
    } else {
        return;
    }
    SetBlendMode(BLEND_ADD, 255);
    DrawImageRotatedPivot(static_cast<int>(x + viewOffset), static_cast<int>(y), 25, pivotY, 1.0,
                          angle + kHyperQuarterTurn, image, 1, 0);
    SetBlendMode(BLEND_NONE, 255);
}
