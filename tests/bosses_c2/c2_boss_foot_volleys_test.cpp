// The stage-2 boss's feet and legs pinned by tables: what each fires in each
// method on the frame it fires (from its claw, its position or 100 out along
// it), the front feet's angles through their blade cycles and the wave of
// method 4, and the flags of their blades.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/volley_table.h"
#include "c2_fixture.h"
#include "harness/game_harness.h"
#include "stage/edit_bullets.h"
#include "stage/light_wave.h"
#include "stage/standard_bullets.h"
#include "stage/steered_bullets.h"

namespace {

using volley::AimDeg;
using volley::kDeg;
using volley::Row;

constexpr float kShipX = 600.0f, kShipY = 500.0f;
constexpr float kFootX = 500.0f, kFootY = 200.0f;

// A point `reach` from the foot along `a` degrees.
float AlongX(float reach, float a) { return kFootX + reach * std::cos(a * kDeg); }
float AlongY(float reach, float a) { return kFootY + reach * std::sin(a * kDeg); }
float AimFrom(float reach, float a) { return AimDeg(AlongX(reach, a), AlongY(reach, a), kShipX, kShipY); }

class C2FootVolleyTest : public c2_test::C2Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(C2Test::SetUp());
        TagEffects();
        ship->x = kShipX;
        ship->y = kShipY;
    }
    // A foot (kind 8: one of the body's four) or a fresh leg at (500, 200)
    // facing `a`, in method `methodsLeft` at the body's method frame M.
    C2BossFoot* Ready(int32_t methodsLeft, int32_t phase, int32_t kind, int32_t index, int32_t F, int32_t M,
                      float a) {
        for (TaskPoolId id : {TaskPoolId::EnemyBullets, TaskPoolId::Effects}) Game().Pool(id).DeleteAll();
        Activate(methodsLeft, M);
        boss->lastMethodPhase = phase;
        C2BossFoot* part = kind == C2BossFoot::kFoot ? Parts()[static_cast<size_t>(index)] : new C2BossFoot(boss, kind, index);
        part->x = kFootX;
        part->y = kFootY;
        part->angle = a * kDeg;
        part->frame = F;
        return part;
    }
};

