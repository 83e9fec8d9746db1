/*
 * A large insect enemy: a body that creates a front part and two rear parts. Each part follows the
 * body's angle at a fixed distance and direction. The body moves, fires rings and fans inside the
 * firing zone, and pushes the ship out. When it is shot down, or leaves the field, it explodes
 * only if shot down, then sets every part loose to drift alone and lingers a few updates. A part
 * that dies or leaves the field asks the body to forget it through DropPart. Body and parts all
 * take damage through DamageAndPay, and each of their updates and draws sets the HUD's skipOnce.
 */
#include "bosses/goki.h"

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/score_items.h"
#include "effects/scripted_explosions.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "player/shot_base.h"
#include "stage/enemy_base.h"
#include "stage/standard_bullets.h"

namespace {

constexpr int kSmallExplosionSound = 31;
constexpr int kMediumExplosionSound = 32;
constexpr int32_t kLingerUpdates = 3;

// Every bullet of the insect: damage 10, colour 0; shape 1 (radius 4) for
// the rings, shape 3 (radius 6) for the fans and the front part's pairs.
constexpr int32_t kBulletDamage = 10;
constexpr int32_t kRingShape = 1;
constexpr int32_t kFanShape = 3;

// The four fans: start point reach and direction from the body's angle,
// flight direction, first speed.
struct Fan {
    float reach;
    float fromDeg;
    float angleDeg;
    float firstSpeed;
};
constexpr Fan kFans[4] = {
    {160.0f, 45.0f, 20.0f, 2.0f},    // A
    {148.0f, 26.0f, 0.0f, 2.0f},     // B
    {160.0f, -44.0f, -20.0f, 5.0f},  // C
    {148.0f, -24.0f, 0.0f, 5.0f},    // D
};

// The parts: distance and direction from the body at the start, hit points
// as a share of the master's, push-out reach.
struct PartSetup {
    float distance;
    float directionDeg;
    int32_t hpNumerator;
    int32_t hpDenominator;
    int32_t pushReach;
};
// The front gets two thirds of the body's hit points and each rear part the full amount;
// multiplying first, 100 hp gives a front of 66.
constexpr PartSetup kParts[3] = {
    {120.0f, 0.0f, 2, 3, 40},
    {100.0f, -125.0f, 1, 1, 20},
    {100.0f, 125.0f, 1, 1, 20},
};
constexpr int32_t kFrontRadius = 40;
constexpr int32_t kRearBoxWidth = 40;
constexpr int32_t kRearBoxHeight = 150;
constexpr int32_t kRearBoxTop = -100;
constexpr int32_t kRearBoxLeft = -20;

// The cuts of the insect's sheet.
enum GokiCut { kAntenna = 0, kFrontPlate = 1, kLeg = 2, kRearPlate = 3, kBody = 4 };

float Deg(float d) { return DegToRad(d); }
int R(int n) { return GetRandom(n); }

// Leaving this box ends the body or part without a blast or payment.
bool InField(float x, float y) { return x >= -300.0f && x <= 1100.0f && y >= -300.0f && y <= 900.0f; }
// The body fires only inside this zone.
bool InFiringZone(float x, float y) { return x >= 20.0f && x <= 780.0f && y >= 0.0f && y < 800.0f; }

void Shoot(float x, float y, float speed, float angle, int32_t shape) {
    new CBulletC(x, y, speed, angle, kBulletDamage, shape, 0);
}

// A kill of body or part: the points, their pop-up and log line, and the
// score items on a circle round it. Only the blow that takes the hit points
// from above 0 to 0 or below pays; later blows are ignored.
int32_t DamageAndPay(CBossBase& target, int32_t delta, float factor, int32_t score, int32_t items) {
    // The sum is taken in 64 bits and clamped, so a large delta cannot wrap. For example, hp 5 and
    // delta -10 gives -5, which pays. 360 * k / items is integer division. Points of 99999 or more
    // use the two-line log format.
    if (target.hp <= 0) return 0;
    const int64_t changed = static_cast<int64_t>(target.hp) + delta;
    target.hp = changed < INT32_MIN ? INT32_MIN : changed > INT32_MAX ? INT32_MAX : static_cast<int32_t>(changed);
    if (target.hp > 0) return delta;
    CGameSystem& game = *g_pGameSystem;
    const int32_t points = ScaledPoints(score, factor);
    game.score.AddPendingPoints(points);
    new CScoreDraw(target.x, target.y, points);
    LogPoints(points < 99999 ? "Score %d" : "Score\n%d", points);
    for (int32_t k = 0; k < items; ++k) {
        const float at = Deg(static_cast<float>(360 * k / items));
        // The item's direction is drawn only when its node is there: the
        // allocation comes before the arguments.
        new CItem(target.x + 120.0f * CosF(at), target.y + 120.0f * SinF(at), Deg(static_cast<float>(R(360))), 12.0f,
                  0.1f);
    }
    return delta;
}

// Body and parts take a shot's full power, whatever its kind, and spark.
void ShotHit(CBossBase& target, CShotBase* shot) {
    // Hits after the kill still spark, but DamageAndPay ignores them.
    target.Damage(-shot->power, shot->scoreFactor);
    SparksAtShot(shot, target.x, target.y);
}

}  // namespace

