/*
 * Runs both scissor moves and their after-images. Each is a SHOT_SCISSOR task built with zero
 * speed, and each overrides the base update to do its own hit pass. Every Update turns the blades
 * and tests each entered enemy against blade-shaped boxes in the blade's turned frame. It then
 * runs HitTest on every boss-pool object, and per-blade cooldowns are shared between those two
 * passes. HitTest applies its hit itself and returns false. On even frames the blades spawn
 * after-images that hit once, and the draw functions at the end place the images at the same
 * angles.
 */
#include "player/scissors.h"

#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "player/player_sounds.h"
#include "player/shot_hits.h"
#include "platform/platform.h"

namespace {

constexpr float kQuarterTurn = 1.570796251296997f;
constexpr float kThreeQuarterTurn = 4.712388753890991f;
constexpr float kTenDegrees = 0.1745329350233078f;
constexpr float kTwentyDegrees = 0.3490658700466156f;
constexpr float kHalfDegree = 0.00872664712369442f;
constexpr float kMaxSwingSpeed = 5.0f;
constexpr float kScissorMaxAngle = 2.96705961227417f;  // 170°
constexpr float kScissor2StartAngle = 1.3962634801864624f;
constexpr float kScoreFactor = 6.0f;
constexpr float kAfterImageScoreFactor = 4.0f;
constexpr int32_t kScissorLifetime = 31;
constexpr int32_t kScissor2Lifetime = 26;
constexpr float kAfterImageLifetime = 20.0f;
constexpr float kAfterImage2Lifetime = 30.0f;
constexpr int32_t kBladeCooldown = 2;
constexpr int32_t kCircleCooldown = 5;
constexpr int32_t kSoundFrame = 10;
constexpr int32_t kSparkKind = 4;
constexpr int32_t kCutKind = 1000;
constexpr float kBladeBack = 164.0f;
constexpr float kBladeFront = 82.0f;
constexpr float kBladeHalfWidth = 25.0f;
constexpr float kStick = 180.0f;

CGameSystem& Game() { return *g_pGameSystem; }

void BladeSpark(float x, float y) {
    // Converts the random value to radians, so 90 becomes π/2.
    new CEffectBase(kSparkKind, x, y, static_cast<float>(GetRandom(360)) / 180.0f * kPi);
}

// (px, py) − (x, y), turned by `turn`.
CVector2 Local(float px, float py, float x, float y, float turn) {
    // The point is taken relative to (x, y) first and then turned. The blade tests pass the
    // negated or plain blade angle here to get coordinates in the blade's frame.
    CVector2 v = MakeVector2(px - x, py - y);
    RotateVector(&v, turn);
    return v;
}

// Strictly inside the blade's rectangle, widened by `r` on every side.
bool InBlade(CVector2 v, float r) {
    // The blade runs from kBladeBack behind the pivot (negative y) to kBladeFront ahead of it, and
    // is 50 wide. With r = 10, a point at y = −170 is inside because −174 < −170.
    return -kBladeHalfWidth - r < v.x && v.x < kBladeHalfWidth + r && -kBladeBack - r < v.y &&
           v.y < kBladeFront + r;
}

// The hit made with the shot standing on `at`, then put back.
void HitAt(CShotBase& shot, CBossBase* target, CVector2 at) {
    // Moving the shot for the call makes the target's hit reaction read the crossing point instead
    // of the pivot. Unlike HitFrom, this pays nothing.
    const float oldX = shot.x;
    const float oldY = shot.y;
    shot.x = at.x;
    shot.y = at.y;
    target->OnShotHit(&shot);
    shot.x = oldX;
    shot.y = oldY;
    BladeSpark(target->GetX(), target->GetY());
}

// The after-images' test against a boss-pool object (circle, or the stick
// against the box's centre line, then against its diagonal).
bool AfterImageHits(CShotBase& shot, CBossBase* target, bool alongLonger) {
    // Dead objects are skipped before either shape test.
    if (target->hp <= 0) return false;
    const float a = shot.angle;
    if (target->boxFlag != 1) {
        const float r = static_cast<float>(target->radius);
        // The circle case uses the blade box, but its front edge stops at r ahead of the pivot
        // instead of kBladeFront + r.
        const CVector2 v = Local(target->GetX(), target->GetY(), shot.x, shot.y, -a);
        if (!(-kBladeHalfWidth - r < v.x && v.x < kBladeHalfWidth + r && -kBladeBack - r < v.y && v.y < r)) {
            return false;
        }
        target->OnShotHit(&shot);
        BladeSpark(target->GetX(), target->GetY());
        return true;
    }
    const CVector2 from = MakeVector2(shot.x, shot.y);
    // The stick runs kStick from the pivot toward a minus a quarter turn. For a = 0 it ends at (0,
    // −180) from the pivot.
    const Segment stick = {from, MakeVector2(from.x + kStick * CosF(a - kQuarterTurn),
                                             from.y + kStick * SinF(a - kQuarterTurn))};
    CVector2 at;
    bool crossed = SegmentCrossing(stick, BoxCentreLine(target, alongLonger), &at);
    // If the stick misses the centre line, a second stick is tried. It runs from the pivot to 25
    // right and kStick down, and is tested against the box's top-left to bottom-right diagonal,
    // built from the offsets with radius as the width.
    if (!crossed) {
        const float left = target->GetX() + static_cast<float>(target->boxOffsetX);
        const float top = target->GetY() + static_cast<float>(target->boxOffsetY);
        const Segment diagonal = {MakeVector2(left, top), MakeVector2(left + static_cast<float>(target->radius),
                                                                       top + static_cast<float>(target->boxHeight))};
        const Segment down = {from, MakeVector2(from.x + 25.0f, from.y + kStick)};
        crossed = SegmentCrossing(down, diagonal, &at);
    }
    if (!crossed) return false;
    HitAt(shot, target, at);
    return true;
}

// An after-image's pass until it has hit: every live enemy it covers, then
// its test on every boss-pool object.
template <class Covers>
void OnceOverTargets(CShotBase& shot, uint8_t* hitDone, Covers covers) {
    // After a hit in an earlier frame, the after-image does nothing more. Within one frame every
    // covered enemy is still hit, because hitDone is set only after the whole enemy walk.
    if (*hitDone != 0) return;
    bool hit = false;
    ForEachEnteredEnemy([&](CEnemyBase* enemy) {
        if (enemy->hp <= 0 || !covers(enemy)) return;
        enemy->OnHit(&shot);
        BladeSpark(enemy->GetX(), enemy->GetY());
        hit = true;
    });
    if (hit) *hitDone = 1;
    // The boss-pool pass runs even when an enemy was just hit. The after-image's HitTest can also
    // set hitDone through AfterImageHits.
    ForEachBossObject([&](CBossBase* boss) { shot.HitTest(boss); });
}

}  // namespace

