// The 56 sound effects, decoded into memory when the game object is built.
// Code that plays an effect looping (or stops one) uses its handle directly
// and honours the mute byte as Play does.
#pragma once

#include <cstdint>

#include "core/sound_table_data.h"

class CSeTable {
public:
    static constexpr int kCount = sound_data::kEffectCount;
    static constexpr int kOk = 44;          // menu confirmation
    static constexpr int kBossHit = 41;     // looped while a boss is being hit

    // Loads every effect and applies the volumes at master 100.
    CSeTable();
    CSeTable(const CSeTable&) = delete;
    CSeTable& operator=(const CSeTable&) = delete;

    // Starts the effect once from its beginning, unless muted. Indexes
    // outside the table play nothing.
    void Play(int index);
    void PlayOk();
    // Stores the master percent and applies every effect's volume again.
    void SetMasterVolume(int percent);
    // The effect's play position in samples, or -1 while it is not playing.
    int GetPosition(int index) const;
    // The effect's handle, -1 for an index outside the table.
    int Handle(int index) const;

    uint8_t mute = 0;         // non-zero: nothing plays; nothing in the game sets it
    int32_t master = 100;     // percent applied to every effect
    uint8_t bossHitLoop = 0;  // 1 while effect 41 loops as the boss-hit sound
    int32_t handles[kCount];
    int32_t volumes[kCount];
};
