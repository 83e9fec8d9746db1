// The stage-3 scenery's drawing on the null backend with the generated
// pictures: the wall sectors, the core's opening and its glow, the head's
// collapse, the frames at which the climb gives way to the shaft, the
// shaft's floor and its red tint, and a scenery that never loaded.
#include <algorithm>

#include "core/game_system.h"
#include "effects/particles.h"
#include "platform/platform.h"
#include "scenes/stage_start.h"
#include "stage/stage3_scenery.h"
#include "stage_test.h"

namespace {

using platform::null::CallKind;
using platform::null::RecordedCall;
using platform::null::Recorder;

// Starts a stage, switches it to stage 3 and loads the game's stage-3 pictures, then the scenery's
// own, so every test draws with loaded handles. TearDown frees them in the reverse order.
class Stage3SceneryDraw : public stage_test::StageTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartStage(harness::GameSetup{}));
        Game().stageNo = 3;
        Game().images.LoadStage(3);
        scenery().LoadImages();
    }
    void TearDown() override {
        scenery().FreeImages();
        Game().images.FreeStage(3);
    }
    CStage3Scenery& scenery() { return Game().stage3Scenery; }
    template <class F>
    std::vector<RecordedCall> Recorded(F draw) {
        Recorder::Start();
        draw();
        Recorder::Stop();
        return Recorder::Calls();
    }
    // Keeps the calls that named the given picture. A handle of -1 matches nothing, so an unloaded
    // picture never counts as drawn, even though draws with unloaded handles carry -1.
    static std::vector<RecordedCall> Of(const std::vector<RecordedCall>& calls, int image) {
        std::vector<RecordedCall> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [&](const RecordedCall& c) { return c.image == image && image != -1; });
        return found;
    }
    // Counts calls of one kind, whatever picture they name.
    static int CountKind(const std::vector<RecordedCall>& calls, CallKind kind) {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const RecordedCall& c) { return c.kind == kind; }));
    }
};

TEST_F(Stage3SceneryDraw, EveryPictureLoads) {
    // One handle from each picture set; -1 would mark a picture that failed to load.
    for (int32_t handle : {scenery().wallNear[3], scenery().wallFar[3], scenery().wallFront[3], scenery().wallNearGlow[3],
                           scenery().wallFarGlow[3], scenery().headImage[1], scenery().eyeImage[1],
                           scenery().generatorImage, scenery().coreImage[1], scenery().coreArmImage[1],
                           scenery().coreCapImage[1], scenery().coreSideImage[1], scenery().coreTopImage,
                           scenery().shaftBackImage, scenery().shaftCenterImage[1], scenery().shaftSideImage[1],
                           scenery().shaftUpperImage[1]}) {
        EXPECT_NE(handle, -1);
    }
    // Loading resets: the camera on its first keyframe, every part whole.
    EXPECT_EQ(scenery().cameraY, 2000.0f);
    // All sixteen part bits set.
    EXPECT_EQ(scenery().partsAlive, 0xFFFFu);
}

