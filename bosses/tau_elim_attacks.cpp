// The stage-3 boss's first method: its 7560-frame schedule (sections A to I,
// the sweeps keyed to the music).
#include <cmath>

#include "bosses/tau.h"
#include "bosses/tau_elim.h"
#include "bosses/tau_elim_parts.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "effects/effect_base.h"
#include "effects/explosions.h"
#include "effects/laser_preview.h"
#include "effects/score_items.h"
#include "effects/signs_and_fields.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/edit_bullets.h"
#include "stage/elastic_lasers.h"
#include "stage/enemy_base.h"
#include "stage/enemy_lasers.h"
#include "stage/sp_enemy.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

using Point = CTauElim::Point;

constexpr float kUp = 3.0f * kPi / 2.0f;
constexpr float kDown = kPi / 2.0f;
constexpr int kBossShot2 = 39;     // played without the mute switch
constexpr int kResonation = 49;
constexpr int32_t kExplodeKind = 1000;
constexpr int32_t kSummonCircle = 22;
constexpr int32_t kDamage = 10;

// The music positions that split section A (samples).
constexpr int32_t kA1End = 604800;
constexpr int32_t kA2End = 1200000;
constexpr int32_t kA3End = 1700000;

// Section A: the two sweeps of its 800-frame pattern. A row with `restart`
// puts the boss back at (400, -100) with the chain hanging up first; a cubic
// row's first control point is 500 ahead of the boss, a quadratic one's is
// (p2x, p2y).
struct SweepEvent {
    // s is the frame within the 800-frame pattern on which the row starts its curve.
    int32_t s;
    bool restart;
    bool cubic;
    int32_t length;
    float p2x, p2y, endX, endY;
};
// Each half starts a 180-frame curve toward far above, but the next restart row comes 160 frames
// later (at 400, and at 800, which wraps to 0), cutting it short.
constexpr SweepEvent kSweeps[] = {
    {0, true, false, 120, -300.0f, 200.0f, 400.0f, 100.0f},
    {120, false, true, 120, 1000.0f, 800.0f, 400.0f, 600.0f},
    {240, false, true, 180, -400.0f, -100.0f, 800.0f, -1800.0f},
    {400, true, false, 120, 1100.0f, 200.0f, 400.0f, 100.0f},
    {520, false, true, 120, -200.0f, 800.0f, 400.0f, 600.0f},
    {640, false, true, 180, 1200.0f, -100.0f, 0.0f, -1800.0f},
};

float Rad(float degrees) { return degrees / 180.0f * kPi; }
// GetRandom's result as a float, for use as an angle offset in degrees.
float R(int n) { return static_cast<float>(GetRandom(n)); }

void PlayUnmuted(int sound) { PlaySound(g_pGameSystem->se.Handle(sound), PLAY_ONCE, 1); }

// Callers pass the boss's own x, so with no player the boss keeps its column.
float PlayerX(float fallback) {
    const CPlayer* player = g_pGameSystem->player;
    return player ? player->x : fallback;
}


// Warning signs down the column x over the field (y 0 to 600). Laying them
// on down to 69900 would fill the effect pool with signs no one sees.
void WarnColumn(float x) {
    // Seven signs, at y 0, 100, … 600.
    for (int y = 0; y <= 600; y += 100) new CCaution(x, static_cast<float>(y), 0.0f, 30, 200, 0);
}

// Every enemy bullet bursts: an explosion where it stands, the bullet gone.
void BurstBullets(bool removeNow) {
    CIter it(&g_pGameSystem->Pool(TaskPoolId::EnemyBullets));
    while (CObject* bullet = it.Next()) {
        new CExplode(kExplodeKind, bullet->x, bullet->y, 0.0f, 0.0f, 0.0f);
        if (removeNow) {
            it.DeleteCurrent();
        } else {
            bullet->alive = 0;
        }
    }
}

// Two bullets from a segment, across its facing on both sides.
template <class Make>
void Across(const CTauElimParts& s, Make make) {
    // Perpendicular to the segment's facing, one shot on each side.
    make(s.x, s.y, s.angle - kPi / 2.0f);
    make(s.x, s.y, s.angle + kPi / 2.0f);
}

