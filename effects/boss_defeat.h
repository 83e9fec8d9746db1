// The sequence after a stage boss is defeated: its remains hang in the big
// explosion, its pilot escapes to the upper right and the stage is cleared.
// After the stage-4 boss a panel announces the new method and waits for a
// fresh press of the shot button.
#pragma once

#include <cstdint>

#include "effects/effect3_base.h"

class CBossBigExplosion : public CEffect3Base {
public:
    static constexpr int32_t kKind = 1000;
    static constexpr int32_t kLifetime = 850;
    static constexpr int32_t kClearFrame = 400;     // types 1 to 3
    static constexpr int32_t kRemainsEnd = 500;
    static constexpr int32_t kEscapeStart = 580;
    static constexpr int32_t kEscapeEnd = 700;      // also when type 4 starts waiting

    // Locks the view where it stands.
    CBossBigExplosion(float x, float y, int32_t bossType);

    bool Update() override;
    void Draw(float viewOffset) override;

    int32_t bossType;
    float escapeX;
    float escapeY;

private:
    void DrawRemains(float viewOffset);
    void DrawEscape(float viewOffset);
    void DrawPanel();
};

// A boss's defeat: the big explosion at (x, y). When the third-effect pool is
// full and the sequence cannot be made, the stage is cleared at once, so the
// run never waits for a sequence that does not exist. Returns the sequence,
// or null.
CBossBigExplosion* StartBossDefeat(float x, float y, int32_t bossType);
