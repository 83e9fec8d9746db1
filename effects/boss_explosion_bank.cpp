// The layered explosion of a defeated boss: four image banks, a ring of
// streaks and a double spread of sparks, each a timeline keyed by the frame
// count the defeat sequence passes in.
#include <algorithm>
#include <cmath>

#include "effects/boss_overlays.h"
#include "effects/overlay_draw.h"
#include "platform/graphics.h"
#include "platform/system.h"

namespace {

using overlay::DrawCentred;
using overlay::EndBlend;
using overlay::Radians314;

constexpr double kPi = 3.141592653589793;

// Five pictures. Bank k up to 5 uses picture k - 1, and bank 6 reuses picture 0.
constexpr const char* kExplosionPaths[CBossExplosionBankSet::kImages] = {
    "data\\boss_effect\\boss_explosion01.png", "data\\boss_effect\\boss_explosion02.png",
    "data\\boss_effect\\boss_explosion03.png", "data\\boss_effect\\boss_explosion04.png",
    "data\\boss_effect\\boss_explosion05.png"};

// The float steps the banks add to their double scales.
constexpr double kTenth = 0.10000000149011612;

struct Point {
    int32_t x, y;
};

// (x, y) + r in the direction of `degrees`, truncated.
Point Along(double x, double y, double r, double degrees) {
    // Both results are truncated toward zero by the casts.
    const double a = degrees * kPi / 180.0;
    return {static_cast<int32_t>(x + r * std::cos(a)), static_cast<int32_t>(y + r * std::sin(a))};
}

// Spread directions: a quarter turn per element plus up to 90 degrees,
// brought back under 360 once.
double SpreadAngle(int i) {
    // A worked case: element 4 with a draw of 10 gives 370, which becomes 10.
    double a = i * 90 + GetRandom(90);
    if (a > 360) a -= 360;
    return a;
}

// Both ends are inclusive, so frames such as 350, 400 and 420 that fall between ranges change
// nothing.
bool InRange(int32_t t, int32_t first, int32_t last) { return t >= first && t <= last; }

}  // namespace

// --- streaks ---------------------------------------------------------------------

void ExplosionStreak::Init(double angleDegrees) {
    angle = angleDegrees;
    phase = StreakPhase::Converging;
    // Each streak gets its own width, 150 minus GetRandom(100), and starts faint at alpha 30 with
    // all corners at the origin.
    width = 150 - GetRandom(100);
    alpha = 30;
    counter = 0;
    std::fill(std::begin(xs), std::end(xs), 0);
    std::fill(std::begin(ys), std::end(ys), 0);
}

void ExplosionStreak::Advance(int32_t steps, int32_t cx, int32_t cy, int32_t radius, StreakPhase next) {
    // At least 3 steps are used. With radius 400 and 47 steps, each step moves 8 pixels along the
    // axis; a width of 150 gives a half-width of 75, narrowing by 1 per step.
    const int32_t n = steps <= 3 ? 3 : steps;
    const StreakPhase old = phase;
    // The requested phase overwrites the stored one, so a streak left AtCentre goes back to
    // Converging on each converging call and returns to AtCentre at once, because its counter is
    // already past 2n.
    phase = next;
    const int32_t rstep = radius / n;
    const int32_t h = width / 2;
    const int32_t lstep = h / n;
    int32_t c = counter;
    // Corner k at the centre point q, g pixels off the streak's axis.
    auto corner = [&](int k, Point q, double g, double side) {
        const Point p = Along(q.x, q.y, g, angle + side);
        xs[k] = p.x;
        ys[k] = p.y;
    };
    if (phase == StreakPhase::Converging) {
        // Converging: on call 0 all four corners sit at the far end, radius out and half the width
        // either side. Calls 1 to n-1 pull corners 2 and 3 inward. Calls n to 2n bring corners 0
        // and 1 after them.
        if (c == 0) {
            const Point p = Along(cx, cy, radius, angle);
            corner(0, p, h, -90);
            corner(2, p, h, -90);
            corner(1, p, h, 90);
            corner(3, p, h, 90);
        } else if (c < n) {
            const Point q = Along(cx, cy, radius - (c + 1) * rstep, angle);
            const int32_t g = h - c * lstep - 5;
            corner(2, q, g, 90);
            corner(3, q, g, -90);
        } else if (c <= 2 * n) {
            const Point q = Along(cx, cy, radius - (c - n) * rstep, angle);
            const int32_t g = h - (c / 2) * lstep - 2;
            corner(0, q, g, -90);
            corner(1, q, g, 90);
        }
        if (c >= 2 * n) phase = StreakPhase::AtCentre;
        // Alpha rises by one per converging call and stops at 60.
        alpha = std::min(alpha + 1, 60);
    }
    if (phase == StreakPhase::FlyingOut) {
        // The counter restarts only when the previous call left the streak AtCentre; a streak that
        // never finished converging keeps counting.
        if (old == StreakPhase::AtCentre) counter = c = 0;
        // Flying out: corners 0 and 1 lead outward, (c + 1) steps from the centre and widening by
        // the same count. With rstep 8, call 10 puts them 88 pixels out. From call n, corners 2
        // and 3 follow and the streak fades by one alpha per call.
        if (c > 0) {
            const int32_t c1 = c + 1;
            const Point q = Along(cx, cy, c1 * rstep, angle);
            corner(0, q, c1 * lstep, -90);
            corner(1, q, c1 * lstep, 90);
        }
        if (c >= n) {
            const int32_t d = c - n;
            const Point q2 = Along(cx, cy, d * rstep, angle);
            corner(2, q2, d * lstep, 90);
            corner(3, q2, d * lstep, -90);
            --alpha;
        }
    }
    ++counter;
}

