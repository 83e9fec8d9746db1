// The boss family: bosses, mid-bosses, their parts and slaves, on the boss
// pool. CBossBase is what the player shots see of any of them; CBoss is the
// main boss that fights in methods: timed phases with their own gauge, time
// limit and break bonus, with a transition between two of them that refills
// the gauge and turns the enemy bullets into score items.
#pragma once

#include <cstdint>

#include "core/task_pools.h"

class CShotBase;

class CBossBase : public CTaskFamily<TaskPoolId::Bosses> {
public:
    using CTaskFamily::CTaskFamily;
    // At (x, y), angle 0, alive, with its id (a slave's kind), hit points,
    // methods left (a slave's method number) and circle radius.
    CBossBase(float x, float y, int32_t id, int32_t hitPoints, int32_t methods, int32_t radius)
        : CTaskFamily(x, y, 0.0f), bossId(id), hp(hitPoints), methodsLeft(methods), radius(radius) {}
    // Every object of the pool that names this one as its master forgets it
    // first, so no slave ever reads a master whose node went back.
    ~CBossBase() override;

    // Each class of the family moves and draws its own way; an object that
    // has neither just stands.
    bool Update() override { return true; }
    void Draw(float viewOffset) override {}

    // The methods left; parts and slaves answer with their master's.
    virtual int32_t GetMethodRest() { return methodsLeft; }
    // A hit-point change (negative for damage) caused by something of the
    // given score factor; what was applied, 0 when ignored.
    virtual int32_t Damage(int32_t delta, float factor) { return 0; }
    // A player shot found this object hit; the object works out the damage.
    virtual void OnShotHit(CShotBase* shot) {}
    // `gone` is being destroyed: drop every reference to it.
    virtual void ForgetMaster(CBossBase* gone) {}

    int32_t bossId = 0;      // a main boss's id; a slave's kind code
    int32_t hp = 0;          // a target with 0 or fewer is never hit by a shot
    int32_t methodsLeft = 0;
    uint8_t boxFlag = 0;     // 1: the hit area is a box turned by the angle
    int32_t radius = 0;      // the hit circle's radius; the box width with boxFlag
    int32_t boxHeight = 0;
    int32_t boxOffsetY = 0;
    int32_t boxOffsetX = 0;
};

class CBoss : public CBossBase {
public:
    static constexpr int32_t kBodyRadius = 20;
    static constexpr int32_t kDefaultBreakBonus = 1000;
    static constexpr int32_t kDefaultTimeLimit = 99;
    static constexpr int32_t kFlashFrames = 5;
    static constexpr int32_t kBreakItems = 30;
    static constexpr int32_t kBreakFlashKind = 42;
    static constexpr int32_t kClearStep = 3;  // the transition step that clears the bullets

    CBoss(int32_t methods, int32_t hitPoints, int32_t id, float x, float y);

    // A main boss cannot be switched off from outside.
    void SetAlive(uint8_t) override {}
    // Ignored while invulnerable or below 0 hit points. Only the blow that
    // takes them from above 0 to 0 or below pays the break bonus: a second
    // blow in the same frame, with the gauge standing at 0, pays nothing.
    int32_t Damage(int32_t delta, float factor) override;
    // Power scaled by the shot's kind, under the armour rule; sparks always.
    void OnShotHit(CShotBase* shot) override;
    // One frame of the standard transition: gauge refill, invulnerability,
    // a glide to the top centre, the bullet clearing at step 3. Always true.
    virtual bool MethodTransition();

    // The ship is held on the circle of radius `reach` round the boss, in the
    // direction of its aim point.
    void PushOutPlayer(int32_t reach);
    // Sets the velocity that covers 1/k of the way to (tx, ty), unless the
    // boss already sits on that point's whole-pixel co-ordinates.
    void GlideToward(float tx, float ty, float k);
    // The end of every main boss's frame: the ship held outside `reach`, the
    // frame counted, the velocity applied, the invulnerability and the hit
    // flash (with its looping sound) run down.
    void StepBodyFrame(int32_t reach);
    // The running method ends with methods left already lowered: the log's
    // lines (" \nTime is Up!" when the time ran out), the shield-release
    // sound, both method numbers set to what is left, the method inactive.
    // A method shot down has been paid for by Damage already.
    void CloseMethod();
    // The method's time has run out.
    bool TimeIsUp() const { return methodFrames >= timeLimit; }

