/*
 * Runs a boss-launched missile one frame at a time. Update checks entry, strikes the player side,
 * steers, then moves by velocity. At burstFrame, types 2 and 3 burst into bullets and end. When hp
 * runs out the missile explodes (types 0 and 1) or bursts (others), and type 1 also throws rods.
 * Inherited fields carry missile data: motion and shot hold the box size from LookOf, invulFrames
 * holds the steering duration, and for type 4 accelX/accelY hold the homing target.
 */
#include "stage/enemy_missiles.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/bullet_base.h"
#include "stage/edit_bullets.h"
#include "stage/standard_bullets.h"

namespace {

constexpr int32_t kBlastKind = 1004;
constexpr int kStrikeSound = 32;
constexpr int kBurstSound = 31;
constexpr int32_t kBurstEffectKind = 34;
constexpr float kHomingTurnLimit = 0.08726647f;
constexpr float kHomingTurnGain = 0.0017453294f;
constexpr double kQuarterTurn = 1.5707963705062866;
constexpr float kFieldMin = -150.0f;
constexpr float kFieldMaxX = 950.0f;
constexpr float kFieldMaxY = 750.0f;

struct MissileLook {
    int32_t width, height;
};

// Unknown types get a 0 by 0 box, so only the target's hitRadius gives the strike any reach; they
// also draw nothing.
MissileLook LookOf(int32_t type) {
    switch (type) {
        case 0:
        case 4: return {10, 20};
        case 1:
        case 2:
        case 3: return {20, 40};
        default: return {0, 0};
    }
}

}  // namespace

CEnemyMissile::CEnemyMissile(int32_t hp, float x, float y, float speed, float accel, float angle, float turnRate,
                             int32_t duration, int32_t damage, int32_t missileType, int32_t burstFrame)
    : CEnemyBase(kKind, hp, x, y, 0, 0, kSize, angle, 0, 0),
      accelX(CosF(angle) * accel),
      accelY(SinF(angle) * accel),
      speed(speed),
      accel(accel),
      turnRate(turnRate),
      damage(damage),
      missileType(missileType),
      burstFrame(burstFrame) {
    // LookOf is called twice, once for the width and once for the height.
    motion = LookOf(missileType).width;
    shot = LookOf(missileType).height;
    vx = CosF(angle) * speed;
    vy = SinF(angle) * speed;
    // The steering duration is kept in invulFrames; Steer reads it back from there.
    invulFrames = duration;
    baseScore = 1;
}

bool CEnemyMissile::TouchPlayerSide() {
    CGameSystem& game = *g_pGameSystem;
    CPlayer* player = game.player;
    const bool decoyOut = player && (player->GetFlags() & player_flags::kDecoy);
    bool struck = false;
    auto touch = [&](CPlayerBase& target) {
        CVector2 o = MakeVector2(target.GetX() - x, target.GetY() - y);
        // The offset is rotated by a quarter turn minus the heading, so the box test below runs in
        // a frame turned with the missile.
        RotateVector(&o, static_cast<float>(kQuarterTurn) - angle);
        // Example: a type-0 missile (10 by 20) against hitRadius 3 gives reachU 3+5=8 and reachV
        // 3+10=13; the bounds are strict, so an offset of exactly 8 misses.
        const float reachU = static_cast<float>(target.hitRadius + BoxWidth() / 2);
        const float reachV = static_cast<float>(target.hitRadius + BoxHeight() / 2);
        if (!(-reachU < o.x && o.x < reachU && -reachV < o.y && o.y < reachV)) return;
        // The blow rides a bullet that flies on afterwards. With the bullet
        // pool full the blow still lands, carried by a bullet of our own
        // that lives only for the hand-over.
        if (auto* carrier =
                new CBulletBaseR(x, y, speed, angle, BoxWidth(), BoxHeight(), damage, 0, 0)) {
            target.OnBulletHit(carrier);
        } else {
            CBulletBaseR stand_in(x, y, speed, angle, BoxWidth(), BoxHeight(), damage, 0, 0);
            target.OnBulletHit(&stand_in);
        }
        // alive is cleared, but touch does not check it, so with decoys out one missile can strike
        // several targets in the same frame.
        alive = 0;
        new CExplode(kBlastKind, x, y, angle, 0.0f, 0.0f);
        game.se.Play(kStrikeSound);
        struck = true;
    };
    // Without the decoy flag only the player is tested; with it, every player-pool object whose
    // absorber is 0 is tested.
    if (!decoyOut) {
        if (player) touch(*player);
        return struck;
    }
    CIter it(&game.Pool(TaskPoolId::Player));
    while (CObject* object = it.Next()) {
        auto& target = *static_cast<CPlayerBase*>(object);
        if (target.absorber == 0) touch(target);
    }
    return struck;
}