// --- the shared scissor test -----------------------------------------------------------------------

CScissorBase::CScissorBase(CPlayer* owner, float x, float y, int32_t power, float angle)
    : CShotBase(SHOT_SCISSOR, x, y, 0.0f, angle, power, 10, kScoreFactor), owner(owner) {}

void CScissorBase::CountDownCooldowns() {
    // Counting stops at zero, and zero means the blade may hit.
    if (leftCooldown > 0) --leftCooldown;
    if (rightCooldown > 0) --rightCooldown;
}

bool CScissorBase::HitTest(CBossBase* target) {
    if (target->hp <= 0) return false;
    if (target->boxFlag != 1) {
        const float r = static_cast<float>(target->radius);
        bool hit = false;
        // The left blade is tried first and the right only if the left missed; both write the same
        // localPos. A blade still cooling is skipped, so with left at 1 and right at 0 only the
        // right is tested.
        if (leftCooldown == 0) {
            localPos = Local(target->GetX(), target->GetY(), x, y, -angle);
            hit = InBlade(localPos, r);
        }
        if (!hit && rightCooldown == 0) {
            localPos = Local(target->GetX(), target->GetY(), x, y, angle);
            hit = InBlade(localPos, r);
        }
        if (hit) {
            target->OnShotHit(this);
            BladeSpark(target->GetX(), target->GetY());
            // Any circle hit sets both blades to kCircleCooldown. In CScissor, which counts down
            // after this call, a hit at frame f allows the next hit at frame f + 5.
            leftCooldown = kCircleCooldown;
            rightCooldown = kCircleCooldown;
        }
        // Returns false even after a hit, so a caller that pays on true does not pay a second
        // time.
        return false;
    }
    // Box targets are instead crossed with each blade as a segment from kBladeBack behind the
    // pivot to kBladeFront ahead of it.
    const float s = SinF(angle);
    const float c = CosF(angle);
    // The second blade is the first mirrored across the vertical through the pivot.
    const Segment blades[2] = {
        {MakeVector2(x - kBladeBack * s, y - kBladeBack * c), MakeVector2(x + kBladeFront * s, y + kBladeFront * c)},
        {MakeVector2(x + kBladeBack * s, y - kBladeBack * c), MakeVector2(x - kBladeFront * s, y + kBladeFront * c)},
    };
    const int32_t cooldowns[2] = {leftCooldown, rightCooldown};
    // Always uses the centre line along the box's longer side.
    const Segment line = BoxCentreLine(target, true);
    for (int i = 0; i < 2; ++i) {
        CVector2 at;
        // The first ready blade that crosses makes the only hit, left before right. The break
        // keeps the right blade from hitting the same box in the same call.
        if (cooldowns[i] != 0 || !SegmentCrossing(blades[i], line, &at)) continue;
        HitAt(*this, target, at);
        // A box hit sets the shorter kBladeCooldown on both blades.
        leftCooldown = kBladeCooldown;
        rightCooldown = kBladeCooldown;
        break;
    }
    return false;
}

