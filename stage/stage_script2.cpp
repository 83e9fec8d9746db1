// Reading and running the stage file of stages 2 to 5.
#include "stage/stage_script2.h"

#include <algorithm>
#include <cstring>

#include "bosses/haru.h"
#include "bosses/middle_boss.h"
#include "core/game_system.h"
#include "core/math_helpers.h"
#include "effects/effect2_base.h"
#include "effects/explosions.h"
#include "platform/files.h"
#include "platform/system.h"
#include "stage/enemy2.h"
#include "stage/ring_and_hornet.h"
#include "stage/script_scan.h"

namespace {

// Lines are read into a buffer of this size; a longer line is cut there.
constexpr int kLineSize = 300;
constexpr int kColumns = 9;
// The Hornet name's words: "Hornet <mode> <count> <radius> <smallest radius>".
constexpr size_t kHornetWordSize = 20;

// The boss numbers that do not end the script.
constexpr int32_t kBossBlast = 200;
constexpr int32_t kBossStage5 = 5;
constexpr float kBlastX = 400.0f;
constexpr float kBlastY = 50.0f;
constexpr int32_t kBlastKind = 6;
constexpr int32_t kBulletVanishKind = 1000;

// Every Hornet bit turns the same way at the same pace.
constexpr float kBitRadiusStep = 2.0f;
constexpr float kBitOrbitSpeed = 1.5f / 180.0f * 3.1415927f;

struct Name {
    const char* text;
    int32_t kind;
    bool prefix;  // only the first six characters count
};

// Compared in this order.
constexpr Name kNames[] = {
    {"Small_Green", ENEMY2_SMALL_GREEN, false},
    {"Small_Red", ENEMY2_SMALL_RED, false},
    {"Small_Brown", ENEMY2_SMALL_BROWN, false},
    {"Middle_Turtle", ENEMY2_MIDDLE_TURTLE, false},
    {"Middle_Dumpling", ENEMY2_MIDDLE_DUMPLING, false},
    {"Middle_Beetle", ENEMY2_MIDDLE_BEETLE, false},
    {"Big_Hawk", ENEMY2_BIG_HAWK, false},
    {"Tank_Snail", ENEMY2_TANK_SNAIL, false},
    {"Big_Dragonfly", ENEMY2_BIG_DRAGONFLY, false},
    {"Wall_1", ENEMY2_WALL_1, false},
    {"Wall_2", ENEMY2_WALL_2, false},
    {"Wall_Battery", ENEMY2_WALL_BATTERY, false},
    {"Hornet", ENEMY2_HORNET, true},
    {"totshi", ENEMY2_TOTSHI, true},
    {"middleboss", STAGE2_MIDDLE_BOSS, false},
    {"boss", STAGE2_BOSS, false},
    {"for", STAGE2_FOR, false},
    {"end", STAGE2_END, false},
    {"alldelete", STAGE2_ALL_DELETE, false},
};
constexpr size_t kPrefixLength = 6;

// The kind a name stands for; 0 when it names nothing known.
int32_t KindOfName(const char* name) {
    for (const Name& n : kNames) {
        const bool match = n.prefix ? std::strncmp(name, n.text, kPrefixLength) == 0 : std::strcmp(name, n.text) == 0;
        if (match) return n.kind;
    }
    return 0;
}

bool IsCommand(int32_t kind) { return kind >= STAGE2_BOSS && kind <= STAGE2_ALL_DELETE; }
bool IsEnemy(int32_t kind) { return kind > 0 && !IsCommand(kind); }

int16_t Low16(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value))); }

