// The scissor methods: d.scissors' blade pair (`CScissor2`), which hangs
// above the ship and closes, and d.scissors +1's larger pair (`CScissor`),
// which opens where it was cast and sweeps its blades up and across. Both
// hit with two blade-shaped areas, each blade with its own short cooldown,
// and leave fading after-images that hit once more.
#pragma once

#include <cstdint>

#include "core/math_helpers.h"
#include "player/player.h"
#include "player/shot_base.h"

// What the two scissors share: the owner, the blade cooldowns and the test
// against the boss-pool objects.
class CScissorBase : public CShotBase {
public:
    CScissorBase(CPlayer* owner, float x, float y, int32_t power, float angle);

    // The scissor test; applies its hit itself and always answers false.
    bool HitTest(CBossBase* target) override;

    CPlayerRef<CPlayer> owner;
    int32_t animCell = 0;
    float swingSpeed = 0.0f;
    CVector2 localPos{};
    int32_t leftCooldown = 0;
    int32_t rightCooldown = 0;

protected:
    void CountDownCooldowns();
};

class CScissor : public CScissorBase {
public:
    static constexpr int32_t kPower = 120;
    explicit CScissor(CPlayer* owner);
    bool Update() override;
    void Draw(float viewOffset) override;

private:
    // The owner's position, or the cast spot once the owner is gone.
    CVector2 Pivot();
};
static_assert(FitsTaskPool<CScissor>());

class CScissor2 : public CScissorBase {
public:
    static constexpr int32_t kPower = 80;
    explicit CScissor2(CPlayer* owner);
    bool Update() override;
    void Draw(float viewOffset) override;
};
static_assert(FitsTaskPool<CScissor2>());

// d.scissors +1's after-image: hits once and cuts the enemy bullets it covers.
class CScissorAfterImage : public CShotBase {
public:
    CScissorAfterImage(float x, float y, float angle, float scoreFactor, float lifetime, uint8_t side,
                       int32_t power);
    bool Update() override;
    void Draw(float viewOffset) override;
    bool HitTest(CBossBase* target) override;

    int32_t lifetime;
    uint8_t side;
    CVector2 boxMin{-20.0f, -140.0f};
    CVector2 boxMax{20.0f, 0.0f};
    CVector2 localPos{};
    uint8_t hitDone = 0;

private:
    // Whether (px, py) lies in the after-image's turned box.
    bool Covers(float px, float py);
};
static_assert(FitsTaskPool<CScissorAfterImage>());

// d.scissors' after-image: hits once.
class CScissorAfterImage2 : public CShotBase {
public:
    static constexpr int32_t kPower = 50;
    CScissorAfterImage2(float x, float y, float angle, float scoreFactor, float lifetime, uint8_t side);
    bool Update() override;
    void Draw(float viewOffset) override;
    bool HitTest(CBossBase* target) override;

    int32_t lifetime;
    uint8_t side;
    CVector2 localPos{};
    uint8_t hitDone = 0;
};
static_assert(FitsTaskPool<CScissorAfterImage2>());

// A scissor blade of cell 0 to 3 about its pivot, mirrored on side 1.
void DrawScissorBlade(float x, float y, float angle, uint8_t side, int32_t cell);
// The big blade alone, as the after-images show it.
void DrawScissorAfterImage(float x, float y, float angle, uint8_t side);
