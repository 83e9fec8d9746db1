// The third effect family: the screen-level sequences (summons, the ship's
// destruction, boss defeats, transformations). They run and draw also while
// the world is frozen, and they are what freezes it.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

class CEffect3Base : public CTaskFamily<TaskPoolId::Effects3> {
public:
    // The sequences by kind. 1000, 1002 and 1008 are subclasses.
    static constexpr int32_t kClearRing = 999;
    static constexpr int32_t kPlayerExplosion = 1001;
    static constexpr int32_t kGlassShatter = 1003;
    static constexpr int32_t kSummon = 1004;
    static constexpr int32_t kTransformation = 1005;
    static constexpr int32_t kFalseWarning = 1006;
    static constexpr int32_t kRankDisplay = 1007;
    static constexpr int32_t kEnding = 1009;

    // Kinds 1003 to 1006 and 1009 fix their own lifetimes; 1004 pauses the
    // music and 1005 stops it.
    CEffect3Base(int32_t kind, float x, float y, float angle, int32_t lifetime, int32_t value);
    // Kind 1009 stops its white noise.
    ~CEffect3Base() override;

    bool Update() override;
    void Draw(float viewOffset) override;

    int32_t frame = 0;
    int32_t lifetime = 0;
    int32_t kind = 0;
    int32_t value = 0;

protected:
    // For the subclasses: the fields as given, without any kind's recipe
    // (a struck bullet's kind is its bullet type, which may be any number).
    struct NoRecipe {};
    CEffect3Base(NoRecipe, int32_t kind, float x, float y, float angle, int32_t lifetime, int32_t value)
        : CTaskFamily(x, y, angle), lifetime(lifetime), kind(kind), value(value), recipe_(false) {}

    // The common end of every update: one frame of age; false at the
    // lifetime (a summon then resumes the music).
    bool Age();

private:
    void UpdateGlassShatter();
    void UpdateTransformation();
    // False when the ending has handed over to the clear tally.
    bool UpdateEnding();
    void DrawGlassShatter(float viewOffset);
    void DrawEnding();

    bool recipe_ = true;  // built as a plain sequence of its kind
};

// The stage is cleared: the next in-game frame goes to the tally.
void SetStageCleared();
// Every live enemy bullet is told to go (each may refuse).
void ClearEnemyBulletsOnce();
// The bitmap text as the rank display and the ending set it: colour sheet 0,
// narrow mode off, size index `size` as current and remembered size.
void SetSequenceText(int size);