// A body created at or after kLastTurnFrame counts its last turn as already taken. Every part's
// hit points are a share of this same hp.
CGoki::CGoki(float x, float y, int32_t hp, float angle)
    : CBossBase(x, y, kKindId, hp, 1, kRadius),
      vx(2.0f * CosF(angle)),
      vy(2.0f * SinF(angle)),
      lastTurnTaken(g_pGameSystem->fps.frameCount >= kLastTurnFrame ? 1 : 0) {
    this->angle = angle;
    frontPart = new CGokiParts(this, CGokiParts::kFront, hp);
    rearPart1 = new CGokiParts(this, CGokiParts::kRearLeft, hp);
    rearPart2 = new CGokiParts(this, CGokiParts::kRearRight, hp);
}

bool CGoki::Update() {
    CGameSystem& game = *g_pGameSystem;
    game.bossHud.skipOnce = 1;
    // The first dead update sets deathFrames to 1. The next three return true and the fourth
    // returns false.
    if (alive != 1) return ++deathFrames <= kLingerUpdates;
    Move();
    if (InFiringZone(x, y)) Attack();
    PushOutPlayerFrom(x, y, kRadius);
    ++g;
    if (hp > 0 && InField(x, y)) return true;
    // Shot down, or flown off the field (then without blast or payment).
    if (hp <= 0) Explode();
    ++deathFrames;
    alive = 0;
    // After each part is set loose, its reference is cleared, so DropPart finds nothing to drop
    // later.
    for (CTaskRef<CGokiParts>* part : {&rearPart1, &rearPart2, &frontPart}) {
        if (CGokiParts* p = part->Get()) p->SetLoose();
        *part = {};
    }
    return true;
}

void CGoki::Move() {
    const int32_t f = g_pGameSystem->fps.frameCount;
    // Until both the body's own settle time and the global last-turn frame are past, it stops at g
    // % 80 == 20 and turns toward a new random point at g % 80 == 0. Once the global frame reaches
    // kLastTurnFrame, it turns one more time, exactly once. After that the velocity never changes,
    // so it flies on until it leaves the field.
    const bool early = g <= kSettleFrames || f <= kLastTurnFrame;
    const bool lastTurn = lastTurnTaken == 0 && f >= kLastTurnFrame;
    if (lastTurn) lastTurnTaken = 1;
    if (g % 80 == 20 && early) vx = vy = 0.0f;
    if ((g % 80 == 0 && early) || lastTurn) {
        const float tx = static_cast<float>(200 + R(400));
        const float ty = static_cast<float>(20 + R(200));
        angle = Atan2F(ty - y, tx - x);
        vx = 10.0f * CosF(angle);
        vy = 10.0f * SinF(angle);
    }
    x += vx;
    y += vy;
}

