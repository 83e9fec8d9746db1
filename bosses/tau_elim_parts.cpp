/*
 * Builds the boss's chain of five segments and a tail, and runs it each frame. Constructing
 * segment 0 builds every link behind it, each linking itself through previous->next. Update
 * branches on the body's chainReleased flag and the segment's placed byte: it pushes the player
 * away while the chain is attached, then roams, then holds a formation once Transform has set
 * placed. FollowChain and FollowVertical are called on the head and walk the next links. Shot hits
 * are scaled by shot kind and passed through Stage3ShotHit, and Damage is forwarded to the body.
 */
#include "bosses/tau_elim_parts.h"

#include <cmath>

#include "bosses/stage3_world.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/standard_bullets.h"

namespace {

constexpr float kStartX = 400.0f;
constexpr float kStartY = -200.0f;
constexpr int32_t kSegmentFlash = 38;
constexpr int32_t kDamage = 10;
constexpr int32_t kRoamCycle = 180;
constexpr float kTailHomeX = 400.0f;
constexpr float kTailHomeY = 600.0f;
// Pivot of the tail's blades and cannons in their pictures.
constexpr int kTailPivotX = 64;
constexpr int kTailPivotY = 220;

float Rad(float degrees) { return degrees / 180.0f * kPi; }
float R(int n) { return static_cast<float>(GetRandom(n)); }


int32_t HitRadius() {
    const CPlayer* player = g_pGameSystem->player;
    return player ? player->hitRadius : 0;
}

}  // namespace

// Delegates to the tail constructor, which sets index to kTailIndex and links the previous
// segment, so index must be overwritten afterwards. Tracing new CTauElimParts(0, nullptr, m) gives
// segments 0 to 4, each creating the next, then segment 4 creates the tail, whose index stays 5.
CTauElimParts::CTauElimParts(int32_t index, CTauElimParts* previous, CTauElim* master)
    : CTauElimParts(TailTag{}, previous, master) {
    this->index = index;
    if (index < 4) {
        new CTauElimParts(index + 1, this, master);
    } else if (index == 4) {
        new CTauElimTail(this, master);
    }
}

CTauElimParts::CTauElimParts(TailTag, CTauElimParts* previous, CTauElim* master)
    : CBossBase(kStartX, kStartY, kBossId, kHitPoints, 1, kRadius),
      index(kTailIndex),
      master(master),
      previous(previous) {
    // Every Next() walk (FollowChain, FollowVertical, ForEachSegment) relies on this forward link
    // being set here.
    if (previous) previous->next = this;
    // The first roam target: x is 200 plus GetRandom(400), y is GetRandom(300).
    targetX = 200.0f + R(400);
    targetY = R(300);
}

// The tail registers itself as the body's chainTail, which Transform reads to insert a segment
// before it.
CTauElimTail::CTauElimTail(CTauElimParts* previous, CTauElim* master) : CTauElimParts(TailTag{}, previous, master) {
    radius = kTailRadius;
    if (master) master->chainTail = this;
}

// --- following the body -------------------------------------------------------------

void CTauElimParts::FollowChain(float speed) {
    // Each segment is placed d pixels from its leader along the leader-to-segment line, plus a
    // sideways swing of w = speed × 5 × sin(a − angle) across its old heading, and then turns to
    // face the leader. For example, at speed 2, a segment whose bearing is off by 90° swings 10 px
    // to the side.
    CTauElim* body = Master();
    if (!body) return;
    // Walking from the head means each leader has already moved this frame before its follower is
    // placed.
    for (CTauElimParts* p = this; p; p = p->Next()) {
        CObject* leader = p->Previous();
        if (!leader) leader = body;
        // Spacing is 168 behind the body, 144 before the tail, and 120 between the other segments.
        const float d = p->index == 0 ? kHeadSpacing : p->index == kTailIndex ? kTailSpacing : kSpacing;
        const float lx = leader->GetX(), ly = leader->GetY();
        const float a = Atan2F(p->y - ly, p->x - lx);
        const float w = speed * 5.0f * SinF(a - p->angle);
        const float side = p->angle + (w >= 0.0f ? 1.0f : -1.0f) * kPi / 2.0f;
        p->x = lx + d * CosF(a) + std::fabs(w) * CosF(side);
        p->y = ly + d * SinF(a) + std::fabs(w) * SinF(side);
        p->angle = Atan2F(ly - p->y, lx - p->x);
    }
}

