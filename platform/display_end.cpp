// The display's end: the display went away under the game, and whichever of
// its threads finds out, the game's saves are written once and the process
// exits 0 without touching the dead display again.
//
// A report on the game's own thread (the process's main thread) saves and
// ends at once, from inside the frame it interrupts. A report from another
// thread (a GL driver's worker that met the dead connection first) only
// raises g_displayLostElsewhere, and the game's thread saves and ends at its
// next poll, between frames. It may never poll again, though: it may be
// waiting on that very thread (a swap, a glFinish) or for the display lock
// that thread keeps. So the reporting thread watches it. While it moves (it
// polled, or it ran for kMovingCpuTime of a grace: a long load, a slow frame
// on a software renderer) it is on its way to its next poll, and the
// reporting thread waits on rather than write the saves under it. Once it
// has not moved for a whole kGameThreadGrace (over a hundred frames' time,
// and short beside what a session's end waits for its clients) it is stuck:
// blocked, or only waking now and then from a timed wait. Nor does the
// reporting thread wait longer than kLongestWait, whatever the game's thread
// does: a driver that spins or yields on it while it waits for the dead
// display would keep the process at work for ever. Either way the reporting
// thread then saves and ends itself. The saver it calls (the game's) waits
// for any save the game's thread is in the middle of (one blocked in the
// disk uses no processor and looks stuck) and writes nothing beside it. The
// first thread to claim g_displayLostSaving is the only one to save; another
// waits for it to end the process, and a second report on its own thread
// (from inside the saver) only ends it. A loss during the normal close finds
// its saves made, or waits for them to be finished: the game's saver writes
// nothing twice.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/internal.h"
#include "platform/system.h"

namespace platform {
namespace {

void (*g_displayLostSaver)() = nullptr;
std::atomic<bool> g_displayLostElsewhere{false};
std::atomic<pid_t> g_displayLostSaving{0};  // the saving thread's id; 0: none yet
std::atomic<uint64_t> g_gameThreadPolls{0};
constexpr std::chrono::seconds kGameThreadGrace{2};
// A twentieth of the grace: far above what waking from timed waits costs,
// far below what a thread at work uses, even on a loaded machine.
constexpr std::chrono::milliseconds kMovingCpuTime{100};
// Well above any frame or load the game's thread makes without a poll.
constexpr std::chrono::seconds kLongestWait{10};

bool OnGameThread() { return gettid() == getpid(); }

// The processor time the game's thread has used, in milliseconds: utime
// plus stime of /proc/self/task/<tid>/stat (proc(5)), which needs nothing
// recorded on that thread beforehand. -1 when it cannot be read; the thread
// then moves only by its polls.
int64_t GameThreadCpuMilliseconds() {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", static_cast<int>(getpid()));
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    char text[1024];
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0) return -1;
    text[got] = '\0';
    // The thread's name, in brackets, may hold spaces and brackets of its
    // own: the fields are counted from the last ')'. State, then ten fields,
    // then utime and stime (the 14th and 15th).
    const char* afterName = std::strrchr(text, ')');
    unsigned long userTicks = 0, systemTicks = 0;
    if (!afterName || std::sscanf(afterName + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &userTicks,
                                  &systemTicks) != 2)
        return -1;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0) return -1;
    return static_cast<int64_t>(userTicks + systemTicks) * 1000 / ticksPerSecond;
}

struct GameThreadProgress {
    uint64_t polls;
    int64_t cpuMilliseconds;  // -1: unknown
};

GameThreadProgress LookAtGameThread() { return {g_gameThreadPolls.load(), GameThreadCpuMilliseconds()}; }

bool MovedBetween(const GameThreadProgress& before, const GameThreadProgress& after) {
    if (after.polls != before.polls) return true;
    return before.cpuMilliseconds >= 0 && after.cpuMilliseconds - before.cpuMilliseconds >= kMovingCpuTime.count();
}

// Returns once the game's thread has not moved for a whole grace, or after
// kLongestWait at the most; the process normally ends before that, from the
// game's thread.
void WaitWhileTheGameThreadMoves() {
    const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
    GameThreadProgress before = LookAtGameThread();
    while (std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(kGameThreadGrace);
        const GameThreadProgress after = LookAtGameThread();
        if (!MovedBetween(before, after)) return;
        before = after;
    }
}

[[noreturn]] void SaveAndEnd() {
    const pid_t self = gettid();
    pid_t saving = 0;
    if (g_displayLostSaving.compare_exchange_strong(saving, self)) {
        std::fputs("orbalune: the display has gone away; the game saves and ends\n", stderr);
        if (g_displayLostSaver) g_displayLostSaver();
    } else if (saving != self) {
        for (;;) pause();  // the saving thread ends the process once its saves are made
    }
    // Nothing is torn down: the window, the device and the connection died
    // with the display, and closing them would wait on it for ever.
    std::fflush(nullptr);
    _exit(0);
}

}  // namespace

void SetDisplayLostSaver(void (*save)()) { g_displayLostSaver = save; }

void EndOnLostDisplay() {
    if (!OnGameThread()) {
        g_displayLostElsewhere = true;
        WaitWhileTheGameThreadMoves();
    }
    SaveAndEnd();
}

void PollForLostDisplay() {
    if (OnGameThread()) ++g_gameThreadPolls;
    if (g_displayLostElsewhere) SaveAndEnd();
}

}  // namespace platform
