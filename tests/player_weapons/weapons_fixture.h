// The methods' game with still enemies (from the methods suite) and a still
// boss-pool target with a circle or a box.
#pragma once

#include "bosses/boss_base.h"
#include "player_methods/methods_fixture.h"

namespace weapons_test {

using methods_test::TestEnemy;

class TestBoss : public CBossBase {
public:
    // A circle of `radius`, or with `box` a box of width × height whose
    // offset corner is (offsetX, offsetY).
    TestBoss(float x, float y, int32_t radius, bool box = false, int32_t height = 0, int32_t offsetX = 0,
             int32_t offsetY = 0) {
        this->x = x;
        this->y = y;
        this->radius = radius;
        boxFlag = box ? 1 : 0;
        boxHeight = height;
        boxOffsetX = offsetX;
        boxOffsetY = offsetY;
        hp = 1000;
    }
    bool Update() override { return true; }
    void Draw(float) override {}
    void OnShotHit(CShotBase* shot) override {
        ++hits;
        hitX = shot->GetX();
        hitY = shot->GetY();
    }
    int hits = 0;
    float hitX = 0.0f;
    float hitY = 0.0f;
};

class WeaponsTest : public methods_test::MethodsTest {
protected:
    void SetUp() override {
        MethodsTest::SetUp();
        ClearPool(TaskPoolId::Enemies);
        ClearPool(TaskPoolId::Bosses);
        ClearPool(TaskPoolId::PlayerShots);
        ClearPool(TaskPoolId::CurvedShots);
    }
    template <class T>
    static void Run(T* shot, int frames) {
        for (int i = 0; i < frames; ++i) shot->Update();
    }
};

}  // namespace weapons_test
