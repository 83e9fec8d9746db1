/*
 * Runs CEffect conductors, which spawn CExplode blasts, debris and rays around their point
 * according to kind and frame. LifetimeOf gives each kind its frame count. The constructor uses
 * that count, and for 4013 it also picks a spin. Update handles the short patterns inline and
 * hands the medium and large blasts to helpers that receive the frame number. Every random pick
 * comes from GetRandom through R, so the order of the calls decides which random value goes where.
 * Of all the kinds, only 4013 draws anything itself.
 */
#include "effects/scripted_explosions.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/explosions.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "stage/enemy_base.h"

namespace {

constexpr float kDegree = 3.1415927f / 180.0f;
constexpr float kDown = 3.1415927f / 2.0f;
constexpr int kSmallBlastSound = 31;  // "music/se/tekiexplodsml.wav"
constexpr int kBigBlastSound = 33;    // "music/se/tekiexplodbig.wav"
// Frames the debris of a scripted blast lives.
constexpr int32_t kDebrisLifetime = 60;

int R(int n) { return GetRandom(n); }
// Converts degrees to radians, so Deg(90) is about π/2.
float Deg(int degrees) { return static_cast<float>(degrees) * kDegree; }

// A blast; skipped when the effect pool is full.
void Blast(int32_t kind, float x, float y, float angle = 0.0f, float speed = 0.0f, float acceleration = 0.0f) {
    new CExplode(kind, x, y, angle, speed, acceleration);
}

// A blast at (x + R(dx), y + R(dy)) flying a random way at base + R(spread):
// the random numbers are drawn speed, angle, y offset, x offset.
void ScatterBlast(int32_t kind, float x, float y, int dx, int dy, int base, int spread) {
    const float speed = static_cast<float>(base + R(spread));
    const float angle = Deg(R(360));
    const float oy = static_cast<float>(R(dy));
    const float ox = static_cast<float>(R(dx));
    Blast(kind, x + ox, y + oy, angle, speed);
}

void Debris(float x, float y, float angle) { SpawnExplosionDebris(x, y, angle, kDebrisLifetime); }

// A ring of debris bursts around (x, y), each toward its own sector.
void DebrisRing(float x, float y, int count) {
    // The integer step of 360*i/27 advances about 13° per burst, so a count of 20 reaches 253°.
    // With a count of 40, bursts 27 onward start over from 360° and cover the first sectors again.
    for (int i = 0; i < count; ++i) Debris(x, y, Deg(360 * i / 27 + R(26)));
}

void PlaySe(int index) { g_pGameSystem->se.Play(index); }

}  // namespace

// Kinds not listed here, which include 4003 and 4005 to 4009, get 25 frames.
int32_t CEffect::LifetimeOf(int32_t kind) {
    switch (kind) {
        case 4000:
        case 4002:
        case 4004:
        case 4011: return 15;
        case 4001: return 16;
        case 4010: return 100;
        case 4012: return 10;
        case 4013: return 60;
        default: return 25;  // 4003, 4005 to 4009
    }
}

CEffect::CEffect(int32_t kind, float x, float y, float angle) : CEffectBase(kind, x, y, angle, LifetimeOf(kind)) {
    // The sign of the spin follows the angle: a positive angle turns one way, while zero or a
    // negative angle turns the other way.
    if (kind == 4013) {
        const float turn = Deg(20 + R(10));
        spin = angle > 0.0f ? turn : -turn;
    }
}