void CGoki::Attack() {
    // Unlike Move, this only checks the global frame count.
    const bool early = g_pGameSystem->fps.frameCount <= kLastTurnFrame;
    const float a = angle;
    if (g % 90 == 0) {
        for (int k = 0; k < 18; ++k) {
            const float d = a + Deg(20.0f * k);
            if (!early) {
                Shoot(x, y, 2.0f, d, kRingShape);
                continue;
            }
            // An early ring fires six speeds from 3 to about 4.67 along each of its 18 spokes; a
            // late ring fires one bullet at speed 2.
            for (int j = 0; j < 6; ++j) Shoot(x, y, 3.0f + static_cast<float>(j) / 3.0f, d, kRingShape);
        }
    }
    // Early, one fan every ten frames in turn; late, all four every 80.
    for (int i = 0; i < 4; ++i) {
        const bool due = early ? g % 40 == 10 * i : g % 80 == 0;
        if (!due) continue;
        const Fan& fan = kFans[i];
        // The fan starts `reach` pixels out along the body's angle turned by fromDeg and flies
        // along the angle turned by angleDeg. Early fans fire eight speeds 0.5 apart, late fans
        // nine speeds a third apart.
        const float from = a + Deg(fan.fromDeg);
        const float sx = x + fan.reach * CosF(from);
        const float sy = y + fan.reach * SinF(from);
        const int count = early ? 8 : 9;
        for (int j = 0; j < count; ++j) {
            const float step = early ? 0.5f * static_cast<float>(j) : static_cast<float>(j) / 3.0f;
            Shoot(sx, sy, fan.firstSpeed + step, a + Deg(fan.angleDeg), kFanShape);
        }
    }
}

void CGoki::Explode() {
    new CEffect(4010, x, y, 0.0f);
    SpawnDeathBlast(x, y, true, 8, 48, 24, kSmallExplosionSound);
}

void CGoki::DropPart(const CGokiParts* part) {
    // Clears whichever slot holds this part.
    for (CTaskRef<CGokiParts>* slot : {&rearPart1, &rearPart2, &frontPart}) {
        if (slot->Get() == part) *slot = {};
    }
}

int32_t CGoki::Damage(int32_t delta, float factor) { return DamageAndPay(*this, delta, factor, kScore, kItems); }

void CGoki::OnShotHit(CShotBase* shot) { ShotHit(*this, shot); }

void CGoki::Draw(float viewOffset) {
    g_pGameSystem->bossHud.skipOnce = 1;
    const int* cut = g_pGameSystem->images.gokiburi;
    const float X = x + viewOffset;
    const float a = angle;
    // Two legs on each side, 70 pixels out, splayed.
    struct Leg {
        float sideDeg, turnDeg;
    };
    // Four legs, 70 pixels out at ±60° from the heading, each turned by its own angle about its
    // pivot.
    for (Leg leg : {Leg{60, 90}, Leg{60, 120}, Leg{-60, 90}, Leg{-60, 60}}) {
        const float d = a + Deg(leg.sideDeg);
        DrawImageRotatedPivotF(X + 70.0f * CosF(d), y + 70.0f * SinF(d), 16.0f, 96.0f, 1.0, a + Deg(leg.turnDeg),
                               cut[kLeg], 1);
    }
    DrawImageRotatedPivotF(X, y, 96.0f, 96.0f, 1.0, a + Deg(90.0f), cut[kBody], 1);
}

CGokiParts::CGokiParts(CGoki* master, int32_t index, int32_t masterHp)
    : CBossBase(AtFront{}, master->x, master->y, master->angle),
      master(master),
      distance(kParts[index].distance),
      direction(Deg(kParts[index].directionDeg)),
      index(index) {
    bossId = CGoki::kKindId;
    methodsLeft = 1;
    // The front part uses a hit circle; the rear parts use a box instead.
    hp = masterHp * kParts[index].hpNumerator / kParts[index].hpDenominator;
    if (index == kFront) {
        radius = kFrontRadius;
    } else {
        boxFlag = 1;
        radius = kRearBoxWidth;
        boxHeight = kRearBoxHeight;
        boxOffsetY = kRearBoxTop;
        boxOffsetX = kRearBoxLeft;
    }
}

