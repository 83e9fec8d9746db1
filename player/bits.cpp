/*
 * Runs the a.seed bits and their lasers as frame scripts. Each CPlayerBit::Update tests hits and
 * moves, and at fixed frames it stops and aims, charges, spawns one CPlayerLaser, and finally
 * explodes and ends. When the bit leaves the field before frame 200, Update calls Dash. The first
 * Dash moves the bit to its slot's entry point, and every Dash turns it towards the nearest enemy
 * or boss. A later exit calls HeadHome once. dashCount is read by movement, by hit effects and by
 * Draw, which picks the charge picture and the blade from it. A laser re-arms every fourth frame
 * and hits enemies through InBeam; it hits bosses by box crossing or a widened beam.
 */
#include "player/bits.h"

#include <algorithm>

#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/player_sounds.h"
#include "player/shot_hits.h"

namespace {

constexpr float kQuarterTurn = 1.5707963705062866f;
// Because this is a squared distance, targets farther than 10000 pixels are never chosen.
constexpr float kNoTarget = 100000000.0f;  // squared distance the search starts from
constexpr int32_t kTrailKind = 9;
constexpr int32_t kSlashKind = 10;  // or 11, at random
constexpr int32_t kEndBlastKind = 1000;
constexpr int kBladeBlend = 160;
constexpr int32_t kChargeCells = 4;
constexpr int32_t kBitCell = 4;  // the bits' row of bomb_and_annihi.png starts at cut 4
constexpr int32_t kLaserFade = 20;
constexpr float kBodyStart = 92.0f;
constexpr float kBodyStep = 24.0f;
constexpr float kHeadPivotX = 32.0f;
constexpr float kHeadPivotY = 80.0f;
constexpr int32_t kCircleReach = 15;  // a circle boss is hit a little beyond the beam

struct Station {
    float entryX, entryY;
    float homeX, homeY;
};
// Entry points lie 30 pixels beyond the field's edges. Slots 0..2 return to x 100 on the left and
// slots 3..5 to x 700 on the right.
constexpr Station kStations[CPlayerBit::kSlots] = {
    {-30.0f, -30.0f, 100.0f, 30.0f},  {-30.0f, 330.0f, 100.0f, 330.0f}, {-30.0f, 660.0f, 100.0f, 570.0f},
    {830.0f, -30.0f, 700.0f, 30.0f},  {830.0f, 330.0f, 700.0f, 330.0f}, {830.0f, 660.0f, 700.0f, 570.0f},
};

CGameSystem& Game() { return *g_pGameSystem; }

// Slots outside 0..5 use the nearest real one.
const Station& StationOf(int32_t slot) { return kStations[std::clamp(slot, 0, CPlayerBit::kSlots - 1)]; }

// Converts GetRandom(360) degrees to radians.
float RandomDirection() { return static_cast<float>(GetRandom(360)) / 180.0f * kPi; }

// Plays the effect unless it is muted or still playing.
void PlayOnce(int index) {
    CSeTable& se = Game().se;
    if (IsSoundPlaying(se.Handle(index)) != 1) se.Play(index);
}

// Counts a bit as over the field even up to 50 pixels above the top. OutsideField's 30-pixel
// margin is separate, so a bit can stop hitting enemies before it counts as gone.
bool OverField(float x, float y) { return x >= 0.0f && x <= 800.0f && y >= -50.0f && y <= 600.0f; }

bool OutsideField(float x, float y) { return x < -30.0f || x > 830.0f || y < -30.0f || y > 630.0f; }

}  // namespace

// --- CPlayerBit --------------------------------------------------------------------

CVector2 CPlayerBit::EntryPoint(int32_t slot) {
    const Station& s = StationOf(slot);
    return MakeVector2(s.entryX, s.entryY);
}

CVector2 CPlayerBit::HomeStation(int32_t slot) {
    const Station& s = StationOf(slot);
    return MakeVector2(s.homeX, s.homeY);
}

// HitEnemies needs power of at least 1, and only Dash sets kDashPower.
CPlayerBit::CPlayerBit(float x, float y, float speed, float angle, float scoreFactor, int32_t slot)
    : CShotBase(SHOT_BIT, x, y, speed, angle, 0, kLaunchRadius, scoreFactor), slot(slot) {
    PlayOnce(se_ids::kBit);
}

