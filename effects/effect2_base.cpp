/*
 * Drives the effects of the second pool. Each object counts its own frame, says from Update
 * whether it should stay listed, and draws by kind from the shared image handles, using the frame
 * as its clock. The base class runs the fixed-length spark, flash, part burst and level-up banner.
 * Enemy-attached effects follow their enemy through a task reference, the rings spin down, and
 * CExplode2 moves by velocity and acceleration. Many effects spawn further CExplode2 objects while
 * updating, and RunExplosionBurst is shared by the part burst and the kind-7 explosion, keyed on
 * the frame each passes in.
 */
#include "effects/effect2_base.h"

#include <cmath>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect3_base.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/player.h"
#include "stage/enemy_base.h"

namespace {

constexpr float kDegree = 3.1415927f / 180.0f;
constexpr double kQuarterTurn = 1.5707963705062866;
constexpr int kSeSmallExplosion = 31;  // "music/se/tekiexplodsml.wav"
constexpr int32_t kSpinningFrames = 60;
constexpr int32_t kBurstFrames = 20;

// Cuts of bakuhatsu_particle.png used by the explosions.
constexpr int kSmallRowFirst = 1;   // the 32 × 32 row at y 128
constexpr int kLargeRowFirst = 13;  // the 64 × 64 row at y 0
constexpr int kSpeck = 25;          // the 32 × 32 piece at (224, 128)

// Both helpers dereference the global game system without a check, so they may only run while it
// exists.
CGameSystem& Game() { return *g_pGameSystem; }
ImageHandles& Images() { return g_pGameSystem->images; }

// A direction in whole degrees, turned into radians.
float RandomDirection() { return static_cast<float>(GetRandom(360)) * kDegree; }
float Rand(int n) { return static_cast<float>(GetRandom(n)); }

// The four base kinds have fixed lengths and ignore the requested lifetime; every other kind,
// including the explosion and ring subclasses, keeps the one it was given.
int32_t Effect2Lifetime(int32_t kind, int32_t lifetime) {
    switch (kind) {
        case CEffect2Base::kShotSpark: return 6;
        case CEffect2Base::kArrivalFlash: return 40;
        case CEffect2Base::kPartBurst: return 25;
        case CEffect2Base::kLevelUp: return 120;
        default: return lifetime;
    }
}

// Rings (kinds 1 and 2) always last 60 frames. For other kinds a size of 30.0 gives 30 frames,
// while a negative, NaN or huge size gives kNoLimit, so the effect lasts as long as its enemy.
int32_t DependLifetime(int32_t kind, float size) {
    if (kind == 1 || kind == 2) return kSpinningFrames;
    // The size is a frame count here; anything not a sensible count is no limit.
    if (!(size >= 0.0f && size < 1.0e9f)) return CEffect2Base::kNoLimit;
    return static_cast<int32_t>(size);
}

// ± (random(10) + 20) degrees a frame.
float RandomSpin(bool positive) { return (positive ? 1.0f : -1.0f) * (Rand(10) + 20.0f) * kDegree; }

// (lifetime − frame) × peak / lifetime; a spent or endless fade draws at
// the peak.
int FadeOf(int32_t frame, int32_t lifetime, int peak) {
    // Guards the division. For example, frame 30 of 60 with peak 160 gives 80, and with lifetime
    // -1 the effect stays at 160.
    if (lifetime <= 0) return peak;
    return (lifetime - frame) * peak / lifetime;
}

// The pointer is discarded, so afterwards the explosion is reached only through its task pool.
void Explosion(int32_t kind, float x, float y, float angle, float speed) {
    new CExplode2(kind, x, y, angle, speed, 0.0f);
}

// Tints the ring and adds it at the given alpha, then resets blend and brightness to their
// defaults so later draws are unaffected.
void DrawRing(float x, float y, float scale, float angle, int alpha, int r, int g, int b) {
    SetDrawBrightness(r, g, b);
    SetBlendMode(BLEND_ADD, alpha);
    DrawImageRotatedF(x, y, scale, angle, Images().ring, 1);
    SetBlendMode(BLEND_NONE, 255);
    SetDrawBrightness(255, 255, 255);
}

}  // namespace

