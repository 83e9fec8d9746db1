// The two picture records of the stage-4 boss fight: the enemy level-up
// banner (its pieces, anchors, animation values and shards; the level-up
// effect restarts it, animates it and draws it) and the emergency warning, a
// red pulsing tint with a caption band and two rows of scrolling stripes.
// Handles are -1 while nothing is loaded; a -1 piece draws nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A flying shard of the level-up banner, kept by value in its list.
struct ShardRecord {
    int32_t image = -1;
    int32_t alpha = 255;  // removed at 0 or below
    int32_t frame = 0;
    float angle = 0.0f;   // degrees
    float spin = 0.0f;    // degrees a step
    double scale = 0.10000000149011612;
    float x = 0.0f, y = 0.0f;
    float speed = 0.0f;
    float direction = 0.0f;  // degrees
    float fallFactor = 0.0f;  // added downward speed a step of age
    bool grow = false;        // grows and fades fast
    bool freePlacement = true;  // placed at random by Reset

    // Freely placed at random.
    ShardRecord() { Reset(); }
    // Placement: with false the caller sets the position and direction.
    explicit ShardRecord(bool freePlacement) : freePlacement(freePlacement) { Reset(); }
    void Reset();
    void Step();
};

class CEnemyLevelUpDisplay {
public:
    static constexpr int kPanels = 4;  // levels 2, 3, 4 and 5
    static constexpr size_t kShardCapacity = 250;
    static constexpr int32_t kHoldFrames = 100;  // then the pieces fly apart

    CEnemyLevelUpDisplay() { Reset(2); }

    // The sheet, its seven pieces and the shard picture (stage 4 only).
    void Load();
    // Deletes every handle and forgets it.
    void FreeImages();
    // Back to the start for a new level, inactive; the panel shown is that
    // of level 2 to 5, the nearest one for levels outside.
    void Reset(int32_t newLevel);
    // One frame and one drawing of the banner; nothing while inactive.
    void Update();
    void Draw() const;

    int32_t sheet = -1;
    int32_t headline = -1;
    int32_t caption = -1;
    int32_t levelPanels[kPanels] = {-1, -1, -1, -1};
    int32_t panelIndex = 0;
    int32_t bar = -1;
    int32_t shardImage = -1;
    float headlinePos[3] = {400.0f, 170.0f, 0.0f};
    float captionPos[3] = {400.0f, 240.0f, 0.0f};
    float panelPos[3] = {400.0f, 370.0f, 0.0f};
    float growScale = 0.0f;
    float echoScale = 0.0f;
    int32_t alpha = 255;
    int32_t echoAlpha = 255;
    int32_t level = 2;
    int32_t frame = 0;
    bool active = false;
    bool finished = false;
    float pulseScale = 1.0f;
    int32_t pulseAlpha = 255;
    std::vector<ShardRecord> shards;

private:
    void EmitShards();
    void DrawPieces(double scale) const;
};

class CEmergencyOverlay {
public:
    // The sheet and its two pieces (stage 4 only).
    void Load();
    void FreeImages();
    // One step of the pulse with period `period`: the value runs 0..100 and
    // repeats every period + 1 steps.
    void StepPulse(int32_t period);
    void Draw() const;

    int32_t sheet = -1;
    int32_t stripe = -1;
    int32_t band = -1;
    // Started by the game object and never reset: the stripes run on across
    // the whole run.
    int32_t counter = 0;
    int32_t period = 60;
    int32_t pulse = 255;
};