// The tail's four needles (A1 and A3): from its two sides, back and outwards.
template <class Make>
void TailNeedles(const CTauElimTail* tail, Make make) {
    if (!tail) return;  // the pool could not give the tail
    const float b = tail->angle;
    const Point right{tail->x + 20.0f * CosF(b + kPi / 2.0f), tail->y + 20.0f * SinF(b + kPi / 2.0f)};
    const Point left{tail->x + 20.0f * CosF(b - kPi / 2.0f), tail->y + 20.0f * SinF(b - kPi / 2.0f)};
    // Five speeds × four needles gives 20 per call. The right side angles 150° off the facing and
    // the left 210°, and both also fire straight back.
    for (int speed = 3; speed <= 7; ++speed) {
        const float v = static_cast<float>(speed);
        make(right, v, b + Rad(150.0f));
        make(left, v, b + Rad(210.0f));
        make(right, v, b + Rad(180.0f));
        make(left, v, b + Rad(180.0f));
    }
}

}  // namespace

// --- the first method -----------------------------------------------------------------

void CTauElim::Attack(int32_t c, int32_t m) {
    // The sections by cycle frame: A 0–1999, B 2000–2799, C 2800–3399, then the first return, the
    // wrapping dive to 3999, the laser sweep to 5019, the low sweep to 5199, circling to 6599, the
    // third sortie to 7399 and the second return.
    if (c < 2000) {
        Sweeps(c, m);
    } else if (c < 2800) {
        Dives(c);
    } else if (c < 3400) {
        Dashes(c);
    } else if (c < 3600) {
        Return1(c);
    } else if (c < 4000) {
        // The wrap result is not used by this schedule.
        WrappingDive(c);
    } else if (c < 5020) {
        LaserSweep(c);
    } else if (c < 5200) {
        LowSweep(c);
    } else if (c < 6600) {
        Circling(c);
    } else if (c < 7400) {
        ThirdSortie(c);
    } else {
        Return2(c);
    }
}

void CTauElim::Sweeps(int32_t c, int32_t m) {
    // Within the 2000 frames the pattern runs twice in full and then its first 400 frames again.
    const int32_t s = c % 800;
    for (const SweepEvent& e : kSweeps) {
        if (e.s != s) continue;
        if (e.restart) {
            x = 400.0f;
            y = -100.0f;
            LayChain(kUp);
        }
        // A cubic row's first control point is 500 along the current facing, so the new curve
        // leaves in the direction the boss was already heading; the table's point is then the
        // second control.
        const Point ahead{x + 500.0f * CosF(angle), y + 500.0f * SinF(angle)};
        const Point p2{e.p2x, e.p2y};
        StartCurve(e.cubic ? ahead : p2, p2, Point{e.endX, e.endY}, e.length, e.cubic);
    }
    // The boss holds still on any frame where InMode5Hold(m) holds; otherwise it steps along the
    // curve.
    if (!InMode5Hold(m)) StepCurve();
    const float a = angle;
    // The sub-parts follow the music position rather than the frame; from kA3End on, the boss only
    // moves.
    if (m <= kA1End) {
        // Each segment fires speeds 2 to 6 on both sides, 10 fused bullets per segment every 40
        // frames.
        if (c % 40 == 0) {
            PlayUnmuted(kBossShot2);
            ForEachSegment([](CTauElimParts& seg) {
                for (int speed = 2; speed <= 6; ++speed) {
                    Across(seg, [&](float sx, float sy, float d) {
                        new CEditBulletC(edit_modes::kFuse, sx, sy, static_cast<float>(speed), 0.005f, d, 0.0f, 0.0f,
                                         kDamage, 1, 0);
                    });
                }
            });
        }
        if (c % 10 == 0) {
            // The fan is four bullets at -40°, -20°, 0° and +40° off the facing.
            constexpr float kFanDeg[4] = {-40.0f, -20.0f, 0.0f, 40.0f};
            constexpr int32_t kFanType[4] = {1, 2, 2, 1};
            for (int i = 0; i < 4; ++i) {
                new CEditBulletC(edit_modes::kFuse, x, y, 6.0f, 0.0f, a + Rad(kFanDeg[i]), 0.0f, 0.0f, kDamage,
                                 kFanType[i], 0);
            }
            TailNeedles(ChainTail(), [](Point p, float v, float d) {
                new CEditBulletR(edit_modes::kFuse, p.x, p.y, v, 0.08f, d, 0.0f, 0.0f, kDamage, 1002, 0);
            });
        }
    } else if (m <= kA2End) {
        auto laser = [](float lx, float ly, float speed, float d) {
            new CElasticLaser(lx, ly, speed, d, 0, 0, 0.0f, 6, kDamage);
        };
        if (c % 40 == 0) {
            PlayUnmuted(kBossShot2);
            ForEachSegment([&](CTauElimParts& seg) {
                for (int speed = 3; speed <= 5; ++speed) {
                    Across(seg, [&](float sx, float sy, float d) { laser(sx, sy, static_cast<float>(speed), d); });
                }
            });
        }
        if (c % 20 == 0) {
            // Five slow lasers from the boss every 20 frames, spread 20° apart across the facing.
            for (float deg : {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f}) laser(x, y, 1.5f, a + Rad(deg));
        }
    } else if (m < kA3End) {
        // Six lasers in the whole method: the counter is not reset in it.
        if (secondPhase < 2) {
            // The counter reaches 2 on the first two frames of A3 and stays there for the rest of
            // the method.
            ++secondPhase;
            for (float deg : {0.0f, 25.0f, -25.0f}) {
                // Each volley is three segmented lasers, at 0° and ±25°.
                new CBossLaser2(this, 0.0f, a, 3.0f, 0, 300, laser_types::kSegmented, 5, Rad(deg), 0);
            }
        }
        if (c % 30 == 0) {
            PlayUnmuted(kBossShot2);
            ForEachSegment([](CTauElimParts& seg) {
                for (int speed = 2; speed <= 6; ++speed) {
                    Across(seg, [&](float sx, float sy, float d) {
                        new CBulletC(sx, sy, static_cast<float>(speed), d, kDamage, 1, 0);
                    });
                }
            });
        }
        if (c % 5 == 0) {
            // The same 20-needle pattern as in A1, as plain bullets every 5 frames.
            TailNeedles(ChainTail(), [](Point p, float v, float d) { new CBulletR(p.x, p.y, v, d, kDamage, 1002, 0); });
        }
    }
}

