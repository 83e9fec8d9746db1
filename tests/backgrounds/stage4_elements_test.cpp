// The pieces the stage-4 backgrounds are built from, on the null backend:
// quad sprites and tile bands, ribbon emitters, render layers and the
// L-system plants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "backgrounds/plant.h"
#include "backgrounds/quad_sprite.h"
#include "backgrounds/render_layer.h"
#include "backgrounds/ribbon_emitter.h"
#include "platform/image_table.h"
#include "platform/null/recorder.h"
#include "platform/platform.h"
#include "support/null_video.h"

namespace {

using platform::null::CallKind;
using platform::null::Recorder;

// ---------------------------------------------------------------------------
// Quad sprites and tile bands

using QuadSprites = NullVideo;

TEST_F(QuadSprites, MoveInWholeUnitsAndCollapseAtSizeZero) {
    CQuadSprite q;
    q.velocity = {9.5f, -9.5f, 0.4f};
    q.scaleX = q.scaleY = 5.0f;
    q.Update();
    EXPECT_EQ(q.position.x, 9.0f);
    EXPECT_EQ(q.position.y, -9.0f);
    EXPECT_EQ(q.position.z, 0.0f);
    for (const Vertex3D& v : q.vertices) {  // size 0: a point whatever the scale
        EXPECT_EQ(v.pos.x, 9.0f);
        EXPECT_EQ(v.pos.y, -9.0f);
    }
    q.size = 100;
    q.scaleX = 2.0f;
    q.scaleY = 1.0f;
    q.rotationDegrees = {0, 0, 90};
    // This second update moves another 9 each way, so the position is (18, -18) and the turned
    // corner lands at (18 + 50, -18 - 100); frame counts the updates, hence 2.
    q.Update();
    // Corner 0 (-50, -50) scaled to (-100, -50), a quarter turn: (50, -100).
    EXPECT_NEAR(q.vertices[0].pos.x, 18.0f + 50.0f, 1e-3);
    EXPECT_NEAR(q.vertices[0].pos.y, -18.0f - 100.0f, 1e-3);
    EXPECT_EQ(q.frame, 2);
}

TEST_F(QuadSprites, DrawLeavesAlphaAndFullBrightnessAndHidesWhenNotMoving) {
    CQuadSprite q;
    q.brightness[0] = 10;
    q.blendMode = BLEND_ADD;
    q.blendParam = 77;
    Recorder::Start();
    q.Draw();
    q.moving = false;
    q.Draw();
    Recorder::Stop();
    // The sprite's own brightness and blend go with its draw call, and afterwards the global state
    // is back at alpha 255 and full brightness, 255 per channel or 765 in all; with moving false
    // the second Draw records nothing, so two Draws leave one call.
    const auto drawn = Recorder::Find(CallKind::DrawPrimitive3D);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].state.brightR, 10);
    EXPECT_EQ(drawn[0].state.blendParam, 77);
    int mode = 0, param = 0, r = 0, g = 0, b = 0;
    GetBlendMode(&mode, &param);
    GetDrawBrightness(&r, &g, &b);
    EXPECT_EQ(mode, BLEND_ALPHA);
    EXPECT_EQ(param, 255);
    EXPECT_EQ(r + g + b, 765);
}

TEST_F(QuadSprites, BandFadesInHoldsFadesOutAndDies) {
    CTileBand band;
    band.holdTime = 350;
    std::vector<int32_t> param;
    std::vector<bool> alive;
    // 401 updates; entry k holds tile 2's blend and the band's flag after update k + 1.
    for (int age = 0; age <= 400; ++age) {
        band.Update();
        param.push_back(band.tiles[2].blendParam);
        alive.push_back(band.alive);
    }
    // The fade moves 6 per update: entry 42 is 6 × 42 = 252 on the way up, entry 351 is 255 - 6 on
    // the way down, entry 392 is 255 - 6 × 42 = 3, and the next entry is the first with the band
    // dead.
    EXPECT_EQ(param[0], 0);
    EXPECT_EQ(param[42], 252);
    for (int age = 43; age <= 350; ++age) ASSERT_EQ(param[age], 255) << age;
    EXPECT_EQ(param[351], 249);
    EXPECT_EQ(param[392], 3);
    EXPECT_TRUE(alive[392]);
    EXPECT_FALSE(alive[393]);
    EXPECT_EQ(band.age, 401);  // ages on once dead
}