// All sixteen bits: 16 wall cells, 16 glows added over them and 8 front
// cells, the right half plain and the left mirrored; then the bits are used up.
TEST_F(Stage3SceneryDraw, TheSectorBitsPickTheWallCells) {
    // The visibility test below shows the core only for camera y 500 to 1700 and the head only for
    // -1500 to -500, so the origin leaves just the walls.
    scenery().cameraX = 0.0f;
    scenery().cameraY = 0.0f;  // neither the core nor the head in view
    scenery().sectorsLeft = scenery().sectorsRight = 0xFF;
    auto calls = Recorded([&] { scenery().DrawParts(0, 255); });
    // Twenty per side: 8 wall cells, 8 glows and 4 front cells. Only sectors 0, 1, 4 and 5 have a
    // front cell.
    EXPECT_EQ(CountKind(calls, CallKind::DrawImageF), 20);
    EXPECT_EQ(CountKind(calls, CallKind::DrawImageMirroredF), 20);
    int glows = 0;
    for (const RecordedCall& c : calls) glows += c.state.blendMode == BLEND_ADD;
    EXPECT_EQ(glows, 16);
    // Bit 0 on the right: the near cell's corner at world (0, -900).
    const auto first = Of(calls, scenery().wallNear[0]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, CallKind::DrawImageMirroredF);
    EXPECT_FLOAT_EQ(first[0].Arg(0), -800.0f + 400.0f);
    EXPECT_FLOAT_EQ(first[1].Arg(0), 400.0f);
    EXPECT_FLOAT_EQ(first[1].Arg(1), -900.0f + 300.0f);
    // Sector 5 on each side uses front cell 3.
    EXPECT_EQ(Of(calls, scenery().wallFront[3]).size(), 2u);
    // DrawParts clears both masks once it has drawn them, so the second pass below draws no wall
    // at all.
    EXPECT_EQ(scenery().sectorsLeft, 0);
    EXPECT_EQ(scenery().sectorsRight, 0);
    calls = Recorded([&] { scenery().DrawParts(0, 255); });
    EXPECT_EQ(CountKind(calls, CallKind::DrawImageF) + CountKind(calls, CallKind::DrawImageMirroredF), 0);
}

// Each sector's cells, their top-left corners in the world, on either side
// of x = 0: the wall cell, its glow over it, and over the inner columns the
// front cell.
TEST_F(Stage3SceneryDraw, EachSectorDrawsItsCellsInItsPlace) {
    struct Sector {
        int bit;
        bool far;
        int cell;
        float rightX, leftX, y;
        int front;  // -1: none
        float frontRightX, frontLeftX, frontY;
    };
    // Each left corner equals the right corner negated, less the cell's width. Near cells are 800
    // wide (0 becomes -800), far cells 750 (1600 becomes -2350) and front cells 700 (700 becomes
    // -1400). The far sectors 2, 3, 6 and 7 carry no front cell.
    const Sector sectors[] = {
        {0, false, 0, 0, -800, -900, 0, 0, -700, -950},   {1, false, 1, 800, -1600, -900, 1, 700, -1400, -950},
        {2, true, 0, 1600, -2350, -900, -1, 0, 0, 0},     {3, true, 1, 2350, -3100, -900, -1, 0, 0, 0},
        {4, false, 2, 0, -800, 50, 2, 0, -700, 0},        {5, false, 3, 800, -1600, 50, 3, 700, -1400, 0},
        {6, true, 2, 1600, -2350, 50, -1, 0, 0, 0},       {7, true, 3, 2350, -3100, 50, -1, 0, 0, 0},
    };
    // The camera on the world's origin: a world point shows 400 right, 300 down.
    scenery().cameraX = 0.0f;
    scenery().cameraY = 0.0f;
    struct Put {
        int image;
        float x, y;
    };
    for (const Sector& s : sectors) {
        for (const bool right : {true, false}) {
            SCOPED_TRACE(testing::Message() << "bit " << s.bit << (right ? " right" : " left"));
            (right ? scenery().sectorsRight : scenery().sectorsLeft) = static_cast<uint8_t>(1u << s.bit);
            const auto calls = Recorded([&] { scenery().DrawParts(0, 255); });
            std::vector<Put> puts;
            for (const RecordedCall& c : calls) {
                // The right side draws plainly and the left side mirrored, so the call kind
                // separates the two sides.
                if (c.kind != (right ? CallKind::DrawImageF : CallKind::DrawImageMirroredF)) continue;
                // Subtracting the camera's 400 and 300 turns screen positions back into world
                // corners.
                puts.push_back({c.image, static_cast<float>(c.Arg(0)) - 400.0f, static_cast<float>(c.Arg(1)) - 300.0f});
            }
            const float x = right ? s.rightX : s.leftX;
            // The order is fixed: the wall cell, then its glow over it, then the front cell if
            // there is one.
            std::vector<Put> expected = {{(s.far ? scenery().wallFar : scenery().wallNear)[s.cell], x, s.y},
                                         {(s.far ? scenery().wallFarGlow : scenery().wallNearGlow)[s.cell], x, s.y}};
            if (s.front >= 0) {
                expected.push_back({scenery().wallFront[s.front], right ? s.frontRightX : s.frontLeftX, s.frontY});
            }
            ASSERT_EQ(puts.size(), expected.size());
            for (size_t i = 0; i < puts.size(); ++i) {
                EXPECT_EQ(puts[i].image, expected[i].image) << i;
                EXPECT_FLOAT_EQ(puts[i].x, expected[i].x) << i;
                EXPECT_FLOAT_EQ(puts[i].y, expected[i].y) << i;
            }
        }
    }
}

