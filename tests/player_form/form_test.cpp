// The Diruvirode form: how the command makes it, its entry, the four
// actions, its time, the arms, the ship rebuilt afterwards, and its picture.
#include <cmath>
#include <utility>
#include <vector>

#include "effects/effect3_base.h"
#include "effects/full_burst.h"
#include "effects/signs_and_fields.h"
#include "form_fixture.h"
#include "platform/null/recorder.h"
#include "player/damage_fields.h"
#include "player/decoy.h"
#include "player/main_shots.h"

namespace form_test {
namespace {

using namespace player_flags;
using platform::null::CallKind;
using platform::null::Recorder;

constexpr float kQuarterTurn = 1.5707963705062866f;

class Form : public FormTest {};

// --- made by the command ------------------------------------------------------------------------

// Entered as a player would; the entry then rises from below in thirty frames
// while the time waits.
TEST_F(Form, TheCommandTurnsTheShipIntoTheFormWhichEntersFromBelow) {
    CPlayer* ship = ReadyShip(300.0f, 400.0f);
    ship->shieldEnergy = 70;
    ship->stateFlags |= kWelcomeEntry;
    Game().score.eliminatorStock = 1;
    new CShot(300.0f, 300.0f, 0.0f, 0.0f, 1, 1.0f, 0);
    Keys({"c", "cd", "cr", "cu", "cl", "cs"});
    CPEliminator* form = dynamic_cast<CPEliminator*>(Game().player);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectKind, PLAYER_KIND_FORM);
    EXPECT_EQ(Count<CShot>(TaskPoolId::PlayerShots), 0);
    EXPECT_EQ(Count<CWing>(TaskPoolId::Player), 0);
    EXPECT_EQ(Arms().size(), 2u);
    EXPECT_EQ(Live(TaskPoolId::Player), 3);
    EXPECT_EQ(form->GetGauge(), 160);
    EXPECT_EQ(form->savedState.shieldEnergy, 70);
    EXPECT_EQ(form->savedState.gauge, 0);  // the method empties the gauge
    EXPECT_EQ(form->savedState.stateFlags, kForm);
    EXPECT_EQ(form->hitRadius, 60);

