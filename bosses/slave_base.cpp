/*
 * Runs the escort craft that bosses launch. The constructor places each one by its kind code.
 * Every update then moves it, fires its pattern and pushes the player out, for as long as it has
 * hit points and its master exists with a matching method count. Movement and fire both key on
 * bossId, the slave's own frame counter and the master's method frames, so each pattern is timed
 * against the boss's method. Damage is split between slave and master by the route, and a slave
 * that explodes leaves on the update after. The kind 1000 slaves share one static beam target.
 */
#include "bosses/slave_base.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "effects/boss_effect.h"
#include "effects/explosions.h"
#include "effects/laser_preview.h"
#include "effects/score_items.h"
#include "effects/signs_and_fields.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/edit_bullets.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy_base.h"
#include "stage/enemy_lasers.h"
#include "stage/standard_bullets.h"

namespace {

// The player is pushed out to 2 pixels past the slave's radius, 12 in all.
constexpr int32_t kPushReach = CSlaveBase::kRadius + 2;
// Draw steps through 3 animation cells, 15 frames each. Glowing slaves use cells 3 to 5 instead of
// 0 to 2, and cell 6 is the additive halo.
constexpr int32_t kFrameStep = 15;
constexpr int32_t kCellFrames = 3;
constexpr int32_t kGlowCell = 3;
constexpr int32_t kHaloCell = 6;
constexpr int32_t kCornerPivot = 24;
constexpr float kStage4PivotX = 32.0f, kStage4PivotY = 20.0f;

// The mid-boss's slaves stop firing and end when its troop turns.
constexpr int32_t kTroopTurnFrame = 850;
// Kind 5's cycle in master method frames: with these values, a preview at 150, the beam and glow
// at 250, the glow off at 600, then the preview again at 650.
constexpr int32_t kLaserStartFrame = 150;
constexpr int32_t kLaserCycle = 500;
constexpr int32_t kLaserFires = 250;
constexpr int32_t kLaserGlowOff = 100;
// After the turn the close pair streams bullets that stop, aim and rush.
constexpr int32_t kStreamEvery = 8;
constexpr int32_t kAimedRestartMode = 3;

// The warning wave before a slave's laser: 600 dots shrinking 15 pixels a
// frame over 50 frames.
constexpr float kPreviewShrink = 15.0f;
constexpr int32_t kPreviewDots = 600;
constexpr int32_t kPreviewLifetime = 50;

// The stage-4 boss's orbiting slaves aim their beams 600 pixels out.
constexpr int32_t kSweepCycle = 200;
constexpr int32_t kSweepFires = 50;
constexpr float kSweepReach = 600.0f;

// A slave's flash on its master: value 5, 50 frames.
constexpr float kFlashValue = 5.0f;
constexpr int32_t kFlashLifetime = 50;

// The kinds that also draw the stage-4 overlay sprite.
bool IsStage4Kind(int32_t kind) { return kind == 1000 || kind == 1001 || kind == 1002 || kind == 1008; }

float Deg(int32_t degrees) { return DegToRad(static_cast<float>(degrees)); }

// Angle from (x, y) to the player's aim point; straight down when there is no player.
float AimAngleFrom(float x, float y) {
    const CPlayer* player = g_pGameSystem->player;
    if (!player) return kPi / 2.0f;
    return Atan2F(player->GetAimY() - y, player->GetAimX() - x);
}

}  // namespace

