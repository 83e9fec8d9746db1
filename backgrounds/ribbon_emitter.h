// A head flying a Lissajous figure or an orbit that lays a ribbon behind it:
// a triangle strip whose vertex pairs drift back, spread, fade and leave.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics3d.h"

class CRibbonEmitter {
public:
    static constexpr size_t kRoom = 300;

    CRibbonEmitter();
    // Every field with a default back to it; centre, param and texture stay.
    void Reset();
    void SetHead(float x, float y, float z);
    void Update();
    void Draw() const;

    // (sin(a c t deg) 800 + centre x, sin(b c t deg) 800 + centre y, centre z);
    // t advances by one.
    static Vector3 LissajousPoint(const Vector3& center, int32_t a, int32_t b, int32_t c, float& t);
    void AddRibbonVertex(const Vertex3D& v);

    Vector3 center{0, 0, 0};
    Vector3 head{0, 0, 0};
    float param = 0.0f;  // degrees
    Vertex3D headVertices[2] = {};
    std::vector<Vertex3D> ribbon;
    std::vector<double> ribbonAngles;
    float halfWidth = 0.0f;
    int32_t texture = 0;
    int32_t frame = 0;
    float fadeStep = 0.01f;
    double driftZ = 10.0;
    double spinAngle = 0.0;  // degrees
    double spinSpeed = 4.0;
    int32_t alphaStep = 4;
    double spread = 4.0;
    bool visible = true;
    int32_t blendMode = 2;
    int32_t blendParam = 255;
    bool lissajous = true;
    bool reverse = false;
    int32_t freqA = 2, freqB = 3;
    int32_t speed = 1;

private:
    void PlaceHeadVertices();
};
