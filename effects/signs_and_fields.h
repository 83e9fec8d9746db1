// Small effects of one purpose each: the "CAUTION" warning sign, the rings of
// the D.Prognosis field and the fading after-image of the Diruvirode form, on
// the effect pool.
#pragma once

#include <cstdint>

#include "effects/effect_base.h"

// The warning sign where danger will come: drawn at scale size / 300 turned
// by its angle; in its last 10 frames it is drawn again from transparent.
// Inverted, it is drawn throughout with the inverted colour's alpha.
class CCaution : public CEffectBase {
public:
    static constexpr int32_t kKind = 8;

    CCaution(float x, float y, float angle, int32_t lifetime, int32_t size, uint8_t inverted);

    void Draw(float viewOffset) override;

    int32_t size;
    uint8_t inverted;
};

// Three rotating rings that follow the player while D.Prognosis runs, then
// grow and fade for 20 frames.
class CPredictEffect : public CEffectBase {
public:
    static constexpr int32_t kKind = 32;
    static constexpr int32_t kEndFrames = 20;

    CPredictEffect();

    bool Update() override;
    void Draw(float viewOffset) override;

    uint8_t ending = 0;
    int32_t endCount = 0;
};

// A 30-frame fading copy of the Diruvirode form's body in the pose it had:
// spread a, lift b, three joint angles and three joint offsets.
class CEliminatorAfterImage : public CEffectBase {
public:
    static constexpr int32_t kLifetime = 30;

    CEliminatorAfterImage(float x, float y, float a, float b, float theta1, float theta2, float theta3, float p,
                          float q, float r, float s, float t, float u);

    void Draw(float viewOffset) override;

    float a, b;
    float theta1, theta2, theta3;
    float p, q, r, s, t, u;
};
