// Reading the stage-1 stage file and its filler-group file. Both are
// untrusted text: a line that cannot be read as written gets a message on the
// debug output, and the reader goes on with what it can use.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/system.h"
#include "stage/enemy.h"
#include "stage/script_scan.h"
#include "stage/stage_script.h"

namespace {

// LoadBuyTimeGroups takes no path: it always opens this file, and its messages name this path.
constexpr const char* kGroupFile = "data2/stage1/ac_bt.csv";
// The messages handed to OpenStageScriptFile when the stage file or the group file fails to open.
constexpr const char* kStageFileFailed = "\n道中ファイルの読み込みに失敗！\n\n";
constexpr const char* kGroupFileFailed = "\n道中ファイル2の読み込みに失敗！\n\n";

// LookUp compares words with strcmp, so a match is exact and case-sensitive, and the first row
// with that text wins.
struct Word {
    const char* text;
    int32_t value;
};

// Several words can share one code, as "small" and "aphididae" do. CheckEntry treats any kind
// above 999 as a command rather than an enemy.
constexpr Word kTypeWords[] = {
    {"small", ENEMY_SMALL},       {"aphididae", ENEMY_SMALL},     {"small2", ENEMY_SMALL2},
    {"aphididae2", ENEMY_SMALL2}, {"small3", ENEMY_SMALL3},       {"aphididae3", ENEMY_SMALL3},
    {"fortsnail", ENEMY_FORT_SNAIL}, {"middle", ENEMY_MIDDLE},    {"big", ENEMY_BIG},
    {"boss", STAGE_BOSS},         {"middleboss", STAGE_MIDDLE_BOSS}, {"wait_enemy_zero", STAGE_WAIT_ENEMY_ZERO},
    {"all_delete", STAGE_ALL_DELETE}, {"buytime", STAGE_BUYTIME}, {"loop", STAGE_LOOP},
};

// A motion word missing from this table converts to 0 and draws a warning from CheckEntry.
constexpr Word kMotionWords[] = {
    {"straight", MOTION_STRAIGHT},     {"stay_return", MOTION_STAY_RETURN},
    {"stay", MOTION_STAY},             {"fort_straight", MOTION_FORT_STRAIGHT},
    {"sin", MOTION_SIN},               {"parabola", MOTION_PARABOLA},
    {"bend", MOTION_BEND},             {"fixed_bend", MOTION_FIXED_BEND},
    {"bend2", MOTION_BEND2},           {"player_homing", MOTION_PLAYER_HOMING},
    {"player_homing2", MOTION_PLAYER_HOMING2}, {"bend3", MOTION_BEND3},
    {"bend4", MOTION_BEND4},
};

// An unknown shot word converts to 0 and CheckEntry warns about it. Any word listed here, "no"
// included, passes without a message.
constexpr Word kShotWords[] = {
    {"circle", SHOT_CIRCLE},
    {"aim_player", SHOT_AIM_PLAYER},
    {"random", SHOT_RANDOM},
    {"aim_player_miss", SHOT_AIM_PLAYER_MISS},
    {"roll", SHOT_ROLL},
    {"aim_player_n", SHOT_AIM_PLAYER_N},
    {"aim_player_n2", SHOT_AIM_PLAYER_N2},
    {"3way", SHOT_3WAY},
    {"shotgun", SHOT_SHOTGUN},
    {"fort_limit", SHOT_FORT_LIMIT},
    {"no", SHOT_NO},
    {"fort_limit_shotgun", SHOT_FORT_LIMIT_SHOTGUN},
    {"aim_angle", SHOT_AIM_ANGLE},
    {"aim_angle_shotgun", SHOT_AIM_ANGLE_SHOTGUN},
    {"middle_1_1", SHOT_MIDDLE_1_1},
    {"big_1_1", SHOT_BIG_1_1},
};

// Shot patterns that fire every s1 updates, and those that snap the gun by
// s2 degrees.
constexpr int32_t kPeriodicShots[] = {SHOT_AIM_PLAYER, SHOT_RANDOM, SHOT_AIM_PLAYER_MISS,  SHOT_3WAY,
                                      SHOT_SHOTGUN,    SHOT_FORT_LIMIT, SHOT_FORT_LIMIT_SHOTGUN, SHOT_AIM_ANGLE,
                                      SHOT_AIM_ANGLE_SHOTGUN};
// SHOT_FORT_LIMIT and SHOT_FORT_LIMIT_SHOTGUN are in both lists, so one line can draw both the
// period warning and the step warning.
constexpr int32_t kSnappingShots[] = {SHOT_FORT_LIMIT, SHOT_FORT_LIMIT_SHOTGUN};

// 0 for a word not in the table (an empty word included).
int32_t LookUp(const Word* begin, const Word* end, const char* text, bool* known = nullptr) {
    // A linear search over the table, which needs a terminated text. A word that is not found
    // returns 0. A caller can only tell that from a real code of 0 by passing `known`.
    const Word* found = std::find_if(begin, end, [text](const Word& w) { return std::strcmp(w.text, text) == 0; });
    if (known) *known = found != end;
    return found == end ? 0 : found->value;
}

// This overload deduces the table's length, so callers pass the array itself.
template <size_t N>
int32_t LookUp(const Word (&table)[N], const char* text, bool* known = nullptr) {
    return LookUp(table, table + N, text, known);
}

template <size_t N>
bool Contains(const int32_t (&list)[N], int32_t value) {
    return std::find(list, list + N, value) != list + N;
}

// Turns commas into blanks so LineScanner can read the line as blank-separated fields. It stops at
// the first terminator and never reads past the buffer, even when no terminator is there.
void CommasToBlanks(char (&buffer)[kStageLineSize]) {
    for (int i = 0; i < kStageLineSize && buffer[i] != '\0'; ++i) {
        if (buffer[i] == ',') buffer[i] = ' ';
    }
}

// ScanLine visits the fields by casting 0 up to kFieldCount-1 to Field. This order, kFieldNames
// and kFieldCount must therefore stay in step.
enum class Field { Frame, Type, X, Y, Hp, Invul, Items, ShotWord, S1, S2, MotionWord, M1, M2, M3 };
constexpr const char* kFieldNames[] = {
    "time",   "type",        "x",          "y",      "hit points", "invulnerable frames", "item count",
    "shot",   "shot param 1", "shot param 2", "motion", "motion param 1", "motion param 2", "motion param 3",
};
// Must equal the number of Field enumerators and of kFieldNames entries; nothing checks this.
constexpr int kFieldCount = 14;

// The record is reused from line to line, so any member this call does not reach keeps the
// previous line's value. With xIsWord the x field is kept as text, which is how a stage line can
// name a filler group.
LineScanner::Result ScanField(LineScanner& scan, StageScanRecord& r, Field field, bool xIsWord) {
    switch (field) {
        case Field::Frame: return scan.Int(&r.frame);
        case Field::Type: return scan.Text(r.type);
        case Field::X: return xIsWord ? scan.Text(r.xWord) : scan.Float(&r.x);
        case Field::Y: return scan.Float(&r.y);
        case Field::Hp: return scan.Int(&r.hp);
        case Field::Invul: return scan.Int(&r.invulFrames);
        case Field::Items: return scan.Int(&r.itemCount);
        case Field::ShotWord: return scan.Text(r.shotWord);
        case Field::S1: return scan.Int(&r.shotParam[0]);
        case Field::S2: return scan.Int(&r.shotParam[1]);
        case Field::MotionWord: return scan.Text(r.motionWord);
        case Field::M1: return scan.Float(&r.motionParam[0]);
        case Field::M2: return scan.Float(&r.motionParam[1]);
        case Field::M3: return scan.Float(&r.motionParam[2]);
    }
    // Reached only for a value outside Field. ScanLine then stops as if the line had ended.
    return LineScanner::Result::End;
}

// Scans the fields of a line into the record in order, stopping at the first
// field that is missing or not of its type; returns how many were read.
int ScanLine(const char* text, StageScanRecord& record, bool xIsWord, const StageFile& file) {
    LineScanner scan(text);
    for (int i = 0; i < kFieldCount; ++i) {
        const LineScanner::Result result = ScanField(scan, record, static_cast<Field>(i), xIsWord);
        // End means the line ran out and stops silently. Bad means the token was not of the
        // field's type and warns. Either way, i is the number of fields read. For example, "120
        // small 200" returns 3, and y onward keep the previous line's values.
        if (result == LineScanner::Result::Ok) continue;
        if (result == LineScanner::Result::Bad) {
            ScriptWarn(file, "%s \"%s\" is not a number; it and the fields after it keep the line before's values",
                 kFieldNames[i], scan.Token().c_str());
        }
        return i;
    }
    return kFieldCount;
}

// How many leading fields a kind uses: every one for an enemy, up to x for a
// command that takes a parameter.
int FieldsUsed(int32_t kind) {
    // CheckEntry compares this against the fields read. "boss" needs time, type and x (3), and
    // "loop" needs time and type (2). Any other kind, unknown type words included, needs all 14.
    switch (kind) {
        case STAGE_ALL_DELETE:
        case STAGE_LOOP: return 2;
        case STAGE_BOSS:
        case STAGE_MIDDLE_BOSS:
        case STAGE_WAIT_ENEMY_ZERO:
        case STAGE_BUYTIME: return 3;
        default: return kFieldCount;
    }
}

// Messages about a converted entry that will not do what its line seems to say.
void CheckEntry(const StageEntry& e, const StageScanRecord& r, int fieldsRead, const StageFile& file) {
    const int used = FieldsUsed(e.kind);
    if (fieldsRead < used) {
        ScriptWarn(file, "%d of the %d fields of \"%s\"; the others repeat the line before", fieldsRead, used, r.type);
    }
    // Kinds above 999 are commands, and their motion and shot words are not converted, so the
    // enemy checks are skipped.
    if (e.kind > 999) return;
    // Kind 0 means the type word was not in kTypeWords. ConvertStageRecord still builds a full
    // enemy from the line.
    if (e.kind == 0) ScriptWarn(file, "unknown type \"%s\": an enemy of kind 0", r.type);
    bool known = false;
    // The words are looked up again because the converted codes cannot show whether a word was
    // known.
    LookUp(kMotionWords, r.motionWord, &known);
    if (!known) ScriptWarn(file, "unknown motion \"%s\": the enemy stands where it appears", r.motionWord);
    LookUp(kShotWords, r.shotWord, &known);
    if (!known) ScriptWarn(file, "unknown shot \"%s\": the enemy does not fire", r.shotWord);
    // These checks use the converted codes and parameters, so a parameter left over from the
    // previous line also triggers them.
    if (Contains(kPeriodicShots, e.shot) && e.shotParam[0] == 0) {
        ScriptWarn(file, "shot \"%s\" with a period of 0 never fires", r.shotWord);
    }
    if (Contains(kSnappingShots, e.shot) && e.shotParam[1] <= 0) {
        ScriptWarn(file, "shot \"%s\" with a step of %d: the gun follows the aim unsnapped", r.shotWord, e.shotParam[1]);
    }
}

// The x word of a stage line as a number: its longest leading number, 0 when
// it has none. Lines that use x say so when the word is not all number.
float XWordValue(const char* word, bool used, const StageFile& file) {
    size_t n = 0;
    float value = 0.0f;
    // The check on word[n] depends on n marking where the number stopped. With "12.5px", a line
    // that uses x is told it reads as 12.5.
    if (!ParseDecimal(word, &n, &value)) {
        // used is false for all_delete and loop, so a leftover or empty x word on those lines
        // stays silent.
        if (used) ScriptWarn(file, "x \"%s\" is not a number: 0", word);
        return 0.0f;
    }
    if (used && word[n] != '\0') ScriptWarn(file, "x \"%s\" is read as %g", word, static_cast<double>(value));
    return value;
}

// Reads `count` entry lines of a group; fewer when the file ends first.
std::vector<StageEntry> ReadGroupEntries(StageFile& file, int32_t count, StageScanRecord& record,
                                         const char* name) {
    std::vector<StageEntry> entries;
    char buffer[kStageLineSize];
    // `record` belongs to the caller, so each entry line starts from the one before. Entries are
    // kept even when only part of a line was read.
    for (int32_t i = 0; i < count; ++i) {
        if (ReadStageLine(buffer, file) != 0) {
            // The group keeps the entries read so far.
            ScriptWarn(file, "the file ends after %d of the %d entries of group \"%s\"", i, count, name);
            break;
        }
        CommasToBlanks(buffer);
        // Group entries read x as a number, since only stage lines name groups.
        const int read = ScanLine(buffer, record, false, file);
        entries.push_back(ConvertStageRecord(record));
        CheckEntry(entries.back(), record, read, file);
    }
    return entries;
}

// Only warns: the entries are neither changed nor sorted here, unlike the stage file in Load.
void CheckGroup(const std::vector<StageEntry>& entries, const char* name, StageFile& file) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const StageEntry& e = entries[i];
        if (e.kind == STAGE_LOOP && e.frame == 0) {
            ScriptWarn(file, "group \"%s\" loops at time 0: it starts again every frame", name);
        } else if (e.kind > 999 && e.kind != STAGE_LOOP) {
            ScriptWarn(file, "group \"%s\": a command other than loop is passed over", name);
        }
        // Each time must be at least the one before it. The check compares neighbours, so every
        // drop is reported.
        if (i > 0 && e.frame < entries[i - 1].frame) {
            ScriptWarn(file, "group \"%s\": times go back at entry %zu; the group stops there", name, i);
        }
    }
}

}  // namespace