    // The summon holds the world still, the form's entry with it.
    Keys({".*100"});
    EXPECT_EQ(form->y, 685.0f);
    int frames = 0;
    while (form->controlStarted == 0 && frames < 200) {
        Keys({"."});
        ++frames;
    }
    ASSERT_EQ(form->controlStarted, 1);
    EXPECT_EQ(form->gauge, 777);
    // Up 15 a frame for 11 frames from 700, then the dash's 8 × 35.
    EXPECT_EQ(form->x, 400.0f);
    EXPECT_EQ(form->y, 255.0f);
    EXPECT_EQ(form->action, ELIM_NONE);
    Keys({"."});
    EXPECT_EQ(form->gauge, 776);
}

// --- the actions ----------------------------------------------------------------------------------

// The sounds of the actions, by their number in the sound table.
constexpr int kBladeSound = 8;       // "music/se/warp3.wav": V.Multilation's dash
constexpr int kFullBurstSound = 25;  // "music/se/eliminatorbeam.wav": F.Disaster's burst

TEST_F(Form, EachButtonPicksItsActionAndTheLaterOneWins) {
    using Sound = std::pair<int, int>;  // the frame of the action (the press is 1), the sound effect
    struct Case {
        const char* what;
        std::vector<int> pressed;
        int32_t timeLeft;
        int32_t action;
        int32_t actionFrames;  // after the frame of the press
        int32_t beamFrames;
        std::vector<Sound> sounds;  // in the first 45 frames
    };
    const Case cases[] = {
        {"shot: B.Rancer", {BUTTON_SHOT}, 777, ELIM_RANCER, 79, 0, {}},
        {"shield: I.Panishment", {BUTTON_SHIELD}, 777, ELIM_PANISHMENT, 0, 149, {}},
        {"slow: V.Multilation", {BUTTON_SLOW}, 777, ELIM_MULTILATION, 34, 0, {{16, kBladeSound}}},
        {"command: F.Disaster", {BUTTON_COMMAND}, 777, ELIM_DISASTER, 249, 0, {{41, kFullBurstSound}}},
        {"command with a third left", {BUTTON_COMMAND}, 259, ELIM_DISASTER, 249, 0, {{41, kFullBurstSound}}},
        {"command with less", {BUTTON_COMMAND}, 258, ELIM_DISASTER_LATE, 249, 0, {{41, kFullBurstSound}}},
        {"shot and slow together", {BUTTON_SHOT, BUTTON_SLOW}, 777, ELIM_MULTILATION, 34, 0, {{16, kBladeSound}}},
        {"nothing", {}, 777, ELIM_NONE, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h->RemovePlayer();
        CPEliminator* form = FormAt();
        form->gauge = c.timeLeft;
        TagEffects();
        harness::GameHarness::Record();
        Step(c.pressed);
        EXPECT_EQ(form->action, c.action);
        EXPECT_EQ(form->actionFrames, c.actionFrames);
        EXPECT_EQ(form->beamFrames, c.beamFrames);
        std::vector<Sound> sounds;
        for (int frame = 1; frame <= 45; ++frame) {
            if (frame > 1) {
                harness::GameHarness::Record();
                Step();
            }
            for (int effect : EffectsPlayed()) sounds.push_back({frame, effect});
        }
        EXPECT_EQ(sounds, c.sounds);
    }
}

TEST_F(Form, ARunningActionTakesNoOtherUntilItEnds) {
    CPEliminator* form = FormAt();
    Step({BUTTON_SHOT});
    Step({BUTTON_SLOW});
    EXPECT_EQ(form->action, ELIM_RANCER);
    Steps(78);
    EXPECT_EQ(form->action, ELIM_NONE);
    Step({BUTTON_SLOW});
    EXPECT_EQ(form->action, ELIM_MULTILATION);
}

TEST_F(Form, BRancerFiresSeventeenVolleysOfFive) {
    CPEliminator* form = FormAt(400.0f, 400.0f);
    Step({BUTTON_SHOT});
    Steps(79);
    EXPECT_EQ(form->action, ELIM_NONE);
    const auto shots = ObjectsOf<CShot>(TaskPoolId::PlayerShots);
    ASSERT_EQ(shots.size(), 85u);
    for (const CShot* shot : shots) {
        EXPECT_EQ(shot->variant, 4);
        EXPECT_EQ(shot->power, 25);
        EXPECT_FLOAT_EQ(shot->scoreFactor, 10.0f);
    }
    // The middle shot of a volley leaves 40 pixels straight above.
    EXPECT_NEAR(shots[2]->x, 400.0f, 1e-3f);
    EXPECT_NEAR(shots[2]->y, 360.0f, 1e-3f);
    EXPECT_NEAR(shots[2]->vy, -35.0f, 1e-3f);
}

// 38 pairs over 150 frames, each from an arm's muzzle, turning back across.
TEST_F(Form, IPanishmentSweeps38PairsOfBeamsFromTheMuzzles) {
    CPEliminator* form = FormAt(400.0f, 300.0f);
    Step({BUTTON_SHIELD});
    Step();
    auto beams = ObjectsOf<CElimBeam>(TaskPoolId::PlayerShots);
    ASSERT_EQ(beams.size(), 2u);
    // Right arm at (490, 310) with its muzzle at (65, -21); the left mirrored.
    EXPECT_NEAR(beams[0]->x, 555.0f, 1e-3f);
    EXPECT_NEAR(beams[0]->y, 289.0f, 1e-3f);
    EXPECT_NEAR(beams[1]->x, 245.0f, 1e-3f);
    EXPECT_NEAR(beams[1]->y, 289.0f, 1e-3f);
    for (const CElimBeam* beam : beams) {
        EXPECT_NEAR(beam->totalLength, 150.0f, 1e-3f);
        EXPECT_NEAR(std::fabs(std::remainder(beam->launchAngle - beam->angle, 2.0f * 3.1415927f)), 3.1415927f, 1e-4f);
        EXPECT_FLOAT_EQ(beam->launchSpeed, 30.0f);
    }
    // The right one leaves to the right (within ±45°), the left one to the left.
    EXPECT_GT(std::cos(beams[0]->angle), 0.7f);
    EXPECT_LT(std::cos(beams[1]->angle), -0.7f);
    Steps(148);
    EXPECT_EQ(form->beamFrames, 0);
    EXPECT_EQ(Count<CElimBeam>(TaskPoolId::PlayerShots), 76);
}

TEST_F(Form, VMultilationDashesUpWithItsAuraAndAfterImages) {
    struct Case {
        float startY;
        float endY;
    };
    // The dash goes on while the form stands at 60 or lower on the screen.
    for (const Case& c : {Case{400.0f, 120.0f}, Case{80.0f, 45.0f}, Case{95.0f, 25.0f}, Case{94.0f, 59.0f}}) {
        SCOPED_TRACE(c.startY);
        h->RemovePlayer();
        ClearPool(TaskPoolId::PlayerShots);
        ClearPool(TaskPoolId::Effects);
        CPEliminator* form = FormAt(400.0f, c.startY);
        Step({BUTTON_SLOW});
        Steps(9);
        EXPECT_EQ(form->moveEnabled, 1);
        Step();  // 25 frames left: the aura, and the form stops steering
        EXPECT_EQ(form->moveEnabled, 0);
        EXPECT_EQ(Count<CDamageField2>(TaskPoolId::PlayerShots), 1);
        Steps(14);
        EXPECT_EQ(form->moveEnabled, 0);
        Step();  // 10 left: the dash is over
        EXPECT_EQ(form->moveEnabled, 1);
        EXPECT_EQ(form->y, c.endY);
        EXPECT_EQ(Count<CEliminatorAfterImage>(TaskPoolId::Effects), 2);
        EXPECT_EQ(form->action, ELIM_MULTILATION);
        Steps(9);
        EXPECT_EQ(form->action, ELIM_NONE);
        for (const CPEliminator_Arm* arm : Arms()) {
            EXPECT_FLOAT_EQ(arm->a2, kQuarterTurn);
            EXPECT_FLOAT_EQ(arm->a3, -kQuarterTurn);
        }
    }
}

// Held to one side the speed settles at 11 a frame; F.Disaster stops it and
// lets the form creep a pixel a frame.
TEST_F(Form, MovesWithInertiaAndCreepsDuringFDisaster) {
    CPEliminator* form = FormAt(150.0f, 300.0f);
    for (int i = 0; i < 60; ++i) Step({BUTTON_RIGHT});
    EXPECT_NEAR(form->velocityX, 11.0f, 0.05f);
    // The press frame still glides: the action is picked after the move.
    Step({BUTTON_COMMAND, BUTTON_RIGHT});
    EXPECT_EQ(form->action, ELIM_DISASTER);
    const float x = form->x;
    for (int i = 0; i < 10; ++i) Step({BUTTON_RIGHT});
    EXPECT_FLOAT_EQ(form->x, x + 10.0f);
    EXPECT_FLOAT_EQ(form->velocityX, 1.0f);
}

// The time stands still through F.Disaster; the form ends on the update after
// the action's last frame, also when it began late.
TEST_F(Form, FDisasterHoldsTheTimeAndEndsTheFormOnTheFrameAfterIt) {
    struct Case {
        int32_t timeLeft;
        int32_t action;
    };
    for (const Case& c : {Case{777, ELIM_DISASTER}, Case{200, ELIM_DISASTER_LATE}}) {
        SCOPED_TRACE(c.timeLeft);
        h->RemovePlayer();
        ClearPool(TaskPoolId::Effects3);
        CPEliminator* form = FormAt();
        form->gauge = c.timeLeft;
        Step({BUTTON_COMMAND});
        EXPECT_EQ(form->action, c.action);
        Steps(248);
        EXPECT_EQ(form->gauge, c.timeLeft);
        EXPECT_EQ(form->actionFrames, 1);
        Step();  // the action's 250th frame
        ASSERT_EQ(Game().player, form);
        EXPECT_EQ(form->action, ELIM_NONE);
        EXPECT_EQ(StepsUntilTheFormEnds(5), 1);
        EXPECT_EQ(Count<CFullBurst>(TaskPoolId::Effects3), 1);
        int rings = 0;
        for (CEffect3Base* e : ObjectsOf<CEffect3Base>(TaskPoolId::Effects3)) rings += e->kind == 999;
        EXPECT_EQ(rings, 1);
    }
}

// --- its time -------------------------------------------------------------------------------------

TEST_F(Form, BulletsCostAFrameEachOnceInControl) {
    CPEliminator* form = FormAt();
    form->controlStarted = 0;
    for (int i = 0; i < 20; ++i) form->OnBulletHit(nullptr);
    EXPECT_EQ(form->gauge, 777);
    form->controlStarted = 1;
    for (int i = 0; i < 20; ++i) form->OnBulletHit(nullptr);
    EXPECT_EQ(form->gauge, 757);
    struct Case {
        int32_t left;
        int32_t shown;
    };
    for (const Case& c : {Case{777, 160}, Case{776, 159}, Case{388, 79}, Case{5, 1}, Case{4, 0}}) {
        form->gauge = c.left;
        EXPECT_EQ(form->GetGauge(), c.shown) << c.left;
    }
}

TEST_F(Form, RestoreReadiesTheShipToComeAndLeavesSixtyFrames) {
    CPEliminator* form = FormAt();
    form->savedState.stateFlags = kForm | kDecoy | kDrained | kShieldBroken | kAutoBombUsed;
    form->savedState.shieldEnergy = 10;
    form->savedState.gauge = 3;
    form->savedState.gaugePoints = 250;
    ClearPool(TaskPoolId::Effects);
    form->Restore();
    EXPECT_EQ(form->gauge, 60);
    EXPECT_EQ(form->savedState.stateFlags, kForm | kDecoy);
    EXPECT_EQ(form->savedState.shieldEnergy, 100);
    EXPECT_EQ(form->savedState.gauge, 160);
    EXPECT_EQ(form->savedState.gaugePoints, 0);
    EXPECT_EQ(EffectsOfKind(17).size(), 1u);
}

// The form's end runs inside the player pool's walk: it destroys both arms,
// which come after it in the list, and links a ship and its wings behind.
TEST_F(Form, TheShipComesBackWhereTheFormWasWithItsStateAndItsDecoy) {
    CPlayer* ship = ReadyShip(400.0f, 400.0f);
    ship->shieldEnergy = 55;
    ship->stateFlags |= kShortEntry;
    ASSERT_EQ(ship->ExecuteMethod(METHOD_OTHER_RIGHT), 1);
    ship->invulnerableFrames = 7;
    const auto decoys = ObjectsOf<CDecoy>(TaskPoolId::Player);
    ASSERT_EQ(decoys.size(), 1u);
    CDecoy* decoy = decoys[0];
    delete ship->LeftWing();
    delete ship->RightWing();
    CPEliminator* form = new CPEliminator(*ship);
    EXPECT_EQ(decoy->owner.Get(), form);
    delete ship;
    Game().player = form;
    form->controlStarted = 1;
    EXPECT_NE(form->savedState.stateFlags & kDecoy, 0u);
    // While the form lasts the enemies aim at the form itself.
    EXPECT_EQ(form->GetAimX(), form->x);

    form->x = 123.7f;
    form->y = 321.9f;
    form->gauge = 1;
    Step();
    CPlayer* back = Game().player;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(dynamic_cast<CPEliminator*>(back), nullptr);
    EXPECT_EQ(back->x, 123.0f);
    EXPECT_EQ(back->y, 321.0f);
    EXPECT_EQ(back->shieldEnergy, 55);
    // 7 + 60, less the frame the new ship already ran in the same walk.
    EXPECT_EQ(back->invulnerableFrames, 66);
    EXPECT_EQ(back->stateFlags, kForm | kDecoy);
    EXPECT_EQ(back->controlStarted, 1);
    EXPECT_EQ(decoy->owner.Get(), back);
    EXPECT_TRUE(Arms().empty());
    EXPECT_EQ(Count<CWing>(TaskPoolId::Player), 2);
    EXPECT_EQ(Live(TaskPoolId::Player), 4);
    // The decoy's own end clears the flag on the ship that has it now.
    decoy->alive = 0;
    Step();
    EXPECT_EQ(back->stateFlags & kDecoy, 0u);
}

// A node of the player pool that only stands there.
class Filler : public CPlayerBase {
public:
    bool Update() override { return true; }
    void Draw(float) override {}
};

TEST_F(Form, WithoutArmsItStillActsDrawsAndEnds) {
    CPlayer* ship = ReadyShip();
    delete ship->LeftWing();
    delete ship->RightWing();
    for (int i = 0; i < 3; ++i) ASSERT_NE(new Filler(), nullptr);
    CPEliminator* form = new CPEliminator(*ship);
    ASSERT_NE(form, nullptr);
    delete ship;
    Game().player = form;
    form->controlStarted = 1;
    EXPECT_EQ(form->LeftArm(), nullptr);
    EXPECT_EQ(form->RightArm(), nullptr);
    Step({BUTTON_SHIELD});
    Step({BUTTON_SLOW});
    for (int i = 0; i < 35; ++i) {
        form->Draw(0.0f);
        Step();
    }
    EXPECT_EQ(Count<CElimBeam>(TaskPoolId::PlayerShots), 0);
    Step({BUTTON_COMMAND});
    EXPECT_EQ(StepsUntilTheFormEnds(300), 250);
    ASSERT_NE(Game().player, nullptr);
    EXPECT_EQ(Game().player->objectKind, PLAYER_KIND_SHIP);
}

// --- the arms --------------------------------------------------------------------------------------

TEST_F(Form, TheArmsJointsAtRest) {
    struct Joint {
        float x, y;
    };
    struct Case {
        int32_t offsetX;
        Joint base, elbow, wrist, muzzle, claw;
    };
    const Case cases[] = {
        {-90, {5, -6}, {5, 32}, {-30, 32}, {-65, -21}, {21, -67}},
        {90, {-5, -6}, {-5, 32}, {30, 32}, {65, -21}, {-21, -67}},
    };
    FormAt(400.0f, 300.0f);
    const auto arms = Arms();
    ASSERT_EQ(arms.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const CPEliminator_Arm& arm = *arms[i];
        const Case& c = cases[i];
        SCOPED_TRACE(c.offsetX);
        EXPECT_EQ(arm.offsetX, c.offsetX);
        EXPECT_NE(arm.objectKind, PLAYER_KIND_DECOY);
        EXPECT_EQ(arm.x, 400.0f + c.offsetX);
        EXPECT_EQ(arm.y, 310.0f);
        const std::pair<Joint, std::pair<float, float>> joints[] = {
            {c.base, {arm.baseX, arm.baseY}},   {c.elbow, {arm.elbowX, arm.elbowY}},
            {c.wrist, {arm.wristX, arm.wristY}}, {c.muzzle, {arm.muzzleX, arm.muzzleY}},
            {c.claw, {arm.clawX, arm.clawY}},
        };
        for (const auto& [want, got] : joints) {
            EXPECT_NEAR(got.first, want.x, 1e-3f);
            EXPECT_NEAR(got.second, want.y, 1e-3f);
        }
    }
}

TEST_F(Form, TheArmsFollowTheFormAndEndWithIt) {
    CPEliminator* form = FormAt(400.0f, 300.0f);
    form->velocityX = 0.0f;
    form->x = 250.0f;
    Step();
    const auto arms = Arms();
    ASSERT_EQ(arms.size(), 2u);
    EXPECT_EQ(arms[0]->x, 160.0f);
    EXPECT_EQ(arms[1]->x, 340.0f);
    delete form;
    Step();
    EXPECT_TRUE(Arms().empty());
}

// --- the picture ----------------------------------------------------------------------------------

class FormDrawing : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        // The suite runs without pictures: handles of its own tell the draws apart.
        Game().images.elimBlade = 9001;
    }
    std::vector<platform::null::RecordedCall> DrawAndFind(CPEliminator* form, float viewOffset) {
        Recorder::Start();
        form->Draw(viewOffset);
        Recorder::Stop();
        std::vector<platform::null::RecordedCall> blades;
        for (const auto& call : Recorder::Calls()) {
            if (call.image == 9001) blades.push_back(call);
        }
        return blades;
    }
};

