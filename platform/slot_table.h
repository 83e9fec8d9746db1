// Game-facing handles for records the front end owns (models, fonts): a
// positive int of (generation << 16) | slot, so a deleted handle stays dead
// after its slot is reused and -1 is never a handle. Main thread only.
// Not for the game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

template <class T>
class SlotTable {
public:
    static constexpr int kMaxSlots = 0xFFFF;

    // The new handle, or -1 when every slot is taken.
    int Insert(std::unique_ptr<T> record) {
        size_t slot = 0;
        while (slot < slots_.size() && slots_[slot].record) ++slot;
        if (slot == slots_.size()) {
            if (slot >= size_t(kMaxSlots)) return -1;
            slots_.emplace_back();
        }
        Slot& s = slots_[slot];
        s.generation = uint16_t((s.generation + 1) & 0x7FFF);
        if (s.generation == 0) s.generation = 1;
        s.record = std::move(record);
        return int(uint32_t(s.generation) << 16 | uint32_t(slot));
    }

    T* Find(int handle) const {
        const Slot* s = SlotOf(handle);
        return s ? s->record.get() : nullptr;
    }

    std::unique_ptr<T> Take(int handle) {
        Slot* s = const_cast<Slot*>(SlotOf(handle));
        return s ? std::move(s->record) : nullptr;
    }

    void Clear() {
        for (Slot& s : slots_) s.record.reset();
    }

    size_t Count() const {
        size_t n = 0;
        for (const Slot& s : slots_) n += s.record != nullptr;
        return n;
    }

    template <class F>
    void ForEach(F&& f) {
        for (Slot& s : slots_)
            if (s.record) f(*s.record);
    }

private:
    struct Slot {
        std::unique_ptr<T> record;
        uint16_t generation = 0;
    };

    const Slot* SlotOf(int handle) const {
        if (handle <= 0) return nullptr;
        const size_t slot = size_t(handle & 0xFFFF);
        const uint16_t generation = uint16_t(uint32_t(handle) >> 16);
        if (slot >= slots_.size() || !slots_[slot].record || slots_[slot].generation != generation) return nullptr;
        return &slots_[slot];
    }

    std::vector<Slot> slots_;
};

}  // namespace platform
