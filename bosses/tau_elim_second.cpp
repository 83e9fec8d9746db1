// The stage-3 boss's second method: the entry that recalls the pilot, the
// loose chain, the transformation at 70 % with its formation, and the rings.
#include "bosses/tau.h"
#include "bosses/tau_elim.h"
#include "bosses/tau_elim_parts.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "effects/effect_base.h"
#include "platform/platform.h"
#include "stage/enemy_base.h"
#include "stage/steered_bullets.h"

namespace {

using Point = CTauElim::Point;

// The LayChain direction in Entry.
constexpr float kDown = kPi / 2.0f;
constexpr int kShapeChange = 37;
constexpr int32_t kLargeBladeFlash = 41;
// Frames each explosion debris lasts.
constexpr int32_t kDebrisLifetime = 60;
// Debris and explosion pairs spawned per frame while the blades open.
constexpr int32_t kDebrisBursts = 15;

// The second method's formation: place and angle of segments 0 to 5.
struct FormationPlace {
    float x, y, angleDeg;
};
// Indexed by segment index. Segments 0 to 2 step left from x 250 to 50 at 110°, 125° and 140°;
// segments 3 to 5 step right from 550 to 750 at 85°, 70° and 55°. All sit at y 100.
constexpr FormationPlace kFormation[6] = {
    {250.0f, 100.0f, 110.0f}, {150.0f, 100.0f, 125.0f}, {50.0f, 100.0f, 140.0f},
    {550.0f, 100.0f, 85.0f},  {650.0f, 100.0f, 70.0f},  {750.0f, 100.0f, 55.0f},
};

float Rad(float degrees) { return degrees / 180.0f * kPi; }
float R(int n) { return static_cast<float>(GetRandom(n)); }

}  // namespace

void CTauElim::Entry() {
    const int32_t n = transitionStep;
    // The body flies 800 px ahead and curves down to (400, 1500) over 60 frames while the pilot is
    // sent off.
    if (n == 0) {
        const Point ahead{x + 800.0f * CosF(angle), y + 800.0f * SinF(angle)};
        StartCurve(ahead, ahead, {400.0f, 1500.0f}, 60, false);
        if (CTau* p = Pilot()) {
            p->kind = 0;
            p->leave = 1;
        }
        headingFollow = 1;
        diveMode = 0;
        charge = 0;
    }
    // Reappears below at (400, 800) with the chain laid out and rises to y 100 in 20 frames.
    if (n == 60) {
        x = 400.0f;
        y = 800.0f;
        LayChain(kDown);
        StartCurve({400.0f, 350.0f}, {400.0f, 350.0f}, {400.0f, 100.0f}, 20, false);
    }
    if (n == 80) {
        StartCurve({400.0f, -500.0f}, {400.0f, -500.0f}, {400.0f, -1500.0f}, 40, false);
        DestroyPilot();
    }
    // 60 + 20 + 40 = 120 frames of curve, matching the three StartCurve calls.
    if (n < 120) StepCurve();
    // AttackSecond's frame 0 runs on the same frame the entry ends.
    if (++transitionStep == kEntryFrames) {
        methodFrames = 0;
        AttackSecond();
    }
}

void CTauElim::Transform() {
    CTauElimTail* tail = ChainTail();
    if (tail) {
        // A sixth segment goes in before the tail; without a node, or
        // without a tail to put it before, the chain stays as it is.
        if (CTauElimParts* last = tail->Previous()) {
            // Behind segment 4, the new segment gets index 5. Its constructor neither builds a
            // segment nor a tail, so the links are made here and the tail moves to index 6.
            if (auto* added = new CTauElimParts(last->index + 1, last, this)) {
                last->next = added;
                added->next = tail;
                tail->previous = added;
                ++tail->index;
            }
        }
    }
    ForEachSegment([](CTauElimParts& seg) {
        seg.frameCounter = 0;
        seg.placed = 1;
        // After an insertion the tail has index 6 and keeps its own target. Without one, the tail
        // at index 5 takes the last place.
        if (seg.index < 6) {
            const FormationPlace& place = kFormation[seg.index];
            seg.targetX = place.x;
            seg.targetY = place.y;
            seg.angle = Rad(place.angleDeg);
        }
    });
    secondPhase = 1;
    methodFrames = 0;
    invulnerable = 300;
}

void CTauElim::AttackSecond() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t f = methodFrames;
    if (secondPhase == 0) {
        if (f == 0) {
            // The chain is freed, and the counters 0, 40, 80, and so on start each roam cycle 40
            // frames apart.
            chainReleased = 1;
            int32_t k = 0;
            ForEachSegment([&](CTauElimParts& seg) { seg.frameCounter = 40 * k++; });
            x = 400.0f;
            y = -500.0f;
            ForceClearEnemyBulletsToItems();
            StartCurve({x + 500.0f * CosF(angle), y + 500.0f * SinF(angle)}, {400.0f, 50.0f}, {400.0f, 200.0f}, 30,
                       true);
        }
        if (f < 30) StepCurve();
        // Over frames 40 to 50, bladeOffset runs from 0 to 86 (43 at frame 45) and bladeSpread
        // runs to −60°.
        if (f >= 40 && f <= 50) {
            if (f == 40 && game.se.mute == 0 && IsSoundPlaying(game.se.Handle(kShapeChange)) != 1) {
                game.se.Play(kShapeChange);
            }
            if (f % 5 == 0) new CEffectBase(kLargeBladeFlash, x, y, 0.0f);
            bladeOffset = static_cast<int32_t>(static_cast<float>(f - 40) * 86.0f / 10.0f);
            bladeSpread = Rad(-6.0f * static_cast<float>(f - 40));
            // 15 pairs per frame over 11 frames make 165 debris and 165 explosions, centred within
            // ±40 and ±75 px.
            for (int i = 0; i < kDebrisBursts; ++i) {
                const float dir = Rad(R(360));
                const float ry = R(80);
                const float rx = R(80);
                SpawnExplosionDebris(x + rx - 40.0f, y + ry - 40.0f, dir, kDebrisLifetime);
                const float ex = R(150);
                const float ey = R(150);
                const float edir = Rad(R(360));
                const float speed = 2.0f + R(6);
                new CExplode2(4, x + ex - 75.0f, y + ey - 75.0f, edir, speed, 0.0f);
            }
        }
        // Checked every phase-0 frame; with maxHp 1000 it fires at hp 700. Transform sets
        // secondPhase, so this runs once.
        if (static_cast<float>(hp) <= 0.7f * static_cast<float>(maxHp)) Transform();
        return;
    }
    // Rings start after frame 350: every 60 frames, then every 30 from 401, then every 15 from
    // 801. So frame 390 fires nothing and frame 420 fires.
    const bool ring = f > 350 && (f % 60 == 0 || (f % 30 == 0 && f > 400) || (f % 15 == 0 && f > 800));
    if (!ring) return;
    // Eight bullets 45° apart. The ring turns one degree per frame because the frame count is
    // added as degrees.
    for (int k = 0; k < 8; ++k) {
        new CAccelBulletC(x, y, 12.0f, Rad(static_cast<float>(f + 45 * k)), -0.5f, 0.0f, 0.0f, 18, 0, 0, 1, 2, 0);
    }
}
