// The enemy family: every enemy lives in the enemy pool. The root holds what
// the rest of the game reads of any enemy, the hit reaction that player shots
// call, the kill that pays the score, and the entry, shooting and push-out
// rules the enemy classes apply in their own updates.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

class CPlayer;
class CShotBase;

class CEnemyBase : public CTaskFamily<TaskPoolId::Enemies> {
public:
    CEnemyBase(int32_t kind, int32_t hp, float x, float y, int32_t motion, int32_t shot, int32_t size, float angle,
               int32_t itemCount, int32_t invulFrames);

    // A player shot touched the enemy: damage unless invulnerable, the hit
    // sound, and on even frames a burst of sparks at the shot.
    virtual void OnHit(CShotBase* shot);
    // One frame of movement and of firing, for the classes that have them.
    virtual bool Move() { return true; }
    virtual void Shoot() {}

    // Adds delta (negative for damage) to the hit points; the change that
    // kills pays baseScore × scoreFactor × rate, shows it, logs it and drops
    // the score items. The enemy's own update ends it afterwards.
    void Damage(int32_t delta, float scoreFactor);

    // −100 ≤ x ≤ 900 and −100 ≤ y ≤ 700.
    static bool InEntryWindow(float x, float y);
    // The strip of the screen in which enemies fire: 175 < drawn x < 750,
    // 0 < y < 600.
    bool InShootingZone() const;
    // Holds the ship on the circle of radius `size` (or `distance`) when it
    // comes within `reach` of the centre.
    void PushOutPlayer(int32_t reach) { PushOutPlayer(reach, size); }
    void PushOutPlayer(int32_t reach, int32_t distance);
    // The hit-point change of the kills that pass quietly (missiles, ion
    // rings): the blow that kills pays the score and drops the items, with
    // no pop-up, message, sound or sparks.
    void DamageQuietly(int32_t delta, float scoreFactor);

    // The sparks of a hit at the shot, on even frames, for the shots and
    // enemy kinds that make them.
    void HitSparks(CShotBase* shot);

    // The start of the update of an enemy that lingers when it ends: while it
    // has not entered, it is given up at `giveUpFrame` and enters once inside
    // its class's window.
    void CheckEntry(bool inWindow, int32_t giveUpFrame) {
        if (entered != 0) return;
        if (frame >= giveUpFrame) alive = 0;
        if (inWindow) entered = 1;
    }
    // The end of such an update: it lives on while it has hit points and,
    // once entered, stays inside its window; otherwise it dies (by `die` when
    // its hit points are gone, silently when it left) and starts lingering.
    // Always true.
    template <class Die>
    bool EndUpdate(bool inWindow, int32_t& lingerFrames, Die die) {
        if (hp > 0) {
            if (inWindow || entered == 0) return true;
        } else {
            die();
        }
        ++lingerFrames;
        alive = 0;
        return true;
    }

    float vx;
    float vy;
    int32_t kind;
    int32_t motion;
    int32_t shot;
    int32_t hp;
    int32_t maxHp;
    int32_t size;
    int32_t frame = 0;
    int32_t baseScore = 0;
    int32_t itemCount;
    int32_t invulFrames;
    uint8_t entered;
};

// The entered enemies, in list order: the ones shots can hit.
using CEIter = CEIterOf<CEnemyBase>;

// The enemy-shot sound, started at most once per frame however many fire.
void PlayEnemyShotSound();
// One random burst of spark particles at a hit point.
void SpawnHitSparks(float x, float y, float angle, int32_t lifetime);
// One random burst of the debris particles of an explosion.
void SpawnExplosionDebris(float x, float y, float angle, int32_t lifetime);
// The common death of an enemy at (x, y): one of the small blasts 4000-4008
// (when withBlast), `bursts` debris bursts at (r(spread) + step·i) degrees,
// the flash 1004, five sparks 1005, and the sound effect.
void SpawnDeathBlast(float x, float y, bool withBlast, int bursts, int spread, int step, int sound);

// The small explosion: a flash, `bursts` bursts of debris spread round the
// circle, a blast, `sparks` flying sparks and the small explosion sound.
void SpawnSmallExplosion(float x, float y, int32_t bursts, int32_t sparks);
// A wall or wall piece shoved the ship off the bottom of the field: it is put
// back at the centre with a flash, loses its shield's guard (its energy, or
// the shield is opened) and takes 70 damage; 40 frames of safety follow.
// The first form crushes the current ship, if there is one.
void CrushPlayer();
void CrushPlayer(CPlayer* player);

// Degrees to radians as the game converts them, in single precision.
constexpr float DegToRad(float degrees) { return degrees / 180.0f * 3.1415927f; }