int32_t ReadStageLine(char (&buffer)[kStageLineSize], StageFile& file) {
    // Blank lines are skipped, so they never become entries. Nonzero means nothing more was read.
    return ReadScriptLine(buffer, kStageLineSize, file, BlankLine::Skip);
}

// Fields this does not assign keep StageEntry's defaults. boss, middleboss, wait_enemy_zero and
// buytime carry frame, kind and x. all_delete and loop carry only frame and kind.
StageEntry ConvertStageRecord(const StageScanRecord& r) {
    StageEntry e;
    e.frame = r.frame;
    e.kind = LookUp(kTypeWords, r.type);
    switch (e.kind) {
        case STAGE_BOSS:
        case STAGE_MIDDLE_BOSS:
        case STAGE_WAIT_ENEMY_ZERO:
        case STAGE_BUYTIME: e.x = r.x; return e;
        case STAGE_ALL_DELETE:
        case STAGE_LOOP: return e;
        default: break;
    }
    // Enemies, including kind 0 from an unknown type, take every field of the record.
    e.x = r.x;
    e.y = r.y;
    e.hp = r.hp;
    e.invulFrames = r.invulFrames;
    e.itemCount = r.itemCount;
    e.shotParam[0] = r.shotParam[0];
    e.shotParam[1] = r.shotParam[1];
    for (int i = 0; i < 3; ++i) e.motionParam[i] = r.motionParam[i];
    e.motion = LookUp(kMotionWords, r.motionWord);
    e.shot = LookUp(kShotWords, r.shotWord);
    return e;
}

