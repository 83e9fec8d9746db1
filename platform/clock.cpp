/*
 * Keeps one microsecond clock that is either real, measured on the steady clock, or virtual, a
 * counter that moves only when AdvanceVirtualClock is called. In virtual mode a sleep returns at
 * once after advancing the counter by its length, and each registered listener is handed that
 * step, so waits cost no real time. The millisecond calls at the end read and sleep through the
 * same clock.
 */
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "platform/system.h"

namespace platform {
namespace {

struct ClockState {
    bool isVirtual = false;
    int64_t virtualNow = 0;
    // Taken when State() first builds the static state, so real time counts from the first clock
    // call, which reads 0.
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
    int nextListenerId = 1;
    std::map<int, std::function<void(int64_t)>> listeners;
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

void UseVirtualClock(bool on) { State().isVirtual = on; }
bool IsVirtualClock() { return State().isVirtual; }

int64_t NowMicroseconds() {
    ClockState& s = State();
    if (s.isVirtual) return s.virtualNow;
    auto elapsed = std::chrono::steady_clock::now() - s.realStart;
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
}

void AdvanceVirtualClock(int64_t us) {
    ClockState& s = State();
    if (!s.isVirtual || us <= 0) return;
    s.virtualNow += us;
    // Copy first: a listener may add or remove listeners.
    auto listeners = s.listeners;
    for (auto& [id, fn] : listeners) fn(us);
}

void SleepMicroseconds(int64_t us) {
    if (us <= 0) return;
    if (IsVirtualClock()) {
        AdvanceVirtualClock(us);
    } else {
        std::this_thread::sleep_for(std::chrono::microseconds(us));
    }
}

int AddVirtualClockListener(std::function<void(int64_t)> listener) {
    ClockState& s = State();
    int id = s.nextListenerId++;
    s.listeners[id] = std::move(listener);
    return id;
}

void RemoveVirtualClockListener(int id) { State().listeners.erase(id); }

}  // namespace platform

int GetNowMilliseconds() { return static_cast<int>(platform::NowMicroseconds() / 1000); }

int Sleep(int milliseconds) {
    platform::SleepMicroseconds(static_cast<int64_t>(milliseconds) * 1000);
    return 0;
}

int WaitMilliseconds(int milliseconds) { return Sleep(milliseconds); }
