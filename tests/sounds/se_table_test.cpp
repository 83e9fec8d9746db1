/*
 * Checks the sound-effect table: building it loads every effect into memory and sets each mixer
 * volume from its table percent, the master rescales all effects through the same volume curve,
 * and playback honours mute and restarts an effect from its first sample. Indexes outside the
 * table play nothing and report -1. Each test builds a fresh table after the base switches the
 * sound data type to memory, and teardown deletes every handle before the table goes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/se_table.h"
#include "game_folder.h"

namespace {

class SeTableTest : public SoundFolderTest {
protected:
    void SetUp() override {
        SoundFolderTest::SetUp();
        se_ = std::make_unique<CSeTable>();
    }
    void TearDown() override {
        // Each handle is deleted here before the table itself is reset.
        for (int i = 0; i < CSeTable::kCount; ++i) DeleteSound(se_->handles[i]);
        se_.reset();
        SoundFolderTest::TearDown();
    }
    std::unique_ptr<CSeTable> se_;
};

TEST_F(SeTableTest, LoadsEveryEffectIntoMemoryWithItsVolume) {
    EXPECT_EQ(se_->mute, 0);
    EXPECT_EQ(se_->master, 100);
    EXPECT_EQ(se_->bossHitLoop, 0);
    for (int i = 0; i < CSeTable::kCount; ++i) {
        EXPECT_NE(se_->handles[i], -1) << sound_data::kEffects[i].path;
        // Each volume is the percent from the effect table.
        EXPECT_EQ(se_->volumes[i], sound_data::kEffects[i].percent);
        EXPECT_EQ(GetSoundFrequency(se_->handles[i]), 44100) << sound_data::kEffects[i].path;
    }
    EXPECT_EQ(se_->volumes[34], 10);  // the enemy shot, the quietest
    EXPECT_EQ(se_->volumes[44], 100);
}

TEST_F(SeTableTest, MasterVolumeScalesEveryEffectThroughTheCurve) {
    struct Case {
        int index, master, volume;
    };
    // The percent is scaled by master / 100 in whole numbers before the curve: effect 0 at 50
    // gives 25 × 50 / 100 = 12 %, shown as 1.
    const Case cases[] = {
        {44, 100, 255},  // 100 % of 100 %
        {0, 100, 4},     // the player shot at 25 %
        {34, 100, 1},    // the enemy shot at 10 %
        {44, 50, 16},
        {0, 50, 1},      // 12 %: 2^0.96
        {34, 50, 1},     // 5 %
        {34, 9, 0},      // 10 × 9 / 100 = 0 %: silent, not the curve's 1
        {44, 0, 0},
        {2, 0, 0},
    };
    for (const Case& c : cases) {
        se_->SetMasterVolume(c.master);
        // The setter also stores the master it was given.
        EXPECT_EQ(se_->master, c.master);
        EXPECT_EQ(MixerVolume(se_->handles[c.index]), c.volume) << "effect " << c.index << " at " << c.master;
    }
    // A master of 0 silences every effect.
    se_->SetMasterVolume(0);
    for (int i = 0; i < CSeTable::kCount; ++i) EXPECT_EQ(MixerVolume(se_->handles[i]), 0) << i;
}

TEST_F(SeTableTest, VolumesAreSetWhenTheTableIsBuilt) {
    EXPECT_EQ(MixerVolume(se_->handles[1]), 48);    // 70 %: 2^5.6
    EXPECT_EQ(MixerVolume(se_->handles[11]), 5);    // 30 %: 2^2.4
    EXPECT_EQ(MixerVolume(se_->handles[44]), 255);
}

TEST_F(SeTableTest, PlayStartsFromTheBeginningUnlessMuted) {
    const int ok = se_->handles[CSeTable::kOk];
    // Muted, the effect does not start and its position reads -1.
    se_->mute = 1;
    se_->PlayOk();
    EXPECT_EQ(IsSoundPlaying(ok), 0);
    EXPECT_EQ(se_->GetPosition(CSeTable::kOk), -1);

    se_->mute = 0;
    se_->PlayOk();
    EXPECT_EQ(IsSoundPlaying(ok), 1);
    // 50 ms on the virtual clock carries the effect past its first sample.
    Run(50);
    EXPECT_GT(se_->GetPosition(CSeTable::kOk), 0);
}

TEST_F(SeTableTest, APlayOverEveryBusyBufferRestartsTheOldestFromItsStart) {
    const int noise = 46;  // "whitenoise.wav", long enough to still be playing
    // Three plays 100 ms apart leave the buffers about 300, 200 and 100 ms in when the fourth
    // comes.
    for (int i = 0; i < 3; ++i) {
        se_->Play(noise);
        Run(100);
    }
    ASSERT_EQ(IsSoundPlaying(se_->handles[noise]), 1);
    se_->Play(noise);  // all three buffers busy: the oldest, 300 ms in, is taken
    EXPECT_GE(se_->GetPosition(noise), 0);
    // 1000 samples is about 23 ms, far below the roughly 13230 samples the oldest buffer had
    // reached.
    EXPECT_LT(se_->GetPosition(noise), 1000) << "the effect must start again from its first sample";
}

TEST_F(SeTableTest, PositionIsMinusOneOnceAnEffectHasEnded) {
    se_->Play(5);
    EXPECT_GE(se_->GetPosition(5), 0);
    Run(3000);  // every effect is shorter than this
    EXPECT_EQ(IsSoundPlaying(se_->handles[5]), 0);
    EXPECT_EQ(se_->GetPosition(5), -1);
}

TEST_F(SeTableTest, IndexesOutsideTheTablePlayNothing) {
    // -1 is below the table, kCount is one past its end, and 1000 is far beyond.
    for (int index : {-1, CSeTable::kCount, 1000}) {
        se_->Play(index);
        EXPECT_EQ(se_->GetPosition(index), -1) << index;
        EXPECT_EQ(se_->Handle(index), -1) << index;
    }
    // No real effect was started by the out-of-range plays.
    for (int i = 0; i < CSeTable::kCount; ++i) EXPECT_EQ(IsSoundPlaying(se_->handles[i]), 0) << i;
}

}  // namespace