// CoreOpeningAt depends only on the counter, so it needs no fixture. From 0 to 20 the arm angle
// grows by kOpen/20 a step while main drops by 2 from 40. From 20 to 50 top, cap and the side
// offsets shrink linearly, truncated toward zero: at 35 top is -190·15/30 = -95, and at 49 it is
// -6 (-6.33 truncated), with sideX 2 (2.1). At 50 lower steps from 25 to 20, then falls by one per
// count to 0 at 70, where every value stays.
TEST(Stage3CoreOpening, TheCoreOpensByItsTable) {
    struct Row {
        int32_t c;
        CoreOpening o;
    };
    constexpr float kOpen = 0.40142575f;
    const Row kRows[] = {
        {0, {0.0f, 40, -190, -170, 63, 72, 25}},
        {10, {10 * kOpen / 20, 20, -190, -170, 63, 72, 25}},
        {19, {19 * kOpen / 20, 2, -190, -170, 63, 72, 25}},
        {20, {kOpen, 0, -190, -170, 63, 72, 25}},
        {35, {kOpen, 0, -95, -85, 31, 36, 25}},
        {49, {kOpen, 0, -6, -5, 2, 2, 25}},
        {50, {kOpen, 0, 0, 0, 0, 0, 20}},
        {69, {kOpen, 0, 0, 0, 0, 0, 1}},
        {70, {kOpen, 0, 0, 0, 0, 0, 0}},
        {5000, {kOpen, 0, 0, 0, 0, 0, 0}},
    };
    for (const Row& r : kRows) {
        const CoreOpening o = CoreOpeningAt(r.c);
        EXPECT_FLOAT_EQ(o.armAngle, r.o.armAngle) << r.c;
        EXPECT_EQ(o.main, r.o.main) << r.c;
        EXPECT_EQ(o.top, r.o.top) << r.c;
        EXPECT_EQ(o.cap, r.o.cap) << r.c;
        EXPECT_EQ(o.sideX, r.o.sideX) << r.c;
        EXPECT_EQ(o.sideY, r.o.sideY) << r.c;
        EXPECT_EQ(o.lower, r.o.lower) << r.c;
    }
}

