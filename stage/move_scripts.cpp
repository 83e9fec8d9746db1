/*
 * Reads the stage's motion and bullet-pattern files into the game object's two lists.
 * LoadMoveAndShotScripts builds the folders and search patterns, and LoadFound walks each
 * directory search. LoadFound hands every file to LoadMoveScript or LoadShotScript until the list
 * holds kMaxScriptsPerList entries, and ReportRefused then reports how many were left out. Each
 * loader opens its file through OpenScript and appends the script before reading. It then parses
 * one comma-separated step per line, turning degree fields into radians.
 */
#include "stage/move_scripts.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/game_system.h"
#include "core/math_helpers.h"
#include "platform/files.h"
#include "platform/system.h"
#include "stage/enemy_base.h"
#include "stage/script_scan.h"

namespace {

// Line buffers and path lengths of the two kinds of file.
constexpr int kMoveLineSize = 300;
constexpr int kShotLineSize = 250;
constexpr size_t kMovePathSize = 300;
constexpr size_t kShotPathSize = 250;
constexpr size_t kDirSize = 260;

// These must match the entry counts of the field tables below, because a line is kept only when
// ScanCommaFields reports exactly this many fields.
constexpr int kMoveFields = 10;
constexpr int kShotFields = 15;

// The file's bullet type numbers and the bullet types they stand for.
constexpr int32_t kBulletTypeOfFileType[] = {1, 2, 1002, 1004, 1001, 1003, 3, 4, 6, 5, 1009, 1005};

// Opens dir/name for one of the loaders; 0 when the path does not fit or
// the file cannot be opened.
int OpenScript(const char* dir, const char* name, size_t pathSize, std::string* path) {
    std::vector<char> buffer(pathSize);
    // snprintf returns the length the whole path needs, so a result at or past pathSize means the
    // path was cut short. With pathSize 300, a path of 300 characters is refused and *path is left
    // untouched.
    const int n = std::snprintf(buffer.data(), pathSize, "%s/%s", dir, name);
    if (n < 0 || static_cast<size_t>(n) >= pathSize) return 0;
    *path = buffer.data();
    return FileRead_open(path->c_str(), 0);
}

template <class Script>
int32_t FindIn(const std::vector<Script>& list, const char* name) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) return static_cast<int32_t>(i);
    }
    return -1;
}

// Every file the directory search finds for the pattern, in its order, until
// the list is full; the files beyond the list's room are counted in *refused.
template <class Script, class Load>
void LoadFound(std::vector<Script>& list, const char* pattern, const char* dir, Load load, int* refused) {
    FindRecord record{};
    const intptr_t search = StreamTableFindFirst(pattern, &record);
    if (search == -1) return;
    do {
        // continue inside a do-while jumps to the loop condition, so skipped directories and
        // refused files still advance the search.
        if (record.isDirectory) continue;
        if (list.size() >= kMaxScriptsPerList) {
            ++*refused;
            continue;
        }
        // The loader's result is not checked. A file that cannot be opened is neither listed nor
        // counted as refused.
        load(list, dir, record.name);
    } while (StreamTableFindNext(search, &record) == 0);
    StreamTableFindClose(search);
}

void ReportRefused(int stage, const char* what, int refused) {
    if (refused == 0) return;
    ReportError("stage %d: %d %s files beyond the first %zu are not loaded", stage, refused, what,
                kMaxScriptsPerList);
}

}  // namespace

int32_t RemapShotBulletType(int32_t fileType) {
    constexpr int32_t kTypes = static_cast<int32_t>(std::size(kBulletTypeOfFileType));
    // Example: file type 4 becomes 1001 and 10 becomes 1009. 12 and -1 lie outside the table and
    // come back as they are.
    return fileType >= 0 && fileType < kTypes ? kBulletTypeOfFileType[fileType] : fileType;
}

int32_t LoadMoveScript(std::vector<MoveScript>& list, const char* dir, const char* name) {
    std::string path;
    const int handle = OpenScript(dir, name, kMovePathSize, &path);
    if (handle == 0) return -1;
    list.push_back(MoveScript{name, {}});
    // script refers into the vector. The loop adds nothing else to the list, so the reference
    // stays valid until the file is closed.
    MoveScript& script = list.back();
    StageFile file{handle, path.c_str()};
    char line[kMoveLineSize];
    while (ReadScriptLine(line, kMoveLineSize, file, BlankLine::Skip) == 0) {
        MoveStep s{};
        const CommaField fields[kMoveFields] = {
            {'d', &s.label}, {'d', &s.control}, {'d', &s.startFrame}, {'d', &s.angleMode},
            {'f', &s.angle}, {'f', &s.speed},   {'f', &s.accel},      {'f', &s.accelDir},
            {'f', &s.angularVelocity},          {'d', &s.scrollLock},
        };
        const int read = ScanCommaFields(line, fields);
        if (read != kMoveFields) {
            ScriptWarn(file, "%d of the 10 fields of a motion step: the line is passed over", read);
            continue;
        }
        // Only the three angle fields are converted; speed and accel stay as written.
        s.angle = DegToRad(s.angle);
        s.accelDir = DegToRad(s.accelDir);
        s.angularVelocity = DegToRad(s.angularVelocity);
        script.steps.push_back(s);
    }
    FileRead_close(handle);
    return 0;
}

