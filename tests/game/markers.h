// Test objects for every pool: each logs its pool when it updates and draws
// one box whose x names its pool, far off the screen, so that update and draw
// order can be read from the log and from the recorded calls.
#pragma once

#include <vector>

#include "core/task_pools.h"
#include "platform/platform.h"
#include "platform/null/recorder.h"

inline constexpr int kMarkerX = 10000;

template <TaskPoolId Id>
class Marker : public CTaskFamily<Id> {
public:
    explicit Marker(std::vector<TaskPoolId>* log) : log_(log) {}
    bool Update() override {
        log_->push_back(Id);
        return true;
    }
    void Draw(float) override { DrawBox(kMarkerX + static_cast<int>(Id), 0, 0, 0, 0, 0); }

private:
    std::vector<TaskPoolId>* log_;
};

// One marker in each of the ten pools.
inline void AddMarkerToEveryPool(std::vector<TaskPoolId>* log) {
    new Marker<TaskPoolId::Player>(log);
    new Marker<TaskPoolId::EnemyBullets>(log);
    new Marker<TaskPoolId::Enemies>(log);
    new Marker<TaskPoolId::Effects>(log);
    new Marker<TaskPoolId::Particles>(log);
    new Marker<TaskPoolId::PlayerShots>(log);
    new Marker<TaskPoolId::CurvedShots>(log);
    new Marker<TaskPoolId::Bosses>(log);
    new Marker<TaskPoolId::Effects2>(log);
    new Marker<TaskPoolId::Effects3>(log);
}

// The pools whose markers drew, in the order they drew.
inline std::vector<TaskPoolId> MarkerDraws(const std::vector<platform::null::RecordedCall>& calls) {
    std::vector<TaskPoolId> order;
    for (const auto& call : calls) {
        if (call.kind == platform::null::CallKind::DrawBox && call.IntArg(0) >= kMarkerX) {
            order.push_back(static_cast<TaskPoolId>(call.IntArg(0) - kMarkerX));
        }
    }
    return order;
}

inline size_t CountCalls(const std::vector<platform::null::RecordedCall>& calls, platform::null::CallKind kind) {
    size_t n = 0;
    for (const auto& call : calls) n += call.kind == kind;
    return n;
}
