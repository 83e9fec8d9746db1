// The plain enemy bullets: straight flight at constant velocity, with a hit
// size, a picture and an animation chosen by the bullet's type and colour.
// The other bullet classes that draw as round or needle bullets reuse these
// draws.
#pragma once

#include <cstdint>

#include "stage/bullet_base.h"

// Circular types: 1-4 sheet bullets, 5 and 6 growing orbs, 7 the laser
// notice, 8 the stage-3 beam.
class CBulletC : public CBulletBaseC {
public:
    static constexpr int32_t kOrbGrowFrames = 10;
    static constexpr int32_t kOrbRadius = 30;

    CBulletC(float x, float y, float speed, float angle, int32_t damage, int32_t type, int32_t color);

    bool Update() override;
    void Draw(float viewOffset) override;

    // The hit radius of a growing orb at its age: it grows with the drawn
    // size, 3 pixels a frame up to 30 at age 10.
    static int32_t OrbRadius(int32_t age);

protected:
    // Sets the orb's radius for its age before the hit test, so the hit size
    // is the same whether or not the frames were drawn (frame skip, headless
    // runs). The classes that draw as round bullets call it too.
    void GrowOrb();
};

// Needle types 1001-1004 from the sheet, 1005 and 1006 beams.
class CBulletR : public CBulletBaseR {
public:
    CBulletR(float x, float y, float speed, float angle, int32_t damage, int32_t type, int32_t color);

    void Draw(float viewOffset) override;
};

// The hit radius of a circular type, and the box of a needle type.
int32_t CircularBulletRadius(int32_t type);
struct BulletBox {
    int32_t width, height;
};
BulletBox NeedleBulletBox(int32_t type);

// The sprite of a sheet bullet (types 1-4 and 1001-1004, in its colour) or
// a growing orb (types 5 and 6) at full size as it looks at `age`, turned by
// `angle` about its pivot, with the blend mode left as it is. False for a
// type with no such sprite.
bool DrawBulletSprite(int32_t type, int32_t color, int32_t age, float x, float y, double angle);

static_assert(FitsTaskPool<CBulletC>() && FitsTaskPool<CBulletR>());
