#include "stage/stage_script.h"

#include <algorithm>
#include <cstring>

#include "bosses/middle_boss.h"
#include "core/game_system.h"
#include "platform/system.h"
#include "stage/enemy.h"
#include "core/math_helpers.h"

namespace {

int32_t ClampToInt32(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

int LiveEnemies() { return g_pGameSystem->Pool(TaskPoolId::Enemies).LiveCount(); }
int LiveBosses() { return g_pGameSystem->Pool(TaskPoolId::Bosses).LiveCount(); }

void Spawn(const StageEntry& e) {
    new CEnemy(e.kind, e.x, e.y, e.hp, e.motion, e.motionParam[0], e.motionParam[1], e.motionParam[2], e.shot,
               e.shotParam[0], e.shotParam[1], e.invulFrames, e.itemCount);
}

// "all_delete": every enemy with hit points left dies as a kill worth nothing
// (its pop-up, log line and items still come), also one that has left the
// field and lingers with its alive flag cleared. Enemies whose hit points are
// already gone are left alone: killing them again would pay and drop a
// second time.
void KillAllEnemies() {
    CIter it(&g_pGameSystem->Pool(TaskPoolId::Enemies));
    while (CObject* object = it.Next()) {
        auto* enemy = static_cast<CEnemyBase*>(object);
        if (enemy->hp > 0) enemy->Damage(-enemy->hp, 0.0f);
    }
}

}  // namespace

// --- filler groups -------------------------------------------------------------------

BuyTimeGroup::BuyTimeGroup(const char* groupName, const std::vector<StageEntry>& list)
    : count(static_cast<int32_t>(list.size())), entries(std::make_unique<StageEntry[]>(list.size())) {
    std::strncpy(name, groupName, kNameSize - 1);
    name[kNameSize - 1] = '\0';
    std::copy(list.begin(), list.end(), entries.get());
    OutputDebugStringA("\n new \n");
}

BuyTimeGroup::~BuyTimeGroup() {
    if (entries) OutputDebugStringA("\n delete \n");
}

BuyTimeGroup::BuyTimeGroup(BuyTimeGroup&& other) noexcept : count(other.count), entries(std::move(other.entries)) {
    std::memcpy(name, other.name, sizeof name);
    other.count = 0;
}

BuyTimeGroup& BuyTimeGroup::operator=(BuyTimeGroup&& other) noexcept {
    if (this == &other) return *this;
    if (entries) OutputDebugStringA("\n delete \n");
    std::memcpy(name, other.name, sizeof name);
    count = other.count;
    entries = std::move(other.entries);
    other.count = 0;
    return *this;
}

// --- the script -------------------------------------------------------------------------

CStageScript::CStageScript() { groups.reserve(kReservedGroups); }

CStageScript::~CStageScript() { Clear(); }

int32_t CStageScript::FindGroup(const char* name) const {
    for (size_t i = groups.size(); i-- > 0;) {
        if (std::strcmp(groups[i].name, name) == 0) return static_cast<int32_t>(i);
    }
    return -1;
}

void CStageScript::Rewind() {
    flags = 0;
    counter = 0;
    target = 0;
    groupIndex = 0;
    cursor = 0;
    frameOffset = 0;
}

void CStageScript::Clear() {
    if (loaded != 1) return;
    entries.clear();
    Rewind();
    loaded = 0;
}

void CStageScript::AlignCursorTo(int32_t frame) {
    frameOffset = ClampToInt32(static_cast<int64_t>(frame) - entries[static_cast<size_t>(cursor)].frame);
}

int32_t CStageScript::Update(int32_t frame) {
    if (cursor < 0 || static_cast<size_t>(cursor) >= entries.size()) return -1;
    const StageEntry& next = entries[static_cast<size_t>(cursor)];

    if (flags & kWaiting) {
        if (LiveEnemies() == 0) ++counter;
        if (counter >= kWaitEmptyFrames || frame == target) {
            flags &= ~kWaiting;
            AlignCursorTo(frame);
        }
    } else if (flags & kFiller) {
        if (LiveEnemies() + LiveBosses() == 0) flags |= kFillerPlaying;
        if ((flags & kFillerPlaying) && static_cast<int64_t>(frame) < static_cast<int64_t>(next.frame) - kFillerStopBefore) {
            PlayGroup();
        }
        // The phase ends at the next line's own time, and the timeline is
        // back on the file's times. A phase that began after that time ends at
        // once, with the next line firing now, instead of waiting for a time
        // that has passed.
        if (frame >= next.frame) {
            flags &= ~(kFiller | kFillerPlaying);
            AlignCursorTo(frame);
        }
    }

    // A line fires when its time has come; one whose time had passed when it
    // became current (a time before the stage's start) fires at once rather
    // than holding back every line after it.
    while (static_cast<size_t>(cursor) < entries.size() && (flags & (kWaiting | kFiller)) == 0 &&
           entries[static_cast<size_t>(cursor)].frame <= static_cast<int64_t>(frame) - frameOffset) {
        const StageEntry entry = entries[static_cast<size_t>(cursor)];
        ++cursor;
        Perform(entry);
    }
    return 0;
}

void CStageScript::Perform(const StageEntry& entry) {
    CGameSystem& game = *g_pGameSystem;
    if (entry.kind <= 999) {
        Spawn(entry);
        return;
    }
    switch (entry.kind) {
        case STAGE_BOSS:
            game.bossApproach = 1;
            game.bgm.Stop();
            game.bossToSummon = TruncToInt32(entry.x);
            break;
        case STAGE_MIDDLE_BOSS:
            if (game.Pool(TaskPoolId::Bosses).FreeCount() > 0) NewMiddleBoss(TruncToInt32(entry.x));
            break;
        case STAGE_WAIT_ENEMY_ZERO:
            flags |= kWaiting;
            counter = 0;
            target = TruncToInt32(entry.x);
            break;
        case STAGE_ALL_DELETE: KillAllEnemies(); break;
        case STAGE_BUYTIME:
            flags |= kFiller;
            counter = 0;
            target = 0;
            groupIndex = TruncToInt32(entry.x);
            break;
        default: break;  // a "loop" in the stage file does nothing
    }
}

void CStageScript::PlayGroup() {
    // A phase without a group (an unknown name) plays nothing until it ends.
    if (groupIndex < 0 || static_cast<size_t>(groupIndex) >= groups.size()) return;
    const BuyTimeGroup& group = groups[static_cast<size_t>(groupIndex)];
    while (target >= 0 && target < group.count) {
        const StageEntry& entry = group.entries[static_cast<size_t>(target)];
        if (entry.frame != counter) break;
        if (entry.kind <= 999) {
            Spawn(entry);
            ++target;
        } else if (entry.kind == STAGE_LOOP) {
            target = 0;
            if (counter == 0) {
                // A loop at group time 0 would start the group again without
                // end within this frame: it starts again in the next one.
                counter = -1;
                break;
            }
            counter = 0;
        } else {
            ++target;
        }
    }
    ++counter;
}