bool CGokiParts::Update() {
    g_pGameSystem->bossHud.skipOnce = 1;
    if (CGoki* m = master.Get()) {
        angle = m->angle;
        if (index != kFront) {
            // The rear parts flap ten degrees either way.
            const float flap = 10.0f * SinF(Deg(static_cast<float>(70 * g % 360)));
            direction = Deg(flap + kParts[index].directionDeg);
        }
        x = m->x + distance * CosF(angle + direction);
        y = m->y + distance * SinF(angle + direction);
    } else {
        // Loose rear parts spin 15° an update in opposite directions and drift on the velocity
        // SetLoose gave them.
        if (index == kRearLeft) angle += Deg(15.0f);
        if (index == kRearRight) angle -= Deg(15.0f);
        x += vx;
        y += vy;
    }
    // The front part fires both attached and loose.
    if (index == kFront) Attack();
    PushOutPlayerFrom(x, y, kParts[index].pushReach);
    ++g;
    // On death or leaving the field the part explodes only if its hp is gone, asks the body to
    // drop it, and ends its task.
    if (hp > 0 && InField(x, y)) return true;
    if (hp <= 0) Explode();
    if (CGoki* m = master.Get()) m->DropPart(this);
    return false;
}

void CGokiParts::Attack() {
    // Fires on the even updates where g % 30 is below 16: eight pairs in every 30 updates.
    if (g % 30 >= 16 || g % 2 != 0) return;
    for (float side : {1.0f, -1.0f}) {
        const float from = angle + Deg(32.0f * side);
        Shoot(x + 140.0f * CosF(from), y + 140.0f * SinF(from), 5.0f, angle + Deg(10.0f * side), kFanShape);
    }
}

void CGokiParts::Explode() {
    new CEffect(4009, x, y, 0.0f);
    g_pGameSystem->se.Play(kMediumExplosionSound);
}

void CGokiParts::SetLoose() {
    master = {};
    // Loose, the front drifts straight ahead at 2, the left rear part at 225° from its angle and
    // the right one at 135°, both at 4.
    const float heading = index == kFront ? angle : index == kRearLeft ? angle + Deg(225.0f) : angle + Deg(135.0f);
    const float speed = index == kFront ? 2.0f : 4.0f;
    vx = speed * CosF(heading);
    vy = speed * SinF(heading);
}

int32_t CGokiParts::Damage(int32_t delta, float factor) { return DamageAndPay(*this, delta, factor, kScore, kItems); }

void CGokiParts::OnShotHit(CShotBase* shot) { ShotHit(*this, shot); }

void CGokiParts::Draw(float viewOffset) {
    g_pGameSystem->bossHud.skipOnce = 1;
    const int* cut = g_pGameSystem->images.gokiburi;
    const float X = x + viewOffset;
    const float a = angle;
    if (index != kFront) {
        // The two rear plates share one cut, drawn flipped for the left part.
        DrawImageRotatedF(X, y, 1.0, a + Deg(90.0f), cut[kRearPlate], 1, index == kRearLeft ? 1 : 0);
        return;
    }
    const float left = a + Deg(50.0f);
    const float right = a - Deg(50.0f);
    // Two antennae sit 50 pixels out at ±50° from the heading; the second is drawn flipped with
    // its own pivot.
    DrawImageRotatedPivotF(X + 50.0f * CosF(left), y + 50.0f * SinF(left), 6.0f, 90.0f, 1.0, a + Deg(105.0f),
                           cut[kAntenna], 1, 0);
    DrawImageRotatedPivotF(X + 50.0f * CosF(right), y + 50.0f * SinF(right), 26.0f, 90.0f, 1.0, a + Deg(75.0f),
                           cut[kAntenna], 1, 1);
    DrawImageRotatedF(X, y, 1.0, a + Deg(90.0f), cut[kFrontPlate], 1, 0);
}