void CTauElimParts::FollowVertical(int8_t diveMode, float vy, float bodyX) {
    for (CTauElimParts* p = this; p; p = p->Next()) {
        p->y += vy;
        // The wrap is tested after the move, so a segment that reaches y 700 this frame reappears
        // at the top in the same frame.
        if (p->y >= 700.0f && diveMode == 1) {
            p->x = bodyX;
            p->y = -400.0f;
        }
    }
}

// --- the segments' own frames ---------------------------------------------------------------

void CTauElimParts::PushOut(int32_t reach) { PushOutPlayerFrom(x, y, reach + HitRadius()); }

bool CTauElimParts::Update() {
    const CTauElim* body = Master();
    if (!body) return false;  // the body is gone: so is its chain
    // There are three stages: attached (only the player push), released but not placed (Roam), and
    // placed by Transform (HoldFormation).
    if (!body->chainReleased) {
        PushOut(kRadius);
    } else if (!placed) {
        Roam();
    } else {
        HoldFormation();
    }
    // The counter advances after the step, so the first frame after a reset sees 0. AttackSecond
    // staggers these counters by 40 per segment.
    ++frameCounter;
    return true;
}

void CTauElimParts::Roam() {
    const int32_t f = frameCounter;
    // The phase in a 180-frame cycle. With AttackSecond's stagger, segment 2 starts at phase 80.
    const int32_t g = f % kRoamCycle;
    angle = AimFrom(x, y);
    if (g == 0) {
        targetX = R(800);
        targetY = R(600);
    }
    if (g == 10) {
        // The second pick replaces the first: to one side of the middle.
        targetX = R(200) < 100.0f ? 300.0f - R(200) : 500.0f + R(200);
        targetY = R(300);
    }
    if (g < 20) new CEffectBase(kSegmentFlash, x, y, angle);
    // Closes a fifth of the remaining gap each frame: 100 px, then 80, then 64.
    x += (targetX - x) / 5.0f;
    y += (targetY - y) / 5.0f;
    // In segment 0's first cycle this fires at frames 24, 32 and 40.
    if (g >= 20 && g <= 40 && f % 8 == 0) new CBulletR(x, y, 8.0f, angle, kDamage, 1005, 1);
    if (g == 120) {
        // 18 directions 20° apart at three speeds make 54 bullets.
        for (int k = 0; k < 18; ++k) {
            for (float speed : {3.0f, 3.5f, 4.0f}) {
                new CBulletR(x, y, speed, Rad(20.0f * static_cast<float>(k)), kDamage, 1001, 0);
            }
        }
    }
}

void CTauElimParts::HoldFormation() {
    const int32_t f = frameCounter;
    // Eases toward the formation place that Transform set.
    if (f < 20) {
        new CEffectBase(kSegmentFlash, x, y, angle);
        x += (targetX - x) / 5.0f;
        y += (targetY - y) / 5.0f;
    }
    // Transform set angle to the formation angle, and nothing here changes it before frame 200, so
    // baseAngle holds that angle.
    if (f == 20) baseAngle = angle;
    if (f % 5 == 0 && f >= 100) new CBulletR(x, y, 8.0f, angle, kDamage, 1005, 0);
    if (f >= 200) {
        // The streams sweep ever wider.
        const float amplitude = Rad(f < 560 ? 10.0f : f < 1280 ? 30.0f : 45.0f);
        // The frame count is used as degrees, so one full sweep takes 360 frames.
        angle = baseAngle + amplitude * SinF(Rad(static_cast<float>(f)));
    }
}

bool CTauElimTail::Update() {
    const CTauElim* body = Master();
    if (!body) return false;
    const int32_t t = frameCounter;
    if (!body->chainReleased) {
        // The tail's counter waits for the release, so its glow stays
        // steady while it trails the body.
        PushOut(kTailRadius);
        return true;
    }
    if (!placed) {
        // Parked below the field while the segments roam.
        x = kParkX;
        y = kParkY;
    } else {
        // The heading is fixed at π/2 once, on the first placed frame.
        if (t == 0) angle = kPi / 2.0f;
        if (t < 50) {
            // Starting from the park at y 800, the 200 px gap shrinks by a fifteenth each frame,
            // to about 6 px by frame 50.
            x += (kTailHomeX - x) / 15.0f;
            y += (kTailHomeY - y) / 15.0f;
        } else if (t < 71) {
            // Grows 0.9° per frame for frames 50 to 70, ending at 18°.
            bladeAngle = Rad(0.9f * static_cast<float>(t - 50));
        }
        if (t >= 150) {
            // Ten bullets 36° apart, so a full ring starting at the aimed direction.
            auto volley = [&](float speed) {
                const float aim = AimFrom(x, y);
                for (int k = 0; k < 10; ++k) {
                    new CBulletR(x, y, speed, aim + Rad(36.0f * static_cast<float>(k)), kDamage, 1005, 1);
                }
            };
            // From frame 800, on frames divisible by 60, both volleys fire together: 20 bullets.
            if (t % 30 == 0 && t >= 800) volley(3.0f);
            if (t % 60 == 0) volley(2.0f);
        }
    }
    ++frameCounter;
    return true;
}

