/*
 * Enemy and boss beams built on a bullet whose height is the beam's length, grown on each update,
 * and whose width follows a widen, full and fade cycle set by age against duration. BeamTest
 * measures targets in the beam's own frame through BeamOffset and hits each player-pool object
 * inside through OnBulletHit. Sweep uses the same frame to damage enemies and clear other bullets.
 * CEnemyLaser_DE runs the plain cycle with scroll drift and a double-pace clock. CBossLaser and
 * CBossLaser2 follow a boss through a checked reference, breaking up or fading when it ends.
 * Drawing lays quads in the beam frame and turns them onto the direction.
 */
#include "stage/enemy_lasers.h"

#include <algorithm>

#include "bosses/boss_base.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "core/quad.h"
#include "effects/effect2_base.h"
#include "effects/effect_base.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/player.h"
#include "stage/enemy_base.h"
#include "stage/stage_timeline.h"

namespace {

constexpr float kQuarterTurn = kPi / 2.0f;
// Beam reach beyond the drawn width and the ends.
constexpr int32_t kBeamMargin = 2;
// D.Prognosis shortens a thin beam the ship stands within 300 pixels of.
constexpr float kPrognosisReachSq = 90000.0f;
constexpr float kPrognosisShrink = 5.0f;
constexpr int32_t kShortestLength = 10;
// A boss's beams are kept from running on for ever.
constexpr int32_t kLongestBossBeam = 1050;
constexpr int32_t kBossBeamDrop = 50;
constexpr int32_t kBossLaserStandOff = 10;
// The break-up: a spark (16 frames) every 50 pixels along the beam.
constexpr int32_t kSparkKind = 37;
// A beam of length 120 breaks into sparks at 0, 50 and 100 pixels from its origin.
constexpr int32_t kSparkSpacing = 50;
// The enemy kind a sweeping beam leaves alone (the wall pieces).
constexpr int32_t kUnsweptEnemyKind = 12;
// Sweep damage is applied with a score factor of 0.
constexpr int32_t kSweepDamage = -200;
constexpr int kScreenWideSound = 54;
// A burst beam starts 120 wide and stays 30 long for its first 10 frames.
constexpr int32_t kBurstStartWidth = 120;
constexpr int32_t kBurstShortFrames = 10;
constexpr int32_t kBurstShortLength = 30;
// The explosion of the second family where any beam strikes.
constexpr int32_t kHitBlastKind = 4;
constexpr float kHitBlastSpeed = 3.0f;
// The segmented beam's pieces.
constexpr float kSegmentLength = 50.0f;
constexpr int kSegmentCut = 2;  // the 50 × 30 cut of pshot.png
constexpr int kGlowCut = 3;     // the 50 × 50 cut
constexpr float kTipPivot = 65.0f;
constexpr double kTipScale = 0.8;
constexpr float kTipFadeBack = 30.0f;

// The offset of (px, py) from (ox, oy) across (x) and along (y) the direction.
CVector2 BeamOffset(float px, float py, float ox, float oy, float direction) {
    CVector2 offset = MakeVector2(px - ox, py - oy);
    // The rotation by π/2 − direction puts the beam's direction on the y axis, so x measures
    // distance across the beam and y distance along it.
    RotateVector(&offset, kQuarterTurn - direction);
    return offset;
}

// A quad across [-halfWidth, halfWidth] and along [from, to] in the beam's
// frame, turned onto the direction and drawn at the origin.
void DrawBeamQuad(float ox, float oy, float direction, float halfWidth, float from, float to, int image) {
    CQuad quad;
    SetQuadRect(&quad, -halfWidth, from, halfWidth, to);
    // The rectangle is built along the y axis and turned by direction − π/2 onto the beam before
    // being drawn at the origin.
    RotateQuad(&quad, direction - kQuarterTurn);
    DrawQuadImage(&quad, ox, oy, image);
}

// Clips drawing to the side of the origin the beam points into: the quarter
// of directions (right, down, left or up) picks the edge through the origin;
// the other edges stand 100 pixels off the screen.
void ClipBehindOrigin(float ox, float oy, float direction) {
    constexpr int kMargin = 100;
    constexpr int kRight = 800 + kMargin;
    constexpr int kBottom = 600 + kMargin;
    float turned = direction;
    NormalizeAngle(&turned);
    // Adding π/4 centres each quarter on its axis. Direction 0.5 gives (0.5 + 0.785) / 1.571 ≈
    // 0.82, quarter 0; direction 2.0 gives ≈ 1.77, quarter 1. The % 4 folds a full turn back to
    // quarter 0.
    const int quarter = static_cast<int>((turned + kPi / 4.0f) / kQuarterTurn) % 4;
    const int x = TruncToInt32(ox);
    const int y = TruncToInt32(oy);
    switch (quarter) {
        // Quarter 0 points right, so everything left of the origin's x is clipped; the other cases
        // cut along y or x in the same way.
        case 0: SetDrawArea(x, -kMargin, kRight, kBottom); break;
        case 1: SetDrawArea(-kMargin, y, kRight, kBottom); break;
        case 2: SetDrawArea(-kMargin, -kMargin, x, kBottom); break;
        default: SetDrawArea(-kMargin, -kMargin, kRight, y); break;
    }
}

}  // namespace

