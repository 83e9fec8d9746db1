// Models read from Metasequoia (.mqo) files through the platform's file
// functions, so they load from archives as well. A handle is one instance
// (position, rotation, scale, colours, switches, texture images); duplicates
// share the loaded geometry and textures, which live until the last of them
// is deleted. Handles are positive; -1 means failure, and every call is safe
// on a bad handle.
#pragma once

#include "platform/graphics3d.h"

// The smoothing angle (radians) and option for models loaded afterwards.
// The angle decides which faces share a normal at a corner; the option is
// kept for the game's settings and changes nothing in the .mqo reader.
int SetModelLoadSmoothingAngle(float radians);
int SetModelLoadOption(int option);

int MV1LoadModel(const char* path);
int DuplicateModel(int model);
int DeleteModel(int model);
// Draws object `frame` (0 the first object of the file) under the current
// camera, fog and blend state.
int DrawModelFrame(int model, int frame);

// The model texture a material uses (-1 for none or a bad material), and
// replacing a model texture by an image handle for this instance. A replaced
// image that is later deleted leaves the faces drawing untextured.
int GetModelMaterialTextureIndex(int model, int material);
int SetModelTextureImage(int model, int textureIndex, int image, int semiTransparent);

// The instance's transform: scale, then rotation about X, Y and Z (radians),
// then the position.
int SetModelPosition(int model, Vector3 position);
int SetModelRotation(int model, Vector3 radians);
int SetModelScale(int model, Vector3 scale);
// Multiplies the materials' colours; opacity is clamped to 0..1.
int SetModelColorScale(int model, float r, float g, float b, float a);
int SetModelOpacity(int model, float opacity);
int SetModelWireframe(int model, int enabled);
// Depth test and depth write of this instance (both on by default).
int SetModelZBufferEnabled(int model, int enabled);
int SetModelZWriteEnabled(int model, int enabled);
// A material's own blend mode (parameter 255); until set, the material
// follows SetBlendMode.
int SetModelMaterialBlendMode(int model, int material, int mode);

namespace platform {
// How many model handles are alive (tests check that deletes free them).
int ModelHandleCount();
// Frees every model (EndLibrary).
void DeleteAllModels();
// What the game last set (tests): the smoothing angle for the next load, and
// an instance's position and opacity (false for a bad handle).
float ModelLoadSmoothingAngle();
bool GetModelPlacement(int model, Vector3* position, float* opacity);
}  // namespace platform
