/*
 * Loads each effect listed in sound_data::kEffects into a sound handle and keeps that effect's own
 * percent beside it. SetMasterVolume scales every handle by both, in integers: an effect at 25
 * with master 50 gets 25 * 50 / 100 = 12. Play, GetPosition and Handle check the index first, so
 * an index outside the table does nothing.
 */
#include "core/se_table.h"

#include "core/sound_volume.h"
#include "platform/sound.h"

namespace {

// Passed to LoadSoundMemBase for each effect at load time.
constexpr int kPlayBuffers = 3;  // one effect may overlap itself this often

bool InTable(int index) { return index >= 0 && index < CSeTable::kCount; }

}  // namespace

CSeTable::CSeTable() {
    for (int i = 0; i < kCount; ++i) {
        handles[i] = LoadSoundMemBase(sound_data::kEffects[i].path, kPlayBuffers, -1);
        volumes[i] = sound_data::kEffects[i].percent;
    }
    SetMasterVolume(100);
}

void CSeTable::Play(int index) {
    if (mute || !InTable(index)) return;
    PlaySound(handles[index], PLAY_ONCE, 1);
}

void CSeTable::PlayOk() { Play(kOk); }

void CSeTable::SetMasterVolume(int percent) {
    master = percent;
    // The master is stored before it is applied, so the effects' volumes always follow the last
    // percent given.
    for (int i = 0; i < kCount; ++i) SetSoundVolumePercent(handles[i], volumes[i] * master / 100);
}

int CSeTable::GetPosition(int index) const {
    if (!InTable(index) || IsSoundPlaying(handles[index]) != 1) return -1;
    return static_cast<int>(GetSoundPositionSamples(handles[index]));
}

int CSeTable::Handle(int index) const { return InTable(index) ? handles[index] : -1; }