// --- the plain laser ----------------------------------------------------------------------

CEnemyLaser::CEnemyLaser(float x, float y, float angle, float growth, int32_t length, float duration, uint8_t lock,
                         int32_t damage, int32_t type)
    : CBulletR(x, y, 0.0f, angle, damage, type, 0),
      lock(lock),
      duration(TruncToInt32(duration)),
      maxWidth(MaxWidthOf(type)) {
    // The growth rate is kept in vx with vy zero. The beam starts with no width and at its given
    // length.
    vx = growth;
    vy = 0.0f;
    width = 0;
    height = length;
}

int32_t CEnemyLaser::MaxWidthOf(int32_t type) {
    switch (type) {
        case laser_types::kSegmented: return 15;
        case laser_types::kScreenWide: return 1000;
        default: return 100;
    }
}

int32_t CEnemyLaser::WidthAt(int32_t age, int32_t duration, int32_t maxWidth, int32_t fadeFrames) {
    // In the fade, width falls linearly from maxWidth to 0 over fadeFrames. For duration 60,
    // fadeFrames 20 and age 70: (60 + 20 − 70) × 100 / 20 = 50. Before that it widens linearly
    // from 0 over kWidenFrames.
    if (age >= duration) return std::max(0, (duration + fadeFrames - age) * maxWidth / fadeFrames);
    if (age <= kWidenFrames) return maxWidth * age / kWidenFrames;
    return maxWidth;
}

bool CEnemyLaser::InBeam(float px, float py, float direction) const {
    const CVector2 o = BeamOffset(px, py, x, y, direction);
    // Width 100 hits within 77 pixels across (3 × 100 / 4 + 2). Only the thick beam also reaches
    // maxWidth + 2 behind its origin, matching the head drawn on both sides; other types reach 2.
    const float across = static_cast<float>(3 * width / 4 + kBeamMargin);
    const float behind = static_cast<float>(type == laser_types::kThick ? maxWidth + kBeamMargin : kBeamMargin);
    const float ahead = static_cast<float>(height + kBeamMargin);
    return -across < o.x && o.x < across && -behind < o.y && o.y < ahead;
}

void CEnemyLaser::ShortenNearPrognosis(float direction) {
    if (type != laser_types::kSegmented || height == 0) return;
    CPlayer* ship = g_pGameSystem->player;
    if (!ship || !(ship->GetFlags() & player_flags::kPrognosis)) return;
    const float dx = ship->GetX() - x;
    const float dy = ship->GetY() - y;
    // This is the cross product of the offset with the unit direction: the ship's sideways
    // distance from the beam's line.
    const float side = dx * SinF(direction) - dy * CosF(direction);
    if (side * side >= kPrognosisReachSq) return;
    // Never below 10, nor lengthened when it was shorter still.
    const int32_t shortened = TruncToInt32(static_cast<float>(height) - kPrognosisShrink * Growth());
    // Height 40 shrunk by 50 gives −10, and max(−10, min(40, 10)) = 10. Height 6 gives max(−44, 6)
    // = 6, so it is left as it is.
    height = std::max(shortened, std::min(height, kShortestLength));
}