// The satellites' words in a "Hornet" name.
void ScanHornet(const char* name, StageEntry2& e) {
    char first[kHornetWordSize] = {};
    char mode[kHornetWordSize] = {};
    int32_t numbers[3] = {0, 0, 0};
    LineScanner scan(name);
    if (scan.Until(' ', first) == LineScanner::Result::Ok) {
        scan.SkipBlanks();
        if (scan.Until(' ', mode) == LineScanner::Result::Ok) {
            for (int32_t& n : numbers) {
                if (scan.Int(&n) != LineScanner::Result::Ok) break;
            }
        }
    }
    e.hornetMode = std::strcmp(mode, "ROLL") == 0     ? HORNET_ROLL
                   : std::strcmp(mode, "EXPAND") == 0 ? HORNET_EXPAND
                                                      : HORNET_SHRINK;
    e.hornetCount = Low16(numbers[0]);
    e.hornetRadius = Low16(numbers[1]);
    e.hornetMinRadius = Low16(numbers[2]);
}

template <class List>
int8_t ScriptIndex(const List& list, const char* name) {
    // The lists never hold more than 128 scripts, so every index fits.
    return static_cast<int8_t>(FindIndexByName(list, name));
}

// Messages about a line that will not do what it seems to say.
void CheckLine(const StageEntry2& e, const StageScanRecord2& r, int read, const StageFile& file) {
    const int32_t named = KindOfName(r.name);
    if (named == 0) {
        if (e.kind == 0) {
            ScriptWarn(file, "unknown name \"%s\": the line makes nothing", r.name);
        } else {
            ScriptWarn(file, "unknown name \"%s\": an enemy of the line before's kind %d", r.name, e.kind);
        }
    }
    if (e.kind == STAGE2_FOR && (e.param == 0 || e.param < -1)) {
        ScriptWarn(file, "\"for\" with a count of %d: no block", e.param);
    }
    // A short line is no mistake: the columns it leaves out repeat the line
    // before, and stage files are written that way. A line without even a
    // time and a name is.
    if (read < 2) ScriptWarn(file, "no time and name: the line repeats the line before");
    if (!IsEnemy(e.kind)) return;
    if (e.moveIndex < 0) ScriptWarn(file, "no motion file \"%s\": the enemy stands still", r.moveName);
    if (e.shotIndex < 0) ScriptWarn(file, "no pattern file \"%s\": the enemy holds its fire", r.shotName);
}

// Whether a line brings the boss that ends the stage (the entrance blast,
// boss 200, does not).
bool HasBossLine(const std::vector<StageEntry2>& entries) {
    return std::any_of(entries.begin(), entries.end(),
                       [](const StageEntry2& e) { return e.kind == STAGE2_BOSS && e.param != kBossBlast; });
}

// Messages about blocks whose "end" lines do not add up.
void CheckBlocks(const std::vector<StageEntry2>& entries, const char* path) {
    StageFile file{0, path};
    for (size_t i = 0; i < entries.size(); ++i) {
        const StageEntry2& e = entries[i];
        if (e.kind != STAGE2_FOR || e.param == 0 || e.param < -1) continue;
        const int32_t wanted = e.param == -1 ? 1 : e.param;
        int32_t found = 0;
        for (size_t j = i + 1; j < entries.size() && found < wanted; ++j) {
            if (entries[j].kind == STAGE2_END) ++found;
            else if (IsCommand(entries[j].kind) && found < wanted) {
                ScriptWarn(file, "a command inside the block of line %zu makes nothing", i + 1);
            }
        }
        if (found < wanted) {
            ScriptWarn(file, "the block of the \"for\" at entry %zu finds %d of its %d \"end\" lines", i + 1, found,
                       wanted);
        }
    }
}

}  // namespace

