// A fixed table of owned records addressed by tagged handles: slot index OR a
// tag in the top four bits of a 32-bit value. Each kind of record has its own
// tag, so a handle of one kind is refused by a table of another, and a free
// slot or a stray number is refused by every lookup. Slots are taken first-free
// from 0; a handle is only reused after its record was removed.
//
// Insert and Take are serialised by the table's lock; Find runs without it (a
// reader on another thread, such as the audio stream, never waits for an open).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace platform {

template <class T, size_t N, uint32_t Tag>
class HandleTable {
public:
    static constexpr uint32_t kTagMask = 0xF0000000u;
    static constexpr uint32_t kIndexMask = 0x0FFFFFFFu;
    static_assert((Tag & kIndexMask) == 0 && Tag != 0 && N <= kIndexMask);

    HandleTable() = default;
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;
    // Records still open at exit stay reachable from the table; nothing is
    // torn down during static destruction, when other tables may be gone.
    ~HandleTable() = default;

    // The new handle, or 0 when every slot is in use (the record is then dropped).
    intptr_t Insert(std::unique_ptr<T> record) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (count_ == N) return 0;
        for (size_t i = lowestFree_; i < N; ++i) {
            if (slots_[i].load(std::memory_order_relaxed) == nullptr) {
                slots_[i].store(record.release(), std::memory_order_release);
                ++count_;
                lowestFree_ = i + 1;
                return static_cast<intptr_t>(i | Tag);
            }
        }
        return 0;
    }

    T* Find(intptr_t handle) const {
        size_t index = IndexOf(handle);
        return index < N ? slots_[index].load(std::memory_order_acquire) : nullptr;
    }

    // Removes the record and hands it back; null for a handle not in use.
    std::unique_ptr<T> Take(intptr_t handle) {
        size_t index = IndexOf(handle);
        if (index >= N) return nullptr;
        std::lock_guard<std::mutex> lock(mutex_);
        T* record = slots_[index].exchange(nullptr, std::memory_order_acq_rel);
        if (record) {
            --count_;
            if (index < lowestFree_) lowestFree_ = index;
        }
        return std::unique_ptr<T>(record);
    }

    size_t Count() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return count_;
    }
    bool Full() const { return Count() == N; }

private:
    static size_t IndexOf(intptr_t handle) {
        if (handle <= 0 || static_cast<uintptr_t>(handle) > 0xFFFFFFFFu) return N;
        auto value = static_cast<uint32_t>(handle);
        if ((value & kTagMask) != Tag) return N;
        return value & kIndexMask;
    }

    std::array<std::atomic<T*>, N> slots_{};
    mutable std::mutex mutex_;
    size_t count_ = 0;
    size_t lowestFree_ = 0;  // no slot below it is free
};

}  // namespace platform