void CEnemyLaser::BeamTest(float direction) {
    ShortenNearPrognosis(direction);
    CIter it(&g_pGameSystem->Pool(TaskPoolId::Player));
    while (CObject* object = it.Next()) {
        auto& target = *static_cast<CPlayerBase*>(object);
        if (!InBeam(target.GetX(), target.GetY(), direction)) continue;
        // A wing held in the beam takes it on every test; the beam is never
        // used up.
        if (target.absorber == 1) {
            target.OnBulletHit(this);
            continue;
        }
        // Before the screen-wide beam lands, a ship in its form state gets gauge 1 and a ship in
        // its normal state loses its invulnerability.
        if (type == laser_types::kScreenWide) {
            if (auto* ship = dynamic_cast<CPlayer*>(&target)) {
                if (target.objectKind == PLAYER_KIND_FORM) ship->gauge = 1;
                if (target.objectKind == PLAYER_KIND_SHIP) ship->invulnerableFrames = 0;
            }
        }
        target.OnBulletHit(this);
        // Every target hit gets a small blast flying off at a random angle.
        new CExplode2(kHitBlastKind, target.GetX(), target.GetY(), DegToRad(static_cast<float>(GetRandom(360))),
                     kHitBlastSpeed, 0.0f);
    }
}

bool CEnemyLaser::HitCheck() {
    BeamTest(angle);
    return true;
}

void CEnemyLaser::Grow(bool capped) {
    height = TruncToInt32(static_cast<float>(height) + Growth());
    // Example: a capped beam grown to 1060 drops to 1010.
    if (capped && height > kLongestBossBeam) height -= kBossBeamDrop;
}

void CEnemyLaser::PlayBeamSound(int sound) {
    CSeTable& se = g_pGameSystem->se;
    // Muting is Play's business; a beam that still sounds is not restarted.
    if (se.GetPosition(sound) < 0) se.Play(sound);
}

void CEnemyLaser::KeepAngleInTurn() { NormalizeAngle(&angle); }

void CEnemyLaser::Sweep() {
    const float reach = static_cast<float>(width);
    const float length = static_cast<float>(height);
    // The sweep area is narrower behind than the hit test: only ahead of the origin, and across
    // the full width rather than three quarters of it.
    auto inside = [&](float px, float py) {
        const CVector2 o = BeamOffset(px, py, x, y, angle);
        return -reach < o.x && o.x < reach && 0.0f < o.y && o.y < length;
    };
    CEIter enemies(&g_pGameSystem->Pool(TaskPoolId::Enemies));
    while (CEnemyBase* enemy = enemies.Next()) {
        if (enemy->kind != kUnsweptEnemyKind && inside(enemy->GetX(), enemy->GetY())) enemy->Damage(kSweepDamage, 0.0f);
    }
    CIter bullets(&g_pGameSystem->Pool(TaskPoolId::EnemyBullets));
    while (CObject* bullet = bullets.Next()) {
        // Every other bullet inside the beam is cleared; the laser skips itself.
        if (bullet != this && inside(bullet->GetX(), bullet->GetY())) bullet->SetAlive(0);
    }
}

bool CEnemyLaser::Update() {
    // Hits are tested on even ages up to and including duration, before the age advances.
    if (age <= duration && age % 2 == 0) HitCheck();
    KeepAngleInTurn();
    Grow(false);
    if (age % kSoundPeriod == 0) PlayBeamSound(kBeamSound);
    ++age;
    // Cleared during the full phase: straight to the fade-out.
    if (alive == 0 && age < duration) age = duration;
    // The width follows the new age, so the fade starts on the update that reaches duration.
    width = WidthAt(age, duration, maxWidth);
    if (type == laser_types::kSweeper) Sweep();
    // The laser ends once the fade frames after duration are used up.
    return age < duration + kFadeFrames;
}