// --- CScissor: d.scissors +1 -------------------------------------------------------------------------

CScissor::CScissor(CPlayer* owner)
    : CScissorBase(owner, owner ? owner->x : 0.0f, owner ? owner->y : 0.0f, kPower, 0.0f) {}

CVector2 CScissor::Pivot() {
    // Once the owner reference yields null, the pivot stays at the x and y set when the scissor
    // was cast.
    if (CPlayer* ship = owner.Get()) return MakeVector2(ship->x, ship->y);
    return MakeVector2(x, y);
}

bool CScissor::Update() {
    // For frames 0 to 8 the blades stay closed while animCell steps through 0, 1 and 2, changing
    // every three frames.
    if (frame < 9) {
        animCell = frame / 3;
        angle = 0.0f;
    } else {
        // From frame 9 the swing speeds up by half a degree each frame. After n swing frames the
        // angle is n(n+1)/2 half-degrees; at frame 30, n = 22 gives 253, about 2.21.
        if (swingSpeed < kMaxSwingSpeed) swingSpeed += kHalfDegree;
        animCell = 3;
        angle += swingSpeed;
    }
    if (frame == kSoundFrame) Game().se.Play(se_ids::kWarp3);
    ForEachEnteredEnemy([&](CEnemyBase* enemy) {
        // Each blade's enemy area is a box 60 wide and 300 long behind the cast spot, turned by
        // the swing angle plus ten degrees. The cooldown belongs to the blade, so each blade hits
        // at most one enemy per frame, the earliest in list order.
        const float turn = angle + kTenDegrees - kQuarterTurn;
        auto blade = [&](int32_t* cooldown, float bladeTurn) {
            if (*cooldown != 0 || enemy->hp <= 0) return;
            localPos = Local(enemy->GetX(), enemy->GetY(), x, y, bladeTurn);
            if (-30.0f < localPos.x && localPos.x < 30.0f && -300.0f < localPos.y && localPos.y < 0.0f) {
                enemy->OnHit(this);
                BladeSpark(enemy->GetX(), enemy->GetY());
                *cooldown = kBladeCooldown;
            }
        };
        // Left and then right are tried on the same enemy, and both may hit it in the same frame.
        blade(&leftCooldown, -turn);
        blade(&rightCooldown, turn);
    });
    // The boss pass sees the cooldowns the enemy pass just set, so a blade that hit an enemy skips
    // the bosses this frame.
    ForEachBossObject([&](CBossBase* boss) { HitTest(boss); });
    // Counting down after the tests means a cooldown of 2 set at frame f is 1 after that frame and
    // 0 after f + 1, so the blade can hit again at f + 2.
    CountDownCooldowns();
    // On even frames, one after-image is spawned per blade at the blade's drawn position and
    // angle, each with half the power (60).
    if (frame % 2 == 0) {
        const CVector2 pivot = Pivot();
        new CScissorAfterImage(pivot.x + 30.0f, pivot.y, kQuarterTurn - angle, kAfterImageScoreFactor,
                               kAfterImageLifetime, 0, power / 2);
        new CScissorAfterImage(pivot.x - 30.0f, pivot.y, angle + kThreeQuarterTurn, kAfterImageScoreFactor,
                               kAfterImageLifetime, 1, power / 2);
    }
    ++frame;
    // Ends after 31 updates, or earlier if the angle passes 170°.
    return frame < kScissorLifetime && angle <= kScissorMaxAngle;
}

