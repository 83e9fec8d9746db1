// What the stage-2 boss's body fires in each method. Method 2 has no body
// attack: the feet fire alone while the body waits at the top edge. The last
// method follows the stage music's play position.
#include <algorithm>
#include <cmath>

#include "bosses/c2_boss.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/boss_effect.h"
#include "effects/laser_preview.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/edit_bullets.h"
#include "stage/enemy_base.h"
#include "stage/enemy_lasers.h"
#include "stage/enemy_missiles.h"
#include "stage/sp_enemy.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

float Rad(float degrees) { return degrees * kPi / 180.0f; }

constexpr int kSoundShot = 38;    // single aimed shots and the ring answers
constexpr int kSoundStream = 40;  // claw streams and fans
constexpr float kTurn = 0.0052359882f;  // 0.3° a frame
constexpr float kFacingLeast = 1.3089969f, kFacingMost = 1.8325957f;  // 75° .. 105°
constexpr float kMouthRise = 100.0f;

// The last method's music: windows where the gapped ring holds back (the
// mode-0 bullets change their motion in them) and the phase cues.
struct SampleWindow {
    int64_t first, last;
};
constexpr SampleWindow kQuietWindows[] = {
    {2187500, 2208500}, {2274000, 2293000}, {2442000, 2462500}, {2531000, 2547000}, {2616000, 2631600},
};
constexpr int64_t kRingsCue = 2650000;
constexpr int64_t kFrameCue = 3000000;
constexpr int64_t kEndCue = 3150000;

// Where the summoned blade stars stand: the play field's frame.
constexpr int32_t kFrameEnemies = 28;

void PlayDirect(int index) { PlaySound(g_pGameSystem->se.Handle(index), PLAY_ONCE, 1); }


bool InQuietWindow(int64_t p) {
    for (const SampleWindow& w : kQuietWindows) {
        if (p >= w.first && p <= w.last) return true;
    }
    return false;
}

}  // namespace

// The frame of blade stars: special enemies of kind 9 (motion 9, shot 10,
// 1200 hit points) leaving the body centre, each reaching its target in 60
// frames. A full enemy pool leaves the rest out.
void C2BossSummonBladeStars(float x, float y, const float (*targets)[2], int32_t count) {
    for (int32_t i = 0; i < count; ++i) new CSpEnemy(9, 10, x, y, 1200, 9, targets[i][0], targets[i][1], 0.0f, 0, 0);
}

bool C2Boss::Attack() {
    const int32_t f = methodFrames;
    switch (methodsLeft) {
        case 5: AttackMethod5(f); break;
        case 4: AttackMethod4(f); break;
        case 3: AttackMethod3(f); break;
        case 1: AttackLast(f, MusicPosition()); break;
        default: break;  // method 2: the feet alone
    }
    return true;
}

void C2Boss::AttackMethod5(int32_t f) {
    if (const CPlayer* player = g_pGameSystem->player; player && f % 200 < 50) {
        if (x < player->x) angle = std::max(angle - kTurn, kFacingLeast);
        if (x > player->x) angle = std::min(angle + kTurn, kFacingMost);
    }
    const int32_t c = f % 400;
    for (int side : {1, -1}) {
        const int32_t warn = side == 1 ? 50 : 250;
        if (c == warn) {
            const float phase = Rad(static_cast<float>(GetRandom(side == 1 ? 180 : 90)));
            new CLaserPreview2B(this, ClawDX(side), ClawDY(side), angle, static_cast<float>(GetRandom(100) + 200), 15.0f,
                                500, 40, phase, false, 0.0f);
        }
        if (c == warn + 40) new CBossLaser(this, ClawDX(side), ClawDY(side), angle, 25.0f, 0, 60.0f, 3, 0.0f, 0, 0);
    }
    if (f % 100 < 25 && f % 5 == 0) {
        PlayDirect(kSoundStream);
        for (int side : {1, -1}) new CBulletC(x + ClawDX(side), y + ClawDY(side), 4.0f, angle, 10, 3, 1);
    }
    const float my = y - kMouthRise;
    if (f % 50 == 0) {
        const int32_t r0 = GetRandom(360);
        for (int k = 0; k < 36; ++k) new CBulletC(x, my, 4.0f, Rad(static_cast<float>(r0 + 10 * k)), 10, 1, 0);
    }
    if (maxHp > 0 && static_cast<float>(hp) / static_cast<float>(maxHp) < 0.5f && f % 100 == 0) {
        const float aim = AimFrom(x, y);
        for (int k = 0; k < 18; ++k) new CBulletC(x, my, 3.0f, aim + Rad(20.0f * k), 10, 1, 1);
    }
}

