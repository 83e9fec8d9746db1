/*
 * Each frame a wing is placed at its open or closed offset from the owner, by the shield state,
 * and its side-shot origin is recomputed. A bullet hit turns the bullet's damage, scaled by a
 * factor from the ship's state, into gauge points, starts the glow and spawns an absorb particle.
 */
#include "player/wing.h"

#include "core/game_system.h"
#include "effects/particles.h"
#include "platform/platform.h"
#include "stage/bullet_base.h"

namespace {

// 3π/2 radians.
constexpr float kUpAngle = 4.712389f;
// The beam origin is 50 pixels in from the closed position, toward the ship.
constexpr int32_t kOriginInset = 50;

}  // namespace

CWing::CWing(CPlayer* owner, int32_t closedOffsetX, int32_t openOffsetX, uint8_t side)
    : CPlayerBase(owner->x + closedOffsetX, owner->y + kOffsetY, kUpAngle),
      owner(owner),
      closedOffsetX(closedOffsetX),
      openOffsetX(openOffsetX),
      side(side) {
    hitRadius = kClosedRadius;
    absorber = 1;
    objectKind = PLAYER_KIND_WING;
    // The inset points toward the ship: the left wing at -100 gets its origin at owner.x - 50.
    originX = owner->x + closedOffsetX + (side == 0 ? kOriginInset : -kOriginInset);
    originY = owner->y + closedOffsetY;
}

bool CWing::Update() {
    CPlayer* ship = owner.Get();
    if (!ship) return false;
    const float shipX = ship->GetX();
    const float shipY = ship->GetY();
    if (ship->shieldOpen) {
        x = shipX + openOffsetX;
        y = shipY + openOffsetY;
        // While the shield is open, the radius drops from 60 to 30.
        hitRadius = openRadius;
    } else {
        x = shipX + closedOffsetX;
        y = shipY + closedOffsetY;
        hitRadius = closedRadius;
    }
    // The origin always follows the closed offset, even while the shield is open.
    originY = shipY + closedOffsetY;
    originX = shipX + closedOffsetX + (side == 0 ? kOriginInset : -kOriginInset);
    if (glowFrames > 0) --glowFrames;
    return true;
}

float CWing::AbsorbFactor(const CPlayer& ship) {
    using namespace player_flags;
    const uint32_t flags = ship.stateFlags;
    // Order matters: a ship with the rejector on and command held gets 0.02, not 0.03.
    if (flags & (kRejector | kSeedOpen)) return 0.02f;
    if (g_pGameSystem->input.Held(BUTTON_COMMAND) && ship.gauge > 0) return 0.03f;
    if (flags & kPrognosis) return 0.05f;
    if (flags & kBomb) return 0.1f;
    if (flags & kDecoy) return 0.15f;
    if (ship.shieldOpen) return 0.5f;
    return 1.0f;
}

int32_t CWing::AbsorbPoints(int32_t damage, float factor) {
    // Worked in double from the single-precision factor, left to right: 10 at
    // 0.02 gives 12, not 13.
    return static_cast<int32_t>(damage * static_cast<double>(factor) * 5.0 * 13.0);
}

void CWing::OnBulletHit(CBulletBase* bullet) {
    CPlayer* ship = owner.Get();
    if (!ship || !bullet) return;
    // At factor 1.0, damage 10 gives 10 × 5 × 13 = 650 points.
    ship->AddGaugePoints(AbsorbPoints(bullet->damage, AbsorbFactor(*ship)));
    // A running glow is not restarted.
    if (glowFrames == 0) glowFrames = kGlowFrames;
    const float px = x + GetRandom(100) - 50;
    const float py = y + GetRandom(50) - 25;
    new CPBulletAbsorb(px, py, side);
}
