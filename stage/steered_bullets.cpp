/*
 * Runs the per-frame motion of the steered bullets. Each Update first lets a bullet whose alive is
 * 1 test its hit where it stands, then moves it by its own rule, dividing its movement by
 * Divisor's slow factor. FinishSteeredStep ends each update: it resets that factor to 1, ages the
 * bullet and reports whether it is still alive inside the field bounds. The round course,
 * accelerating and spiral bullets also call GrowOrb first, so orb types keep their growing hit
 * radius.
 */
#include "stage/steered_bullets.h"

#include "core/math_helpers.h"
#include "stage/course_steps.h"
#include "stage/stage_timeline.h"

namespace {

using course_steps::Divisor;

// A cleared bullet only leaves: it no longer strikes the player side.
void HitWhereItStands(CBulletBase& bullet) {
    // Any other alive value skips the hit test, but the bullet still moves this frame.
    if (bullet.alive == 1) bullet.HitCheck();
}

// The course step shared by the round and needle course bullets.
template <class Course>
void CourseStep(Course& b) {
    course_steps::CourseMove(b);
    // A heavily slowed bullet (a divisor of 5 or more) is held still against
    // the scroll too.
    if (b.scrollLock == 1 && b.slowDivisor < 5) b.y -= GetScrollDriftY() / Divisor(b);
}

}  // namespace

bool FinishSteeredStep(CBulletBase& bullet) {
    // The slow factor lasts one frame: whatever slows a bullet must set it again before each
    // update.
    bullet.slowDivisor = 1;
    ++bullet.age;
    // The bounds are inclusive; a bullet exactly on an edge survives.
    return bullet.x >= CBulletBase::kMinX && bullet.x <= CBulletBase::kMaxX && bullet.y >= CBulletBase::kMinY &&
           bullet.y <= CBulletBase::kMaxY && bullet.alive == 1;
}

// --- course bullets ---------------------------------------------------------------------

bool CCourseBulletC::Update() {
    GrowOrb();
    HitWhereItStands(*this);
    CourseStep(*this);
    return FinishSteeredStep(*this);
}

bool CCourseBulletR::Update() {
    HitWhereItStands(*this);
    CourseStep(*this);
    return FinishSteeredStep(*this);
}

// --- accelerating bullet ------------------------------------------------------------------

CAccelBulletC::CAccelBulletC(float x, float y, float speed, float angle, float accel1, float accel2,
                             float angularVelocity, int32_t accel2Frame, int32_t accel1Frame, int32_t turnEndFrame,
                             uint8_t stopAtZero, int32_t type, int32_t color)
    : CCourseBulletC(x, y, speed, 0.0f, angle, angularVelocity, 0, 10, type, color),
      accel2(accel2),
      accel1(accel1),
      accel2Frame(accel2Frame),
      accel1Frame(accel1Frame),
      turnEndFrame(turnEndFrame),
      stopAtZero(stopAtZero) {}

bool CAccelBulletC::Update() {
    GrowOrb();
    HitWhereItStands(*this);
    const float d = Divisor(*this);
    // The acceleration changes only on those exact ages, and accel1 wins when both ages are equal.
    // accelX and accelY are recomputed along the current heading.
    if (age == accel1Frame || age == accel2Frame) {
        accel = age == accel1Frame ? accel1 : accel2;
        accelX = CosF(angle) * accel;
        accelY = SinF(angle) * accel;
    }
    speed += accel / d;
    // A bullet that speeds up again later never comes to a stand meanwhile.
    if (accel2Frame > accel1Frame && speed < 1.0f) speed = 1.0f;
    if (accel < 0.0f && speed < 0.0f && stopAtZero == 1) speed = 0.0f;
    // Turning stops after turnEndFrame, and also while the bullet stands still.
    if (age <= turnEndFrame && speed > 0.0f) angle += angularVelocity;
    vx = CosF(angle) * speed;
    vy = SinF(angle) * speed;
    x += vx / d;
    y += vy / d;
    return FinishSteeredStep(*this);
}

// --- sine bullet --------------------------------------------------------------------------

CSinBullet::CSinBullet(float x, float y, float speed, float angle, float amplitude, float phaseStep)
    : CBulletC(x, y, 0.0f, angle, 10, 1, 1), baseX(x), baseY(y), amplitude(amplitude), phaseStep(phaseStep) {
    // The velocity is fixed here; the base point moves straight along it, and CBulletC was given
    // speed 0.
    vx = CosF(angle) * speed;
    vy = SinF(angle) * speed;
}

bool CSinBullet::Update() {
    HitWhereItStands(*this);
    const float d = Divisor(*this);
    phase += phaseStep;
    // Keeps the phase within (0, 2π], for steps smaller than a full turn.
    if (phase >= kTwoPi) phase -= kTwoPi;
    if (phase <= 0.0f) phase += kTwoPi;
    offset = SinF(phase) * amplitude;
    baseX += vx / d;
    baseY += vy / d;
    // The offset lies a quarter turn from the heading. For example, heading 0 with an offset of 10
    // places the bullet 10 along +y from its base point.
    x = baseX + CosF(angle + kPi / 2.0f) * offset;
    y = baseY + SinF(angle + kPi / 2.0f) * offset;
    return FinishSteeredStep(*this);
}

// --- spiral bullet ------------------------------------------------------------------------

CAngleVBullet::CAngleVBullet(float x, float y, float angle, float angularVelocity, float radialSpeed,
                             float radialAccel, int32_t damage, int32_t type)
    : CBulletC(x, y, 0.0f, angle, damage, type, 0),
      centreX(x),
      centreY(y),
      radialSpeed(radialSpeed),
      radialAccel(radialAccel),
      angularVelocity(angularVelocity) {}

bool CAngleVBullet::Update() {
    GrowOrb();
    HitWhereItStands(*this);
    const float d = Divisor(*this);
    // The turn is not divided by the slow factor; only the radial motion is.
    angle += angularVelocity;
    radialSpeed += radialAccel / d;
    distance += radialSpeed / d;
    // distance starts at 0, so the bullet begins at the centre and spirals outward as radialSpeed
    // carries it.
    x = centreX + CosF(angle) * distance;
    y = centreY + SinF(angle) * distance;
    return FinishSteeredStep(*this);
}