TEST_F(FormDrawing, TheTimeBarShrinksAndTurnsMagentaBelowAThird) {
    CPEliminator* form = FormAt();
    struct Case {
        int32_t left;
        int right;
        bool magenta;
    };
    for (const Case& c : {Case{777, 600, false}, Case{259, 366, false}, Case{258, 366, true}, Case{1, 250, true}}) {
        SCOPED_TRACE(c.left);
        form->gauge = c.left;
        // Fixed on the screen whatever the view.
        DrawAndFind(form, 77.0f);
        const auto boxes = Recorder::Find(CallKind::DrawBox);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].IntArg(0), 250);
        EXPECT_EQ(boxes[0].IntArg(1), 582);
        EXPECT_EQ(boxes[0].IntArg(2), c.right);
        EXPECT_EQ(boxes[0].IntArg(3), 586);
        EXPECT_EQ(static_cast<unsigned>(boxes[0].Arg(4)),
                  c.magenta ? GetColorValue(0xFF, 0x33, 0xFF) : GetColorValue(0x33, 0xFF, 0xFF));
    }
}

TEST_F(FormDrawing, TheBladesFadeInThenStretch) {
    CPEliminator* form = FormAt();
    form->action = ELIM_MULTILATION;
    struct Case {
        int32_t frames;
        int rotated;
        int quads;
        int blend;  // of the rotated ones
    };
    for (const Case& c : {Case{26, 0, 0, 0}, Case{25, 2, 0, 0}, Case{22, 2, 0, 153}, Case{15, 2, 2, 255},
                          Case{10, 0, 2, 0}}) {
        SCOPED_TRACE(c.frames);
        form->actionFrames = c.frames;
        int rotated = 0;
        int quads = 0;
        for (const auto& call : DrawAndFind(form, 0.0f)) {
            EXPECT_EQ(call.state.blendMode, BLEND_ADD);
            if (call.kind == CallKind::DrawImageRotated) {
                ++rotated;
                EXPECT_EQ(call.state.blendParam, c.blend);
            } else {
                ++quads;
            }
        }
        EXPECT_EQ(rotated, c.rotated);
        EXPECT_EQ(quads, c.quads);
    }
}

