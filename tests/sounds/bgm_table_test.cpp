/*
 * Checks the music table against the mixer on the virtual clock: slots start empty with volumes
 * taken from the track table, loading streams a track into its slot, and playing switches the
 * current track while refusing tracks that are out of range or not loaded. Pausing stores the
 * position, resuming either restores it or keeps where the platform left the track, and mixer
 * volumes combine the track percent, the master and the fade. Each test builds a fresh table and
 * frees every slot afterwards, and positions are compared within a block of slack.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/bgm_table.h"
#include "game_folder.h"

namespace {

// At 44100 samples per second, Run(1000) should move a playing track by about 44100 samples.
constexpr int64_t kSamplesPerSecond = 44100;
// The mixer moves in blocks; a position may lag or lead by less than this.
constexpr int64_t kSlack = 4096;

class BgmTableTest : public SoundFolderTest {
protected:
    void SetUp() override {
        SoundFolderTest::SetUp();
        bgm_ = std::make_unique<CBgmTable>();
    }
    void TearDown() override {
        // Every slot is freed, loaded or not, before the base tears down the folder.
        for (int track = 0; track < CBgmTable::kCount; ++track) bgm_->FreeTrack(track);
        bgm_.reset();
        SoundFolderTest::TearDown();
    }
    // EXPECT rather than ASSERT, so a failed load reports the track's path and the test goes on
    // with -1.
    int Load(int track) {
        int handle = bgm_->LoadTrack(track);
        EXPECT_NE(handle, -1) << sound_data::kTracks[track].path;
        return handle;
    }

    std::unique_ptr<CBgmTable> bgm_;
};

TEST_F(BgmTableTest, StartsWithNothingLoaded) {
    EXPECT_EQ(bgm_->master, 100);
    for (int track = 0; track < CBgmTable::kCount; ++track) {
        EXPECT_EQ(bgm_->handles[track], -1);
        EXPECT_EQ(bgm_->loaded[track], 0);
        EXPECT_EQ(bgm_->volumes[track], sound_data::kTracks[track].percent);
    }
    // Title 80 %, stage 5 100 %, fortress 65 %: the table is in track order.
    EXPECT_EQ(bgm_->volumes[0], 80);
    EXPECT_EQ(bgm_->volumes[5], 100);
    EXPECT_EQ(bgm_->volumes[11], 65);
}

TEST_F(BgmTableTest, PlayOfATrackThatNeverLoadedFails) {
    // Slot 6 as current shows that a failed Play leaves current untouched.
    bgm_->current = 6;
    for (int track = 0; track < CBgmTable::kCount; ++track) {
        EXPECT_EQ(bgm_->Play(track, 1), -1) << track;
        EXPECT_EQ(bgm_->current, 6) << track;
    }
}

TEST_F(BgmTableTest, PlaySwitchesTracksAndRefusesTracksItCannotPlay) {
    int title = Load(0);
    int stage1 = Load(1);
    ASSERT_EQ(bgm_->Play(0, 1), 0);
    EXPECT_EQ(bgm_->current, 0);
    EXPECT_EQ(IsSoundPlaying(title), 1);

    // Outside the table, or never loaded: -1, and the title plays on.
    for (int track : {13, -1, 5}) {
        EXPECT_EQ(bgm_->Play(track, 1), -1) << track;
        EXPECT_EQ(bgm_->current, 0) << track;
        EXPECT_EQ(IsSoundPlaying(title), 1) << track;
    }

    ASSERT_EQ(bgm_->Play(1, 1), 0);
    EXPECT_EQ(bgm_->current, 1);
    // Switching tracks stops the one that was playing.
    EXPECT_EQ(IsSoundPlaying(title), 0);
    EXPECT_EQ(IsSoundPlaying(stage1), 1);

    bgm_->Stop();
    EXPECT_EQ(bgm_->current, CBgmTable::kNone);
    EXPECT_EQ(IsSoundPlaying(stage1), 0);
}

TEST_F(BgmTableTest, PlayFromStartOrFromWhereTheTrackStands) {
    int handle = Load(2);
    ASSERT_EQ(bgm_->Play(2, 1), 0);
    Run(1000);
    bgm_->Stop();
    int64_t stopped = GetSoundPositionSamples(handle);
    // One second of play leaves the track about 44100 samples in.
    EXPECT_NEAR(stopped, kSamplesPerSecond, kSlack);

    ASSERT_EQ(bgm_->Play(2, 0), 0);  // carries on
    EXPECT_NEAR(bgm_->GetPosition(), stopped, kSlack);
    ASSERT_EQ(bgm_->Play(2, 1), 0);  // rewinds
    EXPECT_LT(bgm_->GetPosition(), kSlack);
}

TEST_F(BgmTableTest, PauseAndResumeKeepThePosition) {
    int handle = Load(1);
    ASSERT_EQ(bgm_->Play(1, 1), 0);
    Run(2000);
    bgm_->Pause();
    EXPECT_EQ(bgm_->current, 1);  // paused, still current
    EXPECT_EQ(IsSoundPlaying(handle), 0);
    // Two seconds in: about 88200 samples.
    EXPECT_NEAR(bgm_->savedPosition, 2 * kSamplesPerSecond, kSlack);
    const int32_t saved = bgm_->savedPosition;

    Run(1000);  // nothing moves while paused
    EXPECT_NEAR(bgm_->GetPosition(), saved, kSlack);

    bgm_->Resume(0);
    EXPECT_EQ(IsSoundPlaying(handle), 1);
    Run(1000);
    // Twice the slack, since both the pause and the second run may each be off by a block.
    EXPECT_NEAR(bgm_->GetPosition(), saved + kSamplesPerSecond, 2 * kSlack);

    // Resume(0) goes back to the saved position; Resume(1) keeps where the
    // platform left the track.
    bgm_->Pause();
    const int32_t second = bgm_->savedPosition;
    // Moves the paused track to 441000 samples behind the table's back; Resume(1) follows it,
    // Resume(0) would not.
    SetSoundPositionSamples(handle, 10 * kSamplesPerSecond);
    bgm_->Resume(1);
    EXPECT_NEAR(bgm_->GetPosition(), 10 * kSamplesPerSecond, kSlack);
    bgm_->Pause();
    // The Pause just above overwrote savedPosition with about 441000, so the earlier value is put
    // back before Resume(0).
    bgm_->savedPosition = second;
    bgm_->Resume(0);
    EXPECT_NEAR(bgm_->GetPosition(), second, kSlack);
}

TEST_F(BgmTableTest, CallsWithNoCurrentTrackDoNothing) {
    // At start the current slot (0) holds no track; after Stop none is current.
    for (int round = 0; round < 2; ++round) {
        // The sentinel 1234 shows that Pause with no current track leaves savedPosition unwritten.
        bgm_->savedPosition = 1234;
        bgm_->Pause();
        EXPECT_EQ(bgm_->savedPosition, 1234);
        bgm_->Resume(0);
        bgm_->Resume(1);
        bgm_->SetFadeVolume(50);
        EXPECT_EQ(bgm_->GetPosition(), 0);
        // The first round moves current from slot 0 to kNone, so the second round checks the kNone
        // case.
        bgm_->Stop();
        EXPECT_EQ(bgm_->current, CBgmTable::kNone);
    }
}

TEST_F(BgmTableTest, AFreedTrackNoLongerCountsAsCurrent) {
    Load(4);
    ASSERT_EQ(bgm_->Play(4, 1), 0);
    Run(500);
    // Freeing the playing track leaves GetPosition at 0 and makes Pause and SetFadeVolume do
    // nothing.
    bgm_->FreeTrack(4);
    EXPECT_EQ(bgm_->loaded[4], 0);
    EXPECT_EQ(bgm_->GetPosition(), 0);
    bgm_->Pause();
    bgm_->SetFadeVolume(10);
    EXPECT_EQ(bgm_->Play(4, 1), -1);
}

TEST_F(BgmTableTest, VolumesFollowTrackMasterAndFade) {
    bgm_->SetMasterVolume(50);
    // Loading works the percent out in floating point (65 × 50 / 100 = 32.5:
    // 2^2.6), the master setter in whole percents (32: 2^2.56).
    int fortress = Load(11);
    EXPECT_EQ(MixerVolume(fortress), 6);
    // The same master of 50 set again recomputes in whole percents, so the fortress track drops
    // from 6 to 5.
    bgm_->SetMasterVolume(50);
    EXPECT_EQ(MixerVolume(fortress), 5);

    bgm_->SetMasterVolume(100);
    int stage3 = Load(3);
    int stage5 = Load(5);
    // Raising the master reapplies it to tracks already loaded: the fortress track, loaded at 50,
    // now reads 36.
    EXPECT_EQ(MixerVolume(fortress), 36);  // 65 %
    EXPECT_EQ(MixerVolume(stage3), 111);   // 85 %
    EXPECT_EQ(MixerVolume(stage5), 255);   // 100 %

    // The fade touches the current track only.
    ASSERT_EQ(bgm_->Play(3, 1), 0);
    bgm_->SetFadeVolume(50);               // 85 × 100 × 50 / 10000 = 42 %
    // 42 % maps to 10 on the curve, and the other loaded track keeps 255.
    EXPECT_EQ(MixerVolume(stage3), 10);
    EXPECT_EQ(MixerVolume(stage5), 255);
    bgm_->SetFadeVolume(0);
    EXPECT_EQ(MixerVolume(stage3), 0);
    // The track's own percent under the master, with the fade left out.
    bgm_->ApplyTrackVolume();              // the stage-3 track back to its own volume
    EXPECT_EQ(MixerVolume(stage3), 111);

    bgm_->SetMasterVolume(0);
    // A master of 0 silences every loaded track, current or not.
    for (int handle : {fortress, stage3, stage5}) EXPECT_EQ(MixerVolume(handle), 0);
}

TEST_F(BgmTableTest, LoadTrackStreamsAndMarksTheSlot) {
    int handle = Load(12);
    EXPECT_EQ(bgm_->loaded[12], 1);
    EXPECT_EQ(bgm_->handles[12], handle);
    // Streamed tracks play at 44100 Hz.
    EXPECT_EQ(GetSoundFrequency(handle), 44100);
    int again = Load(12);  // a reload replaces the slot's handle
    EXPECT_EQ(bgm_->handles[12], again);
    // 13 is outside the table, so nothing is loaded.
    EXPECT_EQ(bgm_->LoadTrack(13), -1);
}

}  // namespace