// The arms' pivots at world y 882 with the counter at 49, 875 at 50, 855
// from 70; the body glows while the core part lives and is darkened after.
TEST_F(Stage3SceneryDraw, TheCoreOpensAndDarkensOnceBroken) {
    scenery().cameraX = 0.0f;
    // With the camera at y 1000, world y 882 shows at 882 - 1000 + 300 = 182, 875 at 175 and 855
    // at 155.
    scenery().cameraY = 1000.0f;  // world y 882 stands at 182
    for (const auto& [counter, y] : {std::pair{49, 182}, std::pair{50, 175}, std::pair{70, 155}}) {
        scenery().openCounter = counter;
        const auto arms = Of(Recorded([&] { scenery().DrawParts(0, 255); }), scenery().coreArmImage[0]);
        ASSERT_EQ(arms.size(), 2u);
        for (const RecordedCall& a : arms) EXPECT_EQ(a.IntArg(1), y) << counter;
    }
    auto body = Of(Recorded([&] { scenery().DrawParts(0, 255); }), scenery().coreImage[0]);
    ASSERT_EQ(body.size(), 2u);
    // The body is drawn twice; the second pass is the additive glow while the core part lives.
    EXPECT_EQ(body[1].state.blendMode, BLEND_ADD);
    // With bits 3, 5 and 6 cleared, the body's second pass turns subtractive at 128, only one arm
    // remains and the cap is not drawn.
    scenery().partsAlive &= ~(1u << 6 | 1u << 5 | 1u << 3);
    const auto calls = Recorded([&] { scenery().DrawParts(0, 255); });
    body = Of(calls, scenery().coreImage[0]);
    ASSERT_EQ(body.size(), 2u);
    EXPECT_EQ(body[1].state.blendMode, BLEND_SUB);
    EXPECT_EQ(body[1].state.blendParam, 128);
    EXPECT_EQ(Of(calls, scenery().coreArmImage[0]).size(), 1u);  // the left arm stands
    EXPECT_TRUE(Of(calls, scenery().coreCapImage[0]).empty());
}

TEST_F(Stage3SceneryDraw, TheCoreAndTheHeadShowOnlyWhileTheCameraIsNear) {
    struct Case {
        float cameraY;
        bool core, head;
    };
    // Both ranges include their ends: the core shows for camera y 500 to 1700 and the head for
    // -1500 to -500. Each pair of cases sits on either side of one bound.
    for (const Case& c : {Case{499, false, false}, Case{500, true, false}, Case{1700, true, false},
                          Case{1701, false, false}, Case{-499, false, false}, Case{-500, false, true},
                          Case{-1500, false, true}, Case{-1501, false, false}}) {
        scenery().cameraY = c.cameraY;
        const auto calls = Recorded([&] { scenery().DrawParts(0, 255); });
        EXPECT_EQ(!Of(calls, scenery().coreImage[0]).empty(), c.core) << c.cameraY;
        EXPECT_EQ(!Of(calls, scenery().headImage[0]).empty(), c.head) << c.cameraY;
    }
}

TEST_F(Stage3SceneryDraw, TheHeadReddensAsItCollapses) {
    scenery().cameraY = -800.0f;
    // At collapse counter 200 the head is drawn with brightness (255, 0, 113); at 0 green is back
    // at full.
    scenery().collapseCounter = 200;
    auto head = Of(Recorded([&] { scenery().DrawParts(0, 255); }), scenery().headImage[0]);
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(head[0].state.brightR, 255);
    EXPECT_EQ(head[0].state.brightG, 0);
    EXPECT_EQ(head[0].state.brightB, 113);
    scenery().collapseCounter = 0;
    head = Of(Recorded([&] { scenery().DrawParts(0, 255); }), scenery().headImage[0]);
    EXPECT_EQ(head.at(0).state.brightG, 255);
}