// --- hits -----------------------------------------------------------------------------

int32_t CTauElimParts::Damage(int32_t delta, float factor) {
    // The result is whatever the body's DamageThroughPart returns for this segment's master.
    return CTauElim::DamageThroughPart(Master(), delta, factor);
}

void CTauElimParts::OnShotHit(CShotBase* shot) {
    // Power is scaled by shot kind and then rounded up. A scissor shot of power 7 becomes 1.4 and
    // then 2, so any positive power deals at least 1.
    float p = static_cast<float>(shot->power);
    switch (shot->kind) {
        case SHOT_SCISSOR: p /= 5.0f; break;
        case SHOT_DECOY_BOMB: p *= 0.25f; break;
        case SHOT_BIT_LASER: p /= 6.0f; break;
        case SHOT_TURNED_BACK:
        case SHOT_DAMAGE_FIELD: p *= 0.5f; break;
        default: break;
    }
    Stage3ShotHit(*this, shot, static_cast<int32_t>(std::ceil(p)), CTauElim::PartInvulnerable(Master()));
}

// --- drawing ----------------------------------------------------------------------------

void CTauElimParts::Draw(float v) {
    // v is the horizontal view offset. The sprite is turned a quarter turn back from the heading.
    DrawGlowSprite(frameCounter, x + v, y, 1.0f, angle - kPi / 2.0f, g_pGameSystem->images.stage3BodyParts);
}

void CTauElimTail::Draw(float v) {
    const ImageHandles& img = g_pGameSystem->images;
    const float h = angle - kPi / 2.0f;
    const float b = bladeAngle;
    const int32_t n = frameCounter;
    const float px = x + v;
    // Draws a part at the polar offset reach, measured at deg from the sprite heading h.
    auto at = [&](float reach, float deg, auto draw) { draw(px + reach * CosF(h + Rad(deg)), y + reach * SinF(h + Rad(deg))); };
    DrawGlowSprite(n, px, y, 1.0f, h, img.stage3Tail);
    // The blades sit 70 px out as a mirrored pair turning by ±2 × bladeAngle, so at 18° each turns
    // 36°.
    at(70.0f, 205.0f, [&](float bx, float by) {
        DrawGlowSpritePivot(n, bx, by, kTailPivotX, kTailPivotY, 1.0f, h - 2.0f * b, img.stage3TailBlade, false);
    });
    at(70.0f, -25.0f, [&](float bx, float by) {
        DrawGlowSpritePivot(n, bx, by, kTailPivotX, kTailPivotY, 1.0f, h + 2.0f * b, img.stage3TailBlade, true);
    });
    // The cannons sit 74 px out and turn by ±bladeAngle.
    at(74.0f, 244.0f, [&](float bx, float by) {
        DrawGlowSpritePivot(n, bx, by, kTailPivotX, kTailPivotY, 1.0f, h - b, img.stage3TailCannon, false);
    });
    at(74.0f, -64.0f, [&](float bx, float by) {
        DrawGlowSpritePivot(n, bx, by, kTailPivotX, kTailPivotY, 1.0f, h + b, img.stage3TailCannon, true);
    });
    const CTauElim* body = Master();
    // The charge glow is drawn additively 180 px out at 210° and 150° from angle, not h. Only the
    // 210° copy is flipped.
    if (body && body->chargeGlow > 0) {
        SetBlendMode(BLEND_ADD, 224);
        for (float deg : {210.0f, 150.0f}) {
            const int gx = TruncToInt32(px + 180.0f * CosF(angle + Rad(deg)));
            const int gy = TruncToInt32(y + 180.0f * SinF(angle + Rad(deg)));
            DrawImageRotatedPivot(gx, gy, kTailPivotX, kTailPivotY, 1.0, h, img.boss3Blade02, 1, deg > 180.0f ? 1 : 0);
        }
        // Restores normal blending so later draws are unaffected.
        SetBlendMode(BLEND_NONE, 128);
    }
}
