// Sound tests run the tables on the generated game folder: the working
// directory is the folder (the tables load by relative path) and the platform
// is up, on the virtual clock, with no audio device.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/audio/mixer.h"
#include "core/win_main.h"
#include "platform/platform.h"
#include "support/game_dir.h"

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        char buffer[4096];
        ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
        oldDir_ = buffer;
        ASSERT_EQ(chdir(TestGameDir()), 0) << "no game folder at " << TestGameDir();
        ASSERT_EQ(InitLibrary(), 0);
        UseGameArchives();
        SetSoundDataType(SOUND_DATA_MEMORY);
    }
    void TearDown() override {
        EndLibrary();
        if (!oldDir_.empty()) {
            EXPECT_EQ(chdir(oldDir_.c_str()), 0);
        }
    }

    // Lets the mixer run for that long on the virtual clock.
    static void Run(int milliseconds) { Sleep(milliseconds); }

    // The volume (0..255) the mixer holds for a sound, -1 for no sound: the
    // platform offers no query, and the tables only ever set it.
    static int MixerVolume(int handle) {
        platform::audio::Mixer& mixer = platform::audio::GetMixer();
        std::lock_guard<std::mutex> lock(mixer.lock);
        auto found = mixer.sounds.find(handle);
        return found == mixer.sounds.end() ? -1 : found->second->volume;
    }

private:
    std::string oldDir_;
};