void RunExplosionBurst(float x, float y, int32_t frame, bool partBurst) {
    // A part burst plays this on frames 0, 10 and 20; a kind-7 explosion starts at frame 1, so it
    // plays on 10 and 20 only.
    if (frame % 10 == 0) Game().se.Play(kSeSmallExplosion);
    // Each frame below 20 throws one debris piece and two explosions jittered by up to 20 pixels,
    // plus two more widely scattered ones on even frames.
    if (frame < kBurstFrames) {
        SpawnExplosionDebris(x, y, RandomDirection(), 20 + GetRandom(30));
        Explosion(2, x + Rand(20), y + Rand(20), RandomDirection(), Rand(7) + 2.0f);
        Explosion(4, x + Rand(20), y + Rand(20), RandomDirection(), Rand(6) + 3.0f);
        if (frame % 2 == 0) {
            Explosion(2, x - 50.0f + Rand(100), y + 20.0f - Rand(70), RandomDirection(), Rand(6) + 2.0f);
            // The second explosion of the even-frame pair always leaves at a quarter turn rather
            // than in a random direction.
            Explosion(2, x - 50.0f + Rand(100), y + 20.0f - Rand(70), static_cast<float>(kQuarterTurn),
                      Rand(6) + 2.0f);
        }
        return;
    }
    // Frames after 20 add nothing; a part burst's frames 21 to 24 only keep it listed.
    if (frame != kBurstFrames) return;
    // Forty spokes. i / 27 advances 13 degrees a step (i = 360 gives 13, i = 14040 gives 520), and
    // up to 25 random degrees are added, so the ring wraps about one and a half turns.
    for (int i = 0; i < 14400; i += 360) {
        const float direction = (Rand(26) + static_cast<float>(i / 27)) * kDegree;
        if (partBurst) {
            Explosion(2, x, y, direction, Rand(3) + 2.0f);
        } else {
            SpawnExplosionDebris(x, y, direction, 30 + GetRandom(60));
        }
    }
    // a and b shift the four fans away from the centre, and c is their common base angle in
    // degrees.
    const float a = Rand(30);
    const float b = Rand(30);
    const int c = GetRandom(360);
    // Seven steps of five explosions each; every step turns the fans by 2 degrees and raises their
    // speed by 1.
    for (int k = 0; k <= 6; ++k) {
        const float fk = static_cast<float>(k);
        Explosion(3, x + a, y + a, static_cast<float>(c + 2 * k) * kDegree, fk + 2.0f);
        Explosion(3, x - a, y + a, -static_cast<float>(c + 2 * k) * kDegree, fk + 4.0f);
        Explosion(2, x + a, y - a, static_cast<float>(2 * k - c) * kDegree, fk + 2.0f);
        Explosion(2, x - b, y - b, (static_cast<float>(c + 2 * k) + b) * kDegree, fk + 4.0f);
        Explosion(4, x + Rand(20), y + Rand(20), RandomDirection(), Rand(6) + 3.0f);
    }
}

// --- CEffect2Base ------------------------------------------------------------------

CEffect2Base::CEffect2Base(int32_t kind, int32_t value, float x, float y, float angle, int32_t lifetime)
    : CTaskFamily(x, y, angle), kind(kind), value(value), lifetime(Effect2Lifetime(kind, lifetime)) {
    // The banner is given value as it starts and is marked active so it is updated and drawn from
    // now on.
    if (kind == kLevelUp) {
        CEnemyLevelUpDisplay& banner = Game().levelUpDisplay;
        banner.Reset(value);
        banner.active = true;
    }
    // The burst's frame 0 belongs to the frame the part broke in: its sound,
    // debris and first explosions come at once, not one update later.
    if (kind == kPartBurst) RunExplosionBurst(x, y, frame, true);
}

