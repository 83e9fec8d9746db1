/*
 * Gives the boss its cannons and hit regions, parts that follow the boss each frame and pass
 * damage back to it. A cannon's anchor points come from left-side constants mirrored for the right
 * and rotated by its angle, and UpdateGeometry must run after any change to angle or joined. A
 * player shot goes through PartShotHit into the part's Damage. A cannon sends half of that to the
 * boss and keeps the rest, while a region forwards all of it to its target. Both kinds of part end
 * when the boss has no methods left.
 */
#include "bosses/rovori_parts.h"

#include <cmath>

#include "bosses/rovori.h"
#include "core/game_system.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/enemy_base.h"

namespace {

constexpr int kShotHitSound = 30;
constexpr float kScoreDrawDrop = 80.0f;

// The cannons' shapes.
constexpr int32_t kCannonBoxX = -150;
constexpr int32_t kCannonBoxWidth = 300;
constexpr int32_t kCannonBoxHeight = 30;
constexpr int32_t kLeftCannonBoxY = -35;
constexpr int32_t kRightCannonBoxY = 30;
constexpr CVector2 kHitPoint = {-100.0f, -115.0f};  // the left cannon's; x negated on the right

// The anchor points of the left cannon (the right one mirrors x): the two
// wing roots with the reach and direction of their wing, the covers loose
// and joined, the shot point and the beam point.
struct WingRoot {
    // Each anchor is the mirrored, rotated root pushed reach units along the cannon angle plus the
    // side's direction.
    CVector2 root;
    float reach;
    float leftDegrees;
    float rightDegrees;
};
constexpr WingRoot kWingRoots[] = {
    {{-15.0f, -125.0f}, 38.0f, 200.0f, 340.0f},
    {{-15.0f, -105.0f}, 34.0f, 136.0f, 44.0f},
};
// Loose covers are used while unjoined and the joined set otherwise; UpdateGeometry picks between
// them.
constexpr CVector2 kCovers[3] = {{38.0f, -52.0f}, {10.0f, 29.0f}, {10.0f, 111.0f}};
constexpr CVector2 kJoinedCovers[3] = {{38.0f, -70.0f}, {1.0f, 20.0f}, {1.0f, 120.0f}};
constexpr CVector2 kShotPointAt = {22.0f, -80.0f};
constexpr CVector2 kBeamPointAt = {34.0f, 145.0f};

// The drawing: the side wing's centre and the cannon wings' pivots (left
// cannon; the mirrored right cannon measures them in its flipped picture).
constexpr CVector2 kSideWing = {-135.0f, -125.0f};
// The rows are indexed by side, and each row is the x, y pivot in pixels of the wing image.
constexpr int kUpperPivot[2][2] = {{167, 115}, {73, 115}};
constexpr int kLowerPivot[2][2] = {{178, 171}, {62, 171}};

// The regions' shapes.
constexpr float kRegionDrop = 50.0f;      // below the body when made
constexpr float kWingSpread = 50.0f;
constexpr float kWingDrop = 91.0f;
constexpr float kBodyDrop = 180.0f;
constexpr int32_t kRegionRadius = 40;
constexpr int32_t kWingBoxWidth = 220;
constexpr int32_t kWingBoxHeight = 30;
constexpr int32_t kLeftWingBoxY = -5;
constexpr int32_t kRightWingBoxY = -15;
constexpr CVector2 kMuzzle = {-45.0f, 32.0f};  // the left wing's; x negated on the right

CVector2 Rotated(CVector2 v, float a) {
    RotateVector(&v, a);
    return v;
}

CVector2 Mirrored(CVector2 v, uint8_t side) { return {side == CRovori::kRight ? -v.x : v.x, v.y}; }

// A vanished boss counts as having no methods left, which makes every part end.
int32_t MasterMethodsLeft(const CTaskRef<CRovori>& master) {
    CRovori* boss = master.Get();
    return boss ? boss->methodsLeft : 0;
}

// A player shot on a part: the damage, scaled by the shot's kind, goes into
// the part's own Damage while the boss is open to it, with the hit sound;
// sparks always.
void PartShotHit(CBossBase& part, const CTaskRef<CRovori>& master, CShotBase* shot) {
    CRovori* boss = master.Get();
    if (boss && boss->invulnerable == 0) {
        float p = static_cast<float>(shot->power);
        switch (shot->kind) {
            case SHOT_SCISSOR: p *= 0.5f; break;
            case SHOT_MISSILE: p = p * 2.0f / 3.0f; break;
            case SHOT_COUNTER: p *= 0.25f; break;
            case SHOT_BIT_LASER: p *= 0.5f; break;
            case SHOT_HYPER: p = 1.0f; break;
            default: break;
        }
        part.Damage(-static_cast<int32_t>(std::ceil(p)), shot->scoreFactor);
        g_pGameSystem->se.Play(kShotHitSound);
    }
    SparksAtShot(shot, part.GetX(), part.GetY());
}

// Glow strength of the glow layers, pulsing with the boss's method frames.
int GlowOf(const CRovori* boss) {
    const int32_t m = boss ? boss->methodFrames : 0;
    // The phase advances 2° per method frame, a period of 180 frames, so the glow runs between 67
    // and 259. A missing boss gives 163.
    return static_cast<int>(SinF(static_cast<float>(m * 2 % 360) / 180.0f * kPi) * 96.0f + 163.0f);
}

}  // namespace

