// CEnemy2, the enemy of stages 2 to 5: it moves by the motion script and
// fires by the bullet-pattern script its stage line names (the game object's
// moveScripts and shotScripts), with a few kind-specific behaviours: the
// dragonfly's four-muzzle volley, the hornet's deflection of weak shots, and
// the walls that shove the ship and crush it against the bottom edge.
#pragma once

#include <cstdint>

#include "stage/enemy_base.h"

struct MoveStep;
struct ShotStep;

class CEnemy2 : public CEnemyBase {
public:
    // Updates a killed or departed enemy still lingers, doing nothing, so
    // that its satellites and effects see it stop being alive.
    static constexpr int32_t kLingerUpdates = 3;
    static constexpr int32_t kGiveUpFrame = 5000;

    CEnemy2(int32_t moveIndex, int32_t kind, int32_t shotIndex, float x, float y, int32_t hp, int32_t itemCount,
            int32_t invulFrames);

    bool Update() override;
    void Draw(float viewOffset) override;
    void OnHit(CShotBase* shot) override;
    // One frame of the motion script. Always true.
    bool Move() override;
    // One call of the bullet-pattern script (and the dragonfly's volley).
    void Shoot() override;
    // The death effects of the kind.
    void Explode();

    // The size of a kind (1 for kinds without a body of their own).
    static int32_t KindSize(int32_t kind);
    static bool IsWall(int32_t kind) { return kind >= 13 && kind <= 15; }

    int32_t shotStep = 0;   // next pattern step; −1 once the pattern has ended
    int32_t moveStep = 0;   // next motion step; −1 once the motion has ended
    int32_t shotClock = 0;  // counts the calls of Shoot
    int32_t moveClock = 0;  // counts the updates
    float accelDir = 0.0f;
    float accelX = 0.0f;
    float accelY = 0.0f;
    float angularVelocity = 0.0f;
    float accel = 0.0f;
    float speed = 0.0f;
    int32_t lingerFrames = 0;
    int32_t scrollLock = 0;
    uint8_t homing = 0;
    uint8_t deflectFlag = 0;
    float playerOffsetX = 0.0f;  // walls: the ship relative to the wall after the last update
    float playerOffsetY = 0.0f;

private:
    const MoveStep* CurrentMoveStep() const;
    const ShotStep* CurrentShotStep() const;
    void TakeMoveStep(const MoveStep& step);
    void HomeOnAim();
    void FireDragonflyVolley();
    void FireStep(const ShotStep& step, float angle);
    void PushOutPlayerFromWall();
    void DrawHealthBarAt(float drawX, float offset, float lower);
};

static_assert(FitsTaskPool<CEnemy2>());

// One course bullet: round for types up to 1000, a rod above, damage 10;
// nothing when the bullet pool is full (false then).
bool FireCourseBullet(int32_t type, int32_t color, uint8_t scrollLock, float x, float y, float speed, float accel,
                      float angle, float angularVelocity);
// The aim angle by a pattern step's aim mode (its low byte): 0 for mode 0,
// the angle for 1, the angle cut toward 0 to a multiple of 15° for 2, and 0
// for any other mode.
float SnapAimAngle(int32_t mode, float angle);
