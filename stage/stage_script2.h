// The script of stages 2 to 5: a comma-separated stage file whose lines name
// an enemy (with its motion and bullet-pattern files) or a command, run once
// per unfrozen frame on the stage time. Blocks of lines set off by "for" and
// "end" replay while the field is clear, until the next main-line time.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The kinds of the enemies a stage line names.
enum EnemyKind2 : int32_t {
    ENEMY2_SMALL_GREEN = 1,
    ENEMY2_SMALL_RED = 2,
    ENEMY2_SMALL_BROWN = 3,
    ENEMY2_TANK_SNAIL = 4,
    ENEMY2_BIG_DRAGONFLY = 5,
    ENEMY2_MIDDLE_BEETLE = 6,
    ENEMY2_MIDDLE_TURTLE = 7,
    ENEMY2_MIDDLE_DUMPLING = 8,
    ENEMY2_BIG_HAWK = 9,
    ENEMY2_HORNET = 10,
    ENEMY2_TOTSHI = 11,
    ENEMY2_WALL_1 = 13,
    ENEMY2_WALL_2 = 14,
    ENEMY2_WALL_BATTERY = 15,
};

// What a line does besides making an enemy.
enum StageCommand2 : int32_t {
    STAGE2_BOSS = 501,         // "boss": the boss (200 and 5 are special)
    STAGE2_MIDDLE_BOSS = 502,  // "middleboss": mid-boss number param
    STAGE2_FOR = 503,          // "for": a block; param the count, −1 endless
    STAGE2_END = 504,          // "end": closes a block's segment
    STAGE2_ALL_DELETE = 505,   // "alldelete": 0 every enemy dies, else every enemy goes
};

// The satellites of a "Hornet" line.
enum HornetMode : int8_t {
    HORNET_ROLL = 0,    // "ROLL": the orbit keeps its radius
    HORNET_EXPAND = 1,  // "EXPAND": it widens
    HORNET_SHRINK = 2,  // any other word: it narrows, through the centre and out
};

// One line.
struct StageEntry2 {
    int32_t frame = 0;  // stage time; in a block, time from its segment's start
    int32_t kind = 0;   // EnemyKind2, StageCommand2, or 0 (a first line naming nothing known)
    int32_t param = 0;  // hit points; boss or mid-boss number; "for" count; "alldelete" mode
    int8_t moveIndex = -1;  // into moveScripts; −1 none
    int8_t shotIndex = -1;  // into shotScripts; −1 none
    int32_t invulFrames = 0;
    int32_t itemCount = 0;
    float x = 0.0f;
    float y = 0.0f;
    int8_t hornetMode = HORNET_ROLL;
    int16_t hornetCount = 0;
    int16_t hornetRadius = 0;
    int16_t hornetMinRadius = 0;
};
static_assert(sizeof(StageEntry2) == 40);

// The columns of one line. A file's lines share one record, cleared when the
// file is opened: a column a line does not supply keeps the line before's.
struct StageScanRecord2 {
    static constexpr int kNameSize = 256;  // 255 characters and the terminator

    int32_t frame = 0;
    char name[kNameSize] = {};
    int32_t param = 0;
    float x = 0.0f;
    float y = 0.0f;
    char moveName[kNameSize] = {};
    char shotName[kNameSize] = {};
    int32_t invulFrames = 0;
    int32_t itemCount = 0;
};

// A scanned line as an entry. `previousKind` is the kind of the line before
// in the file: a name that matches nothing keeps it (0 on the first line).
StageEntry2 ConvertStageRecord2(const StageScanRecord2& record, int32_t previousKind);

class CStageScript2 {
public:
    // The field counts as clear when neither enemies nor bosses are left.
    CStageScript2() = default;
    ~CStageScript2();
    CStageScript2(const CStageScript2&) = delete;
    CStageScript2& operator=(const CStageScript2&) = delete;

    // Reads a stage file in place of what was loaded and resets the runner;
    // -1 (and an empty, finished script) when it cannot be opened.
    int32_t Load(const char* path);
    // One frame at the stage time. Always 0.
    int32_t Update(int32_t stageTime);
    // Back to the first line; the lines stay.
    void Rewind();
    // Removes the lines and the block and resets the runner.
    void Clear();

    // The boss line with number n: 200 the stage-2 boss's entrance blast, 5 the
    // stage-5 boss at once; any other the boss approach, ending the script.
    void StartBoss(int32_t number);
    // Makes the enemy of the entry (with its Hornet satellites).
    void SpawnEnemy(const StageEntry2& entry);
    // Moves the cursor over every line whose time is below t.
    void SkipPassed(int32_t stageTime);

    std::vector<StageEntry2> entries;
    uint8_t finished = 0;
    int32_t cursor = 0;
    uint8_t loopRunning = 0;
    uint8_t loopWaiting = 0;
    std::vector<std::pair<int32_t, int32_t>> ranges;  // per segment: its first line, its "end"
    int32_t loopCursor = 0;
    int32_t loopBase = 0;
    int32_t iteration = 0;
    int32_t repeat = 0;  // −1 endless, else the segments of a counted block
    uint8_t segmentDone = 0;

private:
    void ResetRunner();
    void RunBlock(int32_t t);
    void RunMainLine(int32_t t);
    void DeclareBlock(int32_t forIndex, int32_t count);
    bool FieldClear() const;
    bool CursorTimeIs(int32_t t) const;
};