// The frame is counted before the test, so a lifetime of 6 returns true for frames 1 to 5 and
// false at 6.
bool CEffect2Base::Age() {
    ++frame;
    return lifetime == kNoLimit || frame < lifetime;
}

bool CEffect2Base::Update() {
    if (kind == kLevelUp) {
        // The banner runs its frames 0 to 119 and then is neither updated
        // nor drawn; its shards stay listed until the next level-up.
        CEnemyLevelUpDisplay& banner = Game().levelUpDisplay;
        // The banner is stepped before aging, so it also gets an update on the frame its timer
        // runs out.
        banner.Update();
        if (!Age()) {
            banner.finished = true;
            return false;
        }
        return true;
    }
    // Aging comes first, so the burst sees frames 1 to 24 here, after frame 0 in the constructor.
    if (!Age()) return false;
    // The part's burst belongs to the world, not to the picture: it runs
    // here, on the frames the drawing would have seen, so skipped frames and
    // headless runs throw the same explosions.
    if (kind == kPartBurst) RunExplosionBurst(x, y, frame, true);
    return true;
}

void CEffect2Base::Draw(float viewOffset) {
    const float sx = x + viewOffset;
    switch (kind) {
        case kShotSpark:
            SetBlendMode(BLEND_ADD, 128);
            // Shows three spark images for two frames each, turned a quarter turn beyond the
            // shot's angle, at 0.7 scale and half-strength additive blend.
            DrawImageRotatedPivotF(sx, y, 48.0f, 48.0f, 0.7, angle + kQuarterTurn, Images().shotHit[frame / 2 % 3], 1);
            SetBlendMode(BLEND_NONE, 255);
            break;
        case kArrivalFlash: {
            // The flash grows to 1.5 scale at mid-life and shrinks back while turning 10 degrees a
            // frame. With lifetime 40, frames 10 and 30 both give 0.75.
            const int half = lifetime / 2;
            if (half <= 0) break;
            const double scale = frame < half ? 1.5 * frame / half : 1.5 * (lifetime - frame) / half;
            DrawImageRotatedF(sx, y, scale, 10.0f * frame * kDegree, Images().fullBurstShotFireSub, 1);
            break;
        }
        case kLevelUp: Game().levelUpDisplay.Draw(); break;
        default: break;
    }
}

// --- CEffect_DependEnemy -------------------------------------------------------------

CEffect_DependEnemy::CEffect_DependEnemy(CEnemyBase* parent, int32_t kind, float dx, float dy, float angle, float size)
    : CEffect2Base(kind, 0, parent->GetX() + dx, parent->GetY() + dy, angle, DependLifetime(kind, size)),
      parent(parent),
      dx(dx),
      dy(dy),
      size(size) {
    // Rings take their spin direction from the sign of dy and then drop the offset, so they sit on
    // the enemy itself.
    if (kind == 1 || kind == 2) {
        spin = RandomSpin(dy > 0.0f);
        this->dx = 0.0f;
        this->dy = 0.0f;
    }
}