// --- the cannons ---------------------------------------------------------------------

CRovori_ElimCannon::CRovori_ElimCannon(CRovori* master, uint8_t side, float offsetX, float offsetY, float angle)
    : CBossBase(master->x + offsetX, master->y + offsetY, 2, kHitPoints, 1, kCannonBoxWidth),
      master(master),
      offsetX(offsetX),
      offsetY(offsetY),
      side(side) {
    // The box is set here and the geometry built at once, so the anchors exist before the first
    // Update or Draw.
    this->angle = angle;
    boxFlag = 1;
    boxOffsetX = kCannonBoxX;
    boxHeight = kCannonBoxHeight;
    boxOffsetY = side == CRovori::kLeft ? kLeftCannonBoxY : kRightCannonBoxY;
    UpdateGeometry();
}

float CRovori_ElimCannon::GetX() {
    // While joined, the cannon reports a point kArmLength away along angle plus side·π, rather
    // than its own position.
    return joined ? x + CosF(angle + side * kPi) * CRovori::kArmLength : x;
}

float CRovori_ElimCannon::GetY() {
    return joined ? y + SinF(angle + side * kPi) * CRovori::kArmLength : y;
}

int32_t CRovori_ElimCannon::GetMethodRest() { return MasterMethodsLeft(master); }

// Anchors are stored relative to x, y and must be rebuilt whenever angle, side or joined changes.
void CRovori_ElimCannon::UpdateGeometry() {
    const float a = angle;
    for (int i = 0; i < 2; ++i) {
        const WingRoot& w = kWingRoots[i];
        const float d = DegToRad(side == CRovori::kRight ? w.rightDegrees : w.leftDegrees);
        const CVector2 root = Rotated(Mirrored(w.root, side), a);
        anchor[kUpperWing + i] = {root.x + w.reach * CosF(a + d), root.y + w.reach * SinF(a + d)};
    }
    for (int i = 0; i < 3; ++i) {
        anchor[kCover1 + i] = Rotated(Mirrored(joined ? kJoinedCovers[i] : kCovers[i], side), a);
    }
    anchor[kShotPoint] = Rotated(Mirrored(kShotPointAt, side), a);
    anchor[kBeamPoint] = Rotated(Mirrored(kBeamPointAt, side), a);
}

CVector2 CRovori_ElimCannon::GetHitPoint() const {
    // From the cannon itself, not from the pivot it reports while joined.
    const CVector2 p = Rotated(Mirrored(kHitPoint, side), angle);
    return {x + p.x, y + p.y};
}

