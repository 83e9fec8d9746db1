// A reference to a pooled object that its holder may outlive (an effect's
// enemy, a warning line's boss): Get gives null once the object has been
// destroyed, even when its node holds a new object by then.
#pragma once

#include <cstdint>

#include "core/task_pool.h"

template <class T>
class CTaskRef {
public:
    CTaskRef() = default;
    CTaskRef(T* object)
        : object_(object), pool_(object ? object->GetPool() : nullptr), serial_(object ? object->Serial() : 0) {}

    T* Get() const { return object_ && pool_ && pool_->HoldsLive(object_, serial_) ? object_ : nullptr; }

private:
    T* object_ = nullptr;
    CTaskPool* pool_ = nullptr;
    uint32_t serial_ = 0;
};
