/*
 * Turns the direction keys held while the command key is down into a list of entries, with one
 * slot per change of direction, and matches that list against a fixed table to pick a method id.
 * Start clears the list and remembers the keys already held. Record runs once a frame and answers
 * 1 when the input is finished. Match then reads the entries through HasSequence and IsPlain and
 * settles the follow-up mode, and Render draws the entries as arrows.
 */
#include "player/command_recorder.h"

#include <cstring>

#include "core/game_system.h"

namespace {

using namespace command_codes;

const CInput& Input() { return g_pGameSystem->input; }

// The held keys' bits with a diagonal pair turned into its own code, tested
// in this order.
uint32_t WithDiagonalCodes(uint32_t keys) {
    // Each pair is tested on the bits the earlier pairs left. With all four keys held (15),
    // down-right takes Down and Right and leaves Up and Left for up-left, giving 0x100 | 0x20.
    struct Pair {
        uint32_t bits;
        uint32_t code;
    };
    constexpr Pair kPairs[] = {
        {kDown | kRight, kDownRight},
        {kDown | kLeft, kDownLeft},
        {kUp | kRight, kUpRight},
        {kUp | kLeft, kUpLeft},
    };
    for (const Pair& pair : kPairs) {
        if ((keys & pair.bits) == pair.bits) keys = (keys & ~pair.bits) | pair.code;
    }
    return keys;
}

// The CP932 character of an entry, or null for one that has none.
const char* ArrowOf(uint32_t entry) {
    // An entry that carries the shot bit, or an opposing pair such as Up with Down, falls to the
    // default and is left out of the text.
    switch (entry) {
        case kNeutral: return "\x81\x45";  // ・
        case kUp: return "\x81\xaa";       // ↑
        case kDown: return "\x81\xab";     // ↓
        case kLeft: return "\x81\xa9";     // ←
        case kRight: return "\x81\xa8";    // →
        case kUpLeft:
        case kDownRight: return "\x81\x5f";  // ＼
        case kDownLeft:
        case kUpRight: return "\x81\x5e";  // ／
        default: return nullptr;
    }
}

}  // namespace

CCommandRecorder::CCommandRecorder() { std::memcpy(cost, kMethodCosts, sizeof cost); }

// Bits already in directions are kept, so Record clears it before a fresh read.
uint32_t CCommandRecorder::ReadDirections() {
    const CInput& input = Input();
    if (input.Held(BUTTON_UP)) directions |= kUp;
    if (input.Held(BUTTON_DOWN)) directions |= kDown;
    if (input.Held(BUTTON_LEFT)) directions |= kLeft;
    if (input.Held(BUTTON_RIGHT)) directions |= kRight;
    return directions;
}

// followUpMode is not touched here, so a pending follow-up outlives a restart.
void CCommandRecorder::Start(uint32_t directionsNow) {
    overflow = 0;
    count = 0;
    framesRecorded = 0;
    std::memset(entries, 0, sizeof entries);
    startDirections = directionsNow;
    active = 1;
    ignoreShot = Input().Hold(BUTTON_SHOT) == 1 ? 1 : 0;
}

int32_t CCommandRecorder::RecordAim() {
    const CInput& input = Input();
    // While aiming, count counts frames. The aim ends on the shot press, on the release of the
    // command key, or on frame 181.
    ++count;
    if (count <= kAimFrames && input.Held(BUTTON_COMMAND)) {
        if (ignoreShot == 1 && input.Hold(BUTTON_SHOT) == 1) return 0;
        ignoreShot = 0;
        if (!input.Pressed(BUTTON_SHOT)) return 0;
    }
    // The shot, the release of the command key or the end of the aim.
    entries[0] += kShot;
    return 1;
}

int32_t CCommandRecorder::Record() {
    if (!active) return 0;
    if (followUpMode == FOLLOW_UP_AIMING) return RecordAim();
    const CInput& input = Input();
    if (!input.Held(BUTTON_COMMAND)) {
        // Ended without a shot: it matches nothing.
        followUpMode = FOLLOW_UP_NONE;
        return 1;
    }
    if (ignoreShot == 1) {
        if (input.Hold(BUTTON_SHOT) == 1) return 0;
        ignoreShot = 0;
    }
    directions = 0;
    if (input.Pressed(BUTTON_SHOT)) {
        if (overflow == 1 || count >= kEntries) {
            // An input that ran out of room is discarded, shot or not; the
            // shot has no slot left to land on.
            Start(ReadDirections());
            return 0;
        }
        entries[count] += kShot;
        ++count;
        return 1;
    }
    directions = ReadDirections();
    // A key held since the start is not recorded until something else is.
    if (count == 0 && directions == startDirections) return 0;
    if (overflow == 1) {
        Start(ReadDirections());
        return 0;
    }
    // framesRecorded caps the frames spent writing directions at 90, even when one slot keeps
    // being rewritten. Past that the input overflows and is restarted on the next frame.
    if (count < kEntries && framesRecorded < kEntries) {
        directions = WithDiagonalCodes(directions);
        ++framesRecorded;
        // From a neutral start, Down for three frames, then Right, then the shot gives [2, 2, 8,
        // 24]. The first direction takes two slots because count < 2 always advances; that guard
        // also keeps entries[count - 1] from reading before the array.
        entries[count] = directions;
        // The open slot is rewritten until the direction changes.
        if (count < 2 || entries[count] != entries[count - 1]) ++count;
        return 0;
    }
    overflow = 1;
    return 0;
}