TEST_F(C2FootVolleyTest, FootAndLegVolleyTable) {
    struct FootRow {
        int32_t methodsLeft, phase, kind, index, F, M;
        float angle, stored;  // degrees
        int sound;            // -1: none
        Row shot;
        float nFirst = 0.0f, nLast = 0.0f;  // the edit bullets' last parameter
        volley::Later later = {};
    };
    constexpr int32_t kFoot = C2BossFoot::kFoot, kEven = C2BossFoot::kEvenLeg, kOdd = C2BossFoot::kOddLeg;
    const std::type_info* course = &typeid(CCourseBulletC);
    const std::type_info* needle = &typeid(CBulletR);
    const std::type_info* edit = &typeid(CEditBulletR);
    const std::type_info* wave = &typeid(CLightWave);
    const std::type_info* round = &typeid(CBulletC);
    const FootRow rows[] = {
        // Method 5: a five-way fan from each foot's claw, 95 out, every 15 frames.
        // The fans speed up by 0.01 and curl half a degree a frame, the even
        // feet's one way and the odd feet's the other.
        {5, 0, kFoot, 0, 0, 0, 60, 0, -1, {course, 3, 0, 5, 10, AlongX(95, 60), AlongY(95, 60), 3, 3, 20, 100}, 0, 0,
         {1, 3.01f, 3.01f, 0.5f, 0.5f}},
        {5, 0, kFoot, 1, 15, 0, 120, 0, -1, {course, 3, 0, 5, 10, AlongX(95, 120), AlongY(95, 120), 3, 3, 80, 160}, 0, 0,
         {1, 3.01f, 3.01f, -0.5f, -0.5f}},
        {5, 0, kFoot, 0, 14, 0, 60, 0, -1, {course, 3, 0, 0, 10}},
        // Method 4: a stream from each claw every 3 frames.
        {4, 0, kFoot, 2, 3, 0, 210, 0, -1, {round, 2, 0, 1, 10, AlongX(95, 210), AlongY(95, 210), 8, 8, 210, 210}},
        {4, 0, kFoot, 2, 4, 0, 210, 0, -1, {round, 2, 0, 0, 10}},
        // Method 3: the front feet's light waves from their own position.
        {3, 0, kFoot, 0, 0, 70, 100, 0, 8, {wave, -1, -1, 3, 33, kFootX, kFootY, 16, 8, 130, 130}},
        {3, 0, kFoot, 1, 0, 170, 100, 0, 8, {wave, -1, -1, 3, 33, kFootX, kFootY, 16, 8, 40, 40}},
        {3, 0, kFoot, 2, 0, 70, 100, 0, -1, {wave, -1, -1, 0, 33}},
        {3, 0, kFoot, 0, 7, 231, 60, 0, -1, {needle, 1003, 0, 0, 5}},
        // Method 2: lines of seven from 100 out while sweeping (after the
        // frame's easing: 90° + 60°/10), the sound with foot 1 only, and the
        // rotating star 100 out along the foot.
        {2, 0, kFoot, 0, 0, 60, 90, 0, -1, {needle, 1002, 0, 7, 10, AlongX(100, 96), AlongY(100, 96), 5, 5, 96, 96}},
        {2, 0, kFoot, 0, 0, 70, 90, 0, -1, {wave, -1, -1, 0, 33}},
        {2, 0, kFoot, 1, 0, 170, 90, 0, 8, {wave, -1, -1, 0, 33}},
        {2, 0, kFoot, 0, 7, 231, 60, 0, -1, {needle, 1003, 0, 5, 5, AlongX(100, 60), AlongY(100, 60), 3, 3, 14, 302}},
        {2, 0, kFoot, 1, 7, 3, 120, 0, -1, {needle, 1003, 0, 5, 5, AlongX(100, 120), AlongY(100, 120), 3, 3, 14, 302}},
        {2, 0, kFoot, 1, 7, 81, 120, 0, -1, {needle, 1003, 0, 0, 5}},
        {2, 0, kFoot, 0, 7, 228, 60, 0, -1, {needle, 1003, 0, 0, 5}},
        {2, 0, kFoot, 0, 7, 232, 60, 0, -1, {needle, 1003, 0, 0, 5}},
        {2, 0, kFoot, 2, 7, 231, 210, 0, -1, {needle, 1003, 0, 0, 5}},
        // The last method, phase 0: aimed lines of four from the legs' claws
        // (odd legs 26 out, even legs 54 back), leg 0's spiral from its kept aim.
        {1, 0, kOdd, 1, 0, 0, 50, 0, -1,
         {edit, 1004, 1, 4, 3, AlongX(26, 50), AlongY(26, 50), 5, 5, AimFrom(26, 50), AimFrom(26, 50)}, 0, 6},
        {1, 0, kEven, 2, 300, 0, 130, 0, -1,
         {edit, 1004, 1, 4, 3, AlongX(-54, 130), AlongY(-54, 130), 5, 5, AimFrom(-54, 130), AimFrom(-54, 130)}, 0, 6},
        {1, 0, kEven, 0, 100, 0, 20, 0, -1,
         {edit, 1004, 1, 4, 3, AlongX(-54, 20), AlongY(-54, 20), 5, 5, AimFrom(-54, 20), AimFrom(-54, 20)}, 0, 6},
        {1, 0, kEven, 0, 201, 0, 20, 10, -1, {edit, 1004, 1, 4, 3, AlongX(-54, 20), AlongY(-54, 20), 5, 5, 136, 136}, 0, 9},
        {1, 0, kOdd, 3, 300, 0, 160, 10, -1, {edit, 1004, 1, 4, 3, AlongX(26, 160), AlongY(26, 160), 5, 5, 10, 10}, 0, 9},
        {1, 0, kEven, 0, 303, 0, 20, 10, -1, {edit, 1004, 1, 0, 3}},
        {1, 0, kEven, 0, 200, 0, 20, 10, -1, {edit, 1004, 1, 0, 3}},
        {1, 0, kEven, 4, 40, 0, 200, 0, -1,
         {edit, 1004, 1, 8, 3, AlongX(-54, 200), AlongY(-54, 200), 5, 5, AimFrom(-54, 200) + 5, AimFrom(-54, 200) - 5},
         0, 6},
        {1, 0, kOdd, 7, 340, 0, 340, 0, -1,
         {edit, 1004, 1, 8, 3, AlongX(26, 340), AlongY(26, 340), 5, 5, AimFrom(26, 340) + 5, AimFrom(26, 340) - 5},
         0, 6},
        {1, 0, kOdd, 5, 40, 0, 240, 0, -1, {edit, 1004, 1, 0, 3}},
        // Phase 1: a round bullet from the leg itself every 5 frames, but
        // not from legs 1 and 2.
        {1, 1, kEven, 0, 0, 0, 20, 0, -1, {round, 5, 1, 1, 5, kFootX, kFootY, 5, 5, 20, 20}},
        {1, 1, kOdd, 3, 5, 0, 160, 0, -1, {round, 6, 1, 1, 5, kFootX, kFootY, 5, 5, 160, 160}},
        {1, 1, kOdd, 1, 0, 0, 50, 0, -1, {round, -1, -1, 0, 5}},
        {1, 1, kEven, 0, 3, 0, 20, 0, -1, {round, -1, -1, 0, 5}},
        {1, 2, kEven, 0, 0, 0, 20, 0, -1, {round, -1, -1, 0, 5}},
    };
    for (const FootRow& r : rows) {
        SCOPED_TRACE(testing::Message() << "method " << r.methodsLeft << " phase " << r.phase << " kind " << r.kind
                                        << " index " << r.index << " F " << r.F << " M " << r.M);
        C2BossFoot* part = Ready(r.methodsLeft, r.phase, r.kind, r.index, r.F, r.M, r.angle);
        part->storedAngle = r.stored * kDeg;
        harness::GameHarness::Record();
        part->Attack();
        volley::Check(r.shot);
        EXPECT_EQ(EffectsPlayed(), r.sound < 0 ? std::vector<int>{} : std::vector<int>{r.sound});
        const std::vector<CEditBulletR*> edits = All<CEditBulletR>(TaskPoolId::EnemyBullets);
        if (!edits.empty()) {
            EXPECT_EQ(edits.front()->mode, 0);
            EXPECT_FLOAT_EQ(edits.front()->param, r.nFirst);
            EXPECT_FLOAT_EQ(edits.back()->param, r.nLast);
        }
        for (CLightWave* w : All<CLightWave>(TaskPoolId::EnemyBullets)) {
            EXPECT_EQ(w->width, 375);
            EXPECT_EQ(w->height, 128);
            EXPECT_EQ(w->mirrored, r.index == 1 ? 1 : 0);
        }
        volley::CheckLater(r.shot, r.later);
        if (r.kind != C2BossFoot::kFoot) delete part;
    }
}

