// Textured squares placed in the stage-4 scene, and the strips of five of
// them that fade in, hold and fade out across the view.
#pragma once

#include <cstdint>

#include "backgrounds/bg_layer.h"
#include "platform/graphics3d.h"

namespace backgrounds {

// The four corners of a square of edge `size` (halved as an integer), in
// strip order, scaled, turned about X, Y and Z (degrees) and moved to
// `position`: what the quads and the render layers put on screen.
void PlaceQuadCorners(int32_t size, float scaleX, float scaleY, const Vector3& rotationDegrees,
                      const Vector3& position, Vector3 out[4]);

// A vertex of the stage-4 scene: facing the camera, white at `alpha`, no
// specular colour.
Vertex3D PlainVertex(Vector3 pos, float u, float v, int alpha = 255);

// (u, v) of the four strip corners, left to right as laid out or mirrored.
void SetStripUv(Vertex3D vertices[4], bool mirroredU, bool mirroredV);

}  // namespace backgrounds

// The head fields it uses: image, blendMode/blendParam, frame (updates),
// moving (visible) and mirrored (the texture runs right to left).
class CQuadSprite : public BgLayerHead {
public:
    CQuadSprite();
    // Placement, motion, scroll and colour back to their defaults; the
    // head fields and size stay.
    void Reset();
    void Update();
    void Draw() const;

    int32_t size = 0;  // world units before scaling
    Vector3 position{0, 0, 0};
    Vertex3D vertices[4] = {};
    Vector3 velocity{0, 0, 0};
    Vector3 rotationDegrees{0, 0, 0};
    float scaleX = 1.0f, scaleY = 1.0f;
    bool mirroredV = false;
    float brightness[3] = {255, 255, 255};
    float scrollU = 0.0f, scrollV = 0.0f;
};

// Five tiles edge to edge through a centre at an angle; fades in over 43
// updates, holds until holdTime, fades out and is dead 43 updates later.
class CTileBand {
public:
    static constexpr int kTiles = 5;

    CTileBand();
    void Reset();
    void SetPosition(int32_t x, int32_t y, int32_t z);
    void SetAngle(float degrees);
    void SetScroll(float speed);
    void Update();
    void Draw() const;

    CQuadSprite tiles[kTiles];
    Vector3 center{0, 0, 0};
    float angle = 0.0f;
    int32_t age = 0;
    int32_t holdTime = 500;
    float sinkSpeed = 0.0f;
    bool fading = false;
    bool alive = true;
};