void C2Boss::AttackMethod4(int32_t f) {
    const float my = y - kMouthRise;
    if (f % 60 == 0) {
        for (int k = 0; k < 30; ++k) {
            const float a = Rad(12.0f * k);
            new CCourseBulletC(x, my, 1.5f, 0.02f, a, kTurn, 0, 10, 4, 0);
            new CCourseBulletC(x, my, 1.5f, 0.02f, a, -kTurn, 0, 10, 4, 0);
        }
    }
    // Aimed shots from each claw in turn, half a beat apart.
    for (int side : {-1, 1}) {
        if (f % 90 != (side == -1 ? 0 : 45)) continue;
        PlayDirect(kSoundShot);
        const float cx = x + ClawDX(side), cy = y + ClawDY(side);
        new CEditBulletC(2, cx, cy, 4.0f, 0.0f, AimFrom(cx, cy), 0.0f, 0.0f, 10, 2, 1);
    }
}

void C2Boss::AttackMethod3(int32_t f) {
    if (f < 200) return;  // the feet open the method alone
    constexpr float kFan[] = {0.0f, 30.0f, -30.0f, 60.0f, -60.0f};
    for (int side : {1, -1}) {
        if (f % 100 != (side == 1 ? 0 : 50)) continue;
        PlayDirect(kSoundStream);
        const float cx = x + ClawDX(side), cy = y + ClawDY(side);
        const float aim = AimFrom(cx, cy);
        for (int k = 0; k < 10; ++k) {
            for (float d : kFan) new CBulletC(cx, cy, 3.0f + 0.5f * k, aim + Rad(d), 10, 3, 1);
        }
    }
}

void C2Boss::AttackLast(int32_t f, int64_t p) {
    CGameSystem& game = *g_pGameSystem;
    const float my = y - kMouthRise;
    if (lastMethodPhase == 0) {
        if (f % 40 == 0 && !InQuietWindow(p)) {
            const int32_t r0 = GetRandom(360);
            for (int i = 0; i < 180; ++i) {
                if (i % 10 >= 5) continue;
                new CEditBulletC(0, x, my, 4.0f, 0.0f, Rad(static_cast<float>(r0 + 2 * i)), 0.0f, 0.0f, 10, 3, 0);
            }
        }
        if (p >= kRingsCue) {
            lastMethodPhase = 1;
            new CBossEffect(CBossEffect::kSearchRing, this, 550, 400, 0.0f, 0);
            new CBossEffect(CBossEffect::kSearchRing, this, 250, 400, kPi, 1);
        }
    }
    if (lastMethodPhase == 1) {
        if (shotTrigger > 0) {
            // The answer to a ring: a fast shot, and a slower one on the same
            // line for every foot or leg broken.
            const float aim = AimFrom(x, my);
            if (shotTrigger == 1 || shotTrigger == 2) {
                PlayDirect(kSoundShot);
                new CBulletC(x, my, 15.0f, aim, 5, shotTrigger == 1 ? 5 : 6, 1);
            }
            for (int32_t j = 0; j < brokenParts; ++j) new CBulletC(x, my, 2.0f * (j + 1), aim, 10, 5, 1);
            shotTrigger = 0;
        }
        if (p >= kFrameCue) {
            lastMethodPhase = 2;
            float targets[kFrameEnemies][2];
            int n = 0;
            for (int t = 50; t <= 750; t += 100) {
                targets[n][0] = static_cast<float>(t), targets[n++][1] = 20.0f;
                targets[n][0] = static_cast<float>(t), targets[n++][1] = 580.0f;
            }
            for (int s = 100; s <= 500; s += 80) {
                targets[n][0] = 750.0f, targets[n++][1] = static_cast<float>(s);
                targets[n][0] = 50.0f, targets[n++][1] = static_cast<float>(s);
            }
            C2BossSummonBladeStars(x, y, targets, n);
        }
    }
    if (lastMethodPhase == 2) {
        if (f % 10 == 0) {
            const int32_t w = GetRandom(30);
            const float aim = AimFrom(x, my);
            for (int k = 0; k < 5; ++k) {
                const float v = static_cast<float>(w + 10 * k);
                new CEnemyMissile(2, x, my, 3.0f, 0.2f, aim + Rad(v - 90.0f), Rad(1.5f), 230, 10, 0, 0);
                new CEnemyMissile(2, x, my, 3.0f, 0.2f, aim + Rad(v), -Rad(1.5f), 230, 10, 0, 0);
            }
        }
        if (f % 4 == 0) {
            for (int k = 0; k < 5; ++k) new CBulletC(x, my, 5.0f, Rad(static_cast<float>(3 * f + 72 * k)), 10, 2, 0);
        }
        if (p >= kEndCue) lastMethodPhase = 3;
    }
    if (lastMethodPhase == 3 && p <= kRingsCue) {
        // The track looped back: the summoned frame dies on its next update.
        lastMethodPhase = 0;
        CIter it(&game.Pool(TaskPoolId::Enemies));
        while (CObject* enemy = it.Next()) static_cast<CEnemyBase*>(enemy)->hp = 0;
    }
}
