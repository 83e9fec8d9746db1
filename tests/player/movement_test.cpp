// The ship's movement by keys and modifiers, the view offset and the clamps,
// the entry sequences, the slow-mode glow and the pose cells of the banking.
#include <cmath>

#include "player_fixture.h"

namespace player_test {
namespace {

using Movement = PlayerTest;

struct MoveCase {
    const char* name;
    std::vector<InputButton> held;
    float dx;
    float dy;
};

TEST_F(Movement, KeysAndModifiersSetTheStep) {
    const float d = 8.0f / 1.4142135f;
    const MoveCase cases[] = {
        {"right", {BUTTON_RIGHT}, 8, 0},
        {"left", {BUTTON_LEFT}, -8, 0},
        {"up", {BUTTON_UP}, 0, -8},
        {"down", {BUTTON_DOWN}, 0, 8},
        {"slow", {BUTTON_RIGHT, BUTTON_SLOW}, 3, 0},
        {"command", {BUTTON_DOWN, BUTTON_COMMAND}, 0, 1},
        {"slow and command stand still", {BUTTON_LEFT, BUTTON_SLOW, BUTTON_COMMAND}, 0, 0},
        {"up-right", {BUTTON_RIGHT, BUTTON_UP}, d, -d},
        {"down-left", {BUTTON_LEFT, BUTTON_DOWN}, -d, d},
        {"slow diagonal", {BUTTON_RIGHT, BUTTON_DOWN, BUTTON_SLOW}, 3 / 1.4142135f, 3 / 1.4142135f},
        {"right wins a straight move", {BUTTON_LEFT, BUTTON_RIGHT}, 8, 0},
        {"down wins a straight move", {BUTTON_UP, BUTTON_DOWN}, 0, 8},
        {"left and right cancel in a diagonal", {BUTTON_LEFT, BUTTON_RIGHT, BUTTON_UP}, 0, -d},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPlayer* ship = Ship(400.0f, 300.0f);
        uint32_t bits = 0;
        for (InputButton b : c.held) bits |= h->ButtonBit(b);
        h->SetPadBits(bits);
        h->RunFrames(1);
        EXPECT_NEAR(ship->x - 400.0f, c.dx, 1e-4);
        EXPECT_NEAR(ship->y - 300.0f, c.dy, 1e-4);
    }
}

TEST_F(Movement, NoMovementDuringTheHitSequence) {
    CPlayer* ship = Ship(400.0f, 300.0f);
    ship->hitStep = 3;
    Frame({BUTTON_RIGHT});
    EXPECT_FLOAT_EQ(ship->x, 400.0f);
}

TEST_F(Movement, TheViewFollowsTheShipAndHoldsItOnTheScreen) {
    CPlayer* ship = Ship(40.0f, 300.0f);
    Frame();
    EXPECT_FLOAT_EQ(Game().viewOffset, 160.0f);
    EXPECT_FLOAT_EQ(ship->x, 40.0f);  // at the left screen bound, 200

    // Held left, the ship moves 8 pixels and the clamp puts it back on the
    // screen bound, under the offset worked out from its new x; the field x
    // settles where the two meet.
    for (int i = 0; i < 30; ++i) {
        Frame({BUTTON_LEFT});
        EXPECT_NEAR(ship->x + Game().viewOffset, 200.0f, 1e-4);
    }
    EXPECT_NEAR(ship->x, 33.6f, 1e-3);

    ship->x = 760.0f;
    Frame();
    EXPECT_FLOAT_EQ(Game().viewOffset, -160.0f);
    EXPECT_FLOAT_EQ(ship->x + Game().viewOffset, 600.0f);
    Frame({BUTTON_RIGHT});
    EXPECT_FLOAT_EQ(ship->x + Game().viewOffset, 600.0f);
}

TEST_F(Movement, TopAndBottomClamps) {
    CPlayer* ship = Ship(400.0f, 24.0f);
    Frame({BUTTON_UP});
    EXPECT_FLOAT_EQ(ship->y, 20.0f);
    ship->y = 576.0f;
    Frame({BUTTON_DOWN});
    EXPECT_FLOAT_EQ(ship->y, 580.0f);
}

TEST_F(Movement, AViewLockLeavesTheOffsetAlone) {
    CPlayer* ship = Ship(100.0f, 300.0f);
    Game().viewLock = 1;
    Game().viewOffset = 20.0f;
    Frame();
    EXPECT_FLOAT_EQ(Game().viewOffset, 20.0f);
    EXPECT_FLOAT_EQ(ship->x, 180.0f);  // the clamp still works from the locked offset
}

struct EntryCase {
    uint32_t flags;
    int handOver;  // entry frame of the hand-over
    bool messages;
};

TEST_F(Movement, EntrySequencesRiseAndHandOverControl) {
    for (const EntryCase& c : {EntryCase{0x200, 160, true}, EntryCase{0x80, 20, false}, EntryCase{0x100, 20, false},
                               EntryCase{0x280, 20, true}, EntryCase{0, 160, false}}) {
        SCOPED_TRACE(c.flags);
        CPlayer* ship = EnteringShip(c.flags);
        MarkLog();
        Game().Pool(TaskPoolId::Effects).DeleteAll();
        // Shooting and moving do nothing while the ship enters.
        for (int frame = 0; frame < c.handOver; ++frame) {
            Frame({BUTTON_SHOT, BUTTON_LEFT});
            ASSERT_EQ(ship->controlStarted, 0) << frame;
        }
        EXPECT_EQ(Live(TaskPoolId::PlayerShots), 0);
        EXPECT_FLOAT_EQ(ship->x, 400.0f);
        Frame();
        EXPECT_EQ(ship->controlStarted, 1);
        EXPECT_FLOAT_EQ(ship->y, 490.0f);
        // The plain entry ends with its flash.
        EXPECT_EQ(Live(TaskPoolId::Effects), c.handOver == 160 ? 1 : 0);
        const std::vector<std::string> expected =
            c.messages ? std::vector<std::string>{"welcome to\norbalune!", "log in..."} : std::vector<std::string>{};
        EXPECT_EQ(NewMessages(), expected);
    }
}

TEST_F(Movement, ThePlainEntryIsHiddenUntilTheShipRisesOnScreen) {
    CPlayer* ship = EnteringShip(0);
    Game().images.player[0] = 7000;
    Game().images.player[1] = 7001;
    Game().images.player[2] = 7002;
    auto shipDrawn = [&] {
        for (const auto& call : RecordFrame()) {
            if (call.kind == platform::null::CallKind::DrawImage && call.image >= 7000 && call.image <= 7002) return true;
        }
        return false;
    };
    Frames(128);
    EXPECT_FALSE(shipDrawn());
    EXPECT_FLOAT_EQ(ship->y, 610.0f);
    EXPECT_TRUE(shipDrawn());  // the frame that brings it to 600
    EXPECT_FLOAT_EQ(ship->y, 600.0f);
    EXPECT_EQ(ship->entryFrame, 130);
}

TEST_F(Movement, SlowGlowRisesAndFallsInSteps) {
    CPlayer* ship = Ship();
    Frames(4, {BUTTON_SLOW});
    EXPECT_FLOAT_EQ(ship->slowGlow, 0.2f);
    Frames(20, {BUTTON_SLOW});
    EXPECT_FLOAT_EQ(ship->slowGlow, 0.5f);
    Frames(3);
    EXPECT_NEAR(ship->slowGlow, 0.35f, 1e-6);
    Frames(20);
    EXPECT_FLOAT_EQ(ship->slowGlow, 0.0f);
}

TEST_F(Movement, WithTheOptionShotHeldAMinuteOfFramesCountsAsSlow) {
    Game().options.field[cfg::kAutoSlow] = 1;
    CPlayer* ship = Ship();
    Frames(59, {BUTTON_SHOT});
    EXPECT_EQ(ship->speed, 8);
    Frame({BUTTON_SHOT});
    EXPECT_EQ(ship->speed, 3);
    EXPECT_GT(ship->slowGlow, 0.0f);
    Frame();
    EXPECT_EQ(ship->speed, 8);
}

TEST_F(Movement, WithoutTheOptionShotNeverSlows) {
    CPlayer* ship = Ship();
    Frames(90, {BUTTON_SHOT});
    EXPECT_EQ(ship->speed, 8);
    EXPECT_FLOAT_EQ(ship->slowGlow, 0.0f);
}

class Pose : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        for (int i = 0; i < 20; ++i) Game().images.player[i] = kCellBase + i;
    }
    // The frame with these keys held, and the ship cell it drew.
    int FrameCell(std::initializer_list<InputButton> held = {}) {
        uint32_t bits = 0;
        for (InputButton b : held) bits |= h->ButtonBit(b);
        h->SetPadBits(bits);
        int cell = -1;
        for (const auto& call : RecordFrame()) {
            if (call.kind == platform::null::CallKind::DrawImage && call.image >= kCellBase && call.image < kCellBase + 20) {
                cell = call.image - kCellBase;
            }
        }
        return cell;
    }
    // The frame counter the last frame ran with.
    int LastFrame() { return Game().fps.frameCount - 1; }

