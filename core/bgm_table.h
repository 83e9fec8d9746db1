// The 13 music tracks, streamed from their files. The scenes load and free
// them around stages and tutorials (LoadTrack / FreeTrack, or by hand through
// the fields); at most one track is current.
#pragma once

#include <cstdint>

#include "core/sound_table_data.h"

class CBgmTable {
public:
    static constexpr int kCount = sound_data::kTrackCount;
    static constexpr int kNone = -1;

    // Puts the platform in streaming mode: every sound loaded after this
    // (the music) streams from its file; the effects, loaded before, stay in
    // memory.
    CBgmTable();
    CBgmTable(const CBgmTable&) = delete;
    CBgmTable& operator=(const CBgmTable&) = delete;

    // Stops the current track if it plays, plays the track looping (from its
    // start when fromStart is 1, else from where it stands) and makes it
    // current. -1 for a track outside the table or one that is not loaded;
    // then nothing changes.
    int Play(int track, uint8_t fromStart);
    // Stops the current track; none is current afterwards.
    void Stop();
    // Keeps the current track's position as the saved position and stops it;
    // it stays current.
    void Pause();
    // Plays the current track looping again; unless keepPosition is 1 it
    // first goes back to the saved position.
    void Resume(uint8_t keepPosition);
    // The current track at its volume × master × fade / 10000 percent.
    void SetFadeVolume(int fadePercent);
    // Puts a track back to its volume × master / 100 percent (the stage-3
    // track unless told otherwise: its scenery fades it).
    void ApplyTrackVolume(int track = 3);
    // Stores the master percent and applies every track's volume again.
    void SetMasterVolume(int percent);
    // The current track's play position in samples; 0 with no current track.
    int GetPosition() const;

    // Loads a track from the table: its loaded byte set, streamed, at its
    // volume × master. Returns the handle (-1 when the file cannot be read).
    int LoadTrack(int track);
    // Deletes a track (which stops it) and clears its loaded byte. A track
    // that was current counts as none from then on.
    void FreeTrack(int track);

    // The current track's handle, -1 when none is current or it is not loaded.
    int CurrentHandle() const;

    int32_t current = 0;         // current track, -1 for none
    int32_t handles[kCount];     // -1 while not loaded
    int32_t volumes[kCount];     // per-track percent
    uint8_t loaded[kCount] = {}; // set by whoever loads a track, so it can be freed
    int32_t savedPosition = 0;   // samples, kept by Pause and the in-game pause
    int32_t master = 100;        // percent applied to every track
};