void CTauElim::Dives(int32_t c) {
    // b runs 0 to 799: two 400-frame rounds, each a dive from above at phase 0 and a rise from
    // below at phase 200.
    const int32_t b = c - 2000;
    // Only marks bullets dead, so each still leaves an explosion where it stood.
    if (b == 0) BurstBullets(false);
    const int32_t phase = b % 400;
    if (phase == 0) {
        // The first dive is at x 400, later ones at the player's column.
        x = b == 0 ? 400.0f : PlayerX(x);
        new CCaution(x, 100.0f, 0.0f, 30, 200, 0);
        y = -100.0f;
        LayChain(kUp);
        // Both control points and the end lie on the boss's column, so it travels straight down;
        // 180 steps are taken before the next phase at 200, and the last 20 frames run past t = 1.
        StartCurve({x, 0.0f}, {x, 300.0f}, {x, 1600.0f}, 180, true);
    } else if (phase == 200) {
        x = PlayerX(x);
        new CCaution(x, 500.0f, 0.0f, 30, 200, 0);
        y = 900.0f;
        LayChain(kDown);
        StartCurve({x, 600.0f}, {x, 300.0f}, {x, -800.0f}, 180, true);
    }
    const float a = angle;
    if (phase == 20) {
        for (float deg : {-30.0f, 30.0f}) {
            const float d = a + Rad(deg);
            const float px = x + 150.0f * CosF(d), py = y + 150.0f * SinF(d);
            new CEffectBase(kSummonCircle, px, py, a);
            // Two spawns 150 ahead at ±30°; the left one gets the positive turn rate and the right
            // one the negative.
            new CSpEnemy(0, 1, px, py, 350, 0, 3.0f, d, deg < 0.0f ? 0.0349066f : -0.0349066f, 0, 0);
        }
    }
    if (phase == 120) {
        if (const CTauElimTail* tail = ChainTail()) {
            new CEffectBase(kSummonCircle, tail->x + 150.0f * CosF(a), tail->y + 150.0f * SinF(a), a);
            new CSpEnemy(0, 1, tail->x, tail->y, 150, 0, 3.0f, AimFrom(tail->x, tail->y), Rad(0.2f), 0, 0);
        }
    }
    // Every 10 frames each segment fires one slow bullet to each side.
    if (b % 10 == 0) {
        ForEachSegment([](CTauElimParts& seg) {
            Across(seg, [](float sx, float sy, float d) { new CBulletR(sx, sy, 2.0f, d, kDamage, 1002, 0); });
        });
    }
    StepCurve();
}