    static constexpr int kCellBase = 7000;
};

TEST_F(Pose, BankingRightThenRollingLeft) {
    CPlayer* ship = Ship();
    EXPECT_EQ(FrameCell(), LastFrame() / 6 % 3);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(FrameCell({BUTTON_RIGHT}), 18) << i;
        EXPECT_EQ(ship->bankCounter, i);
    }
    EXPECT_EQ(FrameCell({BUTTON_RIGHT}), LastFrame() / 4 % 2 == 0 ? 9 : 17);
    // Letting go eases the bank: 5 / 3 = 1.
    EXPECT_EQ(FrameCell(), 18);
    EXPECT_EQ(ship->bankCounter, 1);
    // Left at full speed out of a right bank rolls.
    EXPECT_EQ(FrameCell({BUTTON_LEFT}), 13);
    EXPECT_EQ(ship->pose, 1);
    EXPECT_EQ(ship->bankCounter, 18);
    int frames = 0;
    while (ship->pose == 1 && frames < 40) {
        const int cell = FrameCell({BUTTON_LEFT});
        ++frames;
        if (ship->pose == 1) {
            EXPECT_EQ(cell, 10 + (27 - ship->bankCounter) / 3 % 9) << frames;
        }
    }
    EXPECT_EQ(frames, 18);
    // Back in pose 0 the held left banks on at once.
    EXPECT_EQ(ship->bankCounter, -1);
    EXPECT_EQ(FrameCell({BUTTON_LEFT}), 10);
}