void ExplosionStreak::Draw(int32_t image) const {
    // A negative image handle skips the draw.
    if (image < 0) return;
    SetBlendMode(BLEND_ADD, alpha);
    DrawImageQuad(xs[0], ys[0], xs[1], ys[1], xs[2], ys[2], xs[3], ys[3], image, 1);
    EndBlend();
}

// --- sparks --------------------------------------------------------------------------

void ExplosionSpark::Advance(int32_t cx, int32_t cy) {
    const int32_t k = counter;
    const double a = angle * kPi / 180.0;
    // Call 0 and the restart count both place the spark at its distance from the centre. The first
    // start is transparent; the restart sets alpha 150 and scale 0.025.
    if (k == 0 || k == CBossExplosionBank::kSparkRestart) {
        visible = true;
        alpha = k == 0 ? 0 : 150;
        if (k != 0) scale = 0.02500000037252903;
        const Point p = Along(cx, cy, distance, angle);
        x = p.x;
        y = p.y;
    } else if (k < 350) {
        // The first spread rises while it spreads and brightens for 50 frames.
        x = static_cast<int32_t>(x + speed * std::cos(a));
        y = static_cast<int32_t>(y + speed * std::sin(a) - 3.0);
        alpha -= 2;
        // For the first 50 calls the net alpha change is +2 per call, and after that -2.
        if (k < 50) alpha += 4;
        scale -= 0.0001;
    } else if (k > CBossExplosionBank::kSparkRestart && k < 850) {
        x = static_cast<int32_t>(x + speed * std::cos(a));
        y = static_cast<int32_t>(y + speed * std::sin(a));
        scale -= 0.0002;
        alpha -= 2;
    }
    ++counter;
}

// --- banks ------------------------------------------------------------------------------

CBossExplosionBank::CBossExplosionBank(int32_t bankIndex, int32_t bankImage)
    : index(bankIndex), image(bankImage) {
    Reset();
}

void CBossExplosionBank::Reset() {
    // Every bank restarts with radius 400, alpha 0 and hidden. Bank 3 keeps its blend until frames
    // 81 to 399 set it additive.
    radius = 400;
    alpha = 0;
    visible = false;
    switch (index) {
        case 1:
        case 2:
            scale = kTenth;
            blend = BLEND_ADD;
            break;
        case 3:
            angle = 0.0f;
            scale = 1.600000023841858;
            break;
        case 4:
            scale = 3.0;
            blend = BLEND_ADD;
            break;
        case 5:
            baseSteps = 50;
            // Bank 5 rebuilds its streaks, a quarter turn apart plus up to 90 degrees each.
            for (int i = 0; i < kStreaks; ++i) streaks[size_t(i)].Init(SpreadAngle(i));
            break;
        case 6:
            scale = 0.009999999776482582;
            for (int j = 0; j < kSparks; ++j) {
                ExplosionSpark& s = sparks[size_t(j)];
                s = ExplosionSpark{};
                s.angle = SpreadAngle(j);
                // Speeds are the sum of two GetRandom(3) draws plus 1; the start distance is up to
                // GetRandom(100) from the centre.
                s.speed = static_cast<float>(GetRandom(3) + GetRandom(3) + 1);
                s.distance = GetRandom(100);
            }
            break;
        default: break;
    }
}