void CTauElim::Dashes(int32_t c) {
    const int32_t d = c - 2800;
    // A 60-frame quadratic curve to (400, 100), reached on its 60th step at d = 59.
    if (d == 0) StartCurve({1500.0f, 0.0f}, {1500.0f, 0.0f}, {400.0f, 100.0f}, 60, false);
    if (d < 60) StepCurve();
    if (d == 60) SendPilot(0);
    // Charging starts at d 120; Contact then hits on touch, and the blade glow builds up.
    if (d == 120) charge = 1;
    // Every 16 frames after the charge begins, each segment fires 4 speeds × 2 sides, 8 bullets.
    if (d > 120 && (d - 120) % 16 == 0) {
        PlayUnmuted(kBossShot2);
        ForEachSegment([](CTauElimParts& seg) {
            for (int speed = 3; speed <= 6; ++speed) {
                Across(seg, [&](float sx, float sy, float a) {
                    new CBulletC(sx, sy, static_cast<float>(speed), a, kDamage, 2, 0);
                });
            }
        });
    }
    // Between d 60 and 119 the boss waits at (400, 100).
    if (d < 120) return;
    const int32_t e = (d - 120) % 200;
    // The first leftward dash starts from (400, 100); later ones restart at (900, 100) with the
    // chain laid toward +x, trailing behind. At 20 a frame, 100 frames carry the boss 2000 across.
    if (e == 0) {
        vx = -20.0f;
        vy = 0.0f;
        if (d > 120) {
            x = 900.0f;
            y = 100.0f;
            LayChain(0.0f);
        }
    } else if (e == 100) {
        x = -100.0f;
        y = 150.0f;
        LayChain(kPi);
        vx = 20.0f;
        vy = 0.0f;
    }
    // The dash step is copied into ownVx/ownVy so the facing and the chain follow the dash as they
    // do a curve.
    ownVx = vx;
    ownVy = vy;
    x += vx;
    y += vy;
}

void CTauElim::Return1(int32_t c) {
    if (c == 3400) {
        charge = 0;
        // A 110-frame cubic back to (400, 100), swinging out through a control point far to the
        // left.
        StartCurve({x + 500.0f * CosF(angle), y + 500.0f * SinF(angle)}, {-1000.0f, 500.0f}, {400.0f, 100.0f}, 110,
                   true);
        RecallPilot();
    }
    if (c == 3510) {
        const Point ahead{x + 500.0f * CosF(angle), y + 500.0f * SinF(angle)};
        StartCurve(ahead, ahead, {400.0f, -1600.0f}, 40, false);
        DestroyPilot();
    }
    // The boss holds from 3510 to 3560 (51 frames), then uses the 39 frames left in the section on
    // the 40-frame climb.
    if (c < 3510 || c > 3560) StepCurve();
}

bool CTauElim::WrappingDive(int32_t c) {
    CGameSystem& game = *g_pGameSystem;
    // Invulnerable for 350 frames, counted down in Update, so about until the laser sweep begins;
    // falling at 20 a frame with the chain falling and wrapping.
    if (c == 3650) {
        x = 400.0f;
        y = -100.0f;
        invulnerable = 350;
        charge = 1;
        vy = 20.0f;
        LayChain(kUp);
        diveMode = 1;
        WarnColumn(400.0f);
        game.se.Play(kResonation);
    }
    // From 3900 the fall no longer wraps back to the top.
    if (c == 3900) diveMode = 2;
    if (c == 3950) {
        x = 400.0f;
        y = -100.0f;
        vy = 0.0f;
        LayChain(kUp);
        // A 50-frame quadratic down to (400, 300), reached on the section's last frame, 3999.
        StartCurve({400.0f, 200.0f}, {400.0f, 200.0f}, {400.0f, 300.0f}, 50, false);
        diveMode = 0;
    }
    if (c >= 3950) {
        StepCurve();
        return true;
    }
    ownVx = 0.0f;
    ownVy = vy;
    y += vy;
    const float a = angle;
    // While the boss is at or above y 600, each frame fires 8 pairs from 50 to either side of it,
    // spread randomly around 270°.
    if (y <= 600.0f) {
        for (int round = 0; round < 8; ++round) {
            const float r1 = R(60);
            new CCourseBulletC(x + 50.0f * CosF(a + kPi / 2.0f), y + 50.0f * SinF(a + kPi / 2.0f), 3.0f, 0.1f,
                               Rad(270.0f - r1), 0.0f, 0, kDamage, 1, 0);
            const float r2 = R(60);
            new CCourseBulletC(x + 50.0f * CosF(a - kPi / 2.0f), y + 50.0f * SinF(a - kPi / 2.0f), 3.0f, 0.1f,
                               Rad(270.0f + r2), 0.0f, 0, kDamage, 1, 0);
        }
    }
    // From -100 the fall reaches 700 in 40 frames; after a wrap to -400 it takes 55. False is
    // returned only on a wrap frame.
    if (y >= 700.0f && diveMode == 1) {
        y = -400.0f;
        x = PlayerX(x);
        WarnColumn(x);
        game.se.Play(kResonation);
        return false;
    }
    return true;
}