bool CEffect::Update() {
    // Each case reads the frame from before Update increments it.
    const int32_t f = frame;
    switch (kind) {
        // Puts one blast per frame on a 60-pixel circle, stepping 24°, so 15 steps close the
        // circle and frame 15 lands on frame 0's spot again.
        case 4000: Blast(1003, x + 60.0f * CosF(Deg(24 * f)), y + 60.0f * SinF(Deg(24 * f))); break;
        case 4001:
            // Eight blasts 45° apart on a 60-pixel circle, all at once; returning false removes
            // the conductor after its first update.
            for (int k = 0; k < 8; ++k) Blast(1003, x + 60.0f * CosF(Deg(45 * k)), y + 60.0f * SinF(Deg(45 * k)));
            return false;
        case 4002: {
            // A spiral whose radius grows 6 pixels a frame, so frame 10 is at 60 pixels and 240°.
            const float r = 6.0f * f;
            Blast(1003, x + r * CosF(Deg(24 * f)), y + r * SinF(Deg(24 * f)));
            break;
        }
        case 4003:
            // Ten blasts 36° apart fly outward at speed 2 with acceleration 0.5, and the conductor
            // ends at once.
            for (int k = 0; k < 10; ++k) Blast(1003, x, y, Deg(36 * k), 2.0f, 0.5f);
            return false;
        case 4004:
            // A stretched spiral with radii 5f across and 3f down, whose centre drifts down 5
            // pixels a frame. At frame 10 the blast sits 50·cos 240° across and 30·sin 240° + 50
            // down, and each blast then falls.
            Blast(1003, x + 5.0f * f * CosF(Deg(24 * f)), y + 3.0f * f * SinF(Deg(24 * f)) + 5.0f * f, kDown, 2.0f,
                  0.01f);
            break;
        case 4005:
            // Every fourth frame. The separate angles for x and y scatter the points over a square
            // area instead of a circle.
            if (f % 4 == 0) {
                const float r = static_cast<float>(1 + R(99));
                const float alpha = Deg(R(360));
                const float beta = Deg(R(360));
                Blast(1003, x + r * CosF(beta), y + r * SinF(alpha));
            }
            break;
        case 4006:
            if (f % 4 == 0) {
                const float speed = static_cast<float>(1 + R(8));
                const float angleOut = Deg(130 + R(70));
                Blast(1003, x, y, angleOut, speed, 0.05f);
            }
            break;
        case 4007:
            // Picks a heading and a turn at frame 0. Then every fourth frame it drops a blast,
            // steps 20 pixels and turns, so frames 0 to 24 give 7 blasts.
            if (f == 0) {
                angle = Deg(R(360));
                spin = Deg(R(5) - 10);
            }
            if (f % 4 == 0) {
                Blast(1003, x, y);
                x += 20.0f * CosF(angle);
                y += 20.0f * SinF(angle);
                angle += spin;
            }
            break;
        case 4008:
            if (f == 0) {
                angle = Deg(R(360));
                // Ten blasts along one heading, all at frame 0, with speeds from 3 to 30 and
                // accelerations from 0.005 to 0.05. The conductor then idles unseen until its
                // lifetime ends.
                for (int k = 1; k <= 10; ++k) Blast(1003, x, y, angle, 3.0f * k, 0.005f + (k - 1) / 200.0f);
            }
            break;
        case 4009: MediumBlast(f); break;
        case 4010: LargeBlast(f); break;
        case 4013:
            // The spin shrinks by a factor of 1.1 each frame, so 30° becomes about 11.6° after 10
            // frames.
            angle += spin;
            spin /= 1.1f;
            break;
        default: break;
    }
    return ++frame <= lifetime;
}

void CEffect::MediumBlast(int32_t f) {
    // Frames 0 to 19 give one piece of debris and two scattered blasts each. Even frames add two
    // more blasts: the second falls straight down, and both start 50 pixels either side of the
    // centre and from 49 above to 20 below it.
    if (f < 20) {
        Debris(x, y, Deg(R(360)));
        ScatterBlast(1003, x, y, 20, 20, 2, 7);
        ScatterBlast(1005, x, y, 20, 20, 3, 6);
        if (f % 2 == 0) {
            for (int n = 0; n < 2; ++n) {
                const float speed = static_cast<float>(2 + R(6));
                const float a = n == 0 ? Deg(R(360)) : kDown;
                const float oy = 20.0f - static_cast<float>(R(70));
                const float ox = -50.0f + static_cast<float>(R(100));
                Blast(1003, x + ox, y + oy, a, speed);
            }
        }
    }
    // The closing burst at frame 20 is a 40-piece debris ring plus seven rounds of four blasts
    // whose angles step by 2° and whose speeds step by 1.
    if (f == 20) {
        DebrisRing(x, y, 40);
        const int a = R(30);
        const int b = R(30);
        const int c = R(360);
        const float fa = static_cast<float>(a);
        const float fb = static_cast<float>(b);
        for (int j = 0; j < 7; ++j) {
            Blast(1004, x + fa, y + fa, Deg(c + 2 * j), 2.0f + j);
            Blast(1004, x - fa, y + fa, -Deg(c + 2 * j), 4.0f + j);
            Blast(1003, x + fa, y - fa, Deg(2 * j - c), 2.0f + j);
            Blast(1003, x - fb, y - fb, Deg(b + c + 2 * j), 4.0f + j);
            ScatterBlast(1005, x, y, 20, 20, 3, 6);
        }
    }
    // Plays the sound at frames 0, 10 and 20.
    if (f % 10 == 0 && f <= 20) PlaySe(kSmallBlastSound);
}

