// CEnemy, the enemy of the stage-1 script (and of the stage-4 events and the
// free mode): a kind that fixes size, score, picture and death, one of
// thirteen motions with three parameters and one of sixteen shot patterns
// with two.
#pragma once

#include <cstdint>

#include "stage/enemy_base.h"

// The kind numbers of the stage-1 script words.
enum EnemyKind : int32_t {
    ENEMY_SMALL = 1,    // "small", "aphididae"
    ENEMY_SMALL2 = 2,   // "small2", "aphididae2"
    ENEMY_SMALL3 = 3,   // "small3", "aphididae3"
    ENEMY_FORT_SNAIL = 4,
    ENEMY_MIDDLE = 7,
    ENEMY_BIG = 9,
};

enum EnemyMotion : int32_t {
    MOTION_STRAIGHT = 1,
    MOTION_STAY_RETURN,
    MOTION_STAY,
    MOTION_FORT_STRAIGHT,
    MOTION_SIN,
    MOTION_PARABOLA,
    MOTION_BEND,
    MOTION_FIXED_BEND,
    MOTION_BEND2,
    MOTION_PLAYER_HOMING,
    MOTION_PLAYER_HOMING2,
    MOTION_BEND3,
    MOTION_BEND4,
};

enum EnemyShot : int32_t {
    SHOT_CIRCLE = 1,
    SHOT_AIM_PLAYER,
    SHOT_RANDOM,
    SHOT_AIM_PLAYER_MISS,
    SHOT_ROLL,
    SHOT_AIM_PLAYER_N,
    SHOT_AIM_PLAYER_N2,
    SHOT_3WAY,
    SHOT_SHOTGUN,
    SHOT_FORT_LIMIT,
    SHOT_NO,
    SHOT_FORT_LIMIT_SHOTGUN,
    SHOT_AIM_ANGLE,
    SHOT_AIM_ANGLE_SHOTGUN,
    SHOT_MIDDLE_1_1,
    SHOT_BIG_1_1,
};

class CEnemy : public CEnemyBase {
public:
    // Updates a killed or departed enemy still lingers, doing nothing, so
    // that what points at it sees it stop being alive.
    static constexpr int32_t kLingerUpdates = 5;
    // An enemy that never enters is given up after this many frames.
    static constexpr int32_t kGiveUpFrame = 5000;

    CEnemy(int32_t kind, float x, float y, int32_t hp, int32_t motion, float m1, float m2, float m3, int32_t shot,
           int32_t s1, int32_t s2, int32_t invulFrames, int32_t itemCount);

    bool Update() override;
    void Draw(float viewOffset) override;
    bool Move() override;
    void Shoot() override;

    // The size and base score of a kind.
    static int32_t KindSize(int32_t kind);
    static int32_t KindScore(int32_t kind);

    float motionParam[3];
    float motionWork[2] = {0.0f, 0.0f};
    int32_t shotParam[2];
    uint8_t mayFire = 1;
    float aimAngle = 0.0f;
    float muzzleX;
    float muzzleY;
    int32_t lingerFrames = 0;

private:
    void UpdateMuzzle();
    void Explode();
    void HomingTurn();
    // The snapped aim of the fort patterns.
    void SnapGunToAim();
};

static_assert(FitsTaskPool<CEnemy>());

// The picture of an enemy of the script kinds (1 to 4, 6 to 9; other kinds
// draw nothing), with the health bar of the middle and big ones. The tutorial
// enemy shares it.
void DrawEnemyOfKind(const CEnemyBase& enemy, float viewOffset);
// The small enemies' death: an explosion, debris, sparks and its sound.
void SmallEnemyExplosion(float x, float y);
// The fort snail at (drawX, y) heading `angle`: its body cell by frame, the
// glow, then its gun 30 pixels behind and its glow. The blend is left
// additive.
void DrawFortSnail(float drawX, float y, float angle, int32_t frame);

// The point enemies aim at: the player's aim point, or the ship's start
// position while there is no player object.
float EnemyAimX();
float EnemyAimY();