void CTauElim::LaserSweep(int32_t c) {
    const int32_t e = c - 4000;
    // The second pilot kind; a 60-frame cubic to (800, 100), then a 60-frame quadratic to (100,
    // 200).
    if (e == 0) {
        StartCurve({x + 500.0f * CosF(angle), y + 500.0f * SinF(angle)}, {1500.0f, 250.0f}, {800.0f, 100.0f}, 60,
                   true);
        charge = 0;
        SendPilot(1);
    }
    if (e == 60) {
        const Point ahead{x + 700.0f * CosF(angle), y + 700.0f * SinF(angle)};
        StartCurve(ahead, ahead, {100.0f, 200.0f}, 60, false);
    }
    if (e <= 120) StepCurve();
    // From here HeadingStep leaves the facing alone and the code below turns the boss itself.
    if (e == 120) headingFollow = 0;
    if (e < 120) return;
    const int32_t f = e - 120;
    // f runs 0 to 899, so three 300-frame rounds.
    const int32_t g = f % 300;
    if (g <= 50) {
        NormalizeAngle(&angle);
        // Closes 1/30 of the gap to 150° each frame; after 51 frames about 18 % of the gap is
        // left, since (29/30)^51 ≈ 0.18.
        angle += (Rad(150.0f) - angle) / 30.0f;
    }
    constexpr float kBeamDeg[3] = {0.0f, 20.0f, -20.0f};
    if (g == 20) {
        // The warnings turn with the boss at the offsets of the beams they
        // announce, so the player sees where each of the three will fire.
        for (float deg : kBeamDeg) {
            new CLaserPreview2B(this, 0.0f, 0.0f, angle + Rad(deg), 300.0f, 20.0f, 800, 60, 0.0f, true, Rad(deg));
        }
    }
    if (g == 90) {
        for (float deg : kBeamDeg) {
            // The beams fire 70 frames after their warnings, then ease the facing toward 20° by
            // 1/120 of the gap each frame.
            new CBossLaser2(this, 0.0f, angle, 20.0f, 600, 150, laser_types::kSegmented, kDamage, Rad(deg), 0);
        }
    }
    if (g >= 90) angle += (Rad(20.0f) - angle) / 120.0f;
    // Every 150 frames each segment fires a 12-way ring, starting fast and slowing by 0.5 a frame.
    if (f % 150 == 0) {
        PlayUnmuted(kBossShot2);
        ForEachSegment([](CTauElimParts& seg) {
            for (int k = 0; k < 12; ++k) {
                new CAccelBulletC(seg.x, seg.y, 12.0f, Rad(15.0f + 30.0f * static_cast<float>(k)), -0.5f, 0.0f, 0.0f,
                                  20, 0, 0, 1, 2, 0);
            }
        });
    }
}

void CTauElim::LowSweep(int32_t c) {
    if (c == 5020) {
        RecallPilot();
        // Following is restored, so HeadingStep turns the boss along its steps again.
        headingFollow = 1;
    }
    if (c == 5070) {
        const float ca = CosF(angle), sa = SinF(angle);
        const Point ahead{x + 500.0f * ca, y + 500.0f * sa};
        // A straight run 1200 along the facing, over 80 frames.
        StartCurve(ahead, ahead, {x + 1200.0f * ca, y + 1200.0f * sa}, 80, false);
        DestroyPilot();
    }
    if (c == 5150) {
        x = 1000.0f;
        y = 600.0f;
        LayChain(0.0f);
        // Stepping from 5150, the 50th step at 5199 reaches (400, 600), which is exactly where
        // circling starts at 90°.
        StartCurve({600.0f, 600.0f}, {2500.0f, 700.0f}, {400.0f, 600.0f}, 50, true);
    }
    if (c > 5070) StepCurve();
}

