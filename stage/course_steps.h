// The movement steps the steered and scripted bullets share.
#pragma once

#include "core/math_helpers.h"
#include "stage/bullet_base.h"

namespace course_steps {

// The divisor of this frame's movement; never 0 or negative, whatever set it.
inline float Divisor(const CBulletBase& bullet) {
    return bullet.slowDivisor >= 1 ? static_cast<float>(bullet.slowDivisor) : 1.0f;
}

// The course velocity step with the gains divided by d: straight on with the
// acceleration vector while not turning, else speed up and turn (the turn is
// never slowed).
template <class Course>
void VelocityStep(Course& b, float d) {
    if (b.angularVelocity == 0.0f) {
        b.vx += b.accelX / d;
        b.vy += b.accelY / d;
    } else {
        b.speed += b.accel / d;
        b.angle += b.angularVelocity;
        b.vx = CosF(b.angle) * b.speed;
        b.vy = SinF(b.angle) * b.speed;
    }
}

// The direction from (x, y) to the point enemies aim at (the decoy's while it
// is out); `fallback` when there is no ship.
float AimFrom(float x, float y, float fallback);

// One step of k times the velocity, divided by the slowing.
inline void StepBy(CBulletBase& b, float k) {
    const float d = Divisor(b);
    b.x += k * b.vx / d;
    b.y += k * b.vy / d;
}

// The course move: the velocity step and the step, both slowed.
template <class Course>
void CourseMove(Course& b) {
    VelocityStep(b, Divisor(b));
    StepBy(b, 1.0f);
}

}  // namespace course_steps