TEST_F(QuadSprites, BandLaysTilesEdgeToEdgeAndScrollsEitherWay) {
    CTileBand band;
    for (CQuadSprite& t : band.tiles) t.size = 100;
    band.SetAngle(90.0f);
    band.SetPosition(400, 250, 7);
    // Tile 2 sits at the given position and the others step one tile size, 100, along the turned
    // axis, so tile 0 is at y 50 and tile 3 at 350; x is only checked to within 1 unit.
    for (int k = 0; k < CTileBand::kTiles; ++k) {
        EXPECT_NEAR(band.tiles[k].position.x, 400.0f, 1.0f);
        EXPECT_EQ(band.tiles[k].position.y, 250.0f + 100.0f * (k - 2)) << k;
        EXPECT_EQ(band.tiles[k].rotationDegrees.z, 90.0f);
    }
    struct Case {
        float speed;
        bool mirrored;
        float u0;
    };
    // Either sign of speed leaves the same scrollU of -0.01 on tile 0; the direction shows in the
    // mirroring instead, which moves the first vertex's u from 0 to 1.
    for (const Case c : {Case{0.01f, true, 1.0f}, Case{-0.01f, false, 0.0f}}) {
        band.SetScroll(c.speed);
        EXPECT_EQ(band.tiles[0].scrollU, -0.01f) << c.speed;
        EXPECT_EQ(band.tiles[0].mirrored, c.mirrored) << c.speed;
        EXPECT_EQ(band.tiles[0].vertices[0].u, c.u0) << c.speed;
    }
}

// ---------------------------------------------------------------------------
// Ribbon emitters

using Ribbons = NullVideo;

TEST_F(Ribbons, PairsLiveSixtyThreeUpdatesAndTheRibbonHoldsAtMost62) {
    CRibbonEmitter e;
    e.center = {400, 300, 1000};
    // most keeps the largest ribbon size seen over all 562 updates; it must reach exactly 62 and
    // never pass it.
    size_t most = 0;
    for (int n = 0; n < 62; ++n) {
        e.Update();
        most = std::max(most, e.ribbon.size());
    }
    // The first pair has been aged 62 times: 255 - 248.
    EXPECT_EQ(e.ribbon.front().dif.a, 7);
    EXPECT_EQ(e.fadeStep, 1.0f / 63.0f);  // 62 vertices before the update
    e.Update();  // its 63rd update is its last
    // After this update the first pair is gone and the front is a younger pair, at 11.
    EXPECT_EQ(e.ribbon.front().dif.a, 11);
    for (int n = 0; n < 500; ++n) {
        e.Update();
        ASSERT_LE(e.ribbon.size(), 62u);
        most = std::max(most, e.ribbon.size());
    }
    EXPECT_EQ(most, 62u);
    // ribbon and ribbonAngles are kept the same length through every update.
    EXPECT_EQ(e.ribbon.size(), e.ribbonAngles.size());
}

TEST_F(Ribbons, AlphaBelowItsStepSaturatesInsteadOfWrapping) {
    CRibbonEmitter e;
    e.blendParam = 2;  // new vertices start below the step
    e.Update();
    // The new pair's alpha is taken down to zero rather than wrapping round to a large value, and
    // the ribbon ends the update empty.
    EXPECT_TRUE(e.ribbon.empty());
    // fadeStep matches 1 / (n + 1) for n vertices before the update: 1/63 with 62 in the test
    // above, 1 with none here.
    EXPECT_EQ(e.fadeStep, 1.0f);
    Recorder::Start();
    e.Draw();  // an empty ribbon draws nothing
    Recorder::Stop();
    EXPECT_TRUE(Recorder::Find(CallKind::DrawPrimitive3D).empty());
}