// --- CScissor2: d.scissors -----------------------------------------------------------------------------

CScissor2::CScissor2(CPlayer* owner)
    : CScissorBase(owner, owner ? owner->x : 0.0f, owner ? owner->y - 50.0f : 0.0f, kPower, kScissor2StartAngle) {}

bool CScissor2::Update() {
    CPlayer* ship = owner.Get();
    if (!ship) return false;  // it hangs from the ship: gone with it
    // Follows the ship every frame, 50 above it, before any test is made.
    x = ship->x;
    y = ship->y - 50.0f;
    // animCell steps up at frames 4 and 9 and reaches 2 at frame 9. Hits and after-images wait
    // until then.
    if (animCell < 2 && frame % 5 == 4) ++animCell;
    if (frame == kSoundFrame) Game().se.Play(se_ids::kWarp3);
    // From frame 18 the blades close ten degrees per frame, giving eight steps before the lifetime
    // of 26 ends.
    if (animCell == 2 && frame > 17) angle -= kTenDegrees;
    // Counting down before the tests means a cooldown of 2 set at frame f is still 1 during f + 1
    // and reaches zero at f + 2.
    CountDownCooldowns();
    if (animCell == 2) {
        ForEachEnteredEnemy([&](CEnemyBase* enemy) {
            if (enemy->hp <= 0) return;
            bool leftHit = false;
            if (leftCooldown == 0) {
                localPos = Local(enemy->GetX(), enemy->GetY(), x, y, -angle);
                // The left blade tests the enemy's centre alone (r = 0), while the right blade
                // widens by the enemy's size. A left hit ends this enemy's turn.
                leftHit = InBlade(localPos, 0.0f);
                if (leftHit) {
                    enemy->OnHit(this);
                    BladeSpark(enemy->GetX(), enemy->GetY());
                    leftCooldown = kBladeCooldown;
                }
            }
            // hp is read again because the left hit may have killed the enemy.
            if (leftHit || rightCooldown != 0 || enemy->hp <= 0) return;
            localPos = Local(enemy->GetX(), enemy->GetY(), x, y, angle);
            if (InBlade(localPos, static_cast<float>(enemy->size))) {
                enemy->OnHit(this);
                BladeSpark(enemy->GetX(), enemy->GetY());
                rightCooldown = kBladeCooldown;
            }
        });
        ForEachBossObject([&](CBossBase* boss) { HitTest(boss); });
        if (frame % 2 == 0) {
            // Spawns one after-image at angle and one mirrored at −angle, both with
            // CScissorAfterImage2's own power.
            new CScissorAfterImage2(x, y, angle, kAfterImageScoreFactor, kAfterImage2Lifetime, 0);
            new CScissorAfterImage2(x, y, -angle, kAfterImageScoreFactor, kAfterImage2Lifetime, 1);
        }
    }
    ++frame;
    return frame < kScissor2Lifetime;
}