// For most kinds x and y are the spawn point. Kinds 1001 and 1002 instead keep them as the anchor
// they fly out around, and start on the master.
CSlaveBase::CSlaveBase(int32_t kind, CBoss* master, int32_t methodNumber, float x, float y, int32_t hitPoints,
                       int32_t index, uint8_t route)
    : CBossBase(x, y, kind, hitPoints, methodNumber, kRadius), index(index), route(route), master_(master) {
    switch (kind) {
        case 1001:
        case 1002:
            if (master_) {
                this->x = master_->GetX();
                this->y = master_->GetY();
            }
            anchorX = TruncToInt32(x);
            anchorY = TruncToInt32(y);
            angle = kind == 1001 ? Deg((index + 2) * 90) : Deg(index * 90 + 135);
            break;
        // Kind 1003 starts 800 pixels from the master on one of six spokes 60° apart. anchorY of
        // 400 gives that 800-pixel radius in Move, which doubles it.
        case 1003:
            anchorX = 0;
            anchorY = 400;
            if (master_) {
                this->x = master_->GetX() + 800.0f * CosF(Deg(index * 360 / 6));
                this->y = master_->GetY() + 800.0f * SinF(Deg(index * 360 / 6));
            }
            new CEffectBase(kSummonCircleKind, this->x, this->y, 0.0f);
            break;
        case 1007:
            anchorX = TruncToInt32(x);
            anchorY = TruncToInt32(y);
            new CEffectBase(kSummonCircleKind, x, y, 0.0f);
            break;
        // Kind 1008 records the player's position at spawn as the point its warning line aims at.
        case 1008:
            if (const CPlayer* player = g_pGameSystem->player) {
                anchorX = TruncToInt32(player->x);
                anchorY = TruncToInt32(player->y);
            }
            new CEffectBase(kSummonCircleKind, x, y, 0.0f);
            break;
        default: break;
    }
}

// Clears the pointer only when the departing boss is this slave's own master; later updates then
// see no master and explode the slave.
void CSlaveBase::ForgetMaster(CBossBase* gone) {
    if (gone == master_) master_ = nullptr;
}

int32_t CSlaveBase::GetMethodRest() { return master_ ? master_->GetMethodRest() : -1; }

int32_t CSlaveBase::MasterFrames() const { return master_ ? master_->methodFrames : 0; }

// Example: interval 100 gives 9 − 5 = 4, so a pair fires every 4 frames; interval 180 gives 0,
// which is replaced by 1.
int32_t CSlaveBase::StreamDivisor(int32_t fireInterval) {
    const int32_t divisor = 9 - fireInterval / 20;
    return divisor == 0 ? 1 : divisor;
}

void CSlaveBase::Explode() {
    new CEffectBase(kExplosionKind, x, y, 0.0f);
    hp = 0;
    alive = 0;
}

float CSlaveBase::s_sweepTargetX = 0.0f;
float CSlaveBase::s_sweepTargetY = 0.0f;

// Explode clears alive, so a slave that exploded in the last update reports false here and is
// removed.
bool CSlaveBase::Update() {
    if (alive == 0) return false;
    // A slave whose master is gone has outlived its method.
    if (hp > 0 && master_ && GetMethodRest() == methodsLeft) {
        Move();
        Attack();
        PushOutPlayerFrom(x, y, kPushReach);
        ++frameCounter;
        return true;
    }
    Explode();
    return true;
}

// delta is negative for harm. Example with ROUTE_SHARED_HALF and delta −7: half is −3, since
// division truncates toward zero, so the slave loses 3 and the master is asked for 3. A slave
// already below 0 takes and passes nothing.
int32_t CSlaveBase::Damage(int32_t delta, float factor) {
    if (hp < 0) return 0;
    const int32_t half = delta / 2;
    int32_t own = 0;
    int32_t passed = 0;
    bool passes = false;
    switch (route) {
        case ROUTE_SELF: own = delta; break;
        case ROUTE_SELF_HALF: own = half; break;
        case ROUTE_SHARED_HALF: own = half; passed = half; passes = true; break;
        case ROUTE_SHARED: own = delta; passed = delta; passes = true; break;
        case ROUTE_MASTER: passed = delta; passes = true; break;
        case ROUTE_MASTER_HALF: passed = half; passes = true; break;
        default: break;
    }
    // Routes 0 to 3 change the slave's own hit points. The immune route also enters here but with
    // own at 0, so nothing changes.
    const bool ownChange = route <= ROUTE_SHARED || route == ROUTE_IMMUNE;
    if (ownChange) {
        const int32_t before = hp;
        hp += own;
        // Only the blow that takes the slave down pays its break.
        if (hp <= 0 && before > 0) {
            const int32_t points = ScaledPoints(kBreakBase, factor);
            g_pGameSystem->score.AddPendingPoints(points);
            new CScoreDraw(x, y, points);
            LogPoints("Score %d", points);
        }
    }
    // A passing route returns whatever the master reports, or 0 once the master is gone; other
    // routes return the slave's own share, 0 when immune.
    if (passes) return master_ ? master_->Damage(passed, factor) : 0;
    return route == ROUTE_IMMUNE ? 0 : own;
}

