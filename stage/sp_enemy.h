// CSpEnemy, the enemy of the coded timelines: the stage-3 batteries, blade
// stars and armoured snail, the stage-4 drones, beetles, wall batteries and
// dumplings, and the blade stars of the stage-3 boss. One class serves
// fifteen kinds (size, score, picture, armour, death); how an enemy moves
// (motions 0-14) and how it fires (shot patterns 0-19) are chosen apart.
#pragma once

#include <cstdint>

#include "stage/enemy_base.h"

class CSpEnemy : public CEnemyBase {
public:
    // Updates a killed or departed enemy still lingers, unseen, so that what
    // follows it sees it stop being alive.
    static constexpr int32_t kLingerUpdates = 3;
    static constexpr int32_t kGiveUpFrame = 5000;
    static constexpr int32_t kKindCount = 15;

    // The kinds that stand in the stage-3 world and follow its camera.
    static constexpr bool IsWorldKind(int32_t kind) { return kind >= 2 && kind <= 6; }

    // For kinds 2 to 6, (x, y) is a point of the stage-3 world; otherwise a
    // point of the field. p1 to p3 mean what the kind and the motion make of
    // them.
    CSpEnemy(int32_t kind, int32_t shot, float x, float y, int32_t hp, int32_t motion, float p1, float p2, float p3,
             int32_t invulnerableFrames, int32_t itemCount);

    bool Update() override;
    void Draw(float viewOffset) override;
    void OnHit(CShotBase* shot) override;
    // One frame of the motion; false when the enemy is to go at once.
    bool Move() override;
    // One frame of the shot pattern.
    void Shoot() override;
    // The death explosion of the kind.
    void Explode();

    // What a kind is: its collision radius, its base score and whether its
    // armour turns away the weaker shots.
    struct KindLook {
        int32_t size;
        int32_t baseScore;
        bool armoured;
    };
    static KindLook LookOf(int32_t kind);

    int32_t lingerFrames = 0;
    float paramA;            // spin of patterns 0-2, travel, target x, target angle
    float paramB = 0.0f;     // target y, burst depth, inset, angle step, start angle
    int32_t motionCounter = 0;
    float anchorX = 0.0f;    // world point of kinds 2-6; speed of kind 7; jump target of motion 8
    float anchorY = 0.0f;
    int32_t shotFrames = 0;  // updates in which Shoot ran
    uint8_t guardHit = 0;    // the armour turned a shot away

private:
    // Kinds 2 to 6: the world point put on the field by the stage-3 camera.
    void PlaceByCamera();
    void TurretReAim(int32_t period);
    bool DiveHoverBurst();
    bool DiveAndVanish();
    void CornerJump();
    void FlyToTarget();
    void DrawGauge(float drawX) const;
};

static_assert(FitsTaskPool<CSpEnemy>());
