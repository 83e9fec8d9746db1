// Pictures of the boss sequences that the game object keeps: the boss-defeat
// explosion banks, the stage-2 transformation overlay, the summon overlay and
// the stage-3 false warning.
//
// Drawing never changes what an update reads. Each class keeps the values
// its draw advances (glow, bar shrink, bloom and zoom counters) apart from
// the update's state and no update reads them, so a headless run, a run with
// frame skip and one that draws every frame reach the same state; only the
// picture differs, as it always did with skipped frames.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// --- boss-defeat explosion ---------------------------------------------------------

enum class StreakPhase : uint8_t { Converging, AtCentre, FlyingOut };

// One streak of the ring: a quadrilateral that first closes in on the centre
// and later flies out of it.
struct ExplosionStreak {
    int32_t xs[4] = {}, ys[4] = {};
    int32_t width = 0;  // 50..150
    StreakPhase phase = StreakPhase::Converging;
    int32_t alpha = 30;
    int32_t counter = 0;
    double angle = 0.0;  // degrees

    void Init(double angleDegrees);
    void Advance(int32_t steps, int32_t cx, int32_t cy, int32_t radius, StreakPhase next);
    void Draw(int32_t image) const;
};

struct ExplosionSpark {
    int32_t x = 0, y = 0;
    double scale = 0.019999999552965164;
    int32_t alpha = 0;
    int32_t counter = 0;
    double angle = 0.0;
    bool visible = false;
    float speed = 1.0f;
    int32_t distance = 0;

    void Advance(int32_t cx, int32_t cy);
};

class CBossExplosionBank {
public:
    static constexpr int kStreaks = 120;
    static constexpr int kSparks = 80;
    static constexpr int kSparkRestart = 570;

    CBossExplosionBank() = default;
    CBossExplosionBank(int32_t index, int32_t image);
    void Reset();
    void Update(int32_t x, int32_t y, int32_t t);
    void Draw(int32_t t) const;

    int32_t x = 0, y = 0;
    int32_t index = 1;
    int32_t image = -1;
    int32_t blend = 1;
    int32_t alpha = 0;
    int32_t t = 0;
    int32_t baseSteps = 50;
    float angle = 0.0f;
    bool visible = false;
    double scale = 1.0;
    int32_t radius = 400;
    std::array<ExplosionStreak, kStreaks> streaks{};
    std::array<ExplosionSpark, kSparks> sparks{};

private:
    void UpdateImageBank(int32_t now);
    void UpdateStreaks(int32_t now);
    void UpdateSparks(int32_t now);
    void DrawExtraCopy() const;
};

class CBossExplosionBankSet {
public:
    static constexpr int kImages = 5;
    static constexpr int kBanks = 6;

    // Loads the five pictures (the platform must be up) and builds the banks.
    CBossExplosionBankSet();
    void LoadImages();
    void Update(int32_t x, int32_t y, int32_t t);
    void Draw(int32_t t) const;

    const CBossExplosionBank& Bank(int index) const { return banks[size_t(index - 1)]; }
    int32_t Image(int index) const { return images[size_t(index - 1)]; }

private:
    std::array<int32_t, kImages> images{-1, -1, -1, -1, -1};
    std::array<CBossExplosionBank, kBanks> banks{};
};

// --- stage-2 transformation -------------------------------------------------------

class CBossTransformOverlay {};

// --- Diruvirode summon -------------------------------------------------------------

class CBossSummonOverlay {};