void CBossExplosionBank::Update(int32_t cx, int32_t cy, int32_t now) {
    // All banks receive the same centre and frame. Frame 0 resets the bank before the timeline
    // step, so a new defeat starts clean.
    x = cx;
    y = cy;
    t = now;
    if (now == 0) Reset();
    if (index <= 4) UpdateImageBank(now);
    if (index == 5) UpdateStreaks(now);
    if (index == 6) UpdateSparks(now);
}

// The four image banks grow, flash, spin and fade by frame.
void CBossExplosionBank::UpdateImageBank(int32_t now) {
    auto flash = [&](double flashScale, int32_t flashAlpha) {
        visible = true;
        scale = flashScale;
        alpha = flashAlpha;
    };
    auto restart = [&]() {
        visible = true;
        scale = kTenth;
        alpha = 250;
        angle = 0.0f;
    };
    switch (index) {
        case 1:
            // Bank 1 is visible from frame 0 at alpha 0. It builds from 81 to 349, keeps growing
            // to 399, shrinks and fades from 401 to 419, flashes at scale 2 from 421 to 423 and
            // hides at 424. At 460 it restarts and then grows 0.04 per frame while fading.
            if (now == 0) {
                visible = true;
                scale = kTenth;
                blend = BLEND_ADD;
                alpha = 0;
            }
            if (InRange(now, 81, 349)) {
                if (now % 3 == 0) alpha += 2;
                scale += 0.0020000000949949026;
            }
            if (InRange(now, 351, 399)) scale += 0.0010000000474974513;
            if (InRange(now, 401, 419)) {
                alpha -= 10;
                scale -= 0.03999999910593033;
            }
            if (InRange(now, 421, 423)) flash(2.0, 250);
            if (now == 424) visible = false;
            if (now == 460) restart();
            if (now >= 461) {
                scale += 0.03999999910593033;
                alpha -= 1;
            }
            break;
        case 2:
            if (now == 0) {
                visible = false;
                scale = kTenth;
                blend = BLEND_ADD;
                alpha = 0;
            }
            if (InRange(now, 421, 423)) flash(3.0, 250);
            if (now == 424) visible = false;
            if (now == 450) restart();
            // After the restart at 450, alpha falls 5 per frame from 250, reaching 0 at frame 500,
            // when the scale is 0.1 + 50 × 0.1 = 5.1.
            if (now >= 451) {
                alpha -= 5;
                scale += kTenth;
            }
            break;
        case 3:
            // Turns and gathers alpha while still hidden, then flashes at scale 0.
            if (InRange(now, 81, 399)) {
                blend = BLEND_ADD;
                if (now % 5 == 0) alpha = std::min(alpha + 1, 100);
                scale -= 0.00800000037997961;
                angle += 20.0f;
            }
            if (InRange(now, 401, 419)) {
                alpha -= 10;
                scale -= 0.029999999329447746;
            }
            if (InRange(now, 421, 425)) flash(0.0, 150);
            if (now == 426) visible = false;
            if (now == 470) restart();
            // After the restart at 470, alpha falls 5 per frame from 250 and reaches 0 at frame
            // 520.
            if (now >= 471) {
                scale += 0.20000000298023224;
                alpha -= 5;
                angle += 4.0f;
            }
            break;
        case 4:
            if (now == 0) {
                visible = true;
                scale = 3.0;
                blend = BLEND_ADD;
                alpha = 0;
            }
            // From 51 to 349, bank 4 gains one alpha every fourth frame (75 in all), shrinks from
            // 3 to about 0.01 and spins 20 degrees a frame.
            if (InRange(now, 51, 349)) {
                if (now % 4 == 0) alpha += 1;
                scale -= 0.009999999776482582;
                angle += 20.0f;
            }
            if (now == 450) {
                alpha = 100;
                scale = kTenth;
                angle = 0.0f;
            }
            if (now >= 451) {
                // After frame 450, alpha 100 loses 10 on each multiple of 4 and reaches 0 at frame
                // 488.
                if (now % 4 == 0) alpha -= 10;
                scale += 0.009999999776482582;
                angle += 5.0f;
            }
            break;
        default: break;
    }
}

// Streak i starts converging at frame 3i + 1 and flies out from 20 + 4i + 1;
// between 400 and 430 the ring rests.
void CBossExplosionBank::UpdateStreaks(int32_t now) {
    if (InRange(now, 1, 399)) {
        // Converging uses baseSteps - (i/2 + 3) steps and flying out uses baseSteps - i/3; for
        // streak 4 that is 45 and 49.
        for (int i = 0; i < kStreaks && now > 3 * i; ++i)
            streaks[size_t(i)].Advance(baseSteps - (i / 2 + 3), x, y, radius, StreakPhase::Converging);
    }
    if (now >= 431) {
        for (int i = 0; i < kStreaks && now > 20 + 4 * i; ++i)
            streaks[size_t(i)].Advance(baseSteps - i / 3, x, y, radius, StreakPhase::FlyingOut);
    }
}

