// Math shared by the whole game, on single-precision floats: thin wrappers of
// the standard functions, 2D vectors, angle wrapping, Bézier points, segment
// intersection, a hue-to-colour conversion and a coin flip.
#pragma once

#include <cmath>
#include <cstdint>

// The full turn used for wrapping angles.
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kPi = 3.1415927f;

struct CVector2 {
    float x;
    float y;
};
static_assert(sizeof(CVector2) == 8);

float PowF(float x, float y);
float CosF(float a);
float SinF(float a);
float SqrtF(float v);
float Atan2F(float y, float x);  // the angle of (x, y) in the right quadrant

CVector2 MakeVector2(float x, float y);
// Turns the vector by a radians in place; -1 for a missing vector, else 0.
int RotateVector(CVector2* vector, float a);
// Wraps the angle into 0..2π in place: subtracts the full turn while above
// it, then adds it while below 0. Infinities become 0.
void NormalizeAngle(float* angle);
// The smaller of the two angular distances between a and b (0 to π).
float AngleDistance(float a, float b);
CVector2 BezierPoint(CVector2 p0, CVector2 p1, CVector2 p2, CVector2 p3, float t);
CVector2 LerpPoint(float t, float x1, float y1, float x2, float y2);
// The parameter t along the segment (x1, y1)-(x2, y2) where it crosses the
// segment (x3, y3)-(x4, y4); 0 when they are parallel or do not cross.
float SegmentIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);

// Hue in degrees (any value; wrapped into 0..360), saturation and value 0..1.
// Each channel is 0..255.
void HsvToRgb(float hue, float saturation, float value, int* r, int* g, int* b);
unsigned int HsvToColor(float hue, float saturation, float value);  // a platform colour value

// True when GetRandom(10) is even: 6 chances in 11.
bool CoinFlip();

// Float to int32, truncated toward zero, for values that may come from data
// files or run away (positions far off the field): NaN gives 0 and values
// beyond int32 stop at its ends, so the conversion is never undefined.
inline int32_t TruncToInt32(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}
