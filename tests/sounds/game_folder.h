// Sound tests run the tables inside the game folder, on the virtual clock
// with no audio device, effects decoded into memory.
#pragma once

#include <gtest/gtest.h>

#include "platform/audio/mixer.h"
#include "platform/platform.h"
#include "support/game_folder.h"

class SoundFolderTest : public GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        SetSoundDataType(SOUND_DATA_MEMORY);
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
};
