#include "core/save_lock.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace fileio {
namespace {

// Recursive, and first come, first served: each thread that has to wait
// draws a ticket, and the lock goes to the tickets in turn.
class SaveLock {
public:
    void Lock() {
        std::unique_lock<std::mutex> guard(state_);
        const std::thread::id self = std::this_thread::get_id();
        if (depth_ > 0 && owner_ == self) {
            ++depth_;
            return;
        }
        const uint64_t ticket = nextTicket_++;
        turn_.wait(guard, [&] { return depth_ == 0 && serving_ == ticket; });
        owner_ = self;
        depth_ = 1;
    }

    void Unlock() {
        const std::lock_guard<std::mutex> guard(state_);
        if (--depth_ > 0) return;
        owner_ = {};
        ++serving_;
        turn_.notify_all();
    }

private:
    std::mutex state_;
    std::condition_variable turn_;
    std::thread::id owner_;
    int depth_ = 0;
    uint64_t nextTicket_ = 0;  // the ticket the next thread to wait draws
    uint64_t serving_ = 0;     // the ticket whose turn it is
};

// Never destroyed: a thread may still wait on it as the process exits.
SaveLock& Saves() {
    static SaveLock* const saves = new SaveLock;
    return *saves;
}

}  // namespace

SavesHeld::SavesHeld() { Saves().Lock(); }

SavesHeld::~SavesHeld() { Saves().Unlock(); }

void HoldSavesToTheEnd() { Saves().Lock(); }

}  // namespace fileio