int32_t CCommandRecorder::Match() {
    if (followUpMode == FOLLOW_UP_AIMING) {
        followUpMode = FOLLOW_UP_NONE;
        // The end of the aim always means the warp, and the entries are not read.
        return METHOD_DRIVER_WARP;
    }
    struct Command {
        std::initializer_list<uint32_t> codes;
        int32_t method;
    };
    // First match wins.
    static const Command kCommands[] = {
        {{kDown, kRight, kUp, kLeft, kShot}, METHOD_DIRUVIRODE},
        {{kDown, kLeft, kUp, kRight, kShot}, METHOD_DIRUVIRODE},
        {{kLeft, kDown, kRight, kShot}, METHOD_DRIVER_AIM},
        {{kRight, kDown, kLeft, kShot}, METHOD_DRIVER_AIM},
        {{kRight, kDown, kDownRight, kShot}, METHOD_OTHER_RIGHT},
        {{kLeft, kDown, kDownLeft, kShot}, METHOD_OTHER_LEFT},
        {{kDown, kRight, kShot}, METHOD_REJECTOR_RIGHT},
        {{kDown, kLeft, kShot}, METHOD_REJECTOR_LEFT},
        {{kUp, kDown, kShot}, METHOD_PROGNOSIS},
        {{kDown, kNeutral, kDown, kShot}, METHOD_CHASER},
        {{kUp, kNeutral, kUp, kShot}, METHOD_SCISSORS},
    };
    // With [2, 2, 8, 24] every earlier row fails, and down, right, shot gives
    // METHOD_REJECTOR_RIGHT. A table match leaves followUpMode as it was.
    for (const Command& command : kCommands) {
        if (HasSequence(command.codes)) return command.method;
    }
    if (!IsPlain()) return METHOD_NONE;
    int32_t method;
    switch (followUpMode) {
        case FOLLOW_UP_STINGER: method = METHOD_STINGER; break;
        case FOLLOW_UP_SEED: method = METHOD_SEED; break;
        case FOLLOW_UP_SCISSORS: method = METHOD_SCISSORS_PLUS; break;
        case FOLLOW_UP_CANNON: method = METHOD_CANNON; break;
        default: return METHOD_BLAST;  // the mode stays
    }
    followUpMode = FOLLOW_UP_NONE;
    return method;
}

bool CCommandRecorder::HasSequence(std::initializer_list<uint32_t> codes) const {
    // count can reach 90, the array size, so it is clamped.
    const int32_t used = count < kEntries ? count : kEntries;
    int32_t p = 0;
    for (uint32_t code : codes) {
        while (p < used && !(code == kNeutral ? entries[p] == kNeutral : (entries[p] & code) != 0)) ++p;
        if (p == used) return false;
    }
    return true;
}

// The scan stops at the first entry with the shot bit. The input is plain only if every entry
// before it is neutral or equals startDirections, which holds no diagonal codes. An input without
// a shot is never plain.
bool CCommandRecorder::IsPlain() const {
    const int32_t used = count < kEntries ? count : kEntries;
    for (int32_t i = 0; i < used; ++i) {
        if (entries[i] & kShot) return true;
        if (entries[i] != kNeutral && entries[i] != startDirections) return false;
    }
    return false;
}

const char* CCommandRecorder::Render() {
    text[0] = '\0';
    if (followUpMode == FOLLOW_UP_AIMING || count >= kRenderedEntries) return text;
    size_t length = 0;
    for (int32_t i = 0; i < count; ++i) {
        const char* arrow = ArrowOf(entries[i]);
        if (!arrow) continue;
        const size_t size = std::strlen(arrow);
        // Keeps one byte free for the terminator written after the loop.
        if (length + size >= sizeof text) break;
        std::memcpy(text + length, arrow, size);
        length += size;
    }
    text[length] = '\0';
    return text;
}