// Lifetime 100. Frames 0 to 69 burn steadily, frames 70 to 79 pass quietly, frame 80 brings the
// climax, and frames 80 to 99 rain blasts below the centre.
void CEffect::LargeBlast(int32_t f) {
    if (f < 70) {
        Debris(x, y, Deg(R(360)));
        ScatterBlast(1003, x, y, 20, 20, 2, 5);
        ScatterBlast(1005, x, y, 20, 20, 3, 4);
        if (f % 2 == 0) {
            for (int n = 0; n < 2; ++n) {
                const float speed = static_cast<float>(2 + R(4));
                const float a = n == 0 ? Deg(R(360)) : kDown;
                const float oy = 20.0f - static_cast<float>(R(70));
                const float ox = -50.0f + static_cast<float>(R(100));
                Blast(1004, x + ox, y + oy, a, speed);
            }
        }
    }
    if (f == 80) {
        DebrisRing(x, y, 20);
        PlaySe(kBigBlastSound);
        Blast(1006, x, y);
        // Three rays, at angles of 0°, 120° and 210°.
        for (float a : {0.0f, 2.0943952f, 3.6651914f}) new CExplode_Ray(x, y, a, 0.0523599f);
        const int A = R(30);
        const int B = R(30);
        const int C = R(360);
        const float fa = static_cast<float>(A);
        const float fb = static_cast<float>(B);
        for (int j = 0; j < 6; ++j) {
            Blast(1004, x + fa, y - fa, Deg(C + 2 * j), 2.0f + j);
            Blast(1004, x - fa, y - fa, -Deg(C + 2 * j), 3.0f + j);
            Blast(1004, x - fb, y - fa, Deg(2 * j - 2 * B), 4.0f + j);
            Blast(1003, x - fa, y - fa, Deg(2 * j - C), 2.0f + j);
            Blast(1003, x - fb, y - fb, Deg(B + C + 2 * j), 3.0f + j);
            Blast(1003, x + fb, y + fb, Deg(C - 2 * j), 4.0f + j);
            ScatterBlast(1005, x, y, 20, 20, 3, 6);
        }
    }
    // A positive y offset of 20 plus R(70) keeps these falling blasts below the centre.
    if (f >= 80 && f < 100) {
        const float speed = static_cast<float>(2 + R(4));
        const float oy = 20.0f + static_cast<float>(R(70));
        const float ox = -50.0f + static_cast<float>(R(100));
        Blast(1004, x + ox, y + oy, kDown, speed);
        ScatterBlast(1003, x, y, 40, 20, 2, 5);
        ScatterBlast(1005, x, y, 40, 20, 3, 4);
    }
    // Plays the small sound at frames 0, 15, 30, 45, 60 and 75.
    if (f % 15 == 0 && f < 80) PlaySe(kSmallBlastSound);
}

void CEffect::Draw(float viewOffset) {
    if (kind != 4013) return;
    // Tints the ring and fades it additively from 160 toward 0; frame 30 of 60 gives 80.
    // Brightness and blend are restored afterwards so that later draws are not tinted.
    SetDrawBrightness(120, 58, 255);
    SetBlendMode(BLEND_ADD, (lifetime - frame) * 160 / lifetime);
    DrawImageRotatedF(x + viewOffset, y, 0.3, angle, g_pGameSystem->images.ring, 1);
    SetBlendMode(BLEND_NONE, 0);
    SetDrawBrightness(255, 255, 255);
}