TEST_F(Ribbons, OrbitStaysInItsRadiusAndHeight) {
    CRibbonEmitter e;
    e.lissajous = false;
    e.center = {0, 0, 0};
    for (bool reverse : {false, true}) {
        e.reverse = reverse;
        // With lissajous off the head stays between radius 105 and 525 of the centre's vertical
        // axis and between heights 100 and 1100, in both directions over 720 updates each; the
        // bounds allow 0.1 for float error.
        for (int n = 0; n < 720; ++n) {
            e.Update();
            const float r = std::hypot(e.head.x, e.head.z);
            ASSERT_GE(r, 104.9f);
            ASSERT_LE(r, 525.1f);
            ASSERT_GE(e.head.y, 99.9f);
            ASSERT_LE(e.head.y, 1100.1f);
        }
    }
}

// ---------------------------------------------------------------------------
// Render layers

struct CountingContent {
    // The layer template calls these three members and the counters show how often; the layer's
    // constructor is expected to Reset once.
    int draws = 0, updates = 0, resets = 0;
    void Reset() { ++resets; }
    void Update() { ++updates; }
    void Draw() {
        ++draws;
        // Each content draw leaves one box, so the recorder shows which target the content went
        // to, which must be the layer's own image.
        DrawBox(0, 0, 10, 10, 0xffffff, 1);
    }
};
using TestLayer = CRenderLayer<CountingContent>;

using RenderLayers = NullVideo;

TEST_F(RenderLayers, DefaultTwoDQuadSpansTheOriginAndTheDrawLeavesAlpha) {
    TestLayer layer;
    EXPECT_EQ(layer.content.resets, 1);
    // The default edge halves to 256, so corners 0 and 3 sit at (-256, -256) and (256, 256) around
    // the origin.
    layer.Update();
    EXPECT_EQ(layer.quad2D[0].x, -256.0f);
    EXPECT_EQ(layer.quad2D[0].y, -256.0f);
    EXPECT_EQ(layer.quad2D[3].x, 256.0f);
    EXPECT_EQ(layer.quad2D[3].y, 256.0f);
    layer.edgeSize = 11;  // odd: h = 5
    layer.Update();
    EXPECT_EQ(layer.quad2D[3].x, 5.0f);
    layer.blendMode = BLEND_ADD;
    Recorder::Start();
    // Content is drawn into layer.image, then the layer's quad onto the given target with the
    // layer's blend, after which the global blend is back to alpha 255.
    layer.Draw(DRAW_TARGET_BACK);
    Recorder::Stop();
    const auto boxes = Recorder::Find(CallKind::DrawBox);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].state.target, layer.image);
    const auto quads = Recorder::Find(CallKind::DrawPrimitive2DRhw);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].state.target, DRAW_TARGET_BACK);
    EXPECT_EQ(quads[0].state.blendMode, BLEND_ADD);
    int mode = 0, param = 0;
    GetBlendMode(&mode, &param);
    EXPECT_EQ(mode, BLEND_ALPHA);
    EXPECT_EQ(param, 255);
}

TEST_F(RenderLayers, AFailedImageDrawsNothingAnywhere) {
    TestLayer layer;
    // The handle is freed first and the field set to -1, so the layer holds no live image when
    // Draw runs.
    DeleteImage(layer.image);
    layer.image = -1;
    // A separate target is made current beforehand so the test can see that Draw leaves it as it
    // was.
    const int target = MakeDrawableImage(64, 64, 1);
    SetDrawTarget(target);
    Recorder::Start();
    layer.Draw(DRAW_TARGET_BACK);
    Recorder::Stop();
    EXPECT_EQ(layer.content.draws, 0);
    EXPECT_EQ(Recorder::DrawCount(), 0u);
    EXPECT_EQ(GetDrawTarget(), target);
    SetDrawTarget(DRAW_TARGET_BACK);
    DeleteImage(target);
}