void CBossExplosionBank::UpdateSparks(int32_t now) {
    if (InRange(now, 1, 449)) {
        // Spark j joins the first spread once now > 5j - 30, so sparks 0 to 6 start at frame 1 and
        // spark 10 starts at frame 21.
        for (int j = 0; j < kSparks && now > 5 * j - 30; ++j) sparks[size_t(j)].Advance(x, y);
    }
    // The second spread restarts every spark at once.
    if (now == kSparkRestart)
        for (ExplosionSpark& s : sparks) s.counter = kSparkRestart;
    // The restart frame itself only sets counters; the next frame's Advance sees the restart count
    // and repositions each spark.
    if (InRange(now, kSparkRestart + 1, 849))
        for (ExplosionSpark& s : sparks) s.Advance(x, y);
}

void CBossExplosionBank::DrawExtraCopy() const {
    // The extra copy turns the opposite way to the main image. Bank 1's copy is 50 alpha fainter
    // and 0.2 smaller. Bank 4 draws its copy even while hidden.
    const double turn = -Radians314(angle, 140.0);
    if (index == 1 && visible) {
        SetBlendMode(blend, alpha - 50);
        DrawCentred(x, y, scale - 0.20000000298023224, turn, image);
    }
    if ((index == 3 && visible) || index == 4) {
        SetBlendMode(blend, alpha);
        DrawCentred(x, y, scale, turn, image);
    }
    EndBlend();
}

// The draw only reads: the spark counters that the draw of frame 570 would
// set are set by the update of that frame all the same, before any spark
// moves again.
void CBossExplosionBank::Draw(int32_t now) const {
    // The extra copy goes down before the main image, so the main image lies on top of it.
    if (index <= 4) DrawExtraCopy();
    if (index == 5) {
        if (InRange(now, 1, 399))
            for (int i = 0; i < kStreaks && now > 3 * i; ++i) streaks[size_t(i)].Draw(image);
        if (now >= 431)
            for (int i = 0; i < kStreaks && now > 20 + 4 * i; ++i) streaks[size_t(i)].Draw(image);
    }
    if (index == 6) {
        // Sparks draw in the same two windows in which they update; during the first spread,
        // sparks that have not started yet are skipped.
        const bool first = InRange(now, 1, 449);
        const bool second = InRange(now, kSparkRestart + 1, 849);
        for (int j = 0; j < kSparks && (first || second); ++j) {
            const ExplosionSpark& s = sparks[size_t(j)];
            if (!s.visible || (first && now <= 5 * j - 30)) continue;
            SetBlendMode(BLEND_ADD, s.alpha);
            DrawCentred(s.x, s.y, s.scale, Radians314(s.angle), image);
        }
        EndBlend();
    }
    if (visible) {
        SetBlendMode(blend, alpha);
        DrawCentred(x, y, scale, Radians314(angle), image);
        EndBlend();
    }
}

// --- the set ----------------------------------------------------------------------------

CBossExplosionBankSet::CBossExplosionBankSet() {
    LoadImages();
    // Bank k gets the same picture index that LoadImages assigns, built after the pictures are
    // loaded.
    for (int k = 1; k <= kBanks; ++k) banks[size_t(k - 1)] = CBossExplosionBank(k, images[size_t(k <= 5 ? k - 1 : 0)]);
}

void CBossExplosionBankSet::LoadImages() {
    for (int i = 0; i < kImages; ++i) {
        // Each slot's old handle is released before the new load, and the banks are then pointed
        // at the new handles.
        overlay::Forget(images[size_t(i)]);
        images[size_t(i)] = LoadImage(kExplosionPaths[i]);
    }
    for (int k = 1; k <= kBanks; ++k) banks[size_t(k - 1)].image = images[size_t(k <= 5 ? k - 1 : 0)];
}

void CBossExplosionBankSet::Update(int32_t x, int32_t y, int32_t t) {
    // Banks update and draw in order 1 to 6, so later banks paint over earlier ones.
    for (CBossExplosionBank& b : banks) b.Update(x, y, t);
}

void CBossExplosionBankSet::Draw(int32_t t) const {
    for (const CBossExplosionBank& b : banks) b.Draw(t);
}