// Where the front feet point: their home while the body is between
// methods, opening into method 4 and waving in it, and easing through the
// blade cycles of methods 3 and 2 (done by the attack, M the body's frame).
TEST_F(C2FootVolleyTest, FootAngleTable) {
    enum Call { kMove, kAttack };
    struct AngleRow {
        Call call;
        int32_t methodsLeft;
        uint8_t active;
        int32_t step, index, M;
        float from, to;    // degrees
        int bladeAfter;    // -1: not looked at
    };
    const AngleRow rows[] = {
        {kMove, 4, 0, 60, 0, 0, 0, 70, -1},
        {kMove, 4, 0, 60, 1, 0, 0, 110, -1},
        {kMove, 5, 0, 60, 0, 0, 0, 60, -1},
        {kMove, 3, 0, 10, 3, 0, 0, 330, -1},
        {kMove, 4, 1, 0, 0, 45, 0, 80.0f - 40.0f * std::sin(45 * kDeg), -1},
        {kMove, 4, 1, 0, 1, 45, 0, 100.0f + 40.0f * std::sin(45 * kDeg), -1},
        {kMove, 4, 1, 0, 0, 135, 0, 80.0f - 40.0f * std::sin(45 * kDeg), -1},
        {kMove, 4, 1, 0, 1, 90, 0, 140, -1},
        {kAttack, 3, 1, 0, 0, 0, 60, 54.5f, -1},
        {kAttack, 3, 1, 0, 0, 30, 10, 9.5f, 1},
        {kAttack, 3, 1, 0, 0, 31, 10, 10, -1},
        {kAttack, 3, 1, 0, 0, 60, 5, 12.25f, -1},
        {kAttack, 3, 1, 0, 0, 100, 100, 102.5f, -1},
        {kAttack, 3, 1, 0, 0, 101, 100, 100, -1},
        {kAttack, 3, 1, 0, 0, 120, 150, 150, 0},
        {kAttack, 3, 1, 0, 0, 130, 150, 147, -1},
        {kAttack, 3, 1, 0, 0, 230, 90, 89, -1},
        {kAttack, 3, 1, 0, 0, 231, 90, 90, -1},
        {kAttack, 3, 1, 0, 1, 99, 120, 120, -1},
        {kAttack, 3, 1, 0, 1, 100, 120, 125.5f, -1},
        {kAttack, 3, 1, 0, 1, 130, 170, 170.5f, 1},
        {kAttack, 3, 1, 0, 1, 160, 175, 166.75f, -1},
        {kAttack, 3, 1, 0, 1, 220, 10, 10, 0},
        {kAttack, 3, 1, 0, 1, 230, 10, 10.0f + 110.0f / 30.0f, -1},
        {kAttack, 2, 1, 0, 0, 60, 5, 19.5f, -1},
        {kAttack, 2, 1, 0, 0, 120, 150, 150, 0},
        {kAttack, 2, 1, 0, 1, 160, 175, 158.5f, -1},
        {kAttack, 2, 1, 0, 2, 60, 210, 210, -1},
        {kAttack, 5, 1, 0, 0, 0, 60, 60, -1},
    };
    for (const AngleRow& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.call == kMove ? "move" : "attack") << " method " << r.methodsLeft
                                        << " foot " << r.index << " M " << r.M << " step " << r.step);
        C2BossFoot* foot = Ready(r.methodsLeft, 0, C2BossFoot::kFoot, r.index, 1, r.M, r.from);
        boss->methodActive = r.active;
        boss->transitionStep = r.step;
        boss->transitionLength = r.active ? 0 : 120;
        foot->blade = r.bladeAfter == 0 ? 1 : 0;
        if (r.call == kMove) {
            foot->Move();
        } else {
            foot->Attack();
        }
        EXPECT_NEAR(foot->angle / kDeg, r.to, 1e-3f);
        if (r.bladeAfter >= 0) {
            EXPECT_EQ(foot->blade, r.bladeAfter);
        }
    }
}

}  // namespace