int32_t LoadShotScript(std::vector<ShotScript>& list, const char* dir, const char* name) {
    std::string path;
    const int handle = OpenScript(dir, name, kShotPathSize, &path);
    if (handle == 0) return -1;
    list.push_back(ShotScript{name, {}});
    ShotScript& script = list.back();
    StageFile file{handle, path.c_str()};
    char line[kShotLineSize];
    // The first blank line ends the pattern: what follows it is notes, never
    // steps.
    while (ReadScriptLine(line, kShotLineSize, file, BlankLine::Ends) == 0) {
        ShotStep s{};
        int32_t control = 0, direction = 0;
        float muzzleX = 0.0f, muzzleY = 0.0f;
        const CommaField fields[kShotFields] = {
            {'d', &s.label},  {'d', &control}, {'d', &direction},  {'d', &s.frame},
            {'d', &s.aimMode}, {'f', &s.angle}, {'f', &s.speed},    {'f', &s.accel},
            {'f', &muzzleX},  {'f', &muzzleY}, {'f', &s.spread},   {'d', &s.bulletType},
            {'d', &s.reserved}, {'f', &s.angularVelocity},          {'d', &s.count},
        };
        const int read = ScanCommaFields(line, fields);
        if (read != kShotFields) {
            ScriptWarn(file, "%d of the 15 fields of a pattern step: the line is passed over", read);
            continue;
        }
        // control and direction are scanned into 32-bit temporaries because the step keeps them as
        // bytes. LowByte then keeps the low eight bits, so 257 becomes 1.
        s.control = LowByte(control);
        s.direction = LowByte(direction);
        // −1 (or anything that truncates to it) stays: a random direction.
        if (TruncToInt32(s.angle) != -1) s.angle = DegToRad(s.angle);
        s.angularVelocity = DegToRad(s.angularVelocity);
        s.spread = DegToRad(s.spread);
        // The muzzle offset is stored as a length and a direction. (3, 4) gives muzzleDist 5 and
        // muzzleDir atan2(4, 3), about 0.93 rad; (0, 0) gives 0 and 0.
        s.muzzleDist = std::sqrt(muzzleX * muzzleX + muzzleY * muzzleY);
        s.muzzleDir = std::atan2(muzzleY, muzzleX);
        s.bulletType = RemapShotBulletType(s.bulletType);
        script.steps.push_back(s);
    }
    FileRead_close(handle);
    return 0;
}

int32_t FindIndexByName(const std::vector<MoveScript>& list, const char* name) { return FindIn(list, name); }
int32_t FindIndexByName(const std::vector<ShotScript>& list, const char* name) { return FindIn(list, name); }

void LoadMoveAndShotScripts(int stage) {
    CGameSystem& game = *g_pGameSystem;
    char dir[kDirSize];
    // dir is the stage folder, for example data/stage3. pattern and folder get 16 more bytes for
    // the subfolder and wildcard suffixes.
    std::snprintf(dir, sizeof dir, "data/stage%d", stage);
    char pattern[kDirSize + 16];
    char folder[kDirSize + 16];

    int refusedMoves = 0;
    std::snprintf(pattern, sizeof pattern, "%s/emove/*.mov", dir);
    std::snprintf(folder, sizeof folder, "%s/emove", dir);
    LoadFound(game.moveScripts, pattern, folder, LoadMoveScript, &refusedMoves);

    int refusedShots = 0;
    std::snprintf(folder, sizeof folder, "%s/dmq", dir);
    // Both extensions fill the one shot list and share refusedShots. The cap therefore counts .dmq
    // and .csv files together, and the .dmq search runs first.
    for (const char* extension : {"dmq", "csv"}) {
        std::snprintf(pattern, sizeof pattern, "%s/dmq/*.%s", dir, extension);
        LoadFound(game.shotScripts, pattern, folder, LoadShotScript, &refusedShots);
    }
    // The reports come after both searches, so each total covers every refused file of its kind.
    ReportRefused(stage, "motion", refusedMoves);
    ReportRefused(stage, "bullet-pattern", refusedShots);
}

void ClearMoveAndShotScripts() {
    g_pGameSystem->moveScripts.clear();
    g_pGameSystem->shotScripts.clear();
}
