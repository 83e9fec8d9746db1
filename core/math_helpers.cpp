/*
 * Float math helpers: wrappers over <cmath>, vector rotation, angle wrapping and distance, cubic
 * Bézier and linear interpolation, segment crossing, and HSV to RGB. NormalizeAngle feeds
 * AngleDistance. HsvToRgb feeds HsvToColor, which packs the channels through the platform.
 */
#include "core/math_helpers.h"

#include <cmath>

#include "platform/graphics.h"
#include "platform/system.h"

namespace {

// Beyond this many turns the wrapping loop would crawl (and for huge values
// never end, as subtracting a turn no longer changes the float): reduce with
// fmod first. Below it the loop gives exactly the game's old results.
constexpr float kLoopLimit = kTwoPi * 64.0f;

int ChannelByte(float unit) {
    // Maps 0..1 to 0..255 by truncation, so 0.5 gives 127.
    float c = unit * 255.0f;
    if (!(c >= 0.0f)) return 0;  // negative or NaN
    if (c > 255.0f) return 255;
    return static_cast<int>(c);
}

}  // namespace

float PowF(float x, float y) { return std::pow(x, y); }
float CosF(float a) { return std::cos(a); }
float SinF(float a) { return std::sin(a); }
float SqrtF(float v) { return std::sqrt(v); }
float Atan2F(float y, float x) { return std::atan2(y, x); }

CVector2 MakeVector2(float x, float y) { return CVector2{x, y}; }

int RotateVector(CVector2* vector, float a) {
    if (!vector) return -1;
    float c = CosF(a);
    float s = SinF(a);
    // x and y are copied first because both new coordinates need the old ones.
    float x = vector->x;
    float y = vector->y;
    vector->x = x * c - y * s;
    vector->y = x * s + y * c;
    return 0;
}

void NormalizeAngle(float* angle) {
    if (!angle) return;
    // Example: 7.0 becomes 0.7168 and -1.0 becomes 5.2832. Exactly kTwoPi stays as it is. NaN
    // passes every test and comes out as NaN.
    float a = *angle;
    if (std::isinf(a)) {
        a = 0.0f;
    } else if (std::fabs(a) > kLoopLimit) {
        // fmod keeps the sign of its input, so a negative remainder is brought up by the loop
        // below.
        a = std::fmod(a, kTwoPi);
    }
    while (a > kTwoPi) a -= kTwoPi;
    while (a < 0.0f) a += kTwoPi;
    *angle = a;
}

float AngleDistance(float a, float b) {
    NormalizeAngle(&a);
    NormalizeAngle(&b);
    float d = std::fabs(a - b);
    float other = kTwoPi - d;
    // Example: a 0.1 and b 6.2 give d 6.1 and other 0.1832, so 0.1832.
    return d < other ? d : other;
}

CVector2 BezierPoint(CVector2 p0, CVector2 p1, CVector2 p2, CVector2 p3, float t) {
    float u = 1.0f - t;
    // These are the Bernstein weights and they sum to 1, so t 0 gives p0 and t 1 gives p3.
    float w0 = u * u * u;
    float w1 = 3.0f * t * u * u;
    float w2 = 3.0f * t * t * u;
    float w3 = t * t * t;
    return CVector2{w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x,
                    w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y};
}

CVector2 LerpPoint(float t, float x1, float y1, float x2, float y2) {
    return CVector2{x1 + t * (x2 - x1), y1 + t * (y2 - y1)};
}

float SegmentIntersect(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    // Cross product of the two directions, 0 for parallel or degenerate segments. Example:
    // (0,0)-(2,0) against (1,-1)-(1,1) gives denom 4, t 0.5 and u 0.5, so the result is 0.5.
    float denom = (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
    if (denom == 0.0f) return 0.0f;
    float t = ((x3 - x1) * (y4 - y3) - (y3 - y1) * (x4 - x3)) / denom;
    float u = ((x3 - x1) * (y2 - y1) - (y3 - y1) * (x2 - x1)) / denom;
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f) return 0.0f;
    return t;
}

void HsvToRgb(float hue, float saturation, float value, int* r, int* g, int* b) {
    // Hues outside 0..360 would pick no sector or push a channel past 255.
    float h = std::isfinite(hue) ? std::fmod(hue, 360.0f) : 0.0f;
    if (h < 0.0f) h += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360 in float.
    if (h >= 360.0f) h = 0.0f;
    // Example with saturation and value 1: hue 90 gives sector 1 and f 0.5, so q is 0.5 and the
    // result is 127, 255, 0. Hue -30 wraps to 330, which is sector 5.
    int sector = static_cast<int>(h) / 60 % 6;
    float f = h / 60.0f - static_cast<float>(sector);
    float s = saturation;
    float v = value;
    float p = v * (1.0f - s);
    float q = v * (1.0f - f * s);
    float t = v * (1.0f - (1.0f - f) * s);
    const float rgb[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    *r = ChannelByte(rgb[sector][0]);
    *g = ChannelByte(rgb[sector][1]);
    *b = ChannelByte(rgb[sector][2]);
}

unsigned int HsvToColor(float hue, float saturation, float value) {
    int r, g, b;
    HsvToRgb(hue, saturation, value, &r, &g, &b);
    return GetColorValue(r, g, b);
}

bool CoinFlip() { return GetRandom(10) % 2 == 0; }
