// The stage-1 script: a comma-separated stage file of timed lines and a file
// of named filler groups that play in the gaps of the timeline. Read into
// memory (the filler groups once at boot, the stage file at every stage-1
// load) and run once per unfrozen frame on the stage time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/script_scan.h"

// What a line does besides making an enemy (kinds up to 999 are enemies).
enum StageCommand : int32_t {
    STAGE_BOSS = 1000,             // "boss": the boss approach for boss number x
    STAGE_MIDDLE_BOSS = 1001,      // "middleboss": mid-boss number x
    STAGE_WAIT_ENEMY_ZERO = 1002,  // "wait_enemy_zero": wait for an empty field, at most until time x
    STAGE_ALL_DELETE = 1003,       // "all_delete": every enemy dies, worth nothing
    STAGE_BUYTIME = 1004,          // "buytime": filler group x until the next line's time
    STAGE_LOOP = 5000,             // "loop": a filler group starts again
};

// One line of either file.
struct StageEntry {
    int32_t frame = 0;  // stage time, or group time in a filler group
    int32_t kind = 0;   // EnemyKind (0 for an unknown word) or StageCommand
    float x = 0.0f;     // spawn x; a command's parameter
    float y = 0.0f;
    int32_t hp = 0;
    int32_t motion = 0;  // EnemyMotion (0 for an unknown word)
    int32_t shot = 0;    // EnemyShot (0 for an unknown word)
    int32_t invulFrames = 0;
    int32_t itemCount = 0;
    float motionParam[3] = {0.0f, 0.0f, 0.0f};
    int32_t shotParam[2] = {1, 0};
};
static_assert(sizeof(StageEntry) == 56);

// A filler group: a name and the array of its entries, which it owns. Moving
// a group (as the group list grows) carries the array; it is freed once.
class BuyTimeGroup {
public:
    static constexpr int kNameSize = 30;  // 29 characters and the terminator

    BuyTimeGroup(const char* name, const std::vector<StageEntry>& entries);
    ~BuyTimeGroup();
    BuyTimeGroup(BuyTimeGroup&& other) noexcept;
    BuyTimeGroup& operator=(BuyTimeGroup&& other) noexcept;

    char name[kNameSize];
    int32_t count;
    std::unique_ptr<StageEntry[]> entries;
};

// The words and numbers of one scanned line. A file's lines share one record,
// cleared when the file is opened: a field a line does not supply keeps the
// value of the line before.
struct StageScanRecord {
    static constexpr int kWordSize = 30;  // 29 characters and the terminator

    int32_t frame = 0;
    char type[kWordSize] = {};
    char xWord[kWordSize] = {};  // stage files: a number, or a filler group's name
    float x = 0.0f;
    float y = 0.0f;
    int32_t hp = 0;
    int32_t invulFrames = 0;
    int32_t itemCount = 0;
    char shotWord[kWordSize] = {};
    int32_t shotParam[2] = {0, 0};
    char motionWord[kWordSize] = {};
    float motionParam[3] = {0.0f, 0.0f, 0.0f};
};

class CStageScript {
public:
    // Runner flags.
    static constexpr int32_t kWaiting = 0x1;        // waiting for an empty field
    static constexpr int32_t kFiller = 0x2;         // a filler phase runs
    static constexpr int32_t kFillerPlaying = 0x4;  // its group plays (the field was empty once)
    // A wait ends after this many frames without enemies (not in a row).
    static constexpr int32_t kWaitEmptyFrames = 100;
    // A filler group stops this many frames before the next line's time.
    static constexpr int32_t kFillerStopBefore = 100;
    static constexpr int kReservedGroups = 10;

    CStageScript();
    ~CStageScript();
    CStageScript(const CStageScript&) = delete;
    CStageScript& operator=(const CStageScript&) = delete;

    // Reads "data2/stage1/ac_bt.csv" and appends its groups. -1 when the file
    // cannot be opened.
    int32_t LoadBuyTimeGroups();
    // Reads a stage file in place of what was loaded, sorted by time (equal
    // times keep their file order), and rewinds. -1 when it cannot be opened.
    int32_t Load(const char* path);
    // Runs one frame at the stage time. -1 once every line has fired.
    int32_t Update(int32_t frame);
    // Back to the first line; the lines stay.
    void Rewind();
    // Removes the lines (when loaded); the filler groups stay.
    void Clear();

    // The group of that exact name (the last one when several share it), or -1.
    int32_t FindGroup(const char* name) const;

    std::vector<StageEntry> entries;
    std::vector<BuyTimeGroup> groups;
    int32_t flags = 0;
    int32_t counter = 0;     // waiting: enemy-free frames; filler: the group clock
    int32_t target = 0;      // waiting: the time that ends the wait; filler: the group's next entry
    int32_t groupIndex = 0;  // the group a filler phase plays
    uint8_t loaded = 0;
    int32_t cursor = 0;      // the next line to fire
    int32_t frameOffset = 0; // a line fires when stage time − frameOffset reaches its frame

private:
    void Perform(const StageEntry& entry);
    void PlayGroup();
    // Realigns the timeline so that the line at the cursor fires now.
    void AlignCursorTo(int32_t frame);
};

// Stage files are read a line at a time into a buffer of this size; a longer
// line is cut there and the rest of it is passed over.
inline constexpr int kStageLineSize = 100;

// The next line that is not a comment ("//" first, empty, or a comma first):
// 0 with the line in the buffer, -1 at the end of the file (the buffer then
// keeps what it held).
int32_t ReadStageLine(char (&buffer)[kStageLineSize], StageFile& file);
// A scanned line as an entry: the type word picks the kind, and the fields
// that kind uses are copied (a command keeps only x, or nothing).
StageEntry ConvertStageRecord(const StageScanRecord& record);
