// The movement and bullet-pattern files of the loaded stage, found by name:
// every "*.mov" of the stage's "emove" folder and every "*.dmq" and "*.csv"
// of its "dmq" folder, read through the file functions (so also from a
// packed archive) into the game object's two lists. The later-stage enemies
// (CEnemy2) move and fire by them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The byte columns of both files (a step's control, angle mode, direction and
// aim mode) are scanned as whole numbers and then mean their low byte only:
// 258 reads as 2, 256 as 0, −254 as 2.
constexpr uint8_t LowByte(int32_t value) { return static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xffu); }

// One line of a motion file. Angles are radians in memory, degrees in the file.
struct MoveStep {
    int32_t label;         // kept; nothing reads it
    int32_t control;       // low byte 2: the motion ends when the step comes due
    int32_t startFrame;    // motion-clock frame at which the step takes effect
    int32_t angleMode;     // low byte 1 aim once, 2 home while it lasts, else fixed
    float angle;
    float speed;
    float accel;
    float accelDir;
    float angularVelocity;
    int32_t scrollLock;    // 1: also follows the stage's scroll drift
};
static_assert(sizeof(MoveStep) == 40);

// MoveStep::control and ShotStep::control.
constexpr uint8_t kStepFire = 0;     // bullet patterns: fire
constexpr uint8_t kStepRestart = 1;  // bullet patterns: start again with the clock at 0
constexpr uint8_t kStepEnd = 2;      // both: the script ends here
// MoveStep::angleMode.
constexpr uint8_t kMoveAimOnce = 1;
constexpr uint8_t kMoveHoming = 2;
// ShotStep::direction.
constexpr uint8_t kShotFan = 0;
constexpr uint8_t kShotRing = 1;
constexpr uint8_t kShotFacingFan = 2;

// One line of a bullet-pattern file.
struct ShotStep {
    int32_t label;       // kept; nothing reads it
    uint8_t control;     // kStepFire, kStepRestart, kStepEnd
    uint8_t direction;   // kShotFan, kShotRing, kShotFacingFan
    int32_t frame;       // pattern-clock frame at which the step fires
    int32_t aimMode;     // low byte 0 none, 1 aimed, 2 aimed in 15° steps
    float angle;         // radians; −1: a random direction at every firing
    float speed;
    float accel;
    float muzzleDist;    // the muzzle offset as length and direction
    float muzzleDir;
    float spread;        // between neighbouring bullets of a fan
    int32_t bulletType;  // after the file's type numbers are mapped; 1009 a course laser
    int32_t reserved;    // kept; nothing reads it
    float angularVelocity;
    int32_t count;       // bullets per firing (a laser's duration)
};
static_assert(sizeof(ShotStep) == 56);

struct MoveScript {
    std::string name;  // the file name with its extension, without its folder
    std::vector<MoveStep> steps;
};

struct ShotScript {
    std::string name;
    std::vector<ShotStep> steps;
};

// A stage line keeps a script's index in one signed byte: a list holds at
// most this many scripts, and files beyond them are refused.
inline constexpr size_t kMaxScriptsPerList = 128;

// Both lists for the stage from "data/stage%d". The lists are expected empty
// (the previous stage's unload emptied them).
void LoadMoveAndShotScripts(int stage);
// Empties both lists.
void ClearMoveAndShotScripts();
// Appends the motion or pattern file dir/name to the list; 0, or -1 (and
// nothing appended) when it cannot be opened. A file without a usable line
// is still listed, with no steps.
int32_t LoadMoveScript(std::vector<MoveScript>& list, const char* dir, const char* name);
int32_t LoadShotScript(std::vector<ShotScript>& list, const char* dir, const char* name);
// The index of the first script of exactly that name (case and extension
// count), or -1.
int32_t FindIndexByName(const std::vector<MoveScript>& list, const char* name);
int32_t FindIndexByName(const std::vector<ShotScript>& list, const char* name);

// The file's bullet type numbers 0 to 11 as bullet types; other values pass
// unchanged.
int32_t RemapShotBulletType(int32_t fileType);
