// The recorder of direction commands entered while the command key is held,
// the method table with the cost of every method, and the follow-up modes
// through which some methods chain into others.
#pragma once

#include <cstdint>
#include <initializer_list>

// Direction codes of the recorded entries: keys add up; the recording step
// gives the diagonal pairs codes of their own. The shot press that finishes
// an input adds 16.
namespace command_codes {
constexpr uint32_t kNeutral = 0;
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

// The method ids.
enum MethodId : int32_t {
    METHOD_NONE = 0,
    METHOD_REJECTOR_RIGHT = 1,  // M.Rejector: down, right
    METHOD_REJECTOR_LEFT = 2,   // M.Rejector: down, left
    METHOD_CHASER = 3,          // a.chaser: down, neutral, down
    METHOD_DRIVER_AIM = 4,      // J.Driver: left, down, right or right, down, left
    METHOD_OTHER_RIGHT = 5,     // A.Other: right, down, down-right
    METHOD_OTHER_LEFT = 6,      // A.Other: left, down, down-left
    METHOD_SCISSORS = 7,        // d.scissors: up, neutral, up
    METHOD_BLAST = 8,           // B.Blast: a plain input
    METHOD_DIRUVIRODE = 9,      // down, right, up, left or down, left, up, right
    METHOD_STINGER = 10,        // a.stinger: plain, after a.chaser
    METHOD_SEED = 11,           // a.seed: plain, after a.stinger
    METHOD_DRIVER_WARP = 12,    // J.Driver's warp: the end of the aim
    METHOD_PROGNOSIS = 13,      // D.Prognosis: up, down
    METHOD_SCISSORS_PLUS = 14,  // d.scissors +1: plain, after d.scissors
    METHOD_CANNON = 15,         // the cannon: plain, after M.Rejector in stage 5
};
inline constexpr int32_t kMethodCount = 16;

// Gauge units of 160 each method costs, by id.
inline constexpr int32_t kMethodCosts[kMethodCount] = {0, 40, 40, 40, 80, 60, 60, 20, 60, 140, 20, 40, 0, 80, 20, 100};

class CCommandRecorder {
public:
    static constexpr int kEntries = 90;
    static constexpr int kTextSize = 181;
    // J.Driver's aim ends by itself once it has run this many frames.
    static constexpr int32_t kAimFrames = 180;
    // Longer inputs are not drawn as text.
    static constexpr int32_t kRenderedEntries = 25;

    CCommandRecorder();

    // The direction keys held now, or-ed into `directions` (no diagonal codes).
    uint32_t ReadDirections();
    // A new recording. A previous recording's entries are cleared: a shot
    // pressed right after a change of direction lands on a slot this
    // recording has not written yet, and must not pick up what an earlier
    // input left there.
    void Start(uint32_t startDirections);
    // One frame of recording; 1 when the input is finished.
    int32_t Record();
    // The method id of the finished input; 0 for none. A plain input in a
    // follow-up mode ends the mode.
    int32_t Match();
    // Whether the entries in use hold these codes in this order. A non-zero
    // code matches an entry with any of its bits, 0 only a neutral entry; one
    // entry may match several codes in a row.
    bool HasSequence(std::initializer_list<uint32_t> codes) const;
    // No direction change before the shot.
    bool IsPlain() const;
    // The entries as arrows in CP932; empty while J.Driver aims or for 25
    // entries or more.
    const char* Render();
    // The cost of a method id; 0 for ids outside the table.
    int32_t CostOf(int32_t id) const { return id >= 0 && id < kMethodCount ? cost[id] : 0; }

    uint32_t entries[kEntries] = {};
    int32_t count = 0;            // entries in use; frames aimed while J.Driver aims
    int32_t framesRecorded = 0;   // frames on which a direction was written, at most 90
    uint8_t active = 0;           // 1 while a recording runs
    uint32_t directions = 0;
    uint32_t startDirections = 0;
    uint8_t ignoreShot = 0;       // the shot was pressed on the frame the recording started
    uint8_t overflow = 0;         // out of room: the input is discarded on the next frame
    char text[kTextSize] = {};
    int32_t cost[kMethodCount];
    uint8_t followUpMode = FOLLOW_UP_NONE;

private:
    int32_t RecordAim();
};
