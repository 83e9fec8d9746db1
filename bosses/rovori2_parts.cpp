/*
 * Runs the boss's cannons, its invisible hit regions and its rolling bits, each as a task that
 * finds its master through a CTaskRef each update and ends once that master is gone. A cannon
 * takes its place from the boss plus an offset that SetPosition or StepToward changes. A region
 * takes its place from its master, which is a cannon or the boss. Hits on either are passed to the
 * boss through HitThrough. A bit reads the boss's m_bitTimer and m_bitTimeLimit to decide when to
 * burst and how fast to spin, and lowers m_bitsAlive once when it ends.
 */
#include "bosses/rovori2_parts.h"

#include <cmath>

#include "bosses/rovori2.h"
#include "bosses/rovori2_fire.h"
#include "core/game_system.h"
#include "effects/effect2_base.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "effects/particles.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/standard_bullets.h"

using namespace rovori2_fire;

namespace {

constexpr int kShotHitSound = 30;  // "music/se/shothit_.wav"
constexpr int kFlickSound = 28;    // "music/se/flick.wav"

// The regions by kind: offset from the master and radius.
struct RegionRow {
    int32_t offsetX, offsetY, radius;
};
// Indexed by kind & 3, in the order of CRovori2_Parts::Kind. For the two cannon kinds the offset
// is from the cannon, not from the boss. For example, kind 2 sits 80 below the boss and has radius
// 70.
constexpr RegionRow kRegions[] = {{-120, -100, 100}, {120, -100, 100}, {0, 80, 70}, {0, -60, 70}};

// The cannon's box against the player's shots.
constexpr int32_t kBoxWidth = 40;
constexpr int32_t kBoxHeight = 300;
constexpr int32_t kBoxTop = -120;
constexpr int32_t kBoxLeft = -20;

// A hit on a cannon or a region, passed to `master`.
void HitThrough(CBossBase* master, CObject* self, CShotBase* shot) {
    // The damage is rounded up before it is negated: power 10 gives 6.67, which becomes a delta of
    // -7. With no master, no damage is done, but the sound and sparks still play.
    if (master) master->Damage(-static_cast<int32_t>(std::ceil(CannonShotDamage(shot->kind, shot->power))), shot->scoreFactor);
    g_pGameSystem->se.Play(kShotHitSound);
    SparksAtShot(shot, self->x, self->y);
}

}  // namespace

// Power 30 gives d = 20. A scissor shot then does 6.67 and a bit laser 2.5; the caller rounds both
// up. Turned-back bullets ignore power.
float CannonShotDamage(int32_t kind, int32_t power) {
    const float d = 2.0f * static_cast<float>(power) / 3.0f;
    switch (kind) {
        case SHOT_DECOY_BOMB: return d * 0.5f;
        case SHOT_SCISSOR: return d / 3.0f;
        case SHOT_BIT_LASER: return d * 0.125f;
        case SHOT_TURNED_BACK: return 5.0f;
        case SHOT_DAMAGE_FIELD: return d * 0.5f;
        default: return d;
    }
}

// --- the cannons ---------------------------------------------------------------------------

CRovori2_Cannon::CRovori2_Cannon(CRovori2* master, uint8_t side)
    : CBossBase(master->x + (side == 0 ? -kSideOffset : kSideOffset), master->y, kKindId, kHitPoints, 1, kBoxWidth),
      m_master(master),
      m_side(side),
      m_offsetX(side == 0 ? -kSideOffset : kSideOffset) {
    // At pi/2, Draw's phi is 0, so the images start unrotated.
    angle = kPi / 2.0f;
    boxFlag = 1;
    boxHeight = kBoxHeight;
    boxOffsetY = kBoxTop;
    boxOffsetX = kBoxLeft;
    // The region's master is this cannon, so it moves with the cannon and ends when the cannon's
    // alive flag drops.
    m_part = new CRovori2_Parts(this, side == 0 ? CRovori2_Parts::kLeftCannon : CRovori2_Parts::kRightCannon);
}

bool CRovori2_Cannon::Update() {
    if (alive == 0) return false;
    CRovori2* master = m_master.Get();
    // A cannon whose boss is gone ends with it.
    if (!master) return false;
    if (master->GetMethodRest() < 1) {
        alive = 0;  // gone in the next update; its region sees this first
        return true;
    }
    // The place is rebuilt from the boss each frame, so a cannon only moves through its offset.
    x = master->x + m_offsetX;
    y = master->y + m_offsetY;
    ++frameCounter;
    return true;
}

int32_t CRovori2_Cannon::Damage(int32_t delta, float factor) {
    CRovori2* master = m_master.Get();
    // The cannon's own hp is never touched; the boss's return value is passed straight back.
    return master ? master->Damage(delta, factor) : 0;
}

