/*
 * Moves shots along a quadratic curve through three points, placing them each frame at t = frame /
 * duration. The plain curve shot hits through the base pass and then moves; it ends off the 800 by
 * 600 field or once it is not alive. The homing laser also keeps a ribbon: each frame its head
 * edges are pushed into trail arrays of up to nine segments, and each trail centre hits on its
 * own. Outside the wide margin it is marked dead, but it runs 20 more frames with its trail still
 * shifting and hitting.
 */
#include "player/curved_shots.h"

#include "player/shot_hits.h"
#include "platform/platform.h"

namespace {

// The ribbon's edges are turned from "up the screen" to the heading.
constexpr float kUpTurn = 4.71238899230957f;
constexpr float kEdgeHalf = 8.0f;
constexpr float kEdgeAhead = 5.0f;
// The shift in Update writes index trailCount, so this cap keeps it inside the ten-slot arrays.
constexpr int32_t kTrailMax = CHomingLaser::kTrail - 1;
// Added to the target's size before squaring, so an enemy of size 10 is hit by trail points within
// 13 pixels.
constexpr int32_t kEnemyReach = 3;
// This is 20 squared: box targets are hit by any trail centre within 20 pixels.
constexpr float kBoxReachSquared = 400.0f;

CGameSystem& Game() { return *g_pGameSystem; }

float DistanceSquared(CVector2 a, float bx, float by) {
    const float dx = a.x - bx;
    const float dy = a.y - by;
    return dx * dx + dy * dy;
}

}  // namespace

// --- CBezierShot ---------------------------------------------------------------------------------

CBezierShot::CBezierShot(int32_t duration, float scoreFactor, float x0, float y0, float x1, float y1, float x2,
                         float y2, int32_t power)
    : CTaskFamily(SHOT_HOMING, x0, y0, 0.0f, 0.0f, power, 0, scoreFactor),
      duration(duration),
      p0(MakeVector2(x0, y0)),
      p1(MakeVector2(x1, y1)),
      p2(MakeVector2(x2, y2)),
      point(p0),
      nextPoint(p0) {
    pierce = 1;
}

// Computes (1-t)²p0 + 2t(1-t)p1 + t²p2. At t = 0.5 this gives 0.25 p0 + 0.5 p1 + 0.25 p2.
CVector2 CBezierShot::CurvePoint(float t) const {
    const float u = 1.0f - t;
    return MakeVector2(u * u * p0.x + 2.0f * t * u * p1.x + t * t * p2.x,
                       u * u * p0.y + 2.0f * t * u * p1.y + t * t * p2.y);
}

bool CBezierShot::Update() {
    CShotBase::HitEnemies();
    // The hit pass ran at the old position, and nextPoint keeps that position before the new point
    // is taken. Frame 0 gives p0.
    nextPoint = point;
    point = CurvePoint(static_cast<float>(frame) / static_cast<float>(duration));
    ++frame;
    x = point.x;
    y = point.y;
    return x >= 0.0f && x <= 800.0f && y >= 0.0f && y <= 600.0f && alive == 1;
}

void CBezierShot::Draw(float viewOffset) {
    DrawCircle(TruncToInt32(x + viewOffset), TruncToInt32(y), 10, 0x00FF00, 1);
}

// --- CHomingLaser --------------------------------------------------------------------------------

CHomingLaser::CHomingLaser(int32_t duration, int32_t power, float scoreFactor, float x0, float y0, float x1,
                           float y1, float x2, float y2)
    : CBezierShot(duration, scoreFactor, x0, y0, x1, y1, x2, y2, power) {}

CVector2 CHomingLaser::Edge(float vx, float vy) const {
    CVector2 v = MakeVector2(vx, vy);
    RotateVector(&v, angle - kUpTurn);
    return MakeVector2(v.x + x, v.y + y);
}

void CHomingLaser::EnemyPass() {
    ForEachEnteredEnemy([&](CEnemyBase* enemy) {
        const float reach = static_cast<float>((enemy->size + kEnemyReach) * (enemy->size + kEnemyReach));
        // Each trail point tests the enemy on its own, so one enemy can be hit several times in a
        // frame until its hp runs out.
        for (int32_t i = 0; i < trailCount; ++i) {
            // A trail point on a dying enemy pays nothing more.
            if (enemy->hp > 0 && DistanceSquared(trailCentre[i], enemy->GetX(), enemy->GetY()) < reach) {
                enemy->OnHit(this);
            }
        }
    });
}

