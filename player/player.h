// The player side: the root of every object of the player pool, and the
// ship, which the game object's `player` points to.
#pragma once

#include <cstdint>

#include "core/key_config.h"
#include "core/task_pools.h"
#include "player/command_recorder.h"

class CBulletBase;
class CWing;

// objectKind values.
enum PlayerObjectKind : uint8_t {
    PLAYER_KIND_SHIP = 0,
    PLAYER_KIND_WING = 1,
    PLAYER_KIND_DECOY = 2,
    PLAYER_KIND_FORM = 3,  // the Diruvirode form
};

// The ship's state flags.
namespace player_flags {
constexpr uint32_t kDecoy = 0x1;          // enemies aim at the decoy point
constexpr uint32_t kBomb = 0x2;           // B.Blast or the auto bomb is active
constexpr uint32_t kDrained = 0x4;        // the command key emptied the gauge
constexpr uint32_t kShieldBroken = 0x8;
constexpr uint32_t kRejector = 0x10;      // M.Rejector runs
constexpr uint32_t kAutoBombUsed = 0x20;
constexpr uint32_t kPrognosis = 0x40;     // D.Prognosis runs
constexpr uint32_t kShortEntry = 0x180;   // either bit: the short entry
constexpr uint32_t kWelcomeEntry = 0x200; // the entry with its welcome messages
constexpr uint32_t kSeedOpen = 0x400;     // an a.seed bit is out
constexpr uint32_t kTransform = 0x800;    // turn into the Diruvirode form this frame
constexpr uint32_t kForm = 0x1000;        // the Diruvirode form or a ship rebuilt from it
}  // namespace player_flags

// Root of the player pool's objects: the ship, its wings, the decoy, the
// Diruvirode form and its arms. Enemy bullets test every one of them.
class CPlayerBase : public CTaskFamily<TaskPoolId::Player> {
public:
    CPlayerBase(float x = 0.0f, float y = 0.0f, float angle = 0.0f);

    // An enemy bullet touched this object; nothing by default.
    virtual void OnBulletHit(CBulletBase* bullet) {}

    int32_t hitRadius = 0;  // added to a bullet's own radius when it tests this object
    uint8_t absorber = 0;   // 1: a bullet calls OnBulletHit once and flies on (a wing)
    uint8_t objectKind = PLAYER_KIND_SHIP;
    // Tells this object from a later one built on the same node.
    uint32_t serial;
};

// True while `link` is the node of a live object of the player pool whose
// serial is `serial`.
bool PlayerObjectLives(const CTaskLink* link, uint32_t serial);

// A reference to a player-pool object that its holder may outlive (a shot's
// or a wing's owner, the ship's wings): Get gives null once the object has
// been destroyed, even when its node holds a new object by then.
template <class T>
class CPlayerRef {
public:
    CPlayerRef() = default;
    CPlayerRef(T* object) : object_(object), link_(object), serial_(object ? object->serial : 0) {}

    T* Get() const { return object_ && PlayerObjectLives(link_, serial_) ? object_ : nullptr; }

private:
    T* object_ = nullptr;
    const CTaskLink* link_ = nullptr;
    uint32_t serial_ = 0;
};

// The ship's state that the Diruvirode form keeps aside and rebuilds the
// ship from.
struct CPlayerState {
    int32_t shieldEnergy;
    int32_t gauge;
    int32_t gaugePoints;
    uint8_t shieldOpen;
    uint32_t stateFlags;
    int32_t invulnerableFrames;
    float x;
    float y;
    int32_t methodTimer;
};

class CPlayer : public CPlayerBase {
public:
    static constexpr int32_t kGaugeUnits = 160;
    static constexpr int32_t kGaugePointsPerUnit = 500;
    static constexpr int32_t kShieldFull = 100;
    static constexpr int32_t kShipHitRadius = 2;

    // The ship of a stage start, restart or continue (flags 0x200, 0x100 or
    // 0x80; the start-up passes 0x200): the shield starts open when the
    // Shield_Start option is 1. Makes both wings.
    explicit CPlayer(int32_t startFlags);
    // The base of the Diruvirode form: no wings.
    CPlayer();
    // The ship rebuilt when the Diruvirode form ends: in control at once.
    explicit CPlayer(const CPlayerState& saved);
    ~CPlayer() override;

    bool Update() override;
    void Draw(float viewOffset) override;
    void OnBulletHit(CBulletBase* bullet) override;

    virtual int32_t GetGauge() { return gauge; }
    virtual void SetFlags(uint32_t flags) { stateFlags = flags; }
    virtual uint32_t GetFlags() { return stateFlags; }
    // Full shield and gauge.
    virtual void Restore();
    virtual void AddGaugePoints(int32_t points);
    // Damage from something that is not an enemy bullet: a ram, or a hit
    // cancelled with the shield.
    virtual void OnDamage(int32_t damage);
    // This frame's share of the volley.
    virtual void Shoot();
    // The wing of that side; the ship's own position when the wing is missing.
    virtual float GetWingX(bool right);
    virtual float GetWingY(bool right);