TEST_F(RenderLayers, MovesHandTheImageOnAndNothingIsFreedTwice) {
    const int before = platform::ImageHandleCount();
    {
        std::vector<TestLayer> layers;
        // Growing the vector moves the layers, so a handle a move dropped or freed twice would
        // change the count checked next.
        for (int i = 0; i < 20; ++i) layers.emplace_back();  // growing moves them around
        EXPECT_EQ(platform::ImageHandleCount(), before + 20);
        TestLayer moved = std::move(layers[3]);
        EXPECT_EQ(layers[3].image, -1);
        layers[4] = std::move(moved);  // layer 4's own image goes
        EXPECT_EQ(platform::ImageHandleCount(), before + 19);
        // After ReplaceImage each layer still holds one handle, so the count stays at 19 over the
        // base.
        layers[5].ReplaceImage(1024);
        EXPECT_EQ(platform::ImageHandleCount(), before + 19);
    }
    // Leaving the block destroys every layer and each remaining handle goes once, bringing the
    // count back to its base.
    EXPECT_EQ(platform::ImageHandleCount(), before);
}

// A layer drawn afresh each frame whose flat 3D quad lies wholly nearer than
// the near plane (500) is not drawn, content and all, but leaves the target
// and blend a put leaves; a turned camera, or a layer that keeps what it
// drew, draws. The quad is 512 wide: from z - 256 to z + 256.
TEST_F(RenderLayers, AFreshLayerWhollyBehindTheNearPlaneIsNotDrawn) {
    constexpr float kPi = 3.14159265f;
    struct Case {
        const char* what;
        float y, z, vertical, horizontal;
        bool clearEachFrame, hidden, drawn;
    } const cases[] = {
        {"ahead", -150, 3000, 0, 0, true, false, true},
        {"its far edge just past the near plane", -150, 300, 0, 0, true, false, true},
        {"its far edge just short of it", -150, 200, 0, 0, true, true, false},
        {"passed", -150, -1000, 0, 0, true, true, false},
        {"passed, the camera turned round", -150, -1000, 0, kPi, true, false, true},
        {"passed, the camera looking straight down on it", -1000, -1000, kPi / 2, 0, true, false, true},
        {"passed, the layer keeps what it drew", -150, -1000, 0, 0, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestLayer layer;
        layer.draw3D = true;
        layer.clearEachFrame = c.clearEachFrame;
        // A quarter turn about x lays the quad flat along z: at z 300 its far edge is 556, past
        // the 500 near plane, and at z 200 it is 456, short of it.
        layer.rotationDegrees = {90, 0, 0};
        layer.position = {400, c.y, c.z};
        layer.blendMode = BLEND_ADD;
        CCameraSetting camera;
        camera.nearClip = 500;
        camera.angleVertical = c.vertical;
        camera.angleHorizontal = c.horizontal;
        layer.ApplyCamera(camera);
        layer.Update();
        // Being hidden does not alone decide the draw: the case whose layer keeps what it drew is
        // hidden yet still drawn.
        EXPECT_EQ(layer.HiddenBehindCamera(), c.hidden);
        const int target = MakeDrawableImage(64, 64, 1);
        // A subtractive blend is set first; after Draw the blend is alpha 255 in every case, drawn
        // or not, so Draw puts down alpha rather than restoring what was there.
        SetBlendMode(BLEND_SUB, 10);
        Recorder::Start();
        layer.Draw(target);
        Recorder::Stop();
        EXPECT_EQ(layer.content.draws, c.drawn ? 1 : 0);
        EXPECT_EQ(Recorder::Find(CallKind::DrawPrimitive3D).size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(GetDrawTarget(), target);
        int mode = 0, param = 0;
        GetBlendMode(&mode, &param);
        EXPECT_EQ(mode, BLEND_ALPHA);
        EXPECT_EQ(param, 255);
        SetDrawTarget(DRAW_TARGET_BACK);
        DeleteImage(target);
    }
}

// ---------------------------------------------------------------------------
// L-system plants

struct Census {
    int branches = 0, twigs = 0;
};
// Walks the tree depth first, counting every branch, and each non-root branch whose stepsPerSymbol
// is 7 as a twig.
void Count(const CPlantBranch& b, Census& c, bool root) {
    ++c.branches;
    if (!root && b.stepsPerSymbol == 7) ++c.twigs;
    for (const CPlantBranch& child : b.Children()) Count(child, c, false);
}

using Plants = NullVideo;

TEST_F(Plants, TheThreeRulesGrowTheirFigures) {
    // Per kind: the root's string length, branch and twig counts, the first update at which the
    // root and then its children finish, the root's thickness after 300 updates, and flower and
    // leaf points summed over those updates.
    struct Figure {
        int kind;
        size_t length;
        int branches, twigs;
        int rootFinishes, childrenFinish;
        float thickness;
        size_t flowers, leaves;
    };
    constexpr Figure kFigures[] = {
        {1, 113, 15, 12, 20, 38, 12.6f, 20, 13},
        {2, 113, 15, 12, 45, 53, 9.6f, 14, 14},
        {3, 162, 22, 18, 45, 49, 9.6f, 21, 14},
    };
    for (const Figure& f : kFigures) {
        SCOPED_TRACE(f.kind);
        CPlant plant;
        plant.Build({0, 0, 0}, f.kind);
        CPlantBranch& root = plant.Root();
        EXPECT_EQ(root.current.size(), f.length);
        int rootFinished = 0, childrenDone = 0;
        size_t flowers = 0, leaves = 0;
        for (int n = 1; n <= 300; ++n) {
            root.Update();
            // The counts are added after every update, so a point that stays over several updates
            // is counted each time.
            flowers += root.flowerPoints.size();
            leaves += root.leafPoints.size();
            // Keeps the first update number at which each flag is seen set.
            if (root.finished && !rootFinished) rootFinished = n;
            if (root.childrenDone && !childrenDone) childrenDone = n;
        }
        Census census;
        Count(root, census, true);
        EXPECT_EQ(census.branches, f.branches);
        EXPECT_EQ(census.twigs, f.twigs);
        EXPECT_EQ(rootFinished, f.rootFinishes);
        EXPECT_EQ(childrenDone, f.childrenFinish);
        EXPECT_NEAR(root.thickness, f.thickness, 1e-3);
        EXPECT_EQ(flowers, f.flowers);
        EXPECT_EQ(leaves, f.leaves);
        // Kinds 1 and 2 hold no turn at the root's own level: it grows
        // straight up from (512, 0) in 20-pixel steps.
        if (f.kind != 3) {
            EXPECT_EQ(root.x, 512);
            EXPECT_EQ(root.y % 20, 0);
        }
        // After 300 updates every direct child of the root shows steps 1.
        for (const CPlantBranch& child : root.Children()) EXPECT_EQ(child.steps, 1);
    }
    CPlant plant;
    // A plant that was never built already gives its root a string with at least these 17
    // characters.
    EXPECT_EQ(plant.Root().current.substr(0, 17), "fG[-fGLf]f[+fGLf]");
}

TEST_F(Plants, AnUnknownKindHasNoTreeAndTheRingCloses) {
    CPlant plant;
    // Kind 9 is none of the three figures, so the root finishes on its first update with no
    // children.
    plant.Build({0, 0, 0}, 9);
    plant.Root().Update();
    EXPECT_TRUE(plant.Root().finished);
    EXPECT_TRUE(plant.Root().Children().empty());
    CPlantRing& ring = plant.Ring();
    // Thirty updates grow the outer radius to 512, and the 30th ring point lands back on the first
    // to within 0.01.
    for (int n = 0; n < 30; ++n) ring.Update();
    EXPECT_EQ(ring.outerRadius, 512.0f);
    EXPECT_NEAR(ring.outerRing[29].x, ring.outerRing[0].x, 1e-2);
    EXPECT_NEAR(ring.outerRing[29].y, ring.outerRing[0].y, 1e-2);
    // Laid out in 1024 pixels, drawn into the 512 x 512 layer at half size,
    // and the layer put down 1024 units wide: the same ring in the world.
    int w = 0, h = 0;
    // The assert takes 0 as success; the ring layer's image is kRingLayerEdge wide.
    ASSERT_EQ(GetImageSize(plant.flowerLayer.image, &w, &h), 0);
    EXPECT_EQ(w, CPlant::kRingLayerEdge);
    ring.Draw();
    for (const Vertex2D& v : ring.outerStrip) {
        EXPECT_GE(v.x, 0.0f);
        EXPECT_LE(v.x, 512.0f);
        EXPECT_GE(v.y, 0.0f);
        EXPECT_LE(v.y, 512.0f);
    }
    // The inner strip's point 1 sits at x 256, the middle of the 512-pixel layer.
    EXPECT_FLOAT_EQ(ring.innerStrip[1].x, 256.0f);
    plant.flowerLayer.Update();
    EXPECT_FLOAT_EQ(plant.flowerLayer.quad3D[3].pos.x - plant.flowerLayer.quad3D[0].pos.x, 1024.0f);
}

// Where every branch record of a tree keeps its string and its children.
void Storage(const CPlantBranch& b, std::vector<const void*>& out) {
    // Addresses, not contents, are kept, so equal lists mean no buffer was reallocated or
    // replaced.
    out.push_back(b.current.data());
    out.push_back(b.children.data());
    out.push_back(b.leafPoints.data());
    for (const CPlantBranch& child : b.children) Storage(child, out);
}

// A plant is made with the records of the largest of its trees: built again
// as any kind and grown to the end, it keeps every record where it was.
TEST_F(Plants, APlantGrowsEveryKindInTheStorageItWasMadeWith) {
    CPlant plant;
    std::vector<const void*> made;
    Storage(plant.Root(), made);
    // From the largest kind, 3, down to 1 and back to 3: shrinking and regrowing must both reuse
    // the first buffers.
    for (int32_t kind : {3, 2, 1, 3}) {
        SCOPED_TRACE(kind);
        plant.Build({0, -150.0f, 3500.0f}, kind);
        // 300 updates are more than the latest finish in the figures above, 53, so each tree grows
        // to its end.
        for (int n = 0; n < 300; ++n) plant.Update();
        std::vector<const void*> now;
        Storage(plant.Root(), now);
        EXPECT_EQ(now, made);
    }
}

TEST_F(Plants, SparksStartAtTheFootAndFlyUp) {
    CPlant plant;
    // The foot is built at x 100.7; the checks place it at x 100, y -150 and allow 20 below and 30
    // above on each axis.
    plant.Build({100.7f, -150.0f, 3500.0f}, 2);
    for (int n = 0; n < 40; ++n) plant.SpawnSpark();
    for (const BgLayerHead& s : plant.sparks) {
        EXPECT_GE(s.offsetX, 100 - 20);
        EXPECT_LE(s.offsetX, 100 + 30);
        EXPECT_GE(s.offsetY, -150 - 20);
        EXPECT_LE(s.offsetY, -150 + 30);
        EXPECT_GE(s.angle, 45.0f);
        EXPECT_LE(s.angle, 135.0f);
    }
}

TEST_F(Plants, ChurnReturnsTheImageCountAndTheLayersKeepLiveHandles) {
    const int before = platform::ImageHandleCount();
    std::vector<CPlant> plants;
    for (int n = 0; n < 60; ++n) {
        CPlant p;
        // Kinds cycle 1, 2, 3; push_back moves each new plant in, and growing the vector moves the
        // older ones.
        p.Build({float(n), -150.0f, 3500.0f}, n % 3 + 1);
        plants.push_back(std::move(p));
        for (CPlant& q : plants) {
            // After each addition every plant so far is moved 40 nearer, updated and drawn.
            q.SetPosition(q.position.x, q.position.y, q.position.z - 40.0f);
            q.Update();
            q.Draw(DRAW_TARGET_BACK);
        }
        std::erase_if(plants, [](const CPlant& q) { return q.position.z <= -2000.0f; });
        for (const CPlant& q : plants) {
            int w = 0, h = 0;
            // The branch layer's image stays live and 1024 wide through all the moves.
            ASSERT_EQ(GetImageSize(q.branchLayer.image, &w, &h), 0);
            ASSERT_EQ(w, 1024);
        }
    }
    // Each plant still in the list holds two image handles; clearing the list gives all of them
    // back.
    EXPECT_EQ(platform::ImageHandleCount(), before + 2 * int(plants.size()));
    plants.clear();
    EXPECT_EQ(platform::ImageHandleCount(), before);
}

}  // namespace
