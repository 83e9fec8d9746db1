// The recorder of direction commands entered while the command key is held,
// and the cost of every method.
#pragma once

#include <cstdint>

// Direction codes of the recorded entries: keys add up; the recording step
// gives the diagonal pairs codes of their own. The shot press that finishes
// an input adds 16.
namespace command_codes {
constexpr uint32_t kUp = 1;
constexpr uint32_t kDown = 2;
constexpr uint32_t kLeft = 4;
constexpr uint32_t kRight = 8;
constexpr uint32_t kShot = 16;
constexpr uint32_t kUpLeft = 0x20;
constexpr uint32_t kDownLeft = 0x40;
constexpr uint32_t kUpRight = 0x80;
constexpr uint32_t kDownRight = 0x100;
}  // namespace command_codes

// Follow-up modes: which plain input comes next.
enum FollowUpMode : uint8_t {
    FOLLOW_UP_NONE = 0,
    FOLLOW_UP_STINGER = 1,  // after a.chaser
    FOLLOW_UP_SEED = 2,     // after a.stinger
    FOLLOW_UP_AIMING = 3,   // J.Driver aiming
    FOLLOW_UP_SCISSORS = 4, // after d.scissors
    FOLLOW_UP_CANNON = 5,   // after M.Rejector in stage 5
};

// Not built yet: the fields the ship and its drawing read, the start of a
// recording, and a recording step that never finishes an input (so no
// method is ever matched).
class CCommandRecorder {
public:
    static constexpr int kEntries = 90;

    // The direction keys held now, or-ed into `directions`.
    uint32_t ReadDirections();
    void Start(uint32_t startDirections);
    // One frame of recording; 1 when the input is finished.
    int32_t Record() { return 0; }
    // The method id of the finished input; 0 for none.
    int32_t Match() { return 0; }

    uint32_t entries[kEntries] = {};
    int32_t count = 0;            // entries in use; frames aimed while J.Driver aims
    int32_t framesRecorded = 0;
    uint8_t active = 0;           // 1 while a recording runs
    uint32_t directions = 0;
    uint32_t startDirections = 0;
    uint8_t ignoreShot = 0;
    uint8_t overflow = 0;
    uint8_t followUpMode = FOLLOW_UP_NONE;
};