// Boss kind 1006 takes full power from every shot. Other kinds take a quarter from scissor and
// damage-field shots and a third from missiles, e.g. a missile of power 12 deals 4; the result is
// truncated before Damage.
void CSlaveBase::OnShotHit(CShotBase* shot) {
    float d = static_cast<float>(shot->power);
    if (bossId != 1006) {
        if (shot->kind == SHOT_SCISSOR || shot->kind == SHOT_DAMAGE_FIELD) d *= 0.25f;
        if (shot->kind == SHOT_MISSILE) d /= 3.0f;
    }
    Damage(-static_cast<int32_t>(d), shot->scoreFactor);
    SparksAtShot(shot, x, y);
}

// The comparison is strict, so circles that only touch do not hit.
bool CSlaveBase::HitTest(CObject* other, int32_t otherRadius) const {
    const float dx = x - other->x;
    const float dy = y - other->y;
    const int32_t r = kRadius + otherRadius;
    return dx * dx + dy * dy < static_cast<float>(r * r);
}

// k sets the easing: each frame covers 1/k of the remaining distance, so k = 50 closes 2 % of the
// gap and the slave only approaches the point.
void CSlaveBase::StepToward(float px, float py, float k) {
    vx = (px - x) / k;
    vy = (py - y) / k;
    x += vx;
    y += vy;
}