// --- the after-images ------------------------------------------------------------------------------------

CScissorAfterImage::CScissorAfterImage(float x, float y, float angle, float scoreFactor, float lifetime,
                                       uint8_t side, int32_t power)
    : CShotBase(SHOT_SCISSOR, x, y, 0.0f, angle, power, 0, scoreFactor),
      lifetime(static_cast<int32_t>(lifetime)),
      side(side) {}

bool CScissorAfterImage::Covers(float px, float py) {
    const float a = angle;
    // The box is anchored where DrawBigBlade places side 0's image, 14 back along the angle and 80
    // along its normal, whichever side this is. It is then turned by the angle plus twenty
    // degrees.
    const float bx = x - 14.0f * CosF(a) + 80.0f * SinF(a);
    const float by = y - 14.0f * SinF(a) - 80.0f * CosF(a);
    localPos = Local(px, py, bx, by, -(a + kTwentyDegrees));
    // Strictly inside the bounds: 40 wide and 140 deep from the anchor.
    return boxMin.x < localPos.x && localPos.x < boxMax.x && boxMin.y < localPos.y && localPos.y < boxMax.y;
}

bool CScissorAfterImage::Update() {
    // Bullets are cut only on even frames. Each covered bullet is marked dead and leaves an
    // explosion.
    if (frame % 2 == 0) {
        CIter bullets(&Game().Pool(TaskPoolId::EnemyBullets));
        while (CObject* bullet = bullets.Next()) {
            if (!Covers(bullet->GetX(), bullet->GetY())) continue;
            bullet->SetAlive(0);
            new CExplode(kCutKind, bullet->GetX(), bullet->GetY(), 0.0f, 0.0f, 0.0f);
        }
    }
    OnceOverTargets(*this, &hitDone, [&](CEnemyBase* enemy) { return Covers(enemy->GetX(), enemy->GetY()); });
    ++frame;
    return frame < lifetime;
}

bool CScissorAfterImage::HitTest(CBossBase* target) {
    // Uses the vertical centre line of box targets. A hit stops further hits from the next call
    // on.
    if (AfterImageHits(*this, target, false)) hitDone = 1;
    return false;
}

CScissorAfterImage2::CScissorAfterImage2(float x, float y, float angle, float scoreFactor, float lifetime,
                                         uint8_t side)
    : CShotBase(SHOT_SCISSOR, x, y, 0.0f, angle, kPower, 0, scoreFactor),
      lifetime(static_cast<int32_t>(lifetime)),
      side(side) {}

bool CScissorAfterImage2::Update() {
    // The blade box in the frame turned by −angle, widened by the enemy's size, with its front
    // edge at that size instead of kBladeFront.
    OnceOverTargets(*this, &hitDone, [&](CEnemyBase* enemy) {
        const float s = static_cast<float>(enemy->size);
        localPos = Local(enemy->GetX(), enemy->GetY(), x, y, -angle);
        return -kBladeHalfWidth - s < localPos.x && localPos.x < kBladeHalfWidth + s && -kBladeBack - s < localPos.y &&
               localPos.y < s;
    });
    ++frame;
    return frame < lifetime;
}

bool CScissorAfterImage2::HitTest(CBossBase* target) {
    // Uses the longer-side centre line, unlike CScissorAfterImage.
    if (AfterImageHits(*this, target, true)) hitDone = 1;
    return false;
}

// --- drawing ---------------------------------------------------------------------------------------------

namespace {

// The big 90 × 176 blade, offset from the pivot along the angle.
void DrawBigBlade(float x, float y, float angle, uint8_t side) {
    // The image anchor sits 80 along the angle's normal and 14 across it. Side 1 mirrors the cross
    // offset and the image pivot (27 against 63) and sets the flip flag.
    const float c = CosF(angle);
    const float s = SinF(angle);
    const int image = Game().images.scissor[3];
    if (side == 0) {
        DrawImageRotatedPivotF(x - 14.0f * c + 80.0f * s, y - 14.0f * s - 80.0f * c, 63.0f, 169.0f, 1.0, angle,
                               image, 1, 0);
    } else {
        DrawImageRotatedPivotF(x + 14.0f * c + 80.0f * s, y + 14.0f * s - 80.0f * c, 27.0f, 169.0f, 1.0, angle,
                               image, 1, 1);
    }
}

}  // namespace