// The position and cannonLast are refreshed before the alive test, so they keep tracking the boss.
// A cannon breaks once when its hp runs out and stays alive while broken. When the methods run
// out, it breaks, clears alive, and returns false on the next frame.
bool CRovori_ElimCannon::Update() {
    CRovori* boss = master.Get();
    if (boss) {
        x = boss->x + offsetX;
        y = boss->y + offsetY;
        // The boss's defeat puts a blast here after this cannon is gone.
        boss->cannonLast[side] = {x, y};
    }
    if (alive == 0) return false;
    const bool ended = MasterMethodsLeft(master) <= 0;
    if ((hp <= 0 && broken == 0) || ended) {
        new CEffect(kEndEffectKind, x, y, 0.0f);
        broken = 1;
        if (ended) alive = 0;
    }
    return true;
}

int32_t CRovori_ElimCannon::Damage(int32_t delta, float factor) {
    if (CRovori* boss = master.Get()) {
        // The boss takes half the delta, with ceil rounding toward zero: −7 becomes −3. This
        // happens even when the cannon's own hp is already gone.
        boss->Damage(static_cast<int32_t>(std::ceil(static_cast<double>(delta) * 0.5)), factor);
    }
    // After the first kill, hp stays at or below 0, so the kill bonus is paid only once.
    if (hp <= 0) return 0;
    // The sum is widened to 64 bits and clamped, so a huge delta cannot wrap hp around.
    const int64_t changed = static_cast<int64_t>(hp) + delta;
    hp = changed < INT32_MIN ? INT32_MIN : static_cast<int32_t>(changed > INT32_MAX ? INT32_MAX : changed);
    if (hp <= 0) {
        // The five million are paid quietly; the factor's share is shown.
        CGameSystem& game = *g_pGameSystem;
        const int32_t shown = ScaledPoints(kKillBonus, factor);
        game.score.AddPendingPoints(kKillPoints);
        game.score.AddPendingPoints(shown);
        new CScoreDraw(x, y + kScoreDrawDrop, shown);
        LogPoints("Score\n%d", shown);
    }
    return delta;
}

void CRovori_ElimCannon::OnShotHit(CShotBase* shot) { PartShotHit(*this, master, shot); }

// Draws the side wing, wings, body and covers, then their glow layers in additive blend. A broken
// cannon draws only the plain wings, body and covers. v shifts everything horizontally.
void CRovori_ElimCannon::Draw(float v) {
    const CGameSystem& game = *g_pGameSystem;
    const ImageHandles& img = game.images;
    const int g = GlowOf(master.Get());
    const int mirror = side == CRovori::kRight ? 1 : 0;
    const double a = angle;
    auto centred = [&](CVector2 at, int image) {
        DrawImageRotated(TruncToInt32(x + at.x + v), TruncToInt32(y + at.y), 1.0, a, image, 1, mirror);
    };
    // Cells firstCell and firstCell+1 go at the upper wing anchor, and the next two at the lower
    // one.
    auto wings = [&](int firstCell) {
        for (int i = 0; i < 2; ++i) {
            const CVector2 at = anchor[kUpperWing];
            DrawImageRotatedPivot(TruncToInt32(x + at.x + v), TruncToInt32(y + at.y), kUpperPivot[side][0],
                                  kUpperPivot[side][1], 1.0, a, img.bossCannonWing[firstCell + i], 1, mirror);
        }
        for (int i = 2; i < 4; ++i) {
            const CVector2 at = anchor[kLowerWing];
            DrawImageRotatedPivot(TruncToInt32(x + at.x + v), TruncToInt32(y + at.y), kLowerPivot[side][0],
                                  kLowerPivot[side][1], 1.0, a, img.bossCannonWing[firstCell + i], 1, mirror);
        }
    };
    auto covers = [&](int firstCell) {
        for (int i = 0; i < 3; ++i) centred(anchor[kCover1 + i], img.bossCannonCover[firstCell + i]);
    };
    if (broken == 0) {
        const CVector2 sideWing = Rotated(Mirrored(kSideWing, side), angle);
        centred(sideWing, img.bossWing[0]);
        SetBlendMode(BLEND_ADD, g);
        centred(sideWing, img.bossWing[1]);
        SetBlendMode(BLEND_NONE, 196);
    }
    wings(0);
    centred({0.0f, 0.0f}, img.bossCannon[0]);
    covers(0);
    if (broken != 0) return;
    SetBlendMode(BLEND_ADD, g);
    wings(4);
    centred({0.0f, 0.0f}, img.bossCannon[1]);
    covers(3);
    SetBlendMode(BLEND_NONE, 196);
}

