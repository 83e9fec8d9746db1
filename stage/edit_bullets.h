// The edit bullets: course bullets with a behaviour mode, for what plain
// bullets cannot do: bullets that hold still and rush in time with the stage
// music, carriers that leave dormant side bullets, ring bursts with a drawn
// warning ring, drifting bullets that face their velocity, shells that burst
// into aimed beams, bullets that are not used up by hits, and the large
// figure that sweeps the field and destroys enemies on its way.
#pragma once

#include <cstdint>

#include "stage/steered_bullets.h"

namespace edit_modes {
constexpr int32_t kMusicRush = 0;
constexpr int32_t kCarrier = 1;
constexpr int32_t kRingBurst = 2;
constexpr int32_t kStill = 3;  // CEditBulletR: the aimed restart
constexpr int32_t kDrift = 4;
constexpr int32_t kFuse = 5;
constexpr int32_t kSweepingFigure = 6;
constexpr int32_t kNoSlowing = 7;
constexpr int32_t kUnbreakable = 8;
constexpr int32_t kUnbreakableForAWhile = 9;
constexpr int32_t kShell = 10;
}  // namespace edit_modes

// The play position of the stage music in samples, as the music-timed modes
// read it: 0 with no track playing.
int32_t EditMusicPosition();
// The music windows (positions in samples, bounds included).
bool InMode0Hold(int32_t p);
bool InMode0Rush(int32_t p);
bool InMode5Hold(int32_t p);

class CEditBulletC : public CCourseBulletC {
public:
    static constexpr int32_t kFuseEnd = 604800;
    static constexpr int32_t kDecoyWindowStart = 4585000;
    static constexpr int32_t kDecoyWindowEnd = 4688000;

    CEditBulletC(int32_t mode, float x, float y, float speed, float accel, float angle, float angularVelocity,
                 float param, int32_t damage, int32_t type, int32_t color);

    bool Update() override;
    void Draw(float viewOffset) override;
    bool HitCheck() override;

    int32_t mode;
    float param;

private:
    void SweepFigure();
    void DrawFigure(float viewOffset);
    void DrawWarningRing(float viewOffset);
    void BurstShell();
    // Whether a touch of the decoy takes the decoy's return shots.
    bool BreaksDecoy() const;
};

class CEditBulletR : public CCourseBulletR {
public:
    CEditBulletR(int32_t mode, float x, float y, float speed, float accel, float angle, float angularVelocity,
                 float param, int32_t damage, int32_t type, int32_t color);

    bool Update() override;

    int32_t mode;
    float param;
    float counter = 0.0f;  // mode 0: frames waited; mode 3: the turn span
};

static_assert(FitsTaskPool<CEditBulletC>() && FitsTaskPool<CEditBulletR>());
