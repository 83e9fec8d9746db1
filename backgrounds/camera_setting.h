// The 3D settings every 3D background keeps for itself: depth and fog
// switches, fog colour and range, clip planes, the camera and the smoothing
// angle for the models it loads. The platform holds one global 3D state, so an
// owner pushes its record before it draws.
#pragma once

#include <cstdint>

struct CCameraSetting {
    bool zBufferEnabled = true;
    bool fogEnabled = true;
    int32_t fogRed = 255, fogGreen = 255, fogBlue = 255;
    float fogStart = 1000.0f;
    float fogEnd = 3500.0f;
    float nearClip = 1.0f;
    float farClip = 10000.0f;
    // (400, 300) is the middle of the 800 x 600 field.
    float cameraX = 400.0f, cameraY = 300.0f, cameraZ = 0.0f;
    // Radians: pitch about X (positive looks down), yaw about Y, roll about Z.
    float angleVertical = 0.0f;
    float angleHorizontal = 0.0f;
    float angleTwist = 0.0f;
    float smoothingAngleDegrees = 80.0f;
    bool modelLoadOption = false;

    // Every field back to its default, then the whole record pushed into the
    // platform (clip planes, depth, fog, camera, model-load settings).
    void InitAndApply();
    // The parts that animate: fog colour and range, clip planes and camera.
    void Apply() const;

    // Camera angles and the smoothing angle are turned from degrees with the
    // game's own 3.14 (in single precision), not pi: 80 degrees give
    // 1.3955556, and the scripted camera figures were tuned with it.
    static float Radians(float degrees) { return degrees * 3.14f / 180.0f; }
};