bool CEffect_DependEnemy::Update() {
    // Gone, or another enemy in its node by now: the effect goes with it.
    CEnemyBase* enemy = parent.Get();
    if (!enemy) return false;
    // The position is refreshed on every update, before aging, so the effect never lags behind the
    // enemy.
    x = enemy->GetX() + dx;
    y = enemy->GetY() + dy;
    if (kind == 0) {
        // The smoke leaves between 140 and 71 degrees short of the effect's angle, with slight
        // acceleration. Kind-4 puffs come every 7th frame and kind-2 puffs every 4th.
        const float direction = (Rand(70) - 140.0f) * kDegree + angle;
        if (frame % 7 == 0) new CExplode2(4, x, y, direction, Rand(3) + 1.0f, 0.05f);
        if (frame % 4 == 0) new CExplode2(2, x, y, direction, Rand(3) + 1.0f, 0.05f);
    } else if (kind == 1 || kind == 2) {
        // The spin shrinks by a factor of 1.1 each frame, so the total turn tends to 11 times the
        // first step: 20 to 29 degrees a frame add up to about 220 to 320 degrees.
        angle += spin;
        spin /= 1.1f;
    }
    // Hit points and the alive flag are checked only after this update has moved and spawned, so
    // the effect ends on the update that finds its enemy dead.
    return Age() && enemy->hp > 0 && enemy->alive != 0;
}

void CEffect_DependEnemy::Draw(float viewOffset) {
    const float sx = x + viewOffset;
    switch (kind) {
        // Kind 1 draws a red ring and kind 2 a blue one, each fading from alpha 160 over its
        // lifetime.
        case 1: DrawRing(sx, y, size, angle, FadeOf(frame, lifetime, 160), 255, 58, 120); break;
        case 2: DrawRing(sx, y, size, angle, FadeOf(frame, lifetime, 160), 50, 208, 255); break;
        case 3:
        case 4:
            // Kind 3 is added at up to 160 and kind 4 alpha-blended at up to 255; with no limit,
            // the sign stays at its peak. Index kind − 3 picks the first or second sign.
            SetBlendMode(kind == 3 ? BLEND_ADD : BLEND_ALPHA, FadeOf(frame, lifetime, kind == 3 ? 160 : 255));
            DrawImageRotatedF(sx, y, 1.0, 0.0, Images().methodOnlySign[kind - 3], 1);
            SetBlendMode(BLEND_NONE, 255);
            SetDrawBrightness(255, 255, 255);
            break;
        default: break;
    }
}

// --- CMethodRing -------------------------------------------------------------------------

CMethodRing::CMethodRing(float x, float y, float angle, float scale)
    : CEffect2Base(0, 0, x, y, angle, kSpinningFrames), spin(RandomSpin(GetRandom(50) - 25 > 0)), scale(scale) {}

// The spin direction was drawn at construction and is positive only when GetRandom(50) exceeds 25;
// here it decays by 1.1 each frame over the ring's 60 frames.
bool CMethodRing::Update() {
    angle += spin;
    spin /= 1.1f;
    return Age();
}

void CMethodRing::Draw(float viewOffset) {
    // Always the blue ring, fading from 160 to 0 over 60 frames.
    DrawRing(x + viewOffset, y, scale, angle, FadeOf(frame, lifetime, 160), 50, 208, 255);
}

// --- CExplode2 ---------------------------------------------------------------------------

int32_t CExplode2::LifetimeOf(int32_t kind) {
    // Frame counts for each explosion kind; any other kind lasts 10.
    switch (kind) {
        case 0:
        case 1: return 12;
        case 2:
        case 3: return 24;
        case 4: return 30;
        case 5: return 60;
        case 6: return 210;
        case 7: return 25;
        default: return 10;
    }
}

// Speed and acceleration are both split along the same angle, so an explosion only speeds up or
// slows along its own path.
CExplode2::CExplode2(int32_t kind, float x, float y, float angle, float speed, float acceleration)
    : CEffect2Base(kind, 0, x, y, angle, LifetimeOf(kind)),
      vx(CosF(angle) * speed),
      vy(SinF(angle) * speed),
      ax(CosF(angle) * acceleration),
      ay(SinF(angle) * acceleration) {}

