#include "bosses/rovori2.h"

#include <algorithm>
#include <cmath>

#include "bosses/rovori.h"
#include "bosses/rovori2_parts.h"
#include "core/game_system.h"
#include "effects/boss_defeat.h"
#include "effects/boss_effect.h"
#include "effects/effect_base.h"
#include "effects/particles.h"
#include "platform/platform.h"
#include "player/player.h"
#include "player/shot_base.h"
#include "stage/enemy_base.h"

namespace {

constexpr int kShieldReleaseSound = 3;
constexpr int kShotHitSound = 30;  // "music/se/shothit_.wav"
constexpr int32_t kMethodZeroEffectKind = 20;

// What each transition sets on its first step, by methods left. A zero time
// limit or bonus keeps the one of the method before; a target y of 0 means
// the boss is placed instead of gliding.
struct MethodRow {
    int32_t maxHp;       // 0: the pool carries on
    int32_t length;
    int32_t invulnerable;
    int32_t timeLimit;   // 0: kept; method 1 adds the bits' limit to 1800
    int32_t breakBonus;  // 0: kept (methods 5 to 3 cannot be broken)
    float targetY;
    float divisor;       // method 4 multiplies by -0.5 instead
};
constexpr MethodRow kMethodRows[] = {
    {1, 1, 300, 0, 0, 200.0f, -100.0f},         // 0: the last stand
    {8000, 120, 240, 1800, 2000, 150.0f, -20.0f},  // 1: the rolling bits
    {14000, 1, 240, 12160, 4000, 200.0f, -20.0f},  // 2: the cannon phase
    {0, 10, 20, 1100, 0, 250.0f, -10.0f},          // 3
    {0, 10, 20, 1870, 0, 200.0f, -2.0f},           // 4: × -0.5 is ÷ -2
    {CRovori2::kPoolHitPoints, 5, 240, 630, 0, 0.0f, 0.0f},  // 5: the entry
};
constexpr int32_t kShortestTransition = 5;
constexpr float kEntryTestY = 200.0f;

constexpr const char* kIntroLines[] = {"<Ophrys>\n", "O-4-A0_ORC", "Bloom Model", "[Orchid]", "- Rovori -"};

// An enemy still flying when method 4 starts bursts into this.
constexpr int kBurstParticles = 15;

void Log(const char* text) { g_pGameSystem->log.AddMessage(text); }

bool PlayerInForm() {
    const CPlayer* p = g_pGameSystem->player;
    return p && p->objectKind == PLAYER_KIND_FORM;
}

}  // namespace

CRovori2::CRovori2() : CBoss(kMethods, kStartHitPoints, kBossId, kStartX, kStartY) {}

int32_t CRovori2::RankFrom(int32_t hitPoints) {
    return static_cast<int32_t>(std::trunc(static_cast<double>(hitPoints) * 100 / 10000.0));
}

int32_t CRovori2::BitTimeLimitFor(int32_t rank) {
    // (100 − rank) × 20 is an integer product; the rest runs in double, so
    // rank 88 gives 983, one less than the exact figure.
    return static_cast<int32_t>(((100 - rank) * 20 / 100.0 + 14.0) * 60.0);
}

CRovori2::RankValues CRovori2::CannonPhaseValues(int32_t rank) {
    RankValues r;
    r.armBullets = 10 - (100 - rank) / 20;
    r.columnPeriod = rank < 91 ? 20 : 10;
    r.hipPeriod = rank > 39 ? 4 : 8;
    r.dropPeriod = (100 - rank) / 10 + 10;
    r.fanPeriod = (100 - rank) / 10 + 2;
    r.amplitude = static_cast<float>(rank * 8 / 100.0 + 6.0);
    r.ringPeriod = (100 - rank) / 2 + 30;
    return r;
}

CRovori2_Cannon* CRovori2::Cannon(int side) const {
    return side == kLeft ? m_leftCannon.Get() : m_rightCannon.Get();
}

void CRovori2::BurstEnemies() {
    CIter it(&g_pGameSystem->Pool(TaskPoolId::Enemies));
    while (CObject* enemy = it.Next()) {
        for (int i = 0; i < kBurstParticles; ++i) {
            const float r1 = static_cast<float>(GetRandom(40));
            const float r2 = static_cast<float>(GetRandom(40));
            const float a = DegToRad(static_cast<float>(GetRandom(360)));
            new CParticle_St4(enemy->GetX() + r1 - 20.0f, enemy->GetY() + r2 - 20.0f, 120, 3.0f, a, -1);
        }
        it.DeleteCurrent();
    }
}