void DrawScissorBlade(float x, float y, float angle, uint8_t side, int32_t cell) {
    const CImageTable& images = Game().images;
    SetBlendMode(BLEND_ADD, 255);
    // Cells above 2 reuse the last small image, so cell 3 draws scissor[2] followed by the big
    // blade.
    const int smallCell = cell < 3 ? cell : 2;
    // The pivot moves 2 pixels per cell. Side 0 gives 30, 32 and 34 for cells 0 to 2, side 1 gives
    // 10, 8 and 6, and cell 3 uses 34 and 6.
    float pivotX = side == 0 ? static_cast<float>(2 * cell + 30) : static_cast<float>(10 - 2 * cell);
    if (cell == 3) pivotX = side == 0 ? 34.0f : 6.0f;
    DrawImageRotatedPivotF(x, y, pivotX, 110.0f, 1.0, angle, images.scissor[smallCell], 1, side);
    if (cell == 3) DrawBigBlade(x, y, angle, side);
    SetBlendMode(BLEND_NONE, 255);
}

void DrawScissorAfterImage(float x, float y, float angle, uint8_t side) { DrawBigBlade(x, y, angle, side); }

void CScissor::Draw(float viewOffset) {
    const CVector2 pivot = Pivot();
    // Uses the same offsets and angles as the after-images spawned in Update, drawn around the
    // pivot rather than x and y.
    DrawScissorBlade(pivot.x + 30.0f + viewOffset, pivot.y, kQuarterTurn - angle, 0, animCell);
    DrawScissorBlade(pivot.x - 30.0f + viewOffset, pivot.y, angle + kThreeQuarterTurn, 1, animCell);
}

void CScissor2::Draw(float viewOffset) {
    const CImageTable& images = Game().images;
    // Truncated to whole pixels for the integer draw calls.
    const int X = TruncToInt32(x + viewOffset);
    const int Y = TruncToInt32(y);
    if (animCell == 2) {
        // The long blades are drawn only once animCell reaches 2, beneath the images drawn next.
        DrawImageRotatedPivot(X, Y, 34, 164, 1.0, angle, images.scissor2_2, 1);
        DrawImageRotatedPivot(X, Y, 18, 164, 1.0, -angle, images.scissor2_2, 1, 1);
    }
    DrawImageRotated(X, Y, 1.0, angle, images.scissor2_1[animCell], 1);
    DrawImageRotated(X, Y, 1.0, -angle, images.scissor2_1[animCell], 1, 1);
    DrawCircle(X, Y, 5, GetColorValue(255, 255, 255), 1);
}

void CScissorAfterImage::Draw(float viewOffset) {
    // The blend fades linearly: at frame 10 of 20 it is 127, from 127.5 truncated.
    SetBlendMode(BLEND_ADD, TruncToInt32((1.0f - static_cast<float>(frame) / static_cast<float>(lifetime)) * 255.0f));
    DrawScissorAfterImage(x + viewOffset, y, angle, side);
    SetBlendMode(BLEND_NONE, 255);
}

void CScissorAfterImage2::Draw(float viewOffset) {
    SetBlendMode(BLEND_ADD, TruncToInt32((1.0f - static_cast<float>(frame) / static_cast<float>(lifetime)) * 255.0f));
    // Side 1 uses image pivot 18 and the flip flag, matching CScissor2's mirrored blade.
    if (side == 0) {
        DrawImageRotatedPivotF(x + viewOffset, y, 34.0f, 164.0f, 1.0, angle, Game().images.scissor2_2, 1, 0);
    } else {
        DrawImageRotatedPivotF(x + viewOffset, y, 18.0f, 164.0f, 1.0, angle, Game().images.scissor2_2, 1, 1);
    }
    SetBlendMode(BLEND_NONE, 255);
}