void CEnemyLaser::DrawBeam(float viewOffset, float direction) {
    CImageTable& images = g_pGameSystem->images;
    const float ox = x + viewOffset;
    const float oy = y;
    const float w = static_cast<float>(width);
    const float length = static_cast<float>(height);
    switch (type) {
        case laser_types::kSegmented: {
            const bool fading = age >= duration;
            // Fading alpha is 255 + 8 · (duration − age): 10 frames into the fade it is 175, and
            // it reaches 0 after about 32 frames.
            SetBlendMode(BLEND_ADD, fading ? std::clamp(255 + 8 * (duration - age), 0, 255) : 255);
            // The same segments are drawn twice in additive mode, which brightens the beam.
            for (int pass = 0; pass < 2; ++pass) {
                // From the tip back to the origin; the piece nearest the origin
                // is clipped so that nothing of it shows behind the origin.
                for (float front = length - kSegmentLength / 2.0f; front > 0.0f; front -= kSegmentLength) {
                    const bool last = front < kSegmentLength;
                    if (last) ClipBehindOrigin(ox, oy, direction);
                    DrawBeamQuad(ox, oy, direction, w, front - kSegmentLength, front, images.pshot[kSegmentCut]);
                    if (last) ResetDrawArea();
                }
            }
            // The glow at the origin spins 2° per age on top of the beam's direction.
            const double spin = static_cast<double>(direction) + DegToRad(2.0f * static_cast<float>(age));
            DrawImageRotatedF(ox, oy, 1.0, spin, images.pshot[kGlowCut], 1);
            // While fading, the tip is drawn 30 pixels back and its scale rises from 0 at age ==
            // duration to 0.8 after the fade frames.
            const float tipAt = fading ? length - kTipFadeBack : length;
            const double tipScale =
                fading ? kTipScale * static_cast<double>(age - duration) / kFadeFrames : kTipScale;
            DrawImageRotatedPivotF(ox + CosF(direction) * tipAt, oy + SinF(direction) * tipAt, kTipPivot, kTipPivot,
                                   tipScale, direction - kQuarterTurn, images.laserTop[age / 2 % 3], 1);
            SetBlendMode(BLEND_ADD, 128);
            DrawImageRotatedF(ox, oy, 1.0, spin, images.pshot[kGlowCut], 1);
            SetBlendMode(BLEND_NONE, 255);
            break;
        }
        case laser_types::kThick: {
            // The thick beam's head alternates between two pictures every two ages.
            const int head = age / 2 % 2 == 0 ? images.beam1 : images.beam1_2;
            const float headLength = 2.0f * static_cast<float>(maxWidth);
            // The head spans 2 · maxWidth on each side of the origin. A longer beam draws the body
            // picture from the end of the head to its tip.
            if (length <= headLength) {
                DrawBeamQuad(ox, oy, direction, 2.0f * w, -length, length, head);
            } else {
                DrawBeamQuad(ox, oy, direction, 2.0f * w, -headLength, headLength, head);
                DrawBeamQuad(ox, oy, direction, 2.0f * w, headLength, length, images.beam2);
            }
            break;
        }
        case laser_types::kSweeper: DrawBeamQuad(ox, oy, direction, 2.0f * w, 0.0f, length, images.beam2); break;
        default: break;
    }
}

void CEnemyLaser::Draw(float viewOffset) { DrawBeam(viewOffset, angle); }

// --- the wall battery's laser ---------------------------------------------------------------

CEnemyLaser_DE::CEnemyLaser_DE(CEnemyBase* owner, float angle, float growth, float duration)
    : CEnemyLaser(owner->GetX(), owner->GetY(), angle, growth, 0, duration, 1, 5, laser_types::kSegmented) {}