int32_t CStageScript::Load(const char* path) {
    const int handle = OpenStageScriptFile(path, kStageFileFailed, "the stage has no enemy waves");
    // A failed open returns -1 before clearing, so the earlier entries and the loaded flag stay as
    // they were.
    if (handle == 0) return -1;
    // A second load replaces the first rather than doubling every wave.
    entries.clear();
    Rewind();
    StageFile file{handle, path};
    StageScanRecord record;
    char buffer[kStageLineSize];
    while (ReadStageLine(buffer, file) == 0) {
        CommasToBlanks(buffer);
        // x is kept as a word here so a buytime line can name a filler group. Other kinds turn it
        // into a number below.
        const int read = ScanLine(buffer, record, true, file);
        const int32_t kind = LookUp(kTypeWords, record.type);
        int32_t group = 0;
        if (kind == STAGE_BUYTIME) {
            // A name that matches no group leaves x as it was and plays nothing.
            group = FindGroup(record.xWord);
            if (group >= 0) record.x = static_cast<float>(group);
            if (group < 0) ScriptWarn(file, "no filler group \"%s\": the gap stays empty", record.xWord);
        } else {
            // Lines that use x, every kind but all_delete and loop, are warned when the word is
            // not wholly a number.
            record.x = XWordValue(record.xWord, FieldsUsed(kind) > 2, file);
        }
        StageEntry entry = ConvertStageRecord(record);
        // This is set after conversion, because the record's x still holds the previous line's
        // value. A missing group therefore shows as x -1.
        if (kind == STAGE_BUYTIME && group < 0) entry.x = -1.0f;
        CheckEntry(entry, record, read, file);
        // The entry is kept either way.
        if (entry.frame < 0) ScriptWarn(file, "time %d is before the stage: it fires at once", entry.frame);
        entries.push_back(entry);
    }
    FileRead_close(handle);
    // stable_sort keeps lines with equal times in the order the file gives them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const StageEntry& a, const StageEntry& b) { return a.frame < b.frame; });
    // Set only after a successful read.
    loaded = 1;
    return 0;
}

