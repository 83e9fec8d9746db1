/*
 * Implements the shared part of an off-screen layer: the lifetime of its image, quad placement,
 * its camera, and the two halves of a draw. Content is drawn between BeginContent, which selects
 * the layer's image and may clear it, and PutOn, which draws that image as a quad on a target
 * through the layer's camera and blend. ownsImage together with a handle other than -1 decides
 * which object deletes the image. A move hands both over and leaves the source without an image.
 * draw3D picks whether quad3D or quad2D is used; ResetLayer rebuilds both quads, while PlaceQuad
 * updates only the active one.
 */
#include "backgrounds/render_layer.h"

#include <algorithm>

#include "backgrounds/quad_sprite.h"
#include "platform/platform.h"

namespace {
constexpr float kStripUv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
}

// The self-move check matters: without it the layer would delete its own image and then copy the
// dead handle back. The source ends with handle -1 and no ownership, so its destructor deletes
// nothing.
CRenderLayerBase& CRenderLayerBase::operator=(CRenderLayerBase&& other) noexcept {
    if (this == &other) return *this;
    if (ownsImage && image != -1) DeleteImage(image);
    edgeSize = other.edgeSize;
    position = other.position;
    for (int k = 0; k < 4; ++k) {
        quad3D[k] = other.quad3D[k];
        quad2D[k] = other.quad2D[k];
    }
    rotationDegrees = other.rotationDegrees;
    scaleX = other.scaleX;
    scaleY = other.scaleY;
    ownsImage = other.ownsImage;
    draw3D = other.draw3D;
    clearEachFrame = other.clearEachFrame;
    image = other.image;
    imageEdge_ = other.imageEdge_;
    clearBeforeContent_ = other.clearBeforeContent_;
    blendMode = other.blendMode;
    blendParam = other.blendParam;
    camera = other.camera;
    other.image = -1;
    other.ownsImage = false;
    return *this;
}

CRenderLayerBase::~CRenderLayerBase() {
    if (ownsImage && image != -1) DeleteImage(image);
}

// Records the edge so that UseBlankImage can tell whether the image can be reused. The old handle
// is overwritten without deletion, which is why ReplaceImage deletes it first.
void CRenderLayerBase::MakeImage() {
    image = MakeDrawableImage(edgeSize, edgeSize, 1);
    imageEdge_ = edgeSize;
    clearBeforeContent_ = false;
}

void CRenderLayerBase::ReplaceImage(int32_t edge) {
    if (ownsImage && image != -1) DeleteImage(image);
    edgeSize = edge;
    ownsImage = true;
    MakeImage();
}

// The image is reused only if it is owned, valid and of the requested edge. For example, a layer
// holding a 512 image that is asked for 512 keeps it and clears it at the next BeginContent; asked
// for 256, it gets a new image.
void CRenderLayerBase::UseBlankImage(int32_t edge) {
    if (!(ownsImage && image != -1 && imageEdge_ == edge)) {
        ReplaceImage(edge);
        return;
    }
    edgeSize = edge;
    clearBeforeContent_ = true;
}

void CRenderLayerBase::ApplyCamera(const CCameraSetting& setting) {
    camera = setting;
    camera.Apply();
}

// Depth is the dot product of (corner - camera position) with the view direction built from the
// vertical and horizontal angles. A single corner at or beyond the near plane makes the quad count
// as visible, and 2D layers are never hidden.
bool CRenderLayerBase::HiddenBehindCamera() const {
    if (!draw3D) return false;
    // The camera looks along its third axis; the twist does not move it.
    const Vector3 ahead = TransformVector(
        {0, 0, 1}, MultiplyMatrix(MakeRotationMatrixX(camera.angleVertical), MakeRotationMatrixY(camera.angleHorizontal)));
    // The near distance is floored at kMinNearClip, so a near clip of zero does not count corners
    // lying just in front of the camera.
    const float nearPlane = std::max(camera.nearClip, kMinNearClip);
    for (const Vertex3D& v : quad3D) {
        const float depth = (v.pos.x - camera.cameraX) * ahead.x + (v.pos.y - camera.cameraY) * ahead.y +
                            (v.pos.z - camera.cameraZ) * ahead.z;
        if (depth >= nearPlane) return false;
    }
    return true;
}

// The image and its recorded edge are left alone; the camera is re-initialised and pushed, and
// both quads are rebuilt at the origin.
void CRenderLayerBase::ResetLayer() {
    position = rotationDegrees = {0, 0, 0};
    scaleX = scaleY = 1.0f;
    ownsImage = true;
    draw3D = false;
    clearEachFrame = true;
    blendMode = BLEND_ALPHA;
    blendParam = 255;
    edgeSize = kEdge;
    camera.InitAndApply();
    for (int k = 0; k < 4; ++k) {
        quad3D[k] = backgrounds::PlainVertex(position, kStripUv[k][0], kStripUv[k][1]);
        quad2D[k] = Vertex2D{position.x, position.y, position.z, 1.0f, MakeColorBytes(255, 255, 255, 255),
                             kStripUv[k][0], kStripUv[k][1]};
    }
}

void CRenderLayerBase::PlaceQuad() {
    Vector3 corners[4];
    backgrounds::PlaceQuadCorners(edgeSize, scaleX, scaleY, rotationDegrees, position, corners);
    for (int k = 0; k < 4; ++k) {
        if (draw3D) {
            quad3D[k].pos = corners[k];
        } else {
            quad2D[k].x = corners[k].x;
            quad2D[k].y = corners[k].y;
            quad2D[k].z = corners[k].z;
        }
    }
}

// A nonzero result from SetDrawTarget counts as failure. The one-off clear request is used up here
// whether or not a clear happened.
bool CRenderLayerBase::BeginContent() {
    if (SetDrawTarget(image) != 0) return false;
    if (clearEachFrame || clearBeforeContent_) ClearDrawTarget();
    clearBeforeContent_ = false;
    return true;
}

// The camera is set after the target switch, so the quad is seen through the layer's own camera.
// Blend is put back to alpha 255 even when no quad is drawn.
void CRenderLayerBase::PutOn(int32_t target, bool drawQuad) {
    SetDrawTarget(target);
    SetCameraPositionAngles({camera.cameraX, camera.cameraY, camera.cameraZ}, camera.angleVertical,
                            camera.angleHorizontal, camera.angleTwist);
    if (drawQuad) {
        SetBlendMode(blendMode, blendParam);
        if (draw3D) {
            DrawPrimitive3D(quad3D, 4, PRIM_TRIANGLE_STRIP, image, 1);
        } else {
            DrawPrimitive2DRhw(quad2D, 4, PRIM_TRIANGLE_STRIP, image, 1);
        }
    }
    SetBlendMode(BLEND_ALPHA, 255);
}