void CRovori2::MakeParts() {
    m_rank = RankFrom(hp);
    // Each part takes its own node; a full pool leaves that reference empty
    // and every use of it below checks.
    m_rightCannon = new CRovori2_Cannon(this, kRight);
    m_leftCannon = new CRovori2_Cannon(this, kLeft);
    m_upperPart = new CRovori2_Parts(this, CRovori2_Parts::kUpperBody);
    m_lowerPart = new CRovori2_Parts(this, CRovori2_Parts::kLowerBody);
}

void CRovori2::ApproachEntryTarget() {
    const MethodRow& row = kMethodRows[methodsLeft];
    const float tx = 400.0f - g_pGameSystem->viewOffset;
    // The test holds y against 200 for every method, as the boss did: where
    // the target is 150 or 250 it never holds, and the glide goes on.
    if (TruncToInt32(x) == TruncToInt32(tx) && TruncToInt32(y) == TruncToInt32(kEntryTestY)) return;
    vx = (x - tx) / row.divisor;
    vy = (y - row.targetY) / row.divisor;
}

bool CRovori2::MethodTransition() {
    CGameSystem& game = *g_pGameSystem;
    const int32_t m = std::clamp(methodsLeft, 0, kMethods);
    const MethodRow& row = kMethodRows[m];
    if (transitionStep == 0) {
        methodFrames = 0;
        if (row.maxHp > 0) maxHp = row.maxHp;
        transitionLength = row.length;
        invulnerable = row.invulnerable;
        if (row.timeLimit > 0) timeLimit = row.timeLimit;
        if (row.breakBonus > 0) breakBonus = row.breakBonus;
        switch (m) {
            case 5:
                armour = 1;
                game.bossHud.bossId = kHudBossId;
                game.bossHud.maxHp = kPoolHitPoints;
                game.bossHud.methodsLeft = 2;
                x = kEntryX;
                y = kEntryY;
                for (const char* line : kIntroLines) Log(line);
                game.bossHud.SetName("----");
                break;
            case 4:
                game.stagePhase = 1;
                game.stage4BossBackground.Reset();
                BurstEnemies();
                break;
            case 3: new C4RovoriGokoh(this); break;
            case 2: MakeParts(); break;
            case 1:
                m_bitTimeLimit = BitTimeLimitFor(m_rank);
                timeLimit = m_bitTimeLimit + row.timeLimit;
                m_bitsAlive = kBitCount;
                break;
            default:
                new CEffectBase(kMethodZeroEffectKind, x, y, 0.0f);  // 60 frames
                armour = 0;
                break;
        }
    }
    if (m < 5) ApproachEntryTarget();
    if (m == 5 || m < 3) {
        hp = static_cast<int32_t>(static_cast<int64_t>(maxHp) * transitionStep / transitionLength);
    }
    if (transitionLength < kShortestTransition) transitionLength = kShortestTransition;
    if (transitionStep == kClearStep) {
        ClearBulletsToItemsKeepingAngles();
        game.bossHud.maxHp = maxHp;
        game.bossHud.methodsLeft = std::min(methodsLeft, 3);
    }
    return true;
}

void CRovori2::StartActiveMethod() {
    transitionStep = 0;
    transitionLength = 0;
    // Methods 4 and 3 fight on with what the one before left of the pool.
    if (methodsLeft == 5 || methodsLeft < 3) hp = maxHp;
    methodActive = 1;
    Log("Start Method");
    if (methodsLeft == 0) Log("   Shield\n   Break!!");
    g_pGameSystem->playerHitInMethod = 0;
}

void CRovori2::EndMethod() {
    const bool shotDown = !TimeIsUp();
    --methodsLeft;
    if (shotDown) g_pGameSystem->se.Play(kShieldReleaseSound);
    Log(" \nEnd Method");
    LogPoints("Method Rest %d", methodsLeft);
    if (methodsLeft >= 0) {
        methodNumber = methodNumberCopy = methodsLeft;
        methodActive = 0;
    }
}

void CRovori2::Defeat() {
    CGameSystem& game = *g_pGameSystem;
    StopSound(game.se.Handle(CSeTable::kBossHit));
    game.se.bossHitLoop = 0;
    // Waits from its frame 700 for a fresh press of the shot button; when
    // the sequence pool is full the stage is cleared at once instead.
    StartBossDefeat(x, y, kDefeatVariant);
    game.Pool(TaskPoolId::EnemyBullets).DeleteAll();
    CIter it(&game.Pool(TaskPoolId::Bosses));
    while (CObject* object = it.Next()) {
        if (object != this) it.DeleteCurrent();
    }
}

void CRovori2::WriteHud() {
    CBossHud& hud = g_pGameSystem->bossHud;
    hud.hp = hp;
    hud.timeLeft = timeLimit - methodFrames;
    if (methodsLeft == 2 || methodsLeft == 1) hud.rank = m_rank;
}