void CTauElim::Circling(int32_t c) {
    const int32_t h = c - 5200;
    const float px = x, py = y;
    // 4° a frame on a 300 radius around (400, 300), a full circle every 90 frames; the step is
    // recorded so the chain and the facing follow.
    const float phi = Rad(static_cast<float>(4 * h + 90));
    x = 400.0f + 300.0f * CosF(phi);
    y = 300.0f + 300.0f * SinF(phi);
    ownVx = x - px;
    ownVy = y - py;
    if (h >= 120 && h % 5 == 0 && c < 6000) {
        // The pair closes from 165° to 85° off the facing over 600 frames,
        // smoothly: in whole numbers it would jump there in one frame.
        const float closing = h - 120 < 600 ? 1.0f - static_cast<float>(h - 120) / 600.0f : 0.0f;
        // For example, h = 420 gives closing 0.5, so the pair flies 125° off each segment's
        // facing.
        const float w = Rad(85.0f + 80.0f * closing);
        ForEachSegment([w](CTauElimParts& seg) {
            new CBulletC(seg.x, seg.y, 8.0f, seg.angle - w, kDamage, 3, 0);
            new CBulletC(seg.x, seg.y, 8.0f, seg.angle + w, kDamage, 3, 0);
        });
        // Every 30 frames, a 12-way ring from the boss at speed 3, starting from AimFrom's angle.
        if (h % 30 == 0) {
            const float aim = AimFrom(x, y);
            for (int k = 0; k < 12; ++k) {
                new CBulletR(x, y, 3.0f, aim + Rad(30.0f * static_cast<float>(k)), kDamage, 1002, 1);
            }
        }
    }
    // Five volleys, at 6010, 6030 … 6090: each segment lays a very slow bullet 85° off its facing
    // plus a 12-way ring.
    if (c >= 6000 && c < 6100 && c % 20 == 10) {
        ForEachSegment([](CTauElimParts& seg) {
            auto still = [&](float d) {
                new CEditBulletC(edit_modes::kUnbreakableForAWhile, seg.x, seg.y, 0.5f, 0.0f, d, 0.0f, 0.0f, kDamage,
                                 2, 0);
            };
            still(seg.angle + Rad(85.0f));
            for (int k = 0; k < 12; ++k) still(Rad(30.0f * static_cast<float>(k)));
        });
    }
}

void CTauElim::ThirdSortie(int32_t c) {
    if (c == 6600) {
        SendPilot(2);
        const Point control{800.0f * CosF(angle), 800.0f * SinF(angle)};  // from the field's origin
        // A 30-frame exit to (1200, -500), with every enemy bullet removed at once.
        StartCurve(control, control, {1200.0f, -500.0f}, 30, false);
        BurstBullets(true);
    }
    if (c == 6630) {
        x = 1200.0f;
        y = 150.0f;
        LayChain(0.0f);
        StartCurve({650.0f, -100.0f}, {650.0f, -100.0f}, {50.0f, 150.0f}, 30, false);
    }
    // Two 30-frame curves, 6600–6629 and 6630–6659, so the boss stops on (50, 150).
    if (c < 6660) StepCurve();
    // Volleys at 6800, 6900 … 7300: each segment fires 6 directions × 4 speeds, 24 bullets.
    if (c > 6700 && c % 100 == 0) {
        ForEachSegment([](CTauElimParts& seg) {
            const float aim = AimFrom(seg.x, seg.y);
            for (int j = 0; j < 6; ++j) {
                for (int speed = 3; speed <= 6; ++speed) {
                    // Damage 0: the shield loses nothing guarding them.
                    new CBulletC(seg.x, seg.y, static_cast<float>(speed), aim + Rad(60.0f * static_cast<float>(j)), 0,
                                 3, 1);
                }
            }
        });
    }
}

void CTauElim::Return2(int32_t c) {
    if (c == 7400) {
        charge = 0;
        StartCurve({x + 500.0f * CosF(angle), y + 500.0f * SinF(angle)}, {-1000.0f, 500.0f}, {400.0f, 100.0f}, 110,
                   true);
        RecallPilot();
    }
    if (c == 7510) {
        const Point ahead{x + 500.0f * CosF(angle), y + 500.0f * SinF(angle)};
        StartCurve(ahead, ahead, {400.0f, -2000.0f}, 30, false);
        DestroyPilot();
    }
    // The boss holds from 7510 to 7530, then has 29 frames of the 30-frame climb left.
    if (c < 7510 || c > 7530) StepCurve();
    // On the cycle's last frame the boss is put back at the start position with the chain up,
    // ready for the schedule to repeat.
    if (c == kCycle - 1) {
        x = 400.0f;
        y = -100.0f;
        LayChain(kUp);
    }
}