// Each kind's motion for this frame; with no master nothing moves.
bool CSlaveBase::Move() {
    if (!master_) return true;
    const float mx = master_->GetX();
    const float my = master_->GetY();
    const int32_t t = frameCounter;
    const int32_t m = MasterFrames();
    switch (bossId) {
        case 4: {
            // Kind 4: the angle works out to 90° × index + 2t degrees, so slots sit 90° apart and
            // turn 2° a frame, on a radius swinging between 100 and 300 pixels about the master.
            const float theta = Deg((45 * index + t) * 2);
            const float r = 100.0f * SinF(Deg(t)) + 200.0f;
            StepToward(mx + r * CosF(theta), my + r * SinF(theta), 50.0f);
            break;
        }
        case 5:
        case 6: {
            // Kind 5 circles 300 pixels out, slots 90° apart, turning 1° a frame. Kind 6 circles
            // 40 pixels out, 90° apart, turning 2° a frame. Both face straight away from the
            // master.
            const float r = bossId == 5 ? 300.0f : 40.0f;
            const float theta = bossId == 5 ? Deg(90 * index + t) : Deg((45 * index + t) * 2);
            angle = Atan2F(y - my, x - mx);
            StepToward(mx + r * CosF(theta), my + r * SinF(theta), 10.0f);
            break;
        }
        case 1000: {
            // Kind 1000: a 250-pixel orbit with slots 60° apart, turning 3° a frame.
            const float theta = Deg((t + 20 * index) * 3);
            StepToward(mx + 250.0f * CosF(theta), my + 250.0f * SinF(theta), 40.0f);
            break;
        }
        case 1001:
        case 1002:
            // For its first 100 frames the slave eases out around the anchor: 200 pixels at 90° ×
            // index + 45° for 1001, 300 pixels at 90° × index for 1002. After that it holds still.
            if (t < 100) {
                const float r = bossId == 1001 ? 200.0f : 300.0f;
                const float theta = bossId == 1001 ? Deg(90 * index + 45) : Deg(90 * index);
                StepToward(anchorX + r * CosF(theta), anchorY + r * SinF(theta), 20.0f);
            } else {
                vx = vy = 0.0f;
            }
            break;
        case 1003: {
            // anchorX grows by 1 each frame, so the spin keeps speeding up; slots are 60° apart.
            // From master frame 700, anchorY becomes 900 − m, e.g. 100 at m = 800 for a 200-pixel
            // radius. The slave explodes at m = 900 or after 600 of its own frames.
            ++anchorX;
            const float theta = static_cast<float>(t * anchorX) / 10.0f + static_cast<float>(360 * index / 6);
            const float r = 2.0f * static_cast<float>(anchorY);
            StepToward(mx + r * CosF(DegToRad(theta)), my + r * SinF(DegToRad(theta)), 5.0f);
            if (m >= 700) anchorY = 900 - m;
            if (m >= 900 || t >= 600) Explode();
            break;
        }
        case 1007: {
            // Kind 1007 rides an ellipse 400 pixels across and 50 high about its spawn point, 8
            // slots 45° apart turning 1° a frame. It explodes once the master's frames modulo 6080
            // reach 1550.
            const float theta = Deg(360 * index / 8 + t);
            StepToward(anchorX + 400.0f * CosF(theta), anchorY + 50.0f * SinF(theta), 20.0f);
            if (m % 6080 >= 1550) Explode();
            break;
        }
        case 1008:
            // Kind 1008 ends with its own explosion kind rather than Explode, at master frame 1200
            // or after 600 of its own frames.
            if (m >= 1200 || t >= 600) {
                new CExplode(1004, x, y, 0.0f, 0.0f, 0.0f);
                hp = 0;
                alive = 0;
            }
            break;
        default: break;
    }
    return true;
}