// The ship cell for each pose, bank counter and frame counter.
TEST_F(Pose, EachPoseAndBankDrawsItsCell) {
    struct Case {
        int8_t pose;
        int32_t bank, frame;
        int cell;
    };
    const Case cases[] = {
        // Level: three cells of six frames.
        {0, 0, 0, 0}, {0, 0, 6, 1}, {0, 0, 12, 2}, {0, 0, 18, 0},
        // Banking right: slight up to 4, then two cells of four frames.
        {0, 1, 0, 18}, {0, 4, 4, 18}, {0, 5, 0, 9}, {0, 5, 4, 17}, {0, 30, 8, 9},
        // Banking left.
        {0, -1, 0, 10}, {0, -4, 4, 10}, {0, -5, 0, 8}, {0, -5, 4, 11}, {0, -30, 12, 11},
        // A roll to the left counts up from -27 (cells 10 down the sheet to 18).
        {1, -1, 0, 10}, {1, -3, 0, 11}, {1, -18, 0, 16}, {1, -26, 0, 18}, {1, -27, 0, 10},
        // A roll to the right counts down from 27.
        {1, 27, 0, 10}, {1, 24, 0, 11}, {1, 18, 0, 13}, {1, 3, 0, 18}, {7, 18, 0, 13},
        // The method poses and the plain ones.
        {2, 0, 0, 3}, {3, 0, 0, 4}, {4, 0, 0, 5}, {4, 0, 4, 6}, {4, 0, 8, 7}, {5, 0, 6, 1}, {6, 0, 12, 2},
    };
    CPlayer* ship = Ship();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pose " << int(c.pose) << " bank " << c.bank << " frame " << c.frame);
        ship->pose = c.pose;
        ship->bankCounter = c.bank;
        ship->poseTimer = 0;
        Game().fps.frameCount = c.frame;
        harness::GameHarness::Record();
        ship->Draw(Game().viewOffset);
        int cell = -1;
        for (const auto& call : harness::GameHarness::Calls()) {
            if (call.kind == platform::null::CallKind::DrawImage && call.image >= kCellBase && call.image < kCellBase + 20) {
                cell = call.image - kCellBase;
            }
        }
        EXPECT_EQ(cell, c.cell);
    }
}

