// CHaru's one attack: a fixed timeline on the method frames, in stages A to
// G, each stage a set of volleys that fire on the frames their rows name.
#include <initializer_list>
#include <utility>

#include "bosses/haru.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/particles.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/enemy_base.h"
#include "stage/light_wave.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

constexpr int32_t kBulletKind = 10;
constexpr float kTurn = kPi / 180.0f;  // a spiral's turn per frame

struct Point {
    float x, y;
};
// The fixed firing points of the later stages, at the gate's two lamps.
constexpr Point kRight[] = {{565.0f, 235.0f}, {575.0f, 235.0f}, {570.0f, 243.0f}};
constexpr Point kLeft[] = {{235.0f, 235.0f}, {225.0f, 235.0f}, {230.0f, 243.0f}};
// D2 and D3 turn the first point's aim out by 30° and the second's in by 30°.
constexpr float kSideSpread[] = {30.0f, -30.0f, 0.0f};

// Stage bounds on the method frames.
constexpr int32_t kStageB = 1200, kStageC = 2100, kStageD = 3000, kStageE = 4000, kStageF = 4100,
                  kStageG = 4700;
constexpr int32_t kRingsFromFrame = 6900;  // the frame counter from which G5 rings fire

float Deg(float degrees) { return degrees / 180.0f * kPi; }


void Circle(float x, float y, float speed, float angle, int32_t shape, int32_t colour) {
    new CBulletC(x, y, speed, angle, kBulletKind, shape, colour);
}

void Spiral(float x, float y, float degrees, float radialSpeed, float turn, int32_t shape) {
    new CAngleVBullet(x, y, Deg(degrees), turn, radialSpeed, 0.0f, kBulletKind, shape);
}

void Bar(float x, float y, float speed, float angle, int32_t shape, int32_t colour) {
    new CCourseBulletR(x, y, speed, 0.0f, angle, 0.0f, 0, kBulletKind, shape, colour);
}

void Wave(float x, float y, int32_t kind, float width, float height, float angle) {
    new CLightWave(x, y, width, height, 12.0f, angle, 0, kind);
}

// Pairs of circle bullets (speed 9, shape 3) at the two angles f(k) gives,
// for k = first, first + step, ..., last.
template <class F>
void RingPairs(float x, float y, int32_t first, int32_t last, int32_t step, int32_t colour, F angles) {
    for (int32_t k = first; k <= last; k += step) {
        const auto [a, b] = angles(static_cast<float>(k));
        Circle(x, y, 9.0f, a, 3, colour);
        Circle(x, y, 9.0f, b, 3, colour);
    }
}

// The three rings of the spinning stages (A3 and G5): two that turn with
// `spin` (2° a frame each way for t and −t) and one around the ship.
void SpinRingA(float x, float y, float spin) {
    RingPairs(x, y, 60, 110, 10, 0, [&](float k) { return std::pair{Deg(2.0f * (spin + k) - 180.0f), Deg(2.0f * (spin + k))}; });
}
void SpinRingB(float x, float y, float spin) {
    RingPairs(x, y, 0, 50, 10, 0, [&](float k) { return std::pair{Deg(2.0f * (spin + k) + 30.0f), Deg(2.0f * (spin + k) + 210.0f)}; });
}
void AimedRing(float x, float y, float aim) {
    RingPairs(x, y, 120, 220, 20, 1, [&](float k) { return std::pair{aim + Deg(k - 180.0f), aim + Deg(k)}; });
}

}  // namespace

