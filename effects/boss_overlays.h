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
#include <cstddef>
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

struct TransformSpark {
    int32_t x = 0, y = 0;
    float angle = 0.0f;  // degrees
    double scale = 1.0;
    int32_t counter = 0;
};

struct SlashPair {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float speed = 0;
    int32_t alpha = 0;
};

struct BandCorner {
    float x = 0, y = 0;
};

class CBossTransformOverlay {
public:
    static constexpr int kGlyphs = 6;
    static constexpr int32_t kBloomFrom = 250;

    CBossTransformOverlay();
    // Only while stage 2 is loaded.
    void LoadImages();
    void FreeImages();
    void Reset();
    void Update();
    // Advances only the closing phase's drawn-frame counter.
    void Draw();
    void DrawBloom(int32_t c) const;

    int32_t counter = 0;
    int32_t bloomCounter = 0;  // drawn frames of the closing phase; no update reads it
    std::vector<int32_t> glyphList;
    size_t currentGlyph = 0;
    SlashPair slashA, slashB;
    int32_t pulseAlpha = 255;
    double pulseScale = 1.0;
    std::vector<TransformSpark> sparks;
    BandCorner band[4];

    int32_t sheet = -1, emblemLarge = -1, emblemLeft = -1, emblemRight = -1;
    int32_t glyphs[kGlyphs] = {-1, -1, -1, -1, -1, -1};
    int32_t barA = -1, barB1 = -1, barB2 = -1;
    int32_t noise = -1, bloom = -1, killerInstinct = -1;

private:
    int32_t CurrentGlyph() const;
    void DrawRings(int32_t t) const;
    void DrawSlashes(int32_t t) const;
};

// --- Diruvirode summon -------------------------------------------------------------

struct CSummonSprite {
    int32_t x = 0, y = 0;  // offset from the centre
    int32_t kind = 0;
    int32_t image = -1;
    int32_t blend = 1;
    int32_t alpha = 255;
    int32_t t = 0;  // its own update count
    int32_t period = 0;
    int32_t pulseCounter = 0;
    int32_t vx = 0, vy = 0;
    float angle = 0.0f;  // degrees
    float spin = 0.0f;
    bool visible = true;
    double scale = 1.0;
    bool mirrored = false;
    int32_t cx = 400, cy = 300;

    void Init(int32_t kind, int32_t image);
    void Reset();  // common start values (offset kept), then the kind's
    void Update();
    void Draw() const;
};

struct SummonBox {
    int32_t x = 0, y = 0;
    int32_t width = 2, height = 2;
    int32_t k = 0;
    bool active = false;
    void Draw() const;
};

// An 800 x 600 off-screen image with an alpha channel.
struct SummonLayer {
    int32_t image = -1;
    double scale = 1.0;
    int32_t blend = 1;
    int32_t alpha = 255;
    void Draw(double drawScale);
};

class CBossSummonOverlay {
public:
    static constexpr size_t kEchoRoom = 50;

    // Loads the pictures and makes the four layers (the platform must be up).
    CBossSummonOverlay();
    void LoadImages();
    void Reset();
    void Update();
    // Composes the layers off screen and draws them to the back buffer;
    // draws nothing when a layer could not be made. Always returns with the
    // back buffer as the draw target.
    void Draw();

    const CSummonSprite* Find(int32_t kind) const;

    std::vector<CSummonSprite> sprites;
    std::vector<CSummonSprite> echoes;
    std::array<SummonBox, 3> boxes{};
    std::array<SummonLayer, 4> layers{};  // zoom and fade advanced by the draw only
    int32_t counter = 0;

    int32_t bg01 = -1, bg02 = -1, bg03 = -1, ring01 = -1, ring02 = -1;
    int32_t lineSheet = -1, lines[4] = {-1, -1, -1, -1};
    int32_t message = -1, go = -1, ready = -1, lineVertical = -1, character = -1;

private:
    void UpdateEchoes(int32_t c);
    void DrawSprite(int32_t kind) const;
    bool LayersReady() const;
};

// --- stage-3 false warning ------------------------------------------------------------

class CFalseWarningOverlay {
public:
    // Only while stage 3 is loaded.
    void LoadImages();
    void FreeImages();
    void Reset();
    void Update();
    // Advances glow and barShrink, which only the draw reads.
    void Draw();

    int32_t electronPattern = -1, wave = -1, banner = -1;
    int32_t patternScroll = 0;
    int32_t waveScroll = 0;
    int32_t glow = 0;  // drawn frames' glow; no update reads it
    int32_t leftPanel = 0;
    int32_t rightPanel = 800;
    int32_t bandHalf = 0;
    int32_t flashAlpha = 255;
    int32_t bannerHalf = 0;
    double pulseScale = 1.0;
    int32_t pulseAlpha = 255;
    int32_t counter = 0;
    int32_t barScroll = 0;
    int32_t barShrink = 0;  // drawn frames' shrink; no update reads it
};