void CEnemyMissile::Steer() {
    // d is the steering duration; t counts the frames already updated.
    const int32_t d = invulFrames;
    const int32_t t = frame;
    if (missileType == 4) {
        CPlayer* player = g_pGameSystem->player;
        // Example with d = 60: the aim point is re-read while t < 30, and the missile turns toward
        // the last one read while t < 60. After that, vx and vy are left as they were, so it flies
        // straight.
        if (t < d / 2 && player) {
            accelX = player->GetAimX();
            accelY = player->GetAimY();
        }
        if (t < d) {
            // c is the cross product of the heading with the offset from the target to the
            // missile; its sign picks which way to turn.
            const float c = CosF(angle) * (y - accelY) - (x - accelX) * SinF(angle);
            // The turn rate grows by the gain each frame until it reaches or passes the limit, so
            // the homing tightens over time.
            if (turnRate < kHomingTurnLimit) turnRate += kHomingTurnGain;
            angle += c >= 0.0f ? -turnRate : turnRate;
            speed += accel;
            vx = CosF(angle) * speed;
            vy = SinF(angle) * speed;
        }
        return;
    }
    // A turnRate of 0 skips this branch, so the missile accelerates along the accel vector built
    // in the constructor from its launch angle.
    if ((d == -1 || t < d) && turnRate != 0.0f) {
        angle += turnRate;
        speed += accel;
        vx = CosF(angle) * speed;
        vy = SinF(angle) * speed;
        return;
    }
    // Done turning: speeds up along the heading it had when the turn ended.
    if (t == d) {
        accelX = CosF(angle) * accel;
        accelY = SinF(angle) * accel;
    }
    vx += accelX;
    vy += accelY;
}

void CEnemyMissile::Burst() {
    // Kind 34 lives 24 frames and picks its own random angle.
    new CEffectBase(kBurstEffectKind, x, y, 0.0f);
}

bool CEnemyMissile::Update() {
    if (entered == 0 && InEntryWindow(x, y)) entered = 1;
    // The strike test runs before the move, so it uses the position from the previous frame.
    TouchPlayerSide();
    Steer();
    ++frame;
    x += vx;
    y += vy;
    CSeTable& se = g_pGameSystem->se;
    // frame is already incremented here, so with burstFrame 60 the burst happens in the update
    // where frame reaches 60. The burst check comes before the hp check, so a burst wins over a
    // death in the same frame.
    if (missileType == 2 && frame >= burstFrame) {
        Burst();
        se.Play(kBurstSound);
        // Gives 24 bullets: 12 at speed 3 spaced 30 degrees apart, and 12 at speed 1.5 set 15
        // degrees between them.
        for (int k = 0; k < 12; ++k) {
            new CBulletC(x, y, 3.0f, DegToRad(30.0f * k), 10, 1, 0);
            new CBulletC(x, y, 1.5f, DegToRad(30.0f * k + 15.0f), 10, 1, 0);
        }
        return false;
    }
    if (missileType == 3 && frame >= burstFrame) {
        Burst();
        se.Play(kBurstSound);
        // Gives 24 rods spaced 15 degrees apart at speed 2.
        for (int k = 0; k < 24; ++k) {
            new CEditBulletR(3, x, y, 2.0f, 0.0f, DegToRad(15.0f * k), 0.0f, 0.0f, 10, 1004, 1);
        }
        return false;
    }
    if (hp <= 0) {
        if (missileType == 0 || missileType == 1) {
            new CExplode(kBlastKind, x, y, angle, 0.0f, 0.0f);
        } else {
            Burst();
        }
        se.Play(kBurstSound);
        if (missileType == 1) {
            // A spray of rods thrown backward that fall away.
            for (int k = 0; k < 80; ++k) {
                const float quick = static_cast<float>(GetRandom(60)) / 10.0f + 4.0f;
                new CEditBulletR(4, x, y, quick, 0.1f, angle + DegToRad(static_cast<float>(GetRandom(90) + 135)),
                                 0.0f, kPi / 2.0f, 10, 1001, 0);
                const float quick2 = static_cast<float>(GetRandom(60)) / 10.0f + 4.0f;
                new CEditBulletR(4, x, y, quick2, 0.1f, angle + DegToRad(static_cast<float>(GetRandom(20) + 170)),
                                 0.0f, kPi / 2.0f, 10, 1001, 0);
            }
        }
        return false;
    }
    // Returning false removes the missile; this happens when it leaves [-150, 950] by [-150, 750]
    // or when alive is no longer 1, for example after a strike.
    return x >= kFieldMin && x <= kFieldMaxX && y >= kFieldMin && y <= kFieldMaxY && alive == 1;
}

void CEnemyMissile::OnHit(CShotBase* shot) {
    // Shot down quietly: no pop-up, no message, no hit sound.
    DamageQuietly(-shot->power, shot->scoreFactor);
}

void CEnemyMissile::Draw(float viewOffset) {
    CImageTable& images = g_pGameSystem->images;
    const float drawX = x + viewOffset;
    switch (missileType) {
        case 0:
        case 4:
            // Types 0 and 4 cycle three images, changing every 3 frames, and are drawn turned a
            // quarter turn the other way from the other types.
            DrawImageRotatedF(drawX, y, 1.0, angle + kQuarterTurn, images.enemyMissile[frame / 3 % 3], 1);
            break;
        case 1: DrawImageRotatedF(drawX, y, 1.0, angle - kQuarterTurn, images.missileBig, 1); break;
        case 2: DrawImageRotatedF(drawX, y, 1.0, angle - kQuarterTurn, images.missileBlack, 1); break;
        case 3: DrawImageRotatedPivotF(drawX, y, 31.0f, 25.0f, 1.0, angle - kQuarterTurn, images.missileWhite, 1); break;
        default: break;
    }
}
