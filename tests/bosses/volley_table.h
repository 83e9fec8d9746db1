// A boss's volley checked on the frame it is fired, against a row written
// from the boss's description: the bullets of one class (and type and
// colour) in the enemy-bullet pool, how many, their damage, where the first
// stands, and the speed and angle of the first and of the last; and, for
// bullets that change their course, the speed and heading of the first and
// the last a few frames on.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <typeinfo>
#include <vector>

#include "core/game_system.h"
#include "stage/bullet_base.h"

namespace volley {

constexpr float kDeg = 3.1415927f / 180.0f;
constexpr float kAny = -1000.0f;  // a first angle drawn at random: the last is then taken from it

// How far the angle `radians` lies from `degrees`, folded into -180..180.
inline float AngleGap(float radians, float degrees) {
    return std::remainder(radians / kDeg - degrees, 360.0f);
}

// The angle in degrees from (fromX, fromY) toward (toX, toY).
inline float AimDeg(float fromX, float fromY, float toX, float toY) {
    return std::atan2(toY - fromY, toX - fromX) / kDeg;
}

struct Row {
    const std::type_info* cls = nullptr;  // the bullets' class, exactly
    int32_t type = -1;                    // -1: any
    int32_t colour = -1;                  // -1: any
    int count = 0;
    int32_t damage = 0;
    float x = 0.0f, y = 0.0f;                     // where the first stands
    float speedFirst = kAny, speedLast = kAny;    // of the first and the last made; kAny first: not looked at
    float angleFirst = kAny, angleLast = 0.0f;    // degrees; kAny first: the last from the first
};

// The first and the last bullet of a row after `frames` of their own
// updates: their speed and how far their heading has turned (degrees).
struct Later {
    int frames = 0;
    float speedFirst = 0.0f, speedLast = 0.0f;
    float turnFirst = 0.0f, turnLast = 0.0f;
};

// The enemy bullets a row speaks of, in the order they were made.
inline std::vector<CBulletBase*> Picked(const Row& row) {
    std::vector<CBulletBase*> picked;
    CIter it(&g_pGameSystem->Pool(TaskPoolId::EnemyBullets));
    while (CObject* o = it.Next()) {
        auto* b = dynamic_cast<CBulletBase*>(o);
        if (!b || typeid(*b) != *row.cls) continue;
        if ((row.type < 0 || b->type == row.type) && (row.colour < 0 || b->color == row.colour)) picked.push_back(b);
    }
    return picked;
}

inline void Check(const Row& row) {
    const std::vector<CBulletBase*> picked = Picked(row);
    ASSERT_EQ(static_cast<int>(picked.size()), row.count);
    if (picked.empty()) return;
    for (const CBulletBase* b : picked) EXPECT_EQ(b->damage, row.damage);
    const CBulletBase& first = *picked.front();
    const CBulletBase& last = *picked.back();
    EXPECT_NEAR(first.x, row.x, 0.01f);
    EXPECT_NEAR(first.y, row.y, 0.01f);
    if (row.speedFirst != kAny) {
        EXPECT_NEAR(first.speed, row.speedFirst, 1e-4f);
        EXPECT_NEAR(last.speed, row.speedLast, 1e-4f);
    }
    if (row.angleFirst == kAny) {
        EXPECT_NEAR(AngleGap(last.angle - first.angle, row.angleLast), 0.0f, 0.01f);
    } else {
        EXPECT_NEAR(AngleGap(first.angle, row.angleFirst), 0.0f, 0.01f);
        EXPECT_NEAR(AngleGap(last.angle, row.angleLast), 0.0f, 0.01f);
    }
}

inline void CheckLater(const Row& row, const Later& later) {
    if (later.frames == 0) return;
    const std::vector<CBulletBase*> picked = Picked(row);
    ASSERT_FALSE(picked.empty());
    const size_t lastIndex = picked.size() - 1;
    for (size_t i = 0; i <= lastIndex; i += lastIndex > 0 ? lastIndex : 1) {
        SCOPED_TRACE(i == 0 ? "the first" : "the last");
        CBulletBase& b = *picked[i];
        const float start = b.angle;
        for (int k = 0; k < later.frames; ++k) b.Update();
        EXPECT_NEAR(std::hypot(b.vx, b.vy), i == 0 ? later.speedFirst : later.speedLast, 1e-4f);
        EXPECT_NEAR(AngleGap(std::atan2(b.vy, b.vx) - start, i == 0 ? later.turnFirst : later.turnLast), 0.0f, 1e-3f);
    }
}

// The frames from `first` to `last` on which `fire(frame)` leaves bullets of
// the row's class, type and colour in the pool (emptied before each frame).
template <class Fire>
std::set<int32_t> FiringFrames(const Row& row, int32_t first, int32_t last, Fire fire) {
    std::set<int32_t> frames;
    CTaskPool& pool = g_pGameSystem->Pool(TaskPoolId::EnemyBullets);
    for (int32_t f = first; f <= last; ++f) {
        pool.DeleteAll();
        fire(f);
        if (!Picked(row).empty()) frames.insert(f);
    }
    pool.DeleteAll();
    return frames;
}

// The frames from `first` to `last` for which `expected` holds.
template <class Rule>
std::set<int32_t> FramesWhere(int32_t first, int32_t last, Rule expected) {
    std::set<int32_t> frames;
    for (int32_t f = first; f <= last; ++f) {
        if (expected(f)) frames.insert(f);
    }
    return frames;
}

}  // namespace volley