bool CExplode2::Update() {
    // Unlike the base kinds, this counts its frame directly and never uses kNoLimit. The position
    // moves by the old velocity before the velocity changes.
    ++frame;
    x += vx;
    y += vy;
    vx += ax;
    vy += ay;
    // For kind 6, vy becomes 1 on frame 1 and 2 on frame 50, then 0 on frame 120, when the ship is
    // also restored if there is one.
    if (kind == 6) {
        if (frame == 1) vy = 1.0f;
        if (frame == 50) vy += 1.0f;
        if (frame == 120) {
            vy = 0.0f;
            if (CPlayer* ship = Game().player) ship->Restore();
        }
        // Twenty-one blasts: six on fixed frames and fifteen from frame 105 to 175 in steps of 5.
        // Each is a kind-7 burst placed up to 75 pixels to either side and 120 above or below.
        const bool blast = frame == 20 || frame == 40 || frame == 60 || frame == 80 || frame == 90 ||
                           frame == 100 || (frame >= 105 && frame <= 175 && frame % 5 == 0);
        if (blast) new CExplode2(7, x + Rand(150) - 75.0f, y + Rand(240) - 120.0f, 0.0f, 0.0f, 0.0f);
        // Without the transformation nothing would ever end the stage.
        if (frame == lifetime && !new CEffect3Base(CEffect3Base::kTransformation, 0.0f, 0.0f, 0.0f, 0, 0)) {
            SetStageCleared();
        }
    } else if (kind == 7) {
        // Kind 7 feeds its frames 1 to 24 to the burst, so its ring comes on frame 20, and it is
        // never drawn.
        RunExplosionBurst(x, y, frame, false);
    }
    return frame < lifetime;
}

void CExplode2::Draw(float viewOffset) {
    ImageHandles& images = Images();
    const float sx = x + viewOffset;
    // Six cels, each held for two frames.
    const int c = frame / 2 % 6;
    switch (kind) {
        case 0:
            SetBlendMode(BLEND_ALPHA, 150);
            DrawImageF(sx - 32.0f, y - 32.0f, images.explosion[c], 1);
            break;
        case 1:
            SetBlendMode(BLEND_ALPHA, 150);
            DrawImageF(sx - 64.0f, y - 64.0f, images.explosion2[c], 1);
            break;
        case 2:
            SetBlendMode(BLEND_ALPHA, 255);
            DrawImageF(sx - 16.0f, y - 16.0f, images.bakuhatsuParticle[kSmallRowFirst + c], 1);
            break;
        case 3:
            SetBlendMode(BLEND_ALPHA, 255);
            DrawImageF(sx - 32.0f, y - 32.0f, images.bakuhatsuParticle[kLargeRowFirst + c], 1);
            break;
        case 4:
            SetBlendMode(BLEND_ALPHA, 255);
            // Shrinks from 0.4 by 0.01 a frame, reaching 0.1 at frame 30.
            DrawImageRotatedF(sx, y, 0.4 - 0.01 * frame, 0.0, images.bakuhatsuParticle[kSpeck], 1);
            break;
        case 5:
            // Alpha falls by 15 a frame from 255 at frame 0 while the ring grows by 0.2 scale a
            // frame.
            SetBlendMode(BLEND_ALPHA, (17 - frame) * 15);
            DrawImageRotatedF(sx, y, 0.2 * frame + 0.02, 0.0, images.bakuhatsuRing, 1);
            break;
        case 6: {
            // Green and blue fall from 255 toward 0 over 210 frames while red stays full (127 at
            // frame 105), so the picture reddens.
            const int v = (210 - frame) * 255 / 210;
            SetDrawBrightness(255, v, v);
            DrawImageRotatedF(sx, y, 1.0, 0.0, images.stage2Bottom[0], 1);
            DrawImageRotatedF(sx, y, 1.0, 0.0, images.stage2Body[0], 1);
            SetDrawBrightness(255, 255, 255);
            return;
        }
        default: return;
    }
    // Kinds 0 to 5 end here with the blend reset. Kind 6 changes only brightness and other kinds
    // draw nothing, so both return early.
    SetBlendMode(BLEND_NONE, 0);
}
