/*
 * Pushes a camera record into the platform's single global 3D state: InitAndApply resets it and
 * sends every setting, while Apply resends only the fields that animate.
 */
#include "backgrounds/camera_setting.h"

#include "platform/graphics3d.h"
#include "platform/models.h"

void CCameraSetting::InitAndApply() {
    *this = CCameraSetting{};
    SetCameraNearFar(nearClip, farClip);
    SetZBufferEnabled3D(zBufferEnabled);
    SetFogEnabled(fogEnabled);
    SetFogColor(fogRed, fogGreen, fogBlue);
    SetFogRange(fogStart, fogEnd);
    SetCameraPositionAngles({cameraX, cameraY, cameraZ}, angleVertical, angleHorizontal, angleTwist);
    SetModelLoadSmoothingAngle(Radians(smoothingAngleDegrees));
    SetModelLoadOption(modelLoadOption);
}

void CCameraSetting::Apply() const {
    SetFogColor(fogRed, fogGreen, fogBlue);
    SetFogRange(fogStart, fogEnd);
    SetCameraNearFar(nearClip, farClip);
    SetCameraPositionAngles({cameraX, cameraY, cameraZ}, angleVertical, angleHorizontal, angleTwist);
}