// Each kind's fire for this frame, timed on its own counter t or the master's method frames m. The
// facing a is read before any turn made this frame.
bool CSlaveBase::Attack() {
    const int32_t t = frameCounter;
    const int32_t m = MasterFrames();
    const float a = angle;
    switch (bossId) {
        case 4:
            // An inch-worm laser straight down every 50 frames.
            if (t % 50 == 49) new CElasticLaser(x, y, 8.0f, kPi / 2.0f, 300, 0, 0.0f, 0, 30);
            // Every 40 frames, each slave in its turn: a ring of 18.
            if (t % 40 == 10 * index) {
                // Indices 0 to 3 match at t = 0, 10, 20 and 30 of the cycle. Each ring is 18
                // bullets 20° apart, rotated by t / 2 degrees.
                for (int i = 0; i < 18; ++i) new CBulletC(x, y, 4.0f, Deg(20 * i + t / 2), 10, 1, 0);
            }
            break;
        case 5:
            if (m < kLaserStartFrame) break;
            if (m >= kTroopTurnFrame) {
                // At the troop turn hit points drop to 0, so the next Update explodes the slave.
                hp = 0;
                break;
            }
            if (m % kLaserCycle == kLaserStartFrame) {
                new CLaserPreview2B(this, 0.0f, 0.0f, a, 200.0f + static_cast<float>(GetRandom(200)),
                                    kPreviewShrink, kPreviewDots, kPreviewLifetime, 0.0f, true, 0.0f);
            }
            if (m % kLaserCycle == kLaserFires) {
                new CBossLaser(this, 0.0f, 0.0f, a, 10.0f, 200, 350.0f, 10, 0.0034906587f, 1, 0);
                // anchorX = 1 switches Draw to the glow cells until the glow-off frame clears it.
                anchorX = 1;
            }
            if (m % kLaserCycle == kLaserGlowOff) anchorX = 0;
            break;
        case 6:
            if (m < kTroopTurnFrame) {
                if (t % 25 == 0) {
                    // Five parallel bullets 20 pixels apart across the facing, every 25 frames.
                    for (int o = -40; o <= 40; o += 20) {
                        const float ox = static_cast<float>(o) * CosF(a + kPi / 2.0f);
                        const float oy = static_cast<float>(o) * SinF(a + kPi / 2.0f);
                        new CBulletR(x + ox, y + oy, 4.0f, a, 15, 1001, 0);
                    }
                }
            } else if (t % kStreamEvery == 0) {
                new CEditBulletR(kAimedRestartMode, x, y, 2.0f, 0.0f, a, 0.0f, 0.0f, 10, 1001, 1);
            }
            break;
        case 1000:
            // Indices 0 to 5 each fire at their own 10-frame offset in a 60-frame cycle: 6 speeds
            // in 3 directions 120° apart. The aim is taken from the master's position, not the
            // slave's.
            if (master_ && t % 60 == 10 * index) {
                const float aim = AimAngleFrom(master_->GetX(), master_->GetY());
                for (int k = 0; k < 6; ++k) {
                    for (int turn = 0; turn < 3; ++turn) {
                        new CBulletR(x, y, 6.0f + static_cast<float>(k) / 3.0f, aim + Deg(120 * turn), 10, 1001, 1);
                    }
                }
            }
            if (t % kSweepCycle == 0) {
                // Only index 0 flashes the master, so each volley flashes it once.
                if (master_ && index == 0) {
                    new CBossEffect(CBossEffect::kFlash, master_, TruncToInt32(master_->GetX()),
                                    TruncToInt32(master_->GetY()), kFlashValue, kFlashLifetime);
                }
                // One point for the whole kind: the slave updated last sets
                // where every beam of the volley points.
                const float toward = AimAngleFrom(x, y);
                s_sweepTargetX = x + kSweepReach * CosF(toward);
                s_sweepTargetY = y + kSweepReach * SinF(toward);
                angle = Atan2F(s_sweepTargetY - y, s_sweepTargetX - x);
                new CLaserPreview2B(this, 0.0f, 0.0f, 0.0f, 250.0f + static_cast<float>(GetRandom(100)),
                                    kPreviewShrink, kPreviewDots, kPreviewLifetime, 0.0f, true, 0.0f);
            }
            if (t % kSweepCycle == kSweepFires) {
                // The beam fires 50 frames after the preview, aimed from this slave at the shared
                // target as it stands now.
                new CBossLaser(this, 0.0f, 0.0f, Atan2F(s_sweepTargetY - y, s_sweepTargetX - x), 30.0f, 0, 150.0f, 5,
                               0.00034906584f, 0, 1);
                anchorX = 1;
            }
            // The glow ends on the last frame of the 200-frame cycle.
            if (t % kSweepCycle == kSweepCycle - 1) anchorX = 0;
            break;
        case 1001:
        case 1002: {
            // From frame 130 to 240, every 10 frames, a fan is thrown opposite the facing: 10
            // bullets for 1001, 9 for 1002. The spread uses integer degrees 160 × i / 18, i.e. 0,
            // 8, 17, 26, and so on.
            const int count = bossId == 1001 ? 10 : 9;
            if (t >= 130 && t <= 240 && t % 10 == 0) {
                for (int i = 0; i < count; ++i) new CBulletC(x, y, 8.0f, a + Deg(180) + Deg(160 * i / 18), 10, 3, 0);
            }
            // This is the same angle the constructor gave the slave, so the preview at 80 and the
            // beam at 130 start where the slave first faced.
            const float beamAngle = bossId == 1001 ? Deg((index + 2) * 90) : Deg(index * 90 + 135);
            if (t == 80) {
                new CLaserPreview2B(this, 0.0f, 0.0f, beamAngle, 300.0f, kPreviewShrink, kPreviewDots,
                                    kPreviewLifetime, 0.0f, false, 0.0f);
            }
            if (t == 130) {
                new CBossLaser(this, 0.0f, 0.0f, beamAngle, 10.0f, 200, 150.0f, 5,
                               bossId == 1001 ? 0.0038397245f : 0.0043633236f, 0, 1);
                anchorX = 1;
            }
            // From 130 to 280 the facing turns by the same per-frame value passed to the beam, so
            // the backward fan sweeps too. The slave explodes at 320.
            if (t >= 130 && t <= 280) angle += bossId == 1001 ? 0.0038397245f : 0.0043633236f;
            if (t == 320) Explode();
            break;
        }
        case 1003:
            // Kind 1003 fires eight bullets of rising speed at its master every 6 frames, from
            // frame 20.
            if (master_ && t % 6 == 0 && t >= 20) {
                const float toward = Atan2F(master_->GetY() - y, master_->GetX() - x);
                for (int k = 0; k < 8; ++k) new CBulletR(x, y, 6.0f + 0.5f * static_cast<float>(k), toward, 10, 1003, 0);
            }
            break;
        case 1007: {
            // Even indices fire an aimed line of six every 120 frames, offset by 15 × index. Odd
            // indices stream a crossing pair turning 1° a frame, at a rate set by the master's
            // fire interval when the master is kind 16, else by 100 (every 4 frames).
            if (index % 2 == 0) {
                if (t % 120 == 15 * index) {
                    const float aim = AimAngleFrom(x, y);
                    for (int k = 0; k < 6; ++k) new CBulletC(x, y, 4.0f + 0.5f * static_cast<float>(k), aim, 10, 2, 1);
                }
            } else {
                const int32_t n = master_ && master_->bossId == 16 ? master_->fireInterval : 100;
                if (t % StreamDivisor(n) == 0) {
                    new CBulletC(x, y, 5.0f, Deg(-t), 10, 1, 0);
                    new CBulletC(x, y, 5.0f, Deg(180 - t), 10, 1, 0);
                }
            }
            break;
        }
        case 1008:
            if (t == 0) {
                const float toward = Atan2F(static_cast<float>(anchorY) - y, static_cast<float>(anchorX) - x);
                // Twenty warning marks, 100 pixels apart, along the line toward the stored player
                // position.
                for (int d = 0; d < 2000; d += 100) {
                    new CCaution(x + d * CosF(toward), y + d * SinF(toward), 0.0f, 60, 150, 0);
                }
            }
            // The beam along the warned line; the index holds how long it stays.
            if (t == 60) new CBossLaser2(this, 0.0f, 0.0f, 0.0f, 1000, index, laser_types::kThick, 10, 0.0f, 0);
            break;
        default: break;
    }
    return true;
}

// Draws the body sprite (glow cells while anchorX is 1), then the additive halo, then resets
// blending. Stage-4 kinds add an overlay turned 90° back from the facing.
void CSlaveBase::Draw(float viewOffset) {
    const CImageTable& images = g_pGameSystem->images;
    const int f = frameCounter / kFrameStep % kCellFrames;
    const int cell = anchorX == 1 ? kGlowCell + f : f;
    const int px = TruncToInt32(x + viewOffset);
    const int py = TruncToInt32(y);
    DrawImageRotatedPivot(px, py, kCornerPivot, kCornerPivot, 1.0, angle, images.bit[cell], 1);
    SetBlendMode(BLEND_ADD, 255);
    DrawImageRotatedPivot(px, py, kCornerPivot, kCornerPivot, 1.0, angle, images.bit[kHaloCell], 1);
    SetBlendMode(BLEND_NONE, 128);
    if (IsStage4Kind(bossId)) {
        DrawImageRotatedPivotF(x + viewOffset, y, kStage4PivotX, kStage4PivotY, 1.0, angle - kPi / 2.0f,
                               images.stage4Bit, 1);
    }
}