bool CEnemyLaser_DE::Update() {
    if (age <= duration && age % 2 == 0) HitCheck();
    // The battery's beam moves against the scroll drift so that it stays with the scrolling scene.
    x -= GetScrollDriftX();
    y -= GetScrollDriftY();
    KeepAngleInTurn();
    Grow(false);
    if (age % kSoundPeriod == 0) PlayBeamSound(kBeamSound);
    // Its clock runs at twice the pace: one tick here, with the jump to the
    // fade and the width read at that odd age, and one more at the end, so
    // the hit test finds an even age on every frame of the full phase.
    ++age;
    if (alive == 0 && age < duration) age = duration;
    width = WidthAt(age, duration, maxWidth);
    ++age;
    return age < duration + kFadeFrames;
}

// --- the boss's lasers ----------------------------------------------------------------------

CBossLaser::CBossLaser(CBossBase* owner, float offsetX, float offsetY, float angle, float growth, int32_t length,
                       float duration, int32_t damage, float angularVelocity, uint8_t followOwner, uint8_t lock)
    : CEnemyLaser(owner->GetX() + CosF(angle) * kBossLaserStandOff, owner->GetY() + SinF(angle) * kBossLaserStandOff,
                  angle, growth, length, duration, lock, damage, laser_types::kSegmented),
      owner(owner),
      offsetX(offsetX),
      offsetY(offsetY),
      angularVelocity(angularVelocity),
      followOwner(followOwner),
      ownerMethod(owner->GetMethodRest()) {}

bool CBossLaser::Update() {
    // The boss may be gone and its node already reused: the reference says so.
    CBossBase* boss = owner.Get();
    // The beam also counts its owner as ended when the boss's current method differs from the one
    // recorded at construction.
    const bool ownerEnded =
        !boss || boss->alive == 0 || boss->hp == 0 || boss->GetMethodRest() != ownerMethod;
    // A beam cleared before its duration, or whose owner ended, breaks into sparks along its
    // length and is removed at once.
    if ((age < duration && alive == 0) || ownerEnded) {
        for (int32_t at = 0; at < height; at += kSparkSpacing) {
            const float d = static_cast<float>(at);
            new CEffectBase(kSparkKind, x + CosF(angle) * d, y + SinF(angle) * d, angle);
        }
        return false;
    }
    width = WidthAt(age, duration, maxWidth);
    if (age >= duration + kFadeFrames) return false;
    if (age < duration) {
        x = boss->GetX() + offsetX;
        y = boss->GetY() + offsetY;
        // With followOwner 0 the beam turns by its own angular velocity; otherwise it copies the
        // boss's angle.
        if (followOwner == 0) {
            angle += angularVelocity;
            KeepAngleInTurn();
        } else {
            angle = boss->GetAngle();
        }
    } else if (alive == 0) {
        ++age;
        return true;
    }
    Grow(true);
    // Unlike the plain laser, hits stop strictly before duration.
    if (age < duration && age % 2 == 0) HitCheck();
    if (age % kSoundPeriod == 0) PlayBeamSound(kBeamSound);
    ++age;
    return true;
}

CBossLaser2::CBossLaser2(CBossBase* owner, float distance, float angleOffset, float growth, int32_t length,
                         int32_t duration, int32_t type, int32_t damage, float swingBase, int32_t swingAmplitude)
    : CEnemyLaser(owner->GetX() + distance * CosF(owner->GetAngle() + angleOffset),
                  owner->GetY() + distance * SinF(owner->GetAngle() + angleOffset), owner->GetAngle(), growth, length,
                  static_cast<float>(duration), 1, damage, type),
      owner(owner),
      distance(distance),
      angleOffset(angleOffset),
      swing(swingBase),
      swingBase(swingBase),
      swingAmplitude(swingAmplitude < 0 ? -swingAmplitude : swingAmplitude),
      swingReversed(swingAmplitude < 0 ? 1 : 0),
      fullLength(length) {
    if (type == laser_types::kBurst) width = kBurstStartWidth;
}

bool CBossLaser2::HitCheck() {
    BeamTest(angle + swing);
    return true;
}

