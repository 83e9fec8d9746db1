// An off-screen square image that some content is drawn into each frame and
// that is then put on a target as one quad, placed in the 3D world or in
// screen space. The layer owns its image: it is move-only, so no copy can
// free the image twice or keep a deleted handle.
#pragma once

#include <cstdint>
#include <utility>

#include "backgrounds/camera_setting.h"
#include "platform/graphics3d.h"

class CRenderLayerBase {
public:
    static constexpr int32_t kEdge = 512;

    CRenderLayerBase(const CRenderLayerBase&) = delete;
    CRenderLayerBase& operator=(const CRenderLayerBase&) = delete;

    // A new edge x edge image in place of the old one.
    void ReplaceImage(int32_t edge);
    // An edge x edge image that shows nothing until drawn into: the layer's
    // own when it has that size (cleared before the next content is drawn;
    // a layer used again keeps its image), a new one otherwise.
    void UseBlankImage(int32_t edge);
    // Copies the whole camera record and pushes it.
    void ApplyCamera(const CCameraSetting& setting);
    // The 3D quad lies wholly nearer than the layer camera's near plane (or
    // behind it): put on a target, it would leave no pixel.
    bool HiddenBehindCamera() const;

    int32_t edgeSize = kEdge;
    Vector3 position{0, 0, 0};
    Vertex3D quad3D[4] = {};
    Vertex2D quad2D[4] = {};
    Vector3 rotationDegrees{0, 0, 0};
    float scaleX = 1.0f, scaleY = 1.0f;
    bool ownsImage = true;
    bool draw3D = false;
    bool clearEachFrame = true;
    int32_t image = -1;
    int32_t blendMode = 1;
    int32_t blendParam = 255;
    CCameraSetting camera;

protected:
    int32_t imageEdge_ = 0;            // the side of the image made for it
    bool clearBeforeContent_ = false;  // its image still holds an earlier use's picture

    CRenderLayerBase() = default;
    CRenderLayerBase(CRenderLayerBase&& other) noexcept { *this = std::move(other); }
    CRenderLayerBase& operator=(CRenderLayerBase&& other) noexcept;
    ~CRenderLayerBase();

    void MakeImage();
    void ResetLayer();
    void PlaceQuad();
    // Selects the image (cleared when asked); the content draws after.
    // False when the image is not a drawable one: then nothing is drawn at
    // all, rather than into whatever target was current.
    bool BeginContent();
    // The target, camera and blend the put leaves, with the quad drawn or not.
    void PutOn(int32_t target, bool drawQuad);
};

template <class Content>
class CRenderLayer : public CRenderLayerBase {
public:
    CRenderLayer() {
        camera.InitAndApply();
        Reset();
        MakeImage();
    }
    CRenderLayer(CRenderLayer&&) noexcept = default;
    CRenderLayer& operator=(CRenderLayer&&) noexcept = default;

    // Defaults back, camera pushed, quads rebuilt and the content reset; the
    // image stays.
    void Reset() {
        ResetLayer();
        content.Reset();
    }
    void Update() {
        PlaceQuad();
        content.Update();
    }
    // A layer drawn afresh every frame whose quad cannot be seen is not
    // drawn at all (a plant that has passed the camera fills a 1024 x 1024
    // ring each frame otherwise); the state is left as after a put.
    void Draw(int32_t target) {
        const bool hidden = clearEachFrame && HiddenBehindCamera();
        if (!hidden) {
            if (!BeginContent()) return;
            content.Draw();
        }
        PutOn(target, !hidden);
    }

    Content content;
};
