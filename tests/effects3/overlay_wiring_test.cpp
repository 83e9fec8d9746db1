// The sequences drive the game object's boss overlays: a summon, a
// transformation and a false warning start their overlay afresh, advance it
// once per update and draw it; the boss defeat runs the explosion banks where
// the boss fell, on its own frame count.
#include <algorithm>
#include <set>

#include "effects/boss_defeat.h"
#include "effects/effect3_base.h"
#include "effects3_test.h"
#include "harness/game_harness.h"

namespace effects3_test {
namespace {

using platform::null::RecordedCall;

// Loads the pictures of the transformation and false-warning overlays on top of the game data, and
// frees them again in TearDown.
class WithPictures : public WithGameData {
protected:
    void SetUp() override {
        // Stops SetUp here if the base setup failed, so no pictures are loaded over missing game
        // data.
        ASSERT_NO_FATAL_FAILURE(WithGameData::SetUp());
        Game().bossTransformOverlay.LoadImages();
        Game().falseWarningOverlay.LoadImages();
    }
    void TearDown() override {
        Game().bossTransformOverlay.FreeImages();
        Game().falseWarningOverlay.FreeImages();
    }
};

// One overlay as the sequences see it.
struct OverlayOf {
    int32_t kind;
    // Returns a reference, so the test can both preset the counter to a stale value and read back
    // how far it stepped.
    int32_t& (*counter)(CGameSystem&);
    // Collects the picture handles the overlay holds into a set, so repeated handles collapse and
    // each draw call can be looked up by handle.
    std::set<int> (*pictures)(CGameSystem&);
};

// The order of the entries matters: the parameters 0 to 2 given by the instantiation below index
// this array.
const OverlayOf kOverlays[] = {
    {CEffect3Base::kSummon, [](CGameSystem& g) -> int32_t& { return g.bossSummonOverlay.counter; },
     [](CGameSystem& g) {
         std::set<int> p;
         for (const SummonLayer& layer : g.bossSummonOverlay.layers) p.insert(layer.image);
         return p;
     }},
    {CEffect3Base::kTransformation, [](CGameSystem& g) -> int32_t& { return g.bossTransformOverlay.counter; },
     [](CGameSystem& g) {
         const CBossTransformOverlay& o = g.bossTransformOverlay;
         std::set<int> p{o.emblemLarge, o.emblemLeft, o.emblemRight, o.barA, o.barB1, o.barB2, o.noise};
         // The transformation's picture set joins its named pictures with every glyph picture.
         p.insert(std::begin(o.glyphs), std::end(o.glyphs));
         return p;
     }},
    {CEffect3Base::kFalseWarning, [](CGameSystem& g) -> int32_t& { return g.falseWarningOverlay.counter; },
     [](CGameSystem& g) {
         const CFalseWarningOverlay& o = g.falseWarningOverlay;
         return std::set<int>{o.electronPattern, o.wave, o.banner};
     }},
};

// The parameter is an index into kOverlays.
class OverlayWiring : public WithPictures, public ::testing::WithParamInterface<int> {};

TEST_P(OverlayWiring, TheSequenceResetsUpdatesAndDrawsItsOwnOverlayOnly) {
    const OverlayOf& mine = kOverlays[GetParam()];
    constexpr int32_t kStale = 77;
    // Presets every overlay's counter to 77, so a reset to 0 of its own overlay and the untouched
    // counters of the others both show.
    for (const OverlayOf& o : kOverlays) o.counter(Game()) = kStale;

    // Creating the sequence alone must zero its own overlay's counter, before any update.
    auto* s = new CEffect3Base(mine.kind, 0.0f, 0.0f, 0.0f, 0, 0);
    EXPECT_EQ(mine.counter(Game()), 0) << "started afresh";
    constexpr int32_t kUpdates = 60;
    // 60 updates at one step each should leave the counter at exactly 60.
    for (int i = 0; i < kUpdates; ++i) ASSERT_TRUE(s->Update());
    EXPECT_EQ(mine.counter(Game()), kUpdates) << "one step per update";
    for (const OverlayOf& o : kOverlays) {
        // Entries are told apart by address, so only the parameter's own overlay is skipped.
        if (&o == &mine) continue;
        EXPECT_EQ(o.counter(Game()), kStale) << "kind " << o.kind << " left alone";
    }

    const std::set<int> pictures = mine.pictures(Game());
    // A handle of -1 counts as not loaded; the draw check below would mean nothing if one picture
    // were missing.
    ASSERT_FALSE(pictures.count(-1)) << "every picture of the overlay is loaded";
    const auto calls = Record([&] { s->Draw(0.0f); });
    const bool drawsItsPictures = std::any_of(calls.begin(), calls.end(), [&](const RecordedCall& c) {
        // A call counts when it draws one of the overlay's pictures or draws into one as its
        // target, so rendering into an overlay picture also counts.
        return pictures.count(c.image) > 0 || pictures.count(c.state.target) > 0;
    });
    EXPECT_TRUE(drawsItsPictures);
    // The counter must still be 60 after Draw.
    EXPECT_EQ(mine.counter(Game()), kUpdates) << "drawing does not step it";
    delete s;
}

// Each instance is named by its kind number instead of its index.
INSTANTIATE_TEST_SUITE_P(Kinds, OverlayWiring, ::testing::Range(0, 3),
                         [](const auto& info) { return std::to_string(kOverlays[info.param].kind); });

TEST_F(WithPictures, TheDefeatRunsTheExplosionBanksWhereTheBossFellOnTheFrameBeforeTheStep) {
    // With the boss at 300.7 and a view offset of 20.5, the banks are expected at x 321 (321.2
    // truncated) and y 200 (200.9 truncated).
    Game().viewOffset = 20.5f;
    auto* boom = new CBossBigExplosion(300.7f, 200.9f, 2);
    Game().viewLock = 1;
    const CBossExplosionBankSet& banks = Game().bossExplosionBanks;
    // Runs 430 updates but checks only after the first update and after update 422.
    for (int32_t updates = 1; updates <= 430; ++updates) {
        ASSERT_TRUE(boom->Update());
        if (updates != 1 && updates != 422) continue;
        for (int bank = 1; bank <= CBossExplosionBankSet::kBanks; ++bank) {
            EXPECT_EQ(banks.Bank(bank).x, 321) << "bank " << bank;
            EXPECT_EQ(banks.Bank(bank).y, 200);
            // The banks' time runs one behind the update count: 0 after update 1 and 421 after
            // update 422.
            EXPECT_EQ(banks.Bank(bank).t, updates - 1);
        }
        // The sequence's drawing ends with the banks at its own frame.
        const auto all = Record([&] { boom->Draw(Game().viewOffset); });
        // Records the banks drawn alone at the sequence's frame, to compare with the tail of the
        // full drawing recorded just before.
        const auto banksOnly = Record([&] { banks.Draw(boom->frame); });
        ASSERT_FALSE(banksOnly.empty()) << "update " << updates;
        ASSERT_GE(all.size(), banksOnly.size());
        // The index in the full recording where the bank calls start if they close the drawing;
        // the check above keeps this from underflowing.
        const size_t from = all.size() - banksOnly.size();
        for (size_t i = 0; i < banksOnly.size(); ++i) {
            EXPECT_EQ(all[from + i].kind, banksOnly[i].kind);
            EXPECT_EQ(all[from + i].image, banksOnly[i].image);
            // Beyond kind and picture, the third argument of each call must match too.
            EXPECT_EQ(all[from + i].Arg(2), banksOnly[i].Arg(2));
        }
    }
    delete boom;
}

}  // namespace
}  // namespace effects3_test