bool CHaru::Attack() {
    const int32_t t = methodFrames;
    const float ft = static_cast<float>(t);
    const float aim = AimFrom(x, y);
    // The last stage goes by the game's frame counter, which runs in step
    // with the music, not by the stage time. A world freeze stops the method
    // frames but not the counter, so the counter runs ahead of t + 1968 by
    // the frames frozen, and the last stage ends that much earlier.
    const int32_t counter = g_pGameSystem->fps.frameCount;

    // Movement.
    if (t < kStageB) {
        if (t % 80 == 0) {
            moveTargetX = static_cast<float>(150 + GetRandom(500));
            moveTargetY = static_cast<float>(30 + GetRandom(120));
        }
        vx = (moveTargetX - x) / 15.0f;
        vy = (moveTargetY - y) / 15.0f;
    } else {
        if (t > kStageG && counter >= kFiringEndFrame) return true;  // the music's close: all quiet
        vx = (kHomeX - x) / 15.0f;
        vy = (kHomeY - y) / 15.0f;
    }

    if (t < kStageB) {
        if (t < 360 && t % 30 == 0) {  // A1: three fans at the ship
            for (float speed : {8.0f, 10.0f, 12.0f}) {
                for (int32_t off = -80; off <= 60; off += 20) Circle(x, y, speed, aim + Deg(static_cast<float>(off)), 5, 0);
            }
        }
        if (t >= 360 && t <= 720 && t % 7 == 0) {  // A2: a turning double fan
            for (int32_t d = -60; d <= 60; d += 15) {
                Circle(x, y, 8.0f, Deg(2.5f * ft + static_cast<float>(d)), 3, 0);
                Circle(x, y, 8.0f, Deg(2.5f * ft + static_cast<float>(d) + 180.0f), 3, 0);
            }
        }
        if (t >= 720 && t <= 1080) {  // A3: three interleaved spinning rings
            if (t % 5 == 0) SpinRingA(x, y, ft);
            if (t % 6 == 0) SpinRingB(x, y, ft);
            if (t % 7 == 0) AimedRing(x, y, aim);
        }
        if (t > 1080 && t % 3 == 0) {  // A4: four spinning arms
            for (int32_t d = -15; d <= 10; d += 5) {
                for (int32_t j = 0; j < 4; ++j) Circle(x, y, 12.0f, Deg(2.0f * (ft + static_cast<float>(d + 45 * j))), 3, 0);
            }
        }
    } else if (t < kStageC) {
        // B: spirals unwinding from the boss.
        const auto flower = [&](float shift, int32_t shape) {
            for (int32_t o = 0; o <= 315; o += 45) {
                for (int32_t k = 0; k < 3; ++k) {
                    const float base = static_cast<float>(o) + shift;
                    const float spread = static_cast<float>(10 * k);
                    Spiral(x, y, base + spread, static_cast<float>(2 + k), kTurn, shape);
                    Spiral(x, y, base - spread, static_cast<float>(2 + k), -kTurn, shape);
                }
            }
        };
        const auto wheel = [&](float turn, int32_t shape) {
            for (int32_t o = 0; o <= 324; o += 36) {
                for (int32_t r = 1; r <= 4; ++r) Spiral(x, y, static_cast<float>(o), static_cast<float>(r), turn, shape);
            }
        };
        if (t == 1300 || t == 1450) flower(0.0f, 5);
        if (t == 1600 || t == 1750) flower(22.5f, 6);
        if (t == 1900) wheel(kTurn, 6);
        if (t == 2050) wheel(-kTurn, 5);
    } else if (t < kStageD) {
        // C: bars in rings from the boss and the lamps.
        if (t == 2200) {  // C1: the field is swept clean
            CIter it(&g_pGameSystem->Pool(TaskPoolId::EnemyBullets));
            while (CObject* bullet = it.Next()) {
                bullet->alive = 0;
                new CParticle_St4(bullet->GetX(), bullet->GetY(), 80, 2.0f, Deg(static_cast<float>(180 + GetRandom(180))), 0);
            }
        }
        if (t >= 2500 && t % 80 == 60) {  // C2: a stretched line at the ship
            for (int32_t i = 0; i < 18; ++i) Bar(x, y, 6.0f + static_cast<float>(i) / 3.0f, aim, 1006, 1);
        }
        const float half = static_cast<float>(t / 2);
        const auto ring = [&](const Point* from, int32_t points, int32_t count, float shift) {
            for (int32_t k = 0; k < count; ++k) {
                for (int32_t p = 0; p < points; ++p) {
                    const float px = from ? from[p].x : x;
                    const float py = from ? from[p].y : y;
                    Bar(px, py, 8.0f, Deg(half + shift + static_cast<float>(30 * k)), 1001, 0);
                }
            }
        };
        if (t >= 2250) {
            if (t % 80 == 0) ring(nullptr, 1, 12, 0.0f);
            if (t % 80 == 20) ring(kRight, 3, 12, 0.0f);
            if (t % 80 == 40) ring(kLeft, 3, 12, 0.0f);
        }
        if (t >= 2650) {  // C4: a second ring between the first one's bars
            if (t % 80 == 0) ring(nullptr, 1, 12, 15.0f);
            if (t % 80 == 20) ring(kRight, 3, 6, 15.0f);
            if (t % 80 == 40) ring(kLeft, 3, 6, 15.0f);
        }
    } else if (t < kStageE) {
        // D: lines of bars at the ship, from the boss and then each side.
        const auto sideLines = [&](const Point* from) {
            for (int32_t i = 0; i < 12; ++i) {
                for (int p = 0; p < 3; ++p) {
                    const float a = AimFrom(from[p].x, from[p].y) + Deg(kSideSpread[p]);
                    Bar(from[p].x, from[p].y, 5.0f + 0.5f * static_cast<float>(i), a, 1005, 1);
                }
            }
        };
        if (t % 60 == 0) {
            for (int32_t i = 0; i < 12; ++i) Bar(x, y, 5.0f + 0.5f * static_cast<float>(i), aim, 1006, 1);
        }
        if (t % 60 == 20) sideLines(kRight);
        if (t % 60 == 40) sideLines(kLeft);
    } else if (t < kStageF) {
        // E: a breath.
    } else if (t <= kStageG) {
        // F: light waves.
        if (t % 10 == 0 && t % 100 < 70 && t < 4500) {
            for (float off : {0.0f, 30.0f, -30.0f}) Wave(x, y, 10, 100.0f, 50.0f, aim + Deg(off));
        }
        if (t == 4600) Wave(x, y, 30, 400.0f, 200.0f, aim);
    } else {
        // G: sine streams from the lamps, then the spinning rings again as
        // the music rises.
        const int32_t phase = t % 200;
        if (phase == 0) moveTargetX = AimFrom(kRight[2].x, kRight[2].y);
        if (phase == 100) moveTargetX = AimFrom(kLeft[2].x, kLeft[2].y);
        const Point* lamp = phase < 40 ? &kRight[2] : phase >= 100 && phase < 140 ? &kLeft[2] : nullptr;
        if (lamp && t % 2 == 1) {
            new CSinBullet(lamp->x, lamp->y, 6.0f, moveTargetX, 30.0f, 3.0f);
            new CSinBullet(lamp->x, lamp->y, 6.0f, moveTargetX, 30.0f, -3.0f);
        }
        if (counter >= kRingsFromFrame) {
            if (t % 3 == 0) SpinRingA(x, y, ft);
            if (t % 4 == 0) SpinRingB(x, y, -ft);  // turning the other way
            if (t % 8 == 0) AimedRing(x, y, aim);
        }
    }
    return true;
}