bool CHomingLaser::Update() {
    // On frame 0 the move below sets point and nextPoint both to CurvePoint(0) and skips the
    // angle, so the heading has to be seeded here from the curve's first step.
    if (frame == 0) {
        nextPoint = CurvePoint(0.0f);
        point = CurvePoint(1.0f / static_cast<float>(duration));
        angle = Atan2F(point.y - nextPoint.y, point.x - nextPoint.x);
        headLeft = Edge(-kEdgeHalf, -kEdgeAhead);
        headRight = Edge(kEdgeHalf, -kEdgeAhead);
        trailLeft[0] = Edge(-kEdgeHalf, kEdgeAhead);
        trailRight[0] = Edge(kEdgeHalf, kEdgeAhead);
        trailCentre[0] = MakeVector2(x, y);
    } else {
        trailCount = trailCount + 1 < kTrailMax ? trailCount + 1 : kTrailMax;
        for (int32_t i = trailCount; i >= 1; --i) {
            trailLeft[i] = trailLeft[i - 1];
            trailRight[i] = trailRight[i - 1];
            trailCentre[i] = trailCentre[i - 1];
        }
        trailLeft[0] = headLeft;
        trailRight[0] = headRight;
        trailCentre[0] = MakeVector2(x, y);
        headLeft = Edge(-kEdgeHalf, -kEdgeAhead);
        headRight = Edge(kEdgeHalf, -kEdgeAhead);
    }
    EnemyPass();
    ForEachBossObject([&](CBossBase* boss) { HitTest(boss); });
    if (alive == 1) {
        // The laser lags the curve by one step: after frame f its position is CurvePoint((f - 1) /
        // duration). Once dead it stops moving here, and the trail closes up on its last point.
        point = nextPoint;
        nextPoint = CurvePoint(static_cast<float>(frame) / static_cast<float>(duration));
        if (frame >= 1) angle = Atan2F(nextPoint.y - point.y, nextPoint.x - point.x);
        x = point.x;
        y = point.y;
    }
    ++frame;
    if (alive == 0) ++deadFrames;
    if (deadFrames >= kDeadFrames) return false;
    // Leaving the margin only marks the laser dead, which gives the ribbon 20 more frames.
    if (x < -300.0f || x > 1100.0f || y < -300.0f || y > 900.0f) alive = 0;
    return true;
}

bool CHomingLaser::HitTest(CBossBase* target) {
    const float tx = target->GetX();
    const float ty = target->GetY();
    // Moves the laser onto the trail point for the boss's handler, then puts its position back.
    auto hitFrom = [&](CVector2 at) {
        const float oldX = x;
        const float oldY = y;
        x = at.x;
        y = at.y;
        target->OnShotHit(this);
        x = oldX;
        y = oldY;
    };
    if (target->boxFlag == 1) {
        for (int32_t i = 0; i < trailCount; ++i) {
            if (target->hp > 0 && DistanceSquared(trailCentre[i], tx, ty) < kBoxReachSquared) hitFrom(trailCentre[i]);
        }
        return false;
    }
    // A boss without the box flag must first touch the laser's own position before the trail
    // points within radius + 3 are tested.
    const int32_t touch = radius + target->radius;
    if (target->hp <= 0 || DistanceSquared(MakeVector2(x, y), tx, ty) >= static_cast<float>(touch * touch)) {
        return false;
    }
    const float reach = static_cast<float>((target->radius + kEnemyReach) * (target->radius + kEnemyReach));
    for (int32_t i = 0; i < trailCount; ++i) {
        if (target->hp > 0 && DistanceSquared(trailCentre[i], tx, ty) < reach) hitFrom(trailCentre[i]);
    }
    return false;
}

void CHomingLaser::Draw(float viewOffset) {
    if (frame == 0) return;
    // The two sheets swap every two frames. Segment i uses cell i, so each sheet needs at least
    // ten cells.
    const int* sheet = (frame / 2) % 2 == 0 ? Game().images.laserB : Game().images.laserW;
    auto quad = [&](CVector2 a, CVector2 b, CVector2 c, CVector2 d, int cell) {
        DrawImageQuadF(a.x + viewOffset, a.y, b.x + viewOffset, b.y, c.x + viewOffset, c.y, d.x + viewOffset, d.y,
                       sheet[cell], 1);
    };
    quad(headLeft, headRight, trailRight[0], trailLeft[0], 0);
    for (int32_t i = trailCount; i >= 1; --i) {
        quad(trailLeft[i - 1], trailRight[i - 1], trailRight[i], trailLeft[i], i);
    }
}