void CRovori2_Cannon::OnShotHit(CShotBase* shot) { HitThrough(m_master.Get(), this, shot); }

void CRovori2_Cannon::SetPosition(float ox, float oy) {
    m_offsetX = ox;
    m_offsetY = oy;
}

void CRovori2_Cannon::StepToward(float tx, float ty, float speed, int32_t reach, bool opens) {
    // The target lies reach pixels further out on the cannon's own side. For a left cannon, tx 100
    // with reach 24 aims at 76.
    const float txs = m_side == 0 ? tx - static_cast<float>(reach) : tx + static_cast<float>(reach);
    const float a = Atan2F(ty - m_offsetY, txs - m_offsetX);
    const float sx = speed * CosF(a);
    const float sy = speed * SinF(a);
    // Each axis moves by its share of speed and snaps onto the target when a step would overshoot
    // it. From offset (0,0) toward (76,0) at speed 5, the step is (5,0). The covers open only on
    // an x step that does not snap; this function never closes them.
    if (std::fabs(sx) <= std::fabs(txs - m_offsetX)) {
        m_offsetX += sx;
        if (opens) m_coversOpen = 1;
    } else {
        m_offsetX = txs;
    }
    if (std::fabs(sy) <= std::fabs(ty - m_offsetY)) {
        m_offsetY += sy;
    } else {
        m_offsetY = ty;
    }
}

void CRovori2_Cannon::MoveTowardOpen(float tx, float ty, float speed) { StepToward(tx, ty, speed, 24, true); }

void CRovori2_Cannon::MoveTowardClosed(float tx, float ty, float speed) {
    // The covers close before the step, so they stay closed for the whole approach.
    m_coversOpen = 0;
    StepToward(tx, ty, speed, 25, false);
}

float CRovori2_Cannon::GetMuzzleX(int flag) const {
    const bool left = m_side == 0;
    // The left cannon's angles are the right cannon's mirrored: -3 and 174 against 3 and -174, the
    // short muzzle pointing almost back along the barrel.
    if (flag == 0) return x + 180.0f * CosF(angle + Rad(left ? -3.0f : 3.0f));
    return x + 54.0f * CosF(angle + Rad(left ? 174.0f : -174.0f));
}

float CRovori2_Cannon::GetMuzzleY(int flag) const {
    const bool left = m_side == 0;
    if (flag == 0) return y + 180.0f * SinF(angle + Rad(left ? -3.0f : 3.0f));
    return y + 54.0f * SinF(angle + Rad(left ? 174.0f : -174.0f));
}

void CRovori2_Cannon::Draw(float v) {
    const ImageHandles& img = g_pGameSystem->images;
    const bool left = m_side == 0;
    const float phi = angle - kPi / 2.0f;
    const float px = x + v;
    const float py = y;
    // This runs from 1 to 255 and repeats every 90 frames, since 4 degrees per frame covers 360 in
    // 90.
    const int pulse = TruncToInt32(128.0f - 127.0f * SinF(RadI(4 * frameCounter)));
    const int mirror = left ? 0 : 1;
    // An image placed by a polar offset (distance, direction from φ).
    auto placed = [&](float distance, float leftDeg, float rightDeg, int image) {
        const float a = phi + Rad(left ? leftDeg : rightDeg);
        DrawImageRotated(TruncToInt32(px + distance * CosF(a)), TruncToInt32(py + distance * SinF(a)), 1.0, phi, image, 1,
                         mirror);
    };
    auto wingAndBarrel = [&](int cell) {
        placed(180.0f, 212.0f, -32.0f, img.bossWing[cell]);
        DrawImageRotatedPivotF(px, py, left ? 220.0f : 36.0f, 216.0f, 1.0, phi, img.bossCannon[cell], 1, mirror);
    };
    wingAndBarrel(0);
    // Each part is drawn plainly with cell 0 and then additively at the pulse with its glow cell.
    SetBlendMode(BLEND_ADD, pulse);
    wingAndBarrel(1);
    struct Cover {
        float distance, openDistance, leftDeg, rightDeg;
    };
    // Opening moves the second and third covers 30 px further along their directions. The first
    // cover stays at 30 either way.
    const Cover covers[] = {{30.0f, 30.0f, 308.0f, -128.0f}, {60.0f, 90.0f, 100.0f, 80.0f}, {142.0f, 172.0f, 94.0f, 86.0f}};
    for (int i = 0; i < 3; ++i) {
        const Cover& c = covers[i];
        const float d = m_coversOpen ? c.openDistance : c.distance;
        // Reset on each cover because the glow pass before it left additive blending on.
        SetBlendMode(BLEND_NONE, 255);
        placed(d, c.leftDeg, c.rightDeg, img.bossCannonCover[i]);
        SetBlendMode(BLEND_ADD, pulse);
        placed(d, c.leftDeg, c.rightDeg, img.bossCannonCover[3 + i]);
    }
    SetBlendMode(BLEND_NONE, 255);
}