// 10199: the climb alone, opaque; 10200: the shaft too, the climb above full
// opacity (clamped) and the fortress base; 10499: the climb at opacity 1;
// 10500: gone; the base last drawn at 11400.
TEST_F(Stage3SceneryDraw, TheClimbGivesWayToTheShaft) {
    struct Case {
        int32_t t;
        bool shaft;
        int wallOpacity;  // -1: no wall
        bool base;
    };
    // The cases bracket each switch frame. The shaft appears at 10200, the wall is gone at 10500
    // and the base is last drawn at 11400. At 10320 the wall's opacity is still clamped to 255.
    for (const Case& c : {Case{10199, false, 255, false}, Case{10200, true, 255, true}, Case{10320, true, 255, true},
                          Case{10499, true, 1, true}, Case{10500, true, -1, true}, Case{11400, true, -1, true},
                          Case{11401, true, -1, false}}) {
        scenery().cameraX = 0.0f;
        scenery().cameraY = -1000.0f;
        // Only bit 0 is set, so the single wallNear[0] call carries the wall's blend. The mask is
        // cleared after each case so that an undrawn mask does not reach the next case.
        scenery().sectorsRight = 0x01;
        const auto calls = Recorded([&] { scenery().Draw(c.t, 0); });
        EXPECT_EQ(!Of(calls, scenery().shaftCenterImage[0]).empty(), c.shaft) << c.t;
        const auto wall = Of(calls, scenery().wallNear[0]);
        if (c.wallOpacity < 0) {
            EXPECT_TRUE(wall.empty()) << c.t;
        } else {
            ASSERT_EQ(wall.size(), 1u) << c.t;
            EXPECT_EQ(wall[0].state.blendMode, BLEND_ALPHA) << c.t;
            EXPECT_EQ(wall[0].state.blendParam, c.wallOpacity) << c.t;
        }
        EXPECT_EQ(!Of(calls, Game().images.mbossBase).empty(), c.base) << c.t;
        scenery().sectorsRight = 0;
    }
}

TEST_F(Stage3SceneryDraw, FromFrame13200TheShaftTurnsRed) {
    scenery().cameraX = 0.0f;
    scenery().cameraY = 0.0f;
    // Red stays at 255 while green and blue fall over 400 frames: 255 at 13200, 255 - 255·200/400
    // = 127 (127.5 truncated) at 13400, and 0 from 13600.
    for (const auto& [t, gb] : {std::pair{13199, 255}, std::pair{13200, 255}, std::pair{13400, 127},
                                std::pair{13600, 0}, std::pair{13900, 0}}) {
        const auto calls = Recorded([&] { scenery().Draw(t, 0); });
        const auto back = Of(calls, scenery().shaftBackImage);
        ASSERT_FALSE(back.empty()) << t;
        EXPECT_EQ(back[0].state.brightR, 255) << t;
        EXPECT_EQ(back[0].state.brightG, gb) << t;
        EXPECT_EQ(back[0].state.brightB, gb) << t;
    }
}

// From camera y 601 the centre column ends in a floor row tinted red.
TEST_F(Stage3SceneryDraw, TheShaftHasAFloorOnceTheCameraIsLow) {
    // Only the floor row of the centre column is drawn with green and blue at 96; camera y 600
    // still has no such row.
    for (const auto& [cameraY, floor] : {std::pair{600.0f, false}, std::pair{601.0f, true}, std::pair{1500.0f, true}}) {
        scenery().cameraY = cameraY;
        const auto calls = Recorded([&] { scenery().Draw(11000, 0); });
        const auto centre = Of(calls, scenery().shaftCenterImage[0]);
        const bool tinted = std::any_of(centre.begin(), centre.end(), [](const RecordedCall& c) {
            return c.state.brightG == 96 && c.state.brightB == 96;
        });
        EXPECT_EQ(tinted, floor) << cameraY;
    }
}

TEST_F(Stage3SceneryDraw, TheRestartResetsItAndLeavingFreesItsPictures) {
    // Running the timeline to 9200 moves the keyframe index and the camera off their start.
    // Setting the counters by hand then gives the restart something to reset.
    for (int32_t t = 0; t <= 9200; t += 100) scenery().RunTimeline(t, 0);
    scenery().partsAlive = 0x8u;
    scenery().openCounter = 30;
    scenery().collapseCounter = 12;
    const int32_t wall = scenery().wallNear[0];
    RestartStage(kShortEntry);
    EXPECT_EQ(scenery().cameraY, 2000.0f);
    EXPECT_EQ(scenery().keyframeIndex, 0);
    EXPECT_EQ(scenery().partsAlive, 0xFFFFu);
    EXPECT_EQ(scenery().openCounter, 0);
    EXPECT_EQ(scenery().collapseCounter, 0);
    EXPECT_EQ(scenery().generatorShiftX, -200);
    // The restart keeps the loaded handles. FreeStageResources(3) sets them to -1 and releases the
    // picture, so GetImageSize on the old handle then reports failure with a non-zero result.
    EXPECT_EQ(scenery().wallNear[0], wall);  // the pictures stay
    FreeStageResources(3);
    EXPECT_EQ(scenery().wallNear[0], -1);
    int w = 0, h = 0;
    EXPECT_NE(GetImageSize(wall, &w, &h), 0);
    // Reload so that TearDown frees live handles.
    scenery().LoadImages();  // for the tear-down
    Game().images.LoadStage(3);
}