// --- the hit regions ---------------------------------------------------------------

CRovori_HitRegion::CRovori_HitRegion(CRovori* master, int8_t kind, uint8_t side, CBossBase* target)
    : CBossBase(master->x, master->y + kRegionDrop, 1, kHitPoints, 1, kRegionRadius),
      master(master),
      target(target ? target : master),
      side(side),
      kind(kind) {
    // Wings move kWingSpread toward their side, get a box shape, and start tilted 20°: positive on
    // the left, negative on the right. When no target is given, damage goes to the boss.
    if (kind != kWing) return;
    const float s = side == CRovori::kLeft ? -1.0f : 1.0f;
    x += s * kWingSpread;
    boxFlag = 1;
    boxOffsetX = 0;
    radius = kWingBoxWidth;
    boxHeight = kWingBoxHeight;
    boxOffsetY = side == CRovori::kLeft ? kLeftWingBoxY : kRightWingBoxY;
    angle = -s * DegToRad(20.0f);
}

int32_t CRovori_HitRegion::GetMethodRest() { return MasterMethodsLeft(master); }

int32_t CRovori_HitRegion::Damage(int32_t delta, float factor) {
    CBossBase* to = target.Get();
    // Damage goes to the target untouched and counts as 0 once the target is gone.
    return to ? to->Damage(delta, factor) : 0;
}

void CRovori_HitRegion::OnShotHit(CShotBase* shot) { PartShotHit(*this, master, shot); }

CVector2 CRovori_HitRegion::GetMuzzle() const {
    // Only wings have an offset muzzle; other regions fire from their centre.
    if (kind != kWing) return {x, y};
    const CVector2 m = Rotated(Mirrored(kMuzzle, side), angle);
    return {x + m.x, y + m.y};
}

// When the boss is gone or has no methods left, the region spawns its end effect and clears alive,
// but still returns true that frame. Wings follow the boss at the mirrored wingAngle, cannon
// regions sit on the cannon's hit point, and other kinds sit 180 below the boss and push the
// player out.
bool CRovori_HitRegion::Update() {
    if (alive == 0) return false;
    CRovori* boss = master.Get();
    if (!boss || boss->methodsLeft <= 0) {
        new CEffect(kEndEffectKind, x, y, 0.0f);
        alive = 0;
    }
    if (!boss) return true;
    switch (kind) {
        case kWing: {
            const float s = side == CRovori::kLeft ? -1.0f : 1.0f;
            x = boss->x + s * kWingSpread;
            y = boss->y + kWingDrop;
            angle = -s * boss->wingAngle;
            break;
        }
        case kCannon:
            if (CRovori_ElimCannon* cannon = boss->Cannon(side)) {
                const CVector2 p = cannon->GetHitPoint();
                x = p.x;
                y = p.y;
            }
            break;
        default: {
            x = boss->x;
            y = boss->y + kBodyDrop;
            const CPlayer* player = g_pGameSystem->player;
            // The push radius adds the player's hit radius to the region's, so the two circles
            // never overlap; with no player, only the region's radius is used.
            PushOutPlayerFrom(x, y, kRegionRadius + (player ? player->hitRadius : 0));
            break;
        }
    }
    return true;
}