// --- the hit regions ---------------------------------------------------------------------

CRovori2_Parts::CRovori2_Parts(CBossBase* master, int32_t kind)
    : CBossBase(AtFront{}, master->x, master->y, kPi / 2.0f),
      m_kind(kind),
      m_offsetX(kRegions[kind & 3].offsetX),
      m_offsetY(kRegions[kind & 3].offsetY),
      m_master(master) {
    bossId = kKindId;
    hp = kHitPoints;
    methodsLeft = 1;
    // Radius and offset both come from the same table row as the constructor's initialiser list.
    radius = kRegions[kind & 3].radius;
    x = master->x + static_cast<float>(m_offsetX);
    y = master->y + static_cast<float>(m_offsetY);
}

bool CRovori2_Parts::Update() {
    CBossBase* master = m_master.Get();
    if (!master) return false;
    const bool onCannon = m_kind == kLeftCannon || m_kind == kRightCannon;
    // A cannon region ends on the frame its cannon sets alive to 0, which is one update before the
    // cannon itself leaves. Body regions end when the boss has no methods left.
    if (onCannon ? master->alive == 0 : master->GetMethodRest() <= 0) return false;
    x = master->x + static_cast<float>(m_offsetX);
    y = master->y + static_cast<float>(m_offsetY);
    if (!onCannon) {
        const CPlayer* p = g_pGameSystem->player;
        // The push-out distance is the region's radius plus the ship's hit radius, or the bare
        // radius when there is no player.
        PushOutPlayerFrom(x, y, radius + (p ? p->hitRadius : 0));
    }
    return true;
}

int32_t CRovori2_Parts::Damage(int32_t delta, float factor) {
    CBossBase* master = m_master.Get();
    return master ? master->Damage(delta, factor) : 0;
}

void CRovori2_Parts::OnShotHit(CShotBase* shot) { HitThrough(m_master.Get(), this, shot); }

// --- the rolling bits ----------------------------------------------------------------------

CRovori2_RollingBit::CRovori2_RollingBit(CRovori2* master, int32_t index, float x, float y)
    : CBossBase(x, y, kKindId, kHitPoints, 1, kRadius), m_master(master), m_index(index) {
    new CEffectBase(23, x, y, 0.0f);
}

void CRovori2_RollingBit::Fan() {
    const CPlayer* p = g_pGameSystem->player;
    const float aim = p ? Atan2F(p->GetAimY() - y, p->GetAimX() - x) : kPi / 2.0f;
    for (int k = 0; k < kFanBullets; ++k) {
        // The integer degrees run from 45 (k = 0) to 315 (k = 72), in steps of 3 or 4. This leaves
        // a 90-degree gap centred on the ship. Without a player the aim is straight down the angle
        // pi/2.
        new CBulletR(x, y, 3.0f, aim + RadI(45 + 270 * k / 72), kBulletKind, 1003, 1);
    }
}

void CRovori2_RollingBit::BurstToMaster(CRovori2* master) {
    new CEffectBase(41, x, y, 0.0f);
    const float toMaster = Atan2F(master->y - y, master->x - x);
    for (int i = 0; i < 60; ++i) {
        // Rand(200) gives 0 to 199, so the particles start from -100 to 99 around the bit. Every
        // one heads along the single angle from the bit to the boss.
        const float px = x + Rand(200) - 100.0f;
        const float py = y + Rand(200) - 100.0f;
        new CParticle_St4(px, py, 60, 10.0f, toMaster, -1);
    }
    // Setting hp to 0 makes the same Update's hp check call End on this frame.
    hp = 0;
}

void CRovori2_RollingBit::End(CRovori2* master) {
    // Only the last bit to end sets the boss's methodFrames to 240.
    if (master && --master->m_bitsAlive == 0) master->methodFrames = 240;
    CIter it(&g_pGameSystem->Pool(TaskPoolId::EnemyBullets));
    while (CObject* b = it.Next()) {
        b->alive = 0;
        new CParticle_St4(b->GetX(), b->GetY(), 80, 2.0f, Rad(180.0f + Rand(180)), -1);
    }
    alive = 0;
}