// Each group read is appended to groups; nothing here empties it first.
int32_t CStageScript::LoadBuyTimeGroups() {
    const int handle = OpenStageScriptFile(kGroupFile, kGroupFileFailed, "stage 1 has no filler groups");
    if (handle == 0) return -1;
    StageFile file{handle, kGroupFile};
    StageScanRecord record;
    char buffer[kStageLineSize];
    // A header line gives the group's name and entry count, and that many entry lines follow it.
    while (ReadStageLine(buffer, file) == 0) {
        CommasToBlanks(buffer);
        LineScanner scan(buffer);
        // Zero-filled, so a header with no name gives an empty name in the messages and the stored
        // group.
        char name[StageScanRecord::kWordSize] = {};
        int32_t count = 0;
        scan.Text(name);
        // With no count the group is empty, and the next line is read as another header.
        if (scan.Int(&count) != LineScanner::Result::Ok) {
            ScriptWarn(file, "group \"%s\" has no entry count: it is empty", name);
            count = 0;
        } else if (count < 0) {
            ScriptWarn(file, "group \"%s\" has a negative entry count: it is empty", name);
            count = 0;
        }
        // `record` is shared across groups, so a group's first entry can inherit the last group's
        // values.
        std::vector<StageEntry> entries = ReadGroupEntries(file, count, record, name);
        CheckGroup(entries, name, file);
        // A group is stored even when it is empty or was cut short by the end of the file.
        groups.emplace_back(name, entries);
    }
    FileRead_close(handle);
    return 0;
}
