/*
 * Holds a handle, a volume percent and a loaded byte for each music track, plus the current track.
 * Every playback call acts through CurrentHandle, which yields -1 when no track is current or the
 * current one is not loaded. LoadTrack and FreeTrack set and clear the handle, and Play refuses a
 * track without one. Volume is the track percent times master, and for fades also times the fade
 * percent.
 */
#include "core/bgm_table.h"

#include "core/sound_volume.h"
#include "platform/sound.h"

namespace {

constexpr int kPlayBuffers = 3;

bool InTable(int track) { return track >= 0 && track < CBgmTable::kCount; }

}  // namespace

CBgmTable::CBgmTable() {
    SetSoundDataType(SOUND_DATA_STREAM);
    for (int i = 0; i < kCount; ++i) {
        handles[i] = -1;
        volumes[i] = sound_data::kTracks[i].percent;
    }
}

int CBgmTable::CurrentHandle() const { return InTable(current) ? handles[current] : -1; }

int CBgmTable::Play(int track, uint8_t fromStart) {
    // A track that never loaded cannot play: say so and leave the music as is.
    if (!InTable(track) || handles[track] < 0) return -1;
    int playing = CurrentHandle();
    // The previous track is stopped only if it is actually playing.
    if (IsSoundPlaying(playing) == 1) StopSound(playing);
    PlaySound(handles[track], PLAY_LOOP, fromStart == 1 ? 1 : 0);
    current = track;
    return 0;
}

void CBgmTable::Stop() {
    if (current == kNone) return;
    StopSound(CurrentHandle());
    current = kNone;
}

void CBgmTable::Pause() {
    int handle = CurrentHandle();
    if (handle < 0) return;
    savedPosition = static_cast<int32_t>(GetSoundPositionSamples(handle));
    StopSound(handle);
}

void CBgmTable::Resume(uint8_t keepPosition) {
    int handle = CurrentHandle();
    if (handle < 0) return;
    if (keepPosition != 1) SetSoundPositionSamples(handle, savedPosition);
    PlaySound(handle, PLAY_LOOP, 0);
}

void CBgmTable::SetFadeVolume(int fadePercent) {
    int handle = CurrentHandle();
    if (handle < 0) return;
    // With track 80 %, master 50 % and fade 50 %: 80 × 50 × 50 / 10000 = 20 %.
    SetSoundVolumePercent(handle, volumes[current] * master * fadePercent / 10000);
}

void CBgmTable::ApplyTrackVolume(int track) {
    if (!InTable(track)) return;
    // With track 80 % and master 50 %: 80 × 50 / 100 = 40 %.
    SetSoundVolumePercent(handles[track], volumes[track] * master / 100);
}

void CBgmTable::SetMasterVolume(int percent) {
    master = percent;
    for (int i = 0; i < kCount; ++i) ApplyTrackVolume(i);
}

int CBgmTable::GetPosition() const {
    int handle = CurrentHandle();
    return handle < 0 ? 0 : static_cast<int>(GetSoundPositionSamples(handle));
}

int CBgmTable::LoadTrack(int track) {
    if (!InTable(track)) return -1;
    if (handles[track] >= 0) DeleteSound(handles[track]);  // a reload replaces it
    loaded[track] = 1;
    handles[track] = LoadSoundMemBase(sound_data::kTracks[track].path, kPlayBuffers, -1);
    SetSoundVolumePercentF(handles[track], master * volumes[track] / 100.0f);
    return handles[track];
}

void CBgmTable::FreeTrack(int track) {
    if (!InTable(track)) return;
    DeleteSound(handles[track]);
    handles[track] = -1;
    loaded[track] = 0;
}
