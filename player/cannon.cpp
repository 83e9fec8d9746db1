#include "player/cannon.h"

#include <cmath>

#include "effects/particles.h"
#include "platform/platform.h"
#include "player/player_sounds.h"
#include "player/shot_hits.h"

namespace {

constexpr float kQuarterTurn = 1.5707963705062866f;
constexpr float kUp = 4.71238899230957f;  // 3π/2
constexpr float kHalfOffset = 24.0f;      // each half stands this far beside the cannon's x
constexpr float kFourDegrees = 4.0f / 180.0f * kPi;

// Three stage-4 specks burst off every target the column hits.
constexpr int kSpecks = 3;
constexpr int32_t kSpeckLifetime = 90;
constexpr float kSpeckSpeed = 10.0f;
constexpr int32_t kSpeckNoHoming = -1;

// The beam image's point that stands 150 pixels above the cannon.
constexpr float kBeamRise = 150.0f;
constexpr float kBeamPivotX = 128.0f;
constexpr float kBeamPivotY = 64.0f;
constexpr double kBeamScale = 2.0;
constexpr int32_t kBeamStartFrame = 80;

// One part of a half: its picture and glow, where it stands from the half's
// origin (radius and the offset angle of the left and the right half).
struct Part {
    enum Sheet { kWing, kBarrel, kCover } sheet;
    int cell;
    int glowCell;
    float radius;
    float leftOffset;
    float rightOffset;
};
constexpr Part kParts[] = {
    {Part::kWing, 0, 1, 180.0f, 0.5585054159164429f, 3.7000980377197266f},
    {Part::kBarrel, 0, 1, 0.0f, 0.0f, 0.0f},
    {Part::kCover, 0, 3, 30.0f, 2.2340216636657715f, 5.375614166259766f},
    {Part::kCover, 1, 4, 90.0f, 1.3962634801864624f, 1.7453293800354004f},
    {Part::kCover, 2, 5, 172.0f, 1.5009832382202148f, 1.6406095027923584f},
};
// The barrel turns about this point of its picture (the left half's is
// measured in the mirrored picture).
constexpr float kBarrelPivotLeft = 36.0f;
constexpr float kBarrelPivotRight = 220.0f;
constexpr float kBarrelPivotY = 216.0f;

CGameSystem& Game() { return *g_pGameSystem; }

int PartImage(const Part& part, int cell) {
    const CImageTable& images = Game().images;
    switch (part.sheet) {
        case Part::kWing: return images.bossWing[cell];
        case Part::kBarrel: return images.bossCannon[cell];
        case Part::kCover: return images.bossCannonCover[cell];
    }
    return -1;
}

void BurstSpecks(float x, float y) {
    for (int i = 0; i < kSpecks; ++i) {
        const float direction = static_cast<float>(GetRandom(360)) / 180.0f * kPi;
        new CParticle_St4(x, y, kSpeckLifetime, kSpeckSpeed, direction, kSpeckNoHoming);
    }
}

}  // namespace

CHCannon::CHCannon(float x, float y) : CShotBase(SHOT_CANNON, x, y, 0.0f, kUp, kPower, 0, kScoreFactor) {}

bool CHCannon::InColumn(float px, float py) const {
    return x - kHalfWidth < px && px < x + kHalfWidth && py < y - kAbove;
}

bool CHCannon::Update() {
    if (frame == 0) Game().se.Play(se_ids::kDecoy);
    if (Firing()) {
        if (frame == kFireFrame) Game().se.Play(se_ids::kSuperBeam);
        FireColumn();
    }
    ++frame;
    return frame < lifetime;
}

void CHCannon::FireColumn() {
    CGameSystem& game = Game();
    // Enemies that have not entered yet are hit too; one that is already
    // dying is left alone so its kill is not paid twice.
    CIter enemies(&game.Pool(TaskPoolId::Enemies));
    while (CObject* object = enemies.Next()) {
        CEnemyBase* enemy = static_cast<CEnemyBase*>(object);
        const float ex = enemy->GetX();
        const float ey = enemy->GetY();
        if (enemy->hp <= 0 || !InColumn(ex, ey)) continue;
        enemy->OnHit(this);
        BurstSpecks(ex, ey);
    }
    ForEachBossObject([&](CBossBase* boss) {
        const float bx = boss->GetX();
        const float by = boss->GetY();
        if (boss->hp <= 0 || !InColumn(bx, by)) return;
        boss->OnShotHit(this);
        BurstSpecks(bx, by);
    });
    // Bullets go through the pool's own deletion, which keeps any walk of
    // that pool and every reference to the bullet safe.
    CIter bullets(&game.Pool(TaskPoolId::EnemyBullets));
    while (CObject* bullet = bullets.Next()) {
        if (InColumn(bullet->GetX(), bullet->GetY())) bullets.DeleteCurrent();
    }
}

void CHCannon::DrawHalves(float viewOffset, bool glow) const {
    const float turn = angle - kQuarterTurn;
    const int pulse = static_cast<int>(SinF(kFourDegrees * static_cast<float>(frame)) * 127.0f + 128.0f);
    for (const int mirror : {1, 0}) {
        const float hx = mirror ? x - kHalfOffset : x + kHalfOffset;
        for (const Part& part : kParts) {
            for (const bool glowPass : {false, true}) {
                if (glowPass && !glow) break;
                if (glowPass) SetBlendMode(BLEND_ADD, pulse);
                const int image = PartImage(part, glowPass ? part.glowCell : part.cell);
                if (part.sheet == Part::kBarrel) {
                    const float pivotX = mirror ? kBarrelPivotLeft : kBarrelPivotRight;
                    DrawImageRotatedPivotF(hx + viewOffset, y, pivotX, kBarrelPivotY, 1.0, turn, image, 1, mirror);
                } else {
                    const float at = turn + (mirror ? part.leftOffset : part.rightOffset);
                    DrawImageRotatedF(hx + viewOffset + part.radius * CosF(at), y + part.radius * SinF(at), 1.0,
                                      turn, image, 1, mirror);
                }
                if (glowPass) SetBlendMode(BLEND_NONE, 255);
            }
        }
    }
}

void CHCannon::DrawBeam(float viewOffset) const {
    if (frame < kBeamStartFrame) return;
    const CImageTable& images = Game().images;
    const int loops[4] = {images.loop1, images.loop2, images.loop3, images.loop4};
    const int image = frame <= kFireFrame ? images.start1 : loops[frame % 4];
    DrawImageRotatedPivotF(x + viewOffset, y - kBeamRise, kBeamPivotX, kBeamPivotY, kBeamScale, kPi, image, 1);
}

void CHCannon::Draw(float viewOffset) {
    if (frame < kFadeFrames) {
        // Assembling: fading in out of white, then the glowing outline.
        SetBlendMode(BLEND_INVERT_ALPHA, 255 - frame * 255 / kFadeFrames);
        DrawHalves(viewOffset, false);
        SetBlendMode(BLEND_ADD, 255);
        DrawHalves(viewOffset, false);
    } else if (frame > lifetime - kFadeFrames) {
        // Dissolving back into white.
        SetBlendMode(BLEND_INVERT_ALPHA, (frame - lifetime) * 255 / kFadeFrames + 255);
        DrawHalves(viewOffset, false);
        SetBlendMode(BLEND_ADD, 255);
        DrawHalves(viewOffset, false);
    } else {
        SetBlendMode(BLEND_NONE, 255);
        DrawHalves(viewOffset, true);
        DrawBeam(viewOffset);
    }
    SetBlendMode(BLEND_NONE, 255);
}