TEST_F(Pose, RollingRightCountsUpThroughTheCells) {
    CPlayer* ship = Ship();
    FrameCell({BUTTON_LEFT});
    FrameCell({BUTTON_LEFT});
    EXPECT_EQ(ship->bankCounter, -2);
    EXPECT_EQ(FrameCell({BUTTON_RIGHT}), 10 - (-18 / 3) % 9);  // 16
    EXPECT_EQ(ship->pose, 1);
    const int cell = FrameCell({BUTTON_RIGHT});
    EXPECT_EQ(ship->bankCounter, -17);
    EXPECT_EQ(cell, 10 - (-17 / 3) % 9);  // 15
}

TEST_F(Pose, SlowMovesTurnWithoutARoll) {
    CPlayer* ship = Ship();
    FrameCell({BUTTON_RIGHT, BUTTON_SLOW});
    FrameCell({BUTTON_RIGHT, BUTTON_SLOW});
    EXPECT_EQ(FrameCell({BUTTON_LEFT, BUTTON_SLOW}), 10);
    EXPECT_EQ(ship->pose, 0);
    EXPECT_EQ(ship->bankCounter, -1);
}

TEST_F(Pose, AMethodPoseRisesHoldsAndFallsBack) {
    CPlayer* ship = Ship();
    Game().fps.frameCount = 100;  // a multiple of 4
    ship->StartMethodPose(12);
    EXPECT_EQ(ship->pose, 2);
    EXPECT_EQ(ship->poseTimer, 12);
    std::vector<int> poses;
    for (int i = 0; i < 24; ++i) {
        FrameCell();
        poses.push_back(ship->pose);
    }
    // Up one step on each multiple of 4 while the timer lasts, down from 4 to
    // 3 on the draw that ends it, then to 2 and 0 on multiples of 3.
    // Frames 100..123: up at 100 and 104, the timer's twelfth draw (111)
    // ends it, down at 114 and 117.
    const std::vector<int> expected = {3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(poses, expected);
}

TEST_F(Pose, TheMethodPoseCountsDrawnFrames) {
    CPlayer* ship = Ship();
    Game().options.field[cfg::kFrameSkip] = 2;
    ship->StartMethodPose(60);
    EXPECT_EQ(ship->poseTimer, 30);
}

TEST_F(Pose, AMethodStartedInARollEndsTheRollInAPlainPose) {
    CPlayer* ship = Ship();
    FrameCell({BUTTON_RIGHT});
    FrameCell({BUTTON_LEFT});
    ASSERT_EQ(ship->pose, 1);
    ship->StartMethodPose(600);
    EXPECT_EQ(ship->pose, 7);
    for (int i = 0; i < 18; ++i) FrameCell();
    EXPECT_EQ(ship->pose, 6);
    EXPECT_EQ(FrameCell(), LastFrame() / 6 % 3);
    EXPECT_EQ(FrameCell({BUTTON_RIGHT}), LastFrame() / 6 % 3);  // no banking
    EXPECT_EQ(ship->bankCounter, 0);
}

}  // namespace
}  // namespace player_test
