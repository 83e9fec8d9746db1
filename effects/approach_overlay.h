// The boss-approach warning and the stage welcome, drawn over the play field
// by the in-game frame in screen coordinates. Fifteen sprites, one per kind,
// each with its own warning and welcome rules; the overlay has no clock of its
// own and follows the timer values its callers pass in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct CApproachSprite {
    int32_t x = 0, y = 0;        // offset from the centre
    int32_t cx = 400, cy = 300;  // centre
    int32_t kind = 0;            // 30..43 or 48
    int32_t image = -1;
    int32_t blend = 1;
    int32_t alpha = 255;         // may leave 0..255; the platform clamps it
    int32_t t = 0;               // timer value of the last update
    int32_t period = 0;
    int32_t counter = 0;         // the sprite's own loop counter
    int32_t vx = 0, vy = 0;
    float angle = 0.0f;          // degrees
    float spin = 0.0f;
    bool visible = true;
    double scale = 1.0;
    bool mirrored = false;
    double pulse = 1.0;          // scale of the pulsing copies

    void Init(int32_t kind, int32_t image);
    // Leaves counter, angle, centre and mirrored as they are, so loops and ring
    // turns continue from one run to the next.
    void Reset();
    void UpdateWarning(int32_t t);
    void DrawWarning(int32_t now) const;
    void UpdateWelcome(int32_t t);
    void DrawWelcome(int32_t now) const;

private:
    void DrawPlain(bool allowMirror) const;
    void DrawRadar(int32_t now) const;
};

class CApproachOverlay {
public:
    static constexpr int32_t kFirstKind = 30;
    static constexpr int32_t kLastKind = 48;
    static constexpr size_t kSpriteCount = 15;
    static constexpr int32_t kBuildOrder[kSpriteCount] = {42, 43, 40, 41, 36, 37, 38, 39,
                                                           33, 48, 30, 31, 32, 34, 35};

    CApproachOverlay() { images.fill(-1); }

    // At boot: the fourteen pictures, then the fifteen sprites.
    void LoadImages();
    void Init();

    // Approach frames 0..279 (update) and 1..279 (draw).
    void UpdateWarning(int32_t counter);
    void DrawWarning(int32_t counter) const;
    // The first 120 frames of stage 1.
    void UpdateWelcome(int32_t frame);
    void DrawWelcome(int32_t frame) const;

    const std::vector<CApproachSprite>& Sprites() const { return sprites; }
    const CApproachSprite* Find(int32_t kind) const;
    int32_t ImageOf(int32_t kind) const;

private:
    std::vector<CApproachSprite> sprites;
    std::array<int32_t, kLastKind - kFirstKind + 1> images{};
};

// The fourteen picture paths by kind (kind 32 shares kind 31's picture; the
// kinds without a picture are null).
const char* ApproachImagePath(int32_t kind);
