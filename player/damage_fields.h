// The area weapons of the shot family: the burst where the J.Driver warp
// arrives, the aura over the Diruvirode form, the B.Blast screen bomb, and
// the growing blast the decoy drops (with its darker twin, which enemies
// leave when they die). All stand still but the aura, which follows the form.
#pragma once

#include <cstdint>

#include "player/player.h"
#include "player/shot_base.h"

// Where the J.Driver warp arrives: 250 power on its first three frames, 2
// afterwards, for 20 frames, whatever it hits.
class CDamageField : public CShotBase {
public:
    static constexpr int32_t kLifetime = 20;
    static constexpr int32_t kRadius = 125;
    static constexpr int32_t kFirstPower = 250;
    static constexpr int32_t kLaterPower = 2;

    CDamageField(CPlayer* owner, float scoreFactor);

    bool Update() override;
    void Draw(float viewOffset) override;

    CPlayerRef<CPlayer> owner;
    int32_t lifetime = kLifetime;
};
static_assert(FitsTaskPool<CDamageField>());

// The Diruvirode form's aura, 30 pixels above it, which clears the bullets
// it covers on even frames. Gone in the first frame the form is not the
// player any more.
class CDamageField2 : public CShotBase {
public:
    static constexpr int32_t kLifetime = 15;
    static constexpr int32_t kRadius = 180;
    static constexpr int32_t kPower = 100;
    static constexpr float kAbove = 30.0f;

    // Over the current player.
    explicit CDamageField2(float scoreFactor);

    bool Update() override;
    void Draw(float viewOffset) override {}
    // The base pass, with each hit's spark on the target.
    void HitEnemies() override;

    int32_t lifetime = kLifetime;
};
static_assert(FitsTaskPool<CDamageField2>());

// B.Blast: a flash for 40 frames, then for 40 more a blow on everything
// every 10 frames, explosions every 8 and every bullet removed every 3.
class CPlayerBomb : public CShotBase {
public:
    static constexpr int32_t kLifetime = 80;
    static constexpr int32_t kBlastStart = 40;
    static constexpr int32_t kEnemyBlow = -6;
    static constexpr int32_t kBossBlow = -10;
    static constexpr float kBlowScoreFactor = 2.0f;

    CPlayerBomb(float x, float y);

    // No hit pass of its own: the blows are the bomb's.
    bool Update() override;
    void Draw(float viewOffset) override;

    int32_t lifetime = kLifetime;
};
static_assert(FitsTaskPool<CPlayerBomb>());

// The numbers of a growing blast: grows while frame < growFrames, fades
// once frame > lifetime - fadeFrames.
struct BlastSteps {
    int32_t growFrames;
    int32_t growAlpha;
    float growScale;
    float growGlow;
    int32_t fadeFrames;
    int32_t fadeAlpha;
    float fadeScale;
};

// The decoy's blast: grows from radius 10 to about 137, hits what it covers
// and removes the bullets inside it every 10 frames.
class CDecoyBomb : public CShotBase {
public:
    static constexpr BlastSteps kSteps{10, 10, 0.08f, 0.1f, 30, 10, 0.04f};

    CDecoyBomb(float x, float y, int32_t lifetime, int32_t scoreFactor, int32_t power);

    bool Update() override;
    void Draw(float viewOffset) override;
    // Enemies and boss-pool objects it covers, only while its centre is on
    // the field; no spark.
    void HitEnemies() override;

    int32_t lifetime;
    float scale = 0.2f;
    float glowScale = 0.0f;
    int32_t alpha = 0;

protected:
    // One frame of growth, fading and bullet removal; false when it is over.
    bool Grow(const BlastSteps& steps);
    void DrawBlast(int blendMode, float viewOffset);
};
static_assert(FitsTaskPool<CDecoyBomb>());

// The blast some enemies leave: quicker, bigger, drawn darkening.
class CEnemyBomb : public CDecoyBomb {
public:
    static constexpr int32_t kLifetime = 65;
    static constexpr int32_t kPower = 50;
    static constexpr BlastSteps kSteps{5, 20, 0.2f, 0.2f, 10, 60, 0.24f};

    CEnemyBomb(float x, float y, int32_t scoreFactor);

    bool Update() override;
    void Draw(float viewOffset) override;
};
static_assert(FitsTaskPool<CEnemyBomb>());