    // The point enemies aim at: the decoy's while one is out.
    float GetAimX() const;
    float GetAimY() const;

    // The tutorial's "ShieldBreak": breaks the open shield with a weak bullet
    // of its own, and keeps the auto bomb from firing.
    void BreakShield();

    // --- where the methods plug in ------------------------------------------------
    // Runs method `id` of the method table; 1 when it ran.
    int32_t ExecuteMethod(int32_t id);
    // The method pose of the ship picture for `frames` frames.
    void StartMethodPose(int32_t frames);

    CWing* LeftWing() const { return leftWing.Get(); }
    CWing* RightWing() const { return rightWing.Get(); }

    int16_t speed = 0;            // movement step of this frame
    CCommandRecorder recorder;
    int32_t shieldEnergy = kShieldFull;  // 0..100
    int32_t gauge = kGaugeUnits;         // method gauge units, 0..160
    int32_t gaugePoints = 0;             // toward the next unit, 0..500
    int32_t guardFlash = 0;              // damage the open shield took lately (drawing)
    uint8_t shieldOpen = 0;
    CPlayerRef<CWing> leftWing;
    CPlayerRef<CWing> rightWing;
    uint32_t stateFlags = 0;
    int32_t invulnerableFrames = 0;
    int8_t hitStep = 0;           // 0, or the frame of the hit sequence 1..22
    int32_t hitDamage = 0;
    float decoyX = 0.0f;
    float decoyY = 0.0f;
    float warpX = 0.0f;
    float warpY = 0.0f;
    int32_t methodTimer = 0;      // frames left of M.Rejector or D.Prognosis
    uint8_t controlStarted = 0;   // 0 during the entry sequence
    int32_t entryFrame = 0;
    float slowGlow = 0.0f;        // 0.0..0.5
    uint8_t gaugeEffectShown = 0;
    int32_t cooldown = 0;         // no shooting, gauge points or methods while above 0
    int8_t bankTimer = 0;
    int16_t shownMethod = 0;      // the method id the HUD highlights
    int16_t shownMethodTimer = 0;
    int32_t commandHoldFrames = 0;
    int16_t prognosisElapsed = 0;
    int8_t pose = 0;
    int32_t bankCounter = 0;
    int32_t poseTimer = 0;

protected:
    // The pose animation's step of the update.
    void AdvancePose();
    // The key movement with its banking (also the form's, on its velocity).
    void Move(float* dx, float* dy);
    // viewOffset from x, then x and y kept on the screen.
    void UpdateViewAndClamp();

private:
    void MakeWings();
    bool RunEntry();
    void ApplySlowAndSpeed();
    void ApplyCommandField();
    void ApplyShieldButton();
    void OpenShield();
    void CloseShield();
    void RunCommandInput();
    void StartRecording();
    bool Transform();
    void RegenerateShield();
    void RunInvulnerability();
    void RunHitSequence();
    void BankRight();
    void BankLeft();
    int PoseCell() const;

    // One blow on the open shield: the guard and what follows it.
    struct Blow {
        int32_t damage;
        bool fromBullet;  // a bullet's blow cancels bullets and pays gauge points
    };
    void GuardBlow(const Blow& blow);
    void AutoBomb(bool fromBullet);
    void BreakOpenShield(bool fromBullet);
    // What an enemy bullet does to the ship, from the values it carries.
    void TakeBullet(int32_t damage, int32_t type, int32_t color, float bx, float by, float bangle, float bspeed);

    // The running methods: J.Driver's aim, D.Prognosis's field, the timed
    // methods' frames.
    void MoveWarpPoint();
    void ApplyBulletFields();
    void RunTimedMethods();
    // The key counts the aim set aside, back at the end of the ship's frame.
    void RestoreAimHolds();
    // The executor's parts.
    bool RefusedByState(int32_t id) const;
    int32_t RunMethod(int32_t id);
    void RunBlast();
    void RunWarp();
    void RunRejectorField();
    void EndPrognosis();
    // 3 after a full D.Prognosis, more the earlier it was released.
    float TurnBackScoreFactor() const;

    int32_t aimHeldCounts_[GAME_BUTTON_COUNT] = {};
    bool aimHoldsSaved_ = false;

    void DrawShip(float X);
    void DrawMarkers(float X);
    void DrawShield(float X);
    void DrawWings(float viewOffset);
    void DrawRings(float X);
    void DrawCommandField(float X);
    void DrawInvulnerability(float X);
    void DrawShieldPercent(float X);
    void DrawVolleyDecoration(float X, float viewOffset);
    void DrawWarpCursor(float X, float viewOffset);
    void DrawPrognosisLines(float viewOffset);
};

// The ship on a new node of the player pool (null when the pool has none).
CPlayer* NewPlayer(int32_t startFlags);