// Each arm's links turn about their own pivots, the right arm's mirrored
// ones, except the upper link, which turns about (12, 2) unmirrored on both.
TEST_F(FormDrawing, TheArmsLinksTurnAboutTheirPivots) {
    CImageTable& images = Game().images;
    images.ude[0] = 9202;
    images.setsuzokuTe[0] = 9203;
    images.setsuzoku1[0] = 9204;
    images.ptl[0] = 9205;
    CPEliminator* form = FormAt();
    struct PivotCase {
        const char* name;
        int image;
        int leftX, rightX, y;
        int rightMirrored;
    };
    const PivotCase cases[] = {{"forearm", 9202, 60, 50, 105, 1},
                               {"upper link", 9203, 12, 12, 2, 0},
                               {"middle link", 9204, 74, 46, 44, 1},
                               {"blade arm", 9205, 96, 64, 264, 1}};
    DrawAndFind(form, 0.0f);
    const auto calls = Recorder::Find(CallKind::DrawImageRotatedPivot);
    for (const PivotCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<platform::null::RecordedCall> found;
        for (const auto& call : calls) {
            if (call.image == c.image) found.push_back(call);
        }
        ASSERT_EQ(found.size(), 2u);  // the left arm, then the right
        EXPECT_EQ(found[0].IntArg(2), c.leftX);
        EXPECT_EQ(found[1].IntArg(2), c.rightX);
        EXPECT_EQ(found[0].IntArg(3), c.y);
        EXPECT_EQ(found[1].IntArg(3), c.y);
        EXPECT_EQ(found[0].IntArg(8), 0);
        EXPECT_EQ(found[1].IntArg(8), c.rightMirrored);
    }
}

TEST_F(FormDrawing, NothingIsDrawnBelowTheScreen) {
    CPEliminator* form = FormAt();
    form->y = 601.0f;
    DrawAndFind(form, 0.0f);
    EXPECT_TRUE(Recorder::Calls().empty());
}

}  // namespace
}  // namespace form_test