bool CBossLaser2::Update() {
    CBossBase* boss = owner.Get();
    const bool ownerEnded = !boss || boss->alive == 0 || boss->hp == 0;
    // When the laser is cleared or its owner ends, it jumps to the fade and is marked dead, so it
    // fades rather than breaking up.
    if ((alive == 0 || ownerEnded) && age < duration) {
        age = duration;
        alive = 0;
    }
    if (swingAmplitude != 0) {
        // The swing phase runs once over the beam's whole life. swing = swingBase + amplitude ·
        // sin(p) degrees; with amplitude 20, a quarter of the way through it is swingBase + 20°. A
        // negative amplitude given at construction reverses the phase.
        float p = static_cast<float>(age) * 360.0f / static_cast<float>(duration + kFadeFrames);
        if (swingReversed) p = -p;
        swing = swingBase + DegToRad(SinF(DegToRad(p)) * static_cast<float>(swingAmplitude));
    }
    // During the widen frames a burst beam stays at full width.
    if (age <= kWidenFrames) width = type == laser_types::kBurst ? maxWidth : WidthAt(age, duration, maxWidth);
    if (age >= duration + kFadeFrames) return false;
    if (age < duration) {
        angle = boss->GetAngle();
        x = boss->GetX() + distance * CosF(angle + angleOffset);
        y = boss->GetY() + distance * SinF(angle + angleOffset);
    } else {
        width = WidthAt(age, duration, maxWidth);
        if (alive == 0) {
            ++age;
            return true;
        }
    }
    // Once the game is over, a screen-wide beam stops testing hits for the rest of its life.
    if (type == laser_types::kScreenWide && g_pGameSystem->gameOver) hitsOff = 1;
    if (type == laser_types::kBurst) {
        if (age < kBurstShortFrames) height = kBurstShortLength;
        if (age == kBurstShortFrames) height = fullLength;
    }
    Grow(true);
    if (age < duration && age % 2 == 0 && hitsOff == 0) HitCheck();
    if (type == laser_types::kScreenWide) {
        // A screen-wide beam plays its sound once, at age 0, rather than on the usual period.
        if (age == 0) g_pGameSystem->se.Play(kScreenWideSound);
    } else if (age % kSoundPeriod == 0) {
        PlayBeamSound(kBeamSound);
    }
    ++age;
    return true;
}

void CBossLaser2::DrawFlare(float viewOffset) {
    CImageTable& images = g_pGameSystem->images;
    const float direction = angle + swing;
    const float w = 1.2f * static_cast<float>(width);
    // During the widen frames the flare is drawn at full length, whatever its current height.
    const float length = static_cast<float>(age <= kWidenFrames ? fullLength : height);
    int picture;
    // The end picture is used after duration, the start picture while widening, and otherwise one
    // of four loop pictures in turn.
    if (age > duration) {
        picture = images.end1;
    } else if (age <= kWidenFrames) {
        picture = images.start1;
    } else {
        const int loops[] = {images.loop1, images.loop2, images.loop3, images.loop4};
        picture = loops[age % 4];
    }
    const bool fading = age >= duration;
    // Both the alpha and the additive glow fall linearly to 0 over the fade frames.
    const int alpha = fading ? std::max(0, 255 * (duration + kFadeFrames - age) / kFadeFrames) : 255;
    const int glow = fading ? std::max(0, 128 * (duration + kFadeFrames - age) / kFadeFrames) : 128;
    SetBlendMode(BLEND_ALPHA, alpha);
    // The flare starts 50 pixels behind the origin. A second, additive pass 1.8 times wider gives
    // the glow.
    DrawBeamQuad(x + viewOffset, y, direction, w, -50.0f, length, picture);
    SetBlendMode(BLEND_ADD, glow);
    DrawBeamQuad(x + viewOffset, y, direction, 1.8f * w, -50.0f, length, picture);
    SetBlendMode(BLEND_NONE, 255);
}

void CBossLaser2::Draw(float viewOffset) {
    // Burst and screen-wide beams draw as flares; the other types use the shared beam drawing
    // turned by the swing.
    if (type == laser_types::kBurst || type == laser_types::kScreenWide) {
        DrawFlare(viewOffset);
        return;
    }
    DrawBeam(viewOffset, angle + swing);
}