// The core's wreckage shows the scenery's arm (mirrored for the left one) and
// cap; the smoke of a wreck stays on its world point as the camera moves.
TEST_F(Stage3SceneryDraw, WreckageAndSmokeUseTheSceneryAndItsCamera) {
    struct Case {
        int32_t kind;
        int image, mirror;
    };
    // Kinds 3005 and 3006 both draw the scenery's arm, with argument 6 set only for 3006 as the
    // mirror flag; kind 3007 draws the cap.
    for (const Case& c : {Case{3005, scenery().coreArmImage[0], 0}, Case{3006, scenery().coreArmImage[0], 1},
                          Case{3007, scenery().coreCapImage[0], 0}}) {
        auto* piece = new CParticle(c.kind, 300.5f, 200.0f, 0.0f, 0.0f, 100);
        ASSERT_NE(piece, nullptr);
        const auto calls = Of(Recorded([&] { piece->Draw(10.0f); }), c.image);
        ASSERT_EQ(calls.size(), 1u) << c.kind;
        EXPECT_EQ(calls[0].kind, CallKind::DrawImageRotated);
        EXPECT_EQ(calls[0].IntArg(0), 310);
        EXPECT_EQ(calls[0].IntArg(6), c.mirror) << c.kind;
    }
    scenery().cameraX = 100.0f;
    scenery().cameraY = 1000.0f;
    // World (0, 850) under camera (100, 1000) shows at 0 - 100 + 400 = 300 and 850 - 1000 + 300 =
    // 150. Moving the camera up to 900 brings the smoke down to 250 on its next update.
    auto* smoke = new CSmoke(0.0f, 850.0f, 0.0f, 0.0f);
    ASSERT_NE(smoke, nullptr);
    EXPECT_FLOAT_EQ(smoke->x, 300.0f);
    EXPECT_FLOAT_EQ(smoke->y, 150.0f);
    scenery().cameraY = 900.0f;
    smoke->Update();
    EXPECT_FLOAT_EQ(smoke->y, 250.0f);
}

// Before any load every handle is -1: a draw names no picture, and a free
// frees none of the game's pictures.
TEST_F(Stage3SceneryDraw, AnUnloadedSceneryDrawsAndFreesNothing) {
    // A scenery that was never loaded keeps -1 in every handle. All three draw paths, including a
    // direct DrawShaft, still issue calls, but every call names -1.
    CStage3Scenery fresh;
    fresh.sectorsLeft = fresh.sectorsRight = 0xFF;
    fresh.cameraY = 1000.0f;
    auto calls = Recorded([&] {
        fresh.DrawParts(0, 255);
        fresh.cameraY = -1000.0f;
        fresh.DrawParts(0, 255);
        fresh.DrawShaft(400, 1000, fresh.shaftBackImage);
    });
    EXPECT_FALSE(calls.empty());
    for (const RecordedCall& c : calls) EXPECT_EQ(c.image, -1) << c.Name();
    // Freeing the unloaded scenery leaves the fixture's pictures alone. GetImageSize returns 0 on
    // success and still reports wallNear[0] as 800 wide.
    fresh.FreeImages();
    EXPECT_NE(scenery().wallNear[0], -1);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(scenery().wallNear[0], &w, &h), 0);
    EXPECT_EQ(w, 800);
}

}  // namespace