bool CRovori2_RollingBit::Update() {
    // Once End has cleared alive, Update stops here. This is what keeps m_bitsAlive from being
    // lowered twice by the same bit.
    if (alive == 0) return false;
    CRovori2* master = m_master.Get();
    const int32_t f = frameCounter;
    // The bob repeats every 45 frames, since 8 degrees per frame covers 360 in 45. Rings come
    // every 20 frames at a random angle with a scale from 0.20 to 0.29.
    y += 0.2f * SinF(RadI(8 * f));
    if (f % 20 == 0) new CMethodRing(x, y, RadI(GetRandom(360)), (20.0f + Rand(10)) / 100.0f);
    if (f % 30 == 0 && m_deflected) {
        new CEffectBase(44, x, y + 70.0f, 0.0f);
        m_deflected = 0;
    }
    // Bit 0 fires at frames 200, 400 and so on; bit 1 at 250, 450; bit 2 at 100, 300. Frame 50 is
    // skipped for bit 1 because fans start at frame 60.
    if (FiresAt(f)) Fan();
    // The burst happens only when the timer exactly equals the limit.
    if (master && master->m_bitTimer == master->m_bitTimeLimit) BurstToMaster(master);
    if (hp <= 0 || !master || master->GetMethodRest() != 1) {
        End(master);
    }
    ++frameCounter;
    return true;
}

int32_t CRovori2_RollingBit::Damage(int32_t delta, float factor) {
    if (hp < 0 || alive == 0) return 0;
    const CPlayer* p = g_pGameSystem->player;
    if (p && p->objectKind == PLAYER_KIND_FORM) {
        // Division truncates toward zero: -10 becomes -5 and is then capped to -2, while -3
        // becomes -1.
        delta /= 2;
        if (delta < -2) delta = -2;
    }
    const int32_t before = hp;
    hp += delta;
    // Only the blow that took the bit from above 0 pays: a bit the countdown
    // ended (at 0) or one already shot down pays nothing to a later blow.
    if (hp > 0 || before <= 0) return 0;
    const int32_t points = ScaledPoints(kKillBase, factor);
    g_pGameSystem->score.AddPendingPoints(points);
    new CScoreDraw(x, y, points);
    LogPoints(points < 99999 ? "Score %d" : "Score\n%d", points);
    new CEffect(4009, x, y, 0.0f);
    new CEffectBase(41, x, y, 0.0f);
    return 0;
}

void CRovori2_RollingBit::OnShotHit(CShotBase* shot) {
    if (shot->scoreFactor >= kHurtingFactor) {
        // Strong shots do their whole power here, without the kind scaling of CannonShotDamage.
        Damage(-static_cast<int32_t>(std::ceil(static_cast<float>(shot->power))), shot->scoreFactor);
        g_pGameSystem->se.Play(kShotHitSound);
        SparksAtShot(shot, x, y);
        return;
    }
    const float psi = shot->GetAngle();
    // The spark appears 80 px back along the shot's path, on the side it came from.
    new CExplode(1000, x + 80.0f * CosF(psi + kPi), y + 80.0f * SinF(psi + kPi), 0.0f, 0.0f, 0.0f);
    m_deflected = 1;
    g_pGameSystem->se.Play(kFlickSound);
}

void CRovori2_RollingBit::Draw(float v) {
    const ImageHandles& img = g_pGameSystem->images;
    CRovori2* master = m_master.Get();
    const int32_t a = master ? master->m_bitTimer : 0;
    // A missing or zero limit becomes 1, so the division below never divides by zero.
    const int32_t b = master && master->m_bitTimeLimit != 0 ? master->m_bitTimeLimit : 1;
    const int32_t f = frameCounter;
    // Integer degrees, as the spin was always counted.
    const int64_t spin = static_cast<int64_t>(4) * a * f / b;
    const int64_t back = static_cast<int64_t>(-4) * a * f / b;
    const int ix = TruncToInt32(x + v);
    const int iy = TruncToInt32(y);
    auto cell = [&](int c, int64_t deg) {
        DrawImageRotated(ix, iy, 1.0, Rad(static_cast<float>(deg % 360)), img.rollBit[c], 1);
    };
    cell(0, 0);
    cell(1, back);
    cell(2, spin);
    // With a = 700, this glow is at 255, the extra cell 2 at 182 (255 × 250 / 350) and the extra
    // cell 1 at 127 (255 × 100 / 200).
    SetBlendMode(BLEND_ADD, a <= 600 ? 255 * a / 600 : 255);
    cell(3, spin);
    SetBlendMode(BLEND_NONE, 255);
    if (a > 450) {
        SetBlendMode(BLEND_ADD, a <= 800 ? 255 * (a - 450) / 350 : 255);
        cell(2, spin);
        SetBlendMode(BLEND_NONE, 255);
    }
    if (a > 600) {
        SetBlendMode(BLEND_ADD, a <= 800 ? 255 * (a - 600) / 200 : 255);
        cell(1, back);
        SetBlendMode(BLEND_NONE, 255);
    }
}