bool CPlayerBit::Update() {
    // Tests hits before moving, so each hit uses last frame's position.
    HitEnemies();
    x += vx;
    y += vy;
    if (frame == kAimFrame) {
        vx = 0.0f;
        vy = 0.0f;
        // Power 0 keeps a charging or firing bit from hitting anything. dashCount 0 stops the
        // trail and the blade.
        power = 0;
        dashCount = 0;
        // Towards a random point of 350..450 × 150..250.
        const float aimY = static_cast<float>(GetRandom(100) + 150);
        const float aimX = static_cast<float>(GetRandom(100) + 350);
        angle = Atan2F(aimY - y, aimX - x);
    }
    if (frame == kChargeFrame) {
        vx = 0.0f;
        vy = 0.0f;
    }
    // dashCount goes from 0 to -4 in four steps, on frames 281, 284, 287 and 290.
    if (frame >= kChargeFrame && frame <= kLaserFrame && (frame + 1) % 3 == 0) --dashCount;
    if (frame == kLaserFrame) {
        new CPlayerLaser(x, y, angle);
        PlayOnce(se_ids::kBitLaser);
    }
    if (OutsideField(x, y)) LeaveField();
    // Leaves a trail every second frame while dashing or flying home.
    if (frame % 2 == 0 && dashCount > 0) new CEffectBase(kTrailKind, x, y, angle);
    ++frame;
    if (frame >= kEndFrame) {
        done = 1;
        new CExplode(kEndBlastKind, x, y, 0.0f, 0.0f, 0.0f);
    }
    // A bit that hit is disarmed until a frame divisible by 3.
    if (alive == 0 && frame % 3 == 0) alive = 1;
    if (done == 0) return true;
    // A finishing bit clears the ship's kSeedOpen flag, and returning false ends its task.
    if (CPlayer* player = Game().player) player->SetFlags(player->GetFlags() & ~player_flags::kSeedOpen);
    return false;
}

void CPlayerBit::LeaveField() {
    if (frame < kDashFrames) {
        // Before frame 200, every exit dashes back in.
        Dash();
        return;
    }
    // Home after a single dash too (not only after two): else a bit that dashed once flies off for good.
    if (dashCount >= 1 && homeward == 0) HeadHome();
}

void CPlayerBit::Dash() {
    // Only the first dash teleports the bit to its entry point and gives it the larger radius,
    // power and score factor.
    if (dashCount == 0) {
        scoreFactor = kDashScoreFactor;
        radius = kDashRadius;
        power = kDashPower;
        const CVector2 entry = EntryPoint(slot);
        x = entry.x;
        y = entry.y;
    }
    // Reversing the heading brings the bit back in when no target is found.
    angle += kPi;
    float best = kNoTarget;
    bool found = false;
    CVector2 target{};
    auto consider = [&](float tx, float ty) {
        const float dx = tx - x;
        const float dy = ty - y;
        const float d2 = dx * dx + dy * dy;
        // Uses strict <, so on ties the first target walked is kept: enemies are searched before
        // bosses.
        if (d2 < best) {
            best = d2;
            target = MakeVector2(tx, ty);
            found = true;
        }
    };
    ForEachEnteredEnemy([&](CEnemyBase* enemy) { consider(enemy->GetX(), enemy->GetY()); });
    ForEachBossObject([&](CBossBase* boss) { consider(boss->GetX(), boss->GetY()); });
    if (found) angle = Atan2F(target.y - y, target.x - x);
    vx = kDashSpeed * CosF(angle);
    vy = kDashSpeed * SinF(angle);
    ++dashCount;
}

void CPlayerBit::HeadHome() {
    const CVector2 home = HomeStation(slot);
    const float dx = home.x - x;
    const float dy = home.y - y;
    // Spreads the gap over kHomeFrames frames. For example, a gap of 600 pixels means 20 pixels
    // per frame.
    vx = dx / static_cast<float>(kHomeFrames);
    vy = dy / static_cast<float>(kHomeFrames);
    angle = Atan2F(dy, dx);
    // dashCount 1 keeps the trail but not the blade, which needs more than 1.
    dashCount = 1;
    homeward = 1;
}

void CPlayerBit::HitEnemies() {
    if (alive != 1 || power < 1) return;
    auto onHit = [&](float tx, float ty) {
        PayShotHit();
        // Slash effects and sound play only while dashCount is positive.
        if (dashCount > 0) {
            new CEffectBase(kSlashKind + GetRandom(1), tx, ty, RandomDirection());
            Game().se.Play(se_ids::kBitSlash);
        }
        // alive is not rechecked inside the walks, so every target in reach this frame is hit. The
        // disarm counts from the next update.
        alive = 0;
    };
    if (OverField(x, y)) {
        ForEachEnteredEnemy([&](CEnemyBase* enemy) {
            const float dx = x - enemy->GetX();
            const float dy = y - enemy->GetY();
            // For example, radius 25 and size 20 give a reach of 45, so the hit needs a squared
            // distance below 2025.
            const int32_t reach = radius + enemy->size;
            if (enemy->hp > 0 && dx * dx + dy * dy < static_cast<float>(reach * reach)) {
                const float ex = enemy->GetX();
                const float ey = enemy->GetY();
                enemy->OnHit(this);
                onHit(ex, ey);
            }
        });
    }
    // Boss objects are tested even when the bit is not over the field.
    ForEachBossObject([&](CBossBase* boss) {
        if (CShotBase::HitTest(boss)) {
            boss->OnShotHit(this);
            onHit(boss->GetX(), boss->GetY());
        }
    });
}