bool CRovori2::Update() {
    CGameSystem& game = *g_pGameSystem;
    if (methodActive == 0) {
        MethodTransition();
        ++transitionStep;
        if (transitionStep >= transitionLength) StartActiveMethod();
    } else {
        Move();
        Attack();
        ++methodFrames;
    }
    PushOutPlayer(radius + (game.player ? game.player->hitRadius : 0));
    if (methodsLeft < 4) game.worldFlags |= world_flags::kHudTranslucent;
    MoveAndCount();
    if ((hp < 1 || TimeIsUp()) && methodActive == 1 && methodsLeft >= 0) EndMethod();
    if (methodsLeft < 0) {
        Defeat();
        return false;
    }
    WriteHud();
    return true;
}

int32_t CRovori2::Damage(int32_t delta, float factor) {
    if (hp < 0 || invulnerable != 0) return 0;
    if (methodsLeft == 1) delta = m_bitsAlive == 0 ? delta * 2 : delta / (m_bitsAlive + 1);
    if (PlayerInForm() && methodsLeft > 0) {
        delta /= 2;
        const int32_t floor = methodsLeft == 1 ? -5 : -6;
        if (delta < floor) delta = floor;
    }
    const int32_t before = hp;
    hp = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(hp) + delta, INT32_MIN, INT32_MAX));
    flash = kFlashFrames;
    if (hp > maxHp) hp = maxHp;
    if (methodsLeft > 2) {
        // The shared pool cannot be broken: those methods end by time.
        if (hp <= 0) hp = 1;
        return delta;
    }
    // Only the blow that takes the gauge from above 0 pays: a cannon's
    // forward or the screen bomb landing in the same frame pays nothing more.
    if (hp > 0 || before <= 0) return delta;
    PayBreak(breakBonus, factor, "Score\n%d");
    CGameSystem& game = *g_pGameSystem;
    if (methodsLeft <= 1) game.Pool(TaskPoolId::EnemyBullets).DeleteAll();
    game.Pool(TaskPoolId::Enemies).DeleteAll();
    game.Pool(TaskPoolId::Effects2).DeleteAll();
    return delta;
}

void CRovori2::OnShotHit(CShotBase* shot) {
    if (invulnerable == 0) {
        float d = static_cast<float>(shot->power);
        if (shot->kind == SHOT_SCISSOR) d *= 0.5f;
        if (shot->kind == SHOT_BIT_LASER) d *= 0.5f;
        Damage(-static_cast<int32_t>(std::ceil(d)), shot->scoreFactor);
        g_pGameSystem->se.Play(kShotHitSound);
    }
    SparksAtShot(shot, x, y);
}

void CRovori2::Move() {
    const float v = g_pGameSystem->viewOffset;
    const int32_t f = methodFrames;
    auto approach = [this](float tx, float ty, float d) {
        vx = (x - tx) / d;
        vy = (y - ty) / d;
    };
    auto randomTarget = [this](int spreadY) {
        moveTargetX = static_cast<float>(100 + GetRandom(600));
        moveTargetY = static_cast<float>(50 + GetRandom(spreadY));
    };
    switch (methodsLeft) {
        case 5: EntryMove(); break;
        case 4:
            if (f <= 600) {
                if (f % 100 == 0) randomTarget(100);
                approach(moveTargetX, moveTargetY, -50.0f);
            } else if (f <= 1200) {
                if (f == 650) moveTargetX = 400.0f, moveTargetY = 50.0f;
                if (f == 850) moveTargetX = 200.0f, moveTargetY = 50.0f;
                if (f == 950) moveTargetX = 600.0f, moveTargetY = 50.0f;
                if (f > 1000 && f % 60 == 0) randomTarget(100);
                approach(moveTargetX, moveTargetY, -20.0f);
            } else {
                if ((f - 935) % 200 == 0) randomTarget(100);
                approach(moveTargetX, moveTargetY, -20.0f);
            }
            break;
        case 3: approach(400.0f, 250.0f, -10.0f); break;
        case 1: approach(400.0f - v, 200.0f, -100.0f); break;
        case 0:
            if (f < 200) {
                approach(400.0f - v, 200.0f, -100.0f);
            } else {
                if (f % 100 == 0) randomTarget(250);
                approach(moveTargetX, moveTargetY, -50.0f);
            }
            break;
        default: break;  // method 2 moves the boss in its own pattern
    }
}

void CRovori2::Attack() {
    switch (methodsLeft) {
        case 4: MethodFour(); break;
        case 3: MethodThree(); break;
        case 2: CannonPhase(); break;
        case 1: BitMethod(); break;
        case 0: LastStand(); break;
        default: break;
    }
}
