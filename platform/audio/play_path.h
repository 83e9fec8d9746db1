// Where a voice goes next. One rule serves the mixer, the headless clock and the
// stream decoder, so the three always agree on the play position.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform::audio {

constexpr int64_t kEnded = -1;

// The loop settings of a sound as one voice plays it. Positions are frames of
// the sound's own sample rate.
struct PlayPath {
    int64_t total = 0;      // frames in the sound, always > 0
    int64_t loopStart = 0;  // where a looping voice goes back to, 0 <= loopStart < total
    int64_t loopEnd = 0;    // where a looping voice turns back; 0 (or <= loopStart) = the end
    bool looping = false;

    // The position at which a voice playing from pos turns back (or ends).
    // A position at or past the loop end turns back on its next step.
    int64_t TurnAt() const {
        if (looping && loopEnd > loopStart) return std::min(loopEnd, total);
        return total;
    }

    // The position n frames after pos, following the loop; kEnded once a voice
    // that does not loop has played its last frame.
    int64_t Advance(int64_t pos, int64_t n) const {
        while (n > 0) {
            int64_t turn = TurnAt();
            if (pos + n < turn) return pos + n;
            n -= std::max<int64_t>(turn - pos, 1);
            if (!looping) return kEnded;
            pos = loopStart;
            int64_t length = TurnAt() - loopStart;
            n %= length;
        }
        return pos;
    }
};

}  // namespace platform::audio