void CPlayerBit::Draw(float viewOffset) {
    const CImageTable& images = Game().images;
    // dashCount -1..-4 picks cells 1..4; for example, -3 draws bombAndAnnihi[7].
    const int32_t cell = dashCount >= 0 ? 0 : std::min(-dashCount, kChargeCells);
    const int px = TruncToInt32(x + viewOffset);
    const int py = TruncToInt32(y);
    const double turn = static_cast<double>(angle + kQuarterTurn);
    DrawImageRotated(px, py, 1.0, turn, images.bombAndAnnihi[kBitCell + cell], 1);
    if (dashCount > 1) {
        SetBlendMode(BLEND_ADD, kBladeBlend);
        DrawImageRotated(px, py, 1.0, turn, images.bitBlade, 1);
        SetBlendMode(BLEND_NONE, 255);
    }
}

// --- CPlayerLaser ------------------------------------------------------------------

CPlayerLaser::CPlayerLaser(float x, float y, float angle)
    : CShotBase(SHOT_BIT_LASER, x, y, 0.0f, angle, kPower, kHalfWidth, kScoreFactor) {}

bool CPlayerLaser::Update() {
    HitEnemies();
    // Re-arms before ++frame. A hit at frame 5 re-arms during frame 8 and can hit again at frame
    // 9.
    if (frame % 4 == 0 && alive == 0) alive = 1;
    ++frame;
    return frame < lifetime;
}

bool CPlayerLaser::InBeam(float px, float py, float halfWidth) const {
    CVector2 v = MakeVector2(px - x, py - y);
    // Turns the offset so the beam's direction lands on +y. The test has no length limit, unlike
    // the box case's kReach segment.
    RotateVector(&v, kQuarterTurn - angle);
    return -halfWidth < v.x && v.x < halfWidth && v.y > 0.0f;
}

void CPlayerLaser::HitEnemies() {
    if (alive != 1) return;
    // Every enemy in the beam is hit in the same frame; one at 0 hit points is dying and not paid twice.
    ForEachEnteredEnemy([&](CEnemyBase* enemy) {
        // The radius is kHalfWidth, 35, which makes the beam 70 pixels wide.
        if (enemy->hp <= 0 || !InBeam(enemy->GetX(), enemy->GetY(), static_cast<float>(radius))) return;
        HitFrom(*this, enemy->GetX(), enemy->GetY(), [&] { enemy->OnHit(this); });
        alive = 0;
    });
    // HitTest applies each hit itself, so its answer is not needed.
    ForEachBossObject([&](CBossBase* boss) { HitTest(boss); });
}

bool CPlayerLaser::HitTest(CBossBase* target) {
    // A target at 0 hit points is left alone, so its break is not paid twice.
    if (target->hp <= 0) return false;
    if (target->boxFlag == 1) {
        // A box boss is hit where the 1000-pixel beam crosses its centre line.
        const Segment beam = {MakeVector2(x, y), MakeVector2(x + kReach * CosF(angle), y + kReach * SinF(angle))};
        CVector2 at;
        if (!SegmentCrossing(beam, BoxCentreLine(target, false), &at)) return false;
        HitFrom(*this, at.x, at.y, [&] { target->OnShotHit(this); });
    } else {
        // A circle boss counts as hit up to 50 pixels from the beam's line (35 + 15).
        if (!InBeam(target->GetX(), target->GetY(), static_cast<float>(radius + kCircleReach))) return false;
        HitFrom(*this, target->GetX(), target->GetY(), [&] { target->OnShotHit(this); });
    }
    alive = 0;
    return false;
}

void CPlayerLaser::Draw(float viewOffset) {
    int blend = 255;
    if (frame <= kLaserFade) {
        // Fades in linearly: frame 10 gives 127, and frame 20 gives 255. Fading out mirrors this,
        // so frame 90 gives 127.
        blend = static_cast<int>(static_cast<float>(frame) / kLaserFade * 255.0f);
    } else if (frame >= lifetime - kLaserFade) {
        blend = static_cast<int>(static_cast<float>(lifetime - frame) / kLaserFade * 255.0f);
    }
    const CImageTable& images = Game().images;
    const double turn = static_cast<double>(angle + kQuarterTurn);
    const float cosA = CosF(angle);
    const float sinA = SinF(angle);
    SetBlendMode(BLEND_ADD, blend);
    DrawImageRotatedPivotF(x + viewOffset, y, kHeadPivotX, kHeadPivotY, 1.0, turn, images.bitLaser1, 1);
    // Draws 38 body pieces, at 92, 116, and so on up to 980 pixels.
    for (float d = kBodyStart; d < kReach; d += kBodyStep) {
        DrawImageRotatedF(x + viewOffset + d * cosA, y + d * sinA, 1.0, turn, images.bitLaser2, 1);
    }
    SetBlendMode(BLEND_NONE, 255);
}