    float vx = 0.0f;
    float vy = 0.0f;
    int32_t methodNumber;
    int32_t methodNumberCopy;
    int32_t maxHp;
    int32_t flash = 0;
    uint8_t armour = 0;  // 0 armoured, 1 open to every shot
    int32_t breakBonus = kDefaultBreakBonus;
    int32_t methodFrames = 0;
    int32_t frameCounter = 0;
    int32_t timeLimit = kDefaultTimeLimit;
    int32_t pattern = 0;
    float moveTargetX = 0.0f;
    float moveTargetY = 0.0f;
    int32_t transitionStep = 0;
    int32_t transitionLength = 1;
    uint8_t methodActive = 0;
    int32_t invulnerable = 0;
    // How fast the stage-4 boss's crossing slaves (kind 1007) fire.
    int32_t fireInterval = 100;

protected:
    // The method starts at the transition's end: full hit points, the
    // transition counters back to 0, "Start Method" in the log, and the
    // record of a player hit in this method cleared.
    void StartMethod();
    // A frame's motion and counters: the boss's own frame count, the
    // velocity, the invulnerability, and the hit sound run by the flash.
    void MoveAndCount();
    // Applies a hit unless invulnerable or below 0 hit points, and starts
    // the hit flash. True when this blow broke the method (took the hit
    // points from above 0 to 0 or below); *applied tells whether it counted.
    bool ApplyHit(int32_t delta, bool* applied);
    // The break's payment: points to the pending points, the pop-up at
    // (x, y + 80), the log line, 30 scattered items.
    void PayBreak(int32_t base, float factor, const char* format);
    // One frame of the transition's common part: hit points refilled by the
    // step, the shortest length 5, and the clearing at step 3.
    void RefillAndClear();
};
static_assert(FitsTaskPool<CBoss>());

// Every enemy bullet goes (through SetAlive, which locked lasers ignore) and
// leaves an ordinary score item at its place, flying along its angle.
void ClearEnemyBulletsToItems();
// The same, with the alive flag cleared directly and the items' direction 0.
void ForceClearEnemyBulletsToItems();
// Every enemy bullet is destroyed at once, each leaving an ordinary score
// item along its angle (none when the effect pool is full).
void DestroyEnemyBulletsToItems();
// How a clearing ends each enemy bullet: through SetAlive (which locked
// lasers ignore), with its alive flag cleared directly, or destroyed at once.
enum class BulletEnd { SetAlive, ClearFlag, Destroy };
// Every enemy bullet ends as `how` says and leaves an ordinary score item at
// its place with direction 0.
void EnemyBulletsToStillItems(BulletEnd how);
// An ordinary score item (value 0.1, homing speed 12) at (x, y).
void DropScoreItem(float x, float y, float direction);
// From (x, y) towards the point enemies aim at (the decoy's while it is
// out); straight down when there is no ship.
float AimFrom(float x, float y);
// Sparks where a shot hit an object standing at (x, y).
void SparksAtShot(const CShotBase* shot, float x, float y);
// The payment of a break or a kill at (x, y): trunc(base × factor × rate)
// to the pending points, the pop-up at (x, y + 80), the log line, and 30
// score items scattered round (x, y), each drawn only when its node is free.
void PayBreakAt(float x, float y, int32_t base, float factor, const char* format);
// hp + delta, held within int32.
inline int32_t AddHitPoints(int32_t hp, int32_t delta) {
    const int64_t changed = static_cast<int64_t>(hp) + delta;
    return changed < INT32_MIN ? INT32_MIN : changed > INT32_MAX ? INT32_MAX : static_cast<int32_t>(changed);
}
// The message log line of a payment.
void LogPoints(const char* format, int32_t points);
// trunc(base × factor × rate), kept within int32.
int32_t ScaledPoints(double base, float factor);
// Holds the ship on the circle of radius `reach` round (x, y), in the
// direction of its aim point, when it comes inside it.
void PushOutPlayerFrom(float x, float y, int32_t reach);
// The looping hit sound of a boss under fire, kept going while `flash` runs.
void UpdateBossHitSound(int32_t flash);