StageEntry2 ConvertStageRecord2(const StageScanRecord2& r, int32_t previousKind) {
    StageEntry2 e;
    e.frame = r.frame;
    e.param = r.param;
    e.kind = KindOfName(r.name);
    // A name that matches nothing is an enemy of the kind of the line before;
    // after a command (or on the first line) it has no kind and makes nothing,
    // so that a misspelt enemy never turns into a second "for" or "boss".
    if (e.kind == 0) e.kind = IsEnemy(previousKind) ? previousKind : 0;
    if (IsCommand(e.kind)) return e;
    if (e.kind == ENEMY2_HORNET && std::strncmp(r.name, "Hornet", kPrefixLength) == 0) ScanHornet(r.name, e);
    const CGameSystem& game = *g_pGameSystem;
    e.shotIndex = ScriptIndex(game.shotScripts, r.shotName);
    e.moveIndex = ScriptIndex(game.moveScripts, r.moveName);
    e.invulFrames = r.invulFrames;
    e.itemCount = r.itemCount;
    e.x = r.x;
    e.y = r.y;
    return e;
}

// --- reading ---------------------------------------------------------------------------

CStageScript2::~CStageScript2() { Clear(); }

int32_t CStageScript2::Load(const char* path) {
    Clear();
    // Only the boss ends a stage: without its file or its boss line the
    // stage plays on for ever, so the player is told at once.
    const int handle =
        OpenStageScriptFile(path, nullptr, "the stage has no enemy waves and no boss: it will not end by itself");
    if (handle == 0) return -1;
    StageFile file{handle, path};
    StageScanRecord2 record;
    char line[kLineSize];
    int32_t previousKind = 0;
    while (ReadScriptLine(line, kLineSize, file, BlankLine::Skip) == 0) {
        const CommaField columns[kColumns] = {
            {'d', &record.frame},
            {'s', record.name, sizeof record.name},
            {'d', &record.param},
            {'f', &record.x},
            {'f', &record.y},
            {'s', record.moveName, sizeof record.moveName},
            {'s', record.shotName, sizeof record.shotName},
            {'d', &record.invulFrames},
            {'d', &record.itemCount},
        };
        const int read = ScanCommaFields(line, columns);
        if (read == 2 && std::strcmp(record.name, "for") == 0) record.param = -1;
        const StageEntry2 entry = ConvertStageRecord2(record, previousKind);
        CheckLine(entry, record, read, file);
        entries.push_back(entry);
        previousKind = entry.kind;
    }
    FileRead_close(handle);
    CheckBlocks(entries, path);
    if (!HasBossLine(entries)) ReportError("stage: %s has no boss line; the stage will not end by itself", path);
    ResetRunner();
    return 0;
}

void CStageScript2::ResetRunner() {
    finished = 0;
    cursor = 0;
    loopRunning = 0;
    loopWaiting = 0;
    loopCursor = 0;
    loopBase = 0;
    iteration = 0;
    repeat = 0;
    segmentDone = 0;
}

void CStageScript2::Rewind() {
    finished = 0;
    cursor = 0;
    loopRunning = 0;
    loopWaiting = 0;
}

void CStageScript2::Clear() {
    entries.clear();
    ranges.clear();
    // Leaving a stage mid-way leaves no cursor or block behind for the next.
    ResetRunner();
}

// --- running ----------------------------------------------------------------------------

bool CStageScript2::FieldClear() const {
    CGameSystem& game = *g_pGameSystem;
    return game.Pool(TaskPoolId::Enemies).LiveCount() == 0 && game.Pool(TaskPoolId::Bosses).LiveCount() == 0;
}

bool CStageScript2::CursorTimeIs(int32_t t) const {
    return cursor >= 0 && static_cast<size_t>(cursor) < entries.size() && entries[static_cast<size_t>(cursor)].frame == t;
}

int32_t CStageScript2::Update(int32_t t) {
    if (finished) return 0;
    // "finished" is the cursor at or past the end: a counted block whose last
    // "end" closes the file moves it two lines on.
    if (cursor < 0 || static_cast<size_t>(cursor) >= entries.size()) {
        finished = 1;
        return 0;
    }
    RunBlock(t);
    RunMainLine(t);
    return 0;
}

