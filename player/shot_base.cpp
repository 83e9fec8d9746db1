/*
 * Gives every player shot its default flight and hit pass. Each Update first tests the entered
 * enemies and the boss-pool objects, then moves by a velocity fixed at construction. Enemy tests
 * use circles and run only while the shot is over the field. Boss-pool objects go through HitTest,
 * which uses a circle or a turned box. Every hit is paid through PayHit, which credits score and
 * gauge, leaves a spark and clears alive unless pierce is set.
 */
#include "player/shot_base.h"

#include "bosses/boss_base.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "platform/platform.h"
#include "player/player.h"
#include "stage/enemy_base.h"

namespace {

// The box test turns the target's offset by (π/2 − its angle).
constexpr float kQuarterTurn = 1.5707963705062866f;
constexpr int32_t kHitSparkKind = 1000;
constexpr int kCircleRadius = 7;

// Enemies are tested only while the shot is over the field.
bool OverField(float x, float y) { return x >= 0.0f && x <= 800.0f && y >= -50.0f && y <= 600.0f; }

// Strictly inside the summed radius; the right side in integers.
bool CirclesTouch(float x1, float y1, float x2, float y2, int32_t radiusSum) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    // The test is strict: with a radiusSum of 10, a gap of (6, 8) gives 100 < 100, which is false.
    return dx * dx + dy * dy < static_cast<float>(radiusSum * radiusSum);
}

}  // namespace

CShotBase::CShotBase(int32_t kind, float x, float y, float speed, float angle, int32_t power, int32_t radius,
                     float scoreFactor)
    : CTaskFamily(x, y, angle),
      vx(CosF(angle) * speed),
      vy(SinF(angle) * speed),
      radius(radius),
      power(power),
      scoreFactor(scoreFactor),
      kind(kind) {}

bool CShotBase::InFieldBounds() const { return x >= -150.0f && x <= 950.0f && y >= -150.0f && y <= 750.0f; }

bool CShotBase::Update() {
    HitEnemies();
    // The hit pass uses the position from before this frame's move.
    x += vx;
    ++frame;
    y += vy;
    // A shot that PayHit cleared during the pass is dropped at the end of this update.
    return InFieldBounds() && alive == 1;
}

void CShotBase::Draw(float viewOffset) {
    DrawCircle(static_cast<int>(x + viewOffset), static_cast<int>(y), kCircleRadius, GetColorValue(0, 204, 255), 1);
}

bool CShotBase::HitTest(CBossBase* target) {
    if (target->hp <= 0) return false;
    if (target->boxFlag != 1) return CirclesTouch(x, y, target->GetX(), target->GetY(), radius + target->radius);
    CVector2 offset = MakeVector2(target->GetX() - x, target->GetY() - y);
    // The offset is turned into the box's frame. The box spans boxOffsetX to boxOffsetX + radius
    // across and boxOffsetY to boxOffsetY + boxHeight down, widened on every side by the shot's
    // radius.
    RotateVector(&offset, kQuarterTurn - target->GetAngle());
    const int32_t width = target->radius;
    return target->boxOffsetX - radius < offset.x && offset.x < target->boxOffsetX + width + radius &&
           target->boxOffsetY - radius < offset.y && offset.y < target->boxOffsetY + target->boxHeight + radius;
}

void CShotBase::HitEnemies() { HitPass(kHitGaugePoints); }

void CShotBase::HitPass(int32_t gaugePoints) {
    CGameSystem& game = *g_pGameSystem;
    // A shot whose alive flag a hit cleared still tests the rest this frame.
    if (OverField(x, y)) {
        CEIter enemies(&game.Pool(TaskPoolId::Enemies));
        while (CEnemyBase* enemy = enemies.Next()) {
            if (enemy->hp > 0 && CirclesTouch(x, y, enemy->GetX(), enemy->GetY(), radius + enemy->size)) {
                enemy->OnHit(this);
                PayHit(gaugePoints);
            }
        }
    }
    CIter bosses(&game.Pool(TaskPoolId::Bosses));
    while (CObject* object = bosses.Next()) {
        CBossBase* boss = static_cast<CBossBase*>(object);
        if (HitTest(boss)) {
            boss->OnShotHit(this);
            PayHit(gaugePoints);
        }
    }
}

void CShotBase::PayHit(int32_t gaugePoints) {
    CGameSystem& game = *g_pGameSystem;
    game.score.AddPendingPoints(static_cast<int32_t>(game.score.rate));
    if (game.player) game.player->AddGaugePoints(gaugePoints);
    new CEffect2Base(kHitSparkKind, 0, x, y, angle, 0);
    // Clearing alive does not stop the loops in HitPass.
    if (pierce == 0) alive = 0;
}