void CStageScript2::RunBlock(int32_t t) {
    const auto lineAt = [this](int32_t i) -> const StageEntry2* {
        return i >= 0 && static_cast<size_t>(i) < entries.size() ? &entries[static_cast<size_t>(i)] : nullptr;
    };
    bool played = false;
    if (repeat == -1 && !ranges.empty()) {
        if (loopWaiting) {
            if (FieldClear()) {
                loopWaiting = 0;
                loopRunning = 1;
                loopBase = t;
            }
            if (CursorTimeIs(t)) loopWaiting = 0;
        }
        if (loopRunning) {
            played = true;
            const auto [first, end] = ranges[0];
            while (const StageEntry2* line = lineAt(loopCursor)) {
                if (static_cast<int64_t>(line->frame) != static_cast<int64_t>(t) - loopBase) break;
                if (loopCursor != end) {
                    ++loopCursor;
                    SpawnEnemy(*line);
                    continue;
                }
                loopCursor = first;
                if (loopBase == t) {
                    // The whole segment, its "end" included, stands at time
                    // 0: it starts again in the next frame, not again and
                    // again within this one.
                    loopBase = t + 1;
                    break;
                }
                loopBase = t;
            }
        }
    } else if (repeat > 0 && static_cast<size_t>(repeat) <= ranges.size()) {
        if (loopWaiting) {
            if (FieldClear()) {
                loopWaiting = 0;
                loopRunning = 1;
                loopBase = t;
                iteration = 0;
                segmentDone = 0;
                loopCursor = ranges[0].first;
            }
            if (CursorTimeIs(t)) loopWaiting = 0;
        }
        if (loopRunning) {
            played = true;
            if (segmentDone && FieldClear()) {
                segmentDone = 0;
                loopBase = t;
                iteration = (iteration + 1) % repeat;
                loopCursor = ranges[static_cast<size_t>(iteration)].first;
            }
            while (!segmentDone) {
                const StageEntry2* line = lineAt(loopCursor);
                if (!line || static_cast<int64_t>(line->frame) != static_cast<int64_t>(t) - loopBase) break;
                if (loopCursor == ranges[static_cast<size_t>(iteration)].second) {
                    segmentDone = 1;
                    break;
                }
                ++loopCursor;
                SpawnEnemy(*line);
            }
        }
    }
    // A block plays only until the time of the next main-line line.
    if (played && CursorTimeIs(t)) loopRunning = 0;
}

void CStageScript2::RunMainLine(int32_t t) {
    CGameSystem& game = *g_pGameSystem;
    while (!finished && CursorTimeIs(t)) {
        const StageEntry2 line = entries[static_cast<size_t>(cursor)];
        switch (line.kind) {
            case STAGE2_BOSS: StartBoss(line.param); break;
            case STAGE2_MIDDLE_BOSS:
                if (game.Pool(TaskPoolId::Bosses).FreeCount() > 0) NewMiddleBoss(line.param);
                break;
            case STAGE2_FOR: DeclareBlock(cursor, line.param); break;
            case STAGE2_ALL_DELETE: {
                CIter it(&game.Pool(TaskPoolId::Enemies));
                while (CObject* object = it.Next()) {
                    if (line.param == 0) {
                        static_cast<CEnemyBase*>(object)->hp = 0;
                    } else {
                        // Gone at once: what still points at an enemy
                        // (satellites, effects, lasers) holds it through
                        // the pool's weak references.
                        it.DeleteCurrent();
                    }
                }
                break;
            }
            case STAGE2_END: break;  // an "end" that closes no block does nothing
            default: SpawnEnemy(line); break;
        }
        ++cursor;
        if (static_cast<size_t>(cursor) >= entries.size()) finished = 1;
    }
    if (finished || static_cast<size_t>(cursor) >= entries.size()) return;
    // Lines whose time has passed are dropped; a boss line fires late.
    const StageEntry2& next = entries[static_cast<size_t>(cursor)];
    if (next.frame >= t) return;
    if (next.kind == STAGE2_BOSS) {
        StartBoss(next.param);
        finished = 1;
        return;
    }
    SkipPassed(t);
}

void CStageScript2::DeclareBlock(int32_t forIndex, int32_t count) {
    ranges.clear();
    loopWaiting = 0;
    loopRunning = 0;
    repeat = 0;
    // A count of 0 or below −1 declares no block: the lines after it are
    // main-line lines.
    if (count == 0 || count < -1) return;
    const int32_t wanted = count == -1 ? 1 : count;
    int32_t lastEnd = -1;
    for (size_t i = static_cast<size_t>(forIndex); i < entries.size(); ++i) {
        if (entries[i].kind != STAGE2_END) continue;
        const int32_t end = static_cast<int32_t>(i);
        const int32_t first = ranges.empty() ? forIndex + 1 : ranges.back().second + 1;
        ranges.emplace_back(first, end);
        lastEnd = end;
        if (static_cast<int32_t>(ranges.size()) == wanted) break;
    }
    // Without its "end" the block is nothing, and the main line goes on into
    // the lines after "for".
    if (ranges.empty()) return;
    loopWaiting = 1;
    loopCursor = ranges[0].first;
    if (count == -1) {
        repeat = -1;
        cursor = lastEnd;  // the main line resumes right after the "end"
        return;
    }
    // A counted block with fewer "end" lines than its count plays the
    // segments it has. The main line resumes two lines after the last "end":
    // the line right after it never fires, as stage files have always had it.
    repeat = static_cast<int32_t>(ranges.size());
    cursor = lastEnd + 1;
}

void CStageScript2::SkipPassed(int32_t t) {
    while (static_cast<size_t>(cursor) < entries.size() && entries[static_cast<size_t>(cursor)].frame < t) ++cursor;
    if (static_cast<size_t>(cursor) >= entries.size()) finished = 1;
}

void CStageScript2::StartBoss(int32_t number) {
    CGameSystem& game = *g_pGameSystem;
    if (number == kBossBlast) {
        new CExplode2(kBlastKind, kBlastX, kBlastY, 0.0f, 0.0f, 0.0f);
        game.bgm.Stop();
        return;
    }
    if (number == kBossStage5) {
        new CHaru;
        return;
    }
    // The approach: every entered enemy falls, every enemy bullet vanishes
    // in a puff, and the boss is on its way.
    CEIter enemies(&game.Pool(TaskPoolId::Enemies));
    while (CEnemyBase* enemy = enemies.Next()) enemy->hp = 0;
    CIter bullets(&game.Pool(TaskPoolId::EnemyBullets));
    while (CObject* bullet = bullets.Next()) {
        if (bullet->alive != 1) continue;
        bullet->SetAlive(0);
        new CExplode(kBulletVanishKind, bullet->GetX(), bullet->GetY(), 0.0f, 0.0f, 0.0f);
    }
    game.bossApproach = 1;
    game.bgm.Stop();
    game.bossToSummon = number;
    finished = 1;
}

void CStageScript2::SpawnEnemy(const StageEntry2& e) {
    // Lines without an enemy kind (commands inside a block, a first line
    // naming nothing known) make nothing.
    if (!IsEnemy(e.kind)) return;
    auto* enemy = new CEnemy2(e.moveIndex, e.kind, e.shotIndex, e.x, e.y, e.param, e.itemCount, e.invulFrames);
    if (!enemy || e.kind != ENEMY2_HORNET || e.hornetCount <= 0) return;
    for (int32_t i = 0; i < e.hornetCount; ++i) {
        const float start = static_cast<float>(i * 360 / e.hornetCount) / 180.0f * 3.1415927f;
        new CHornetBit(enemy, e.hornetMode, start, static_cast<float>(e.hornetRadius),
                       static_cast<float>(e.hornetMinRadius), kBitRadiusStep, kBitOrbitSpeed,
                       static_cast<int32_t>(static_cast<int64_t>(e.param) * 2 / 3));
    }
}
