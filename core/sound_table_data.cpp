/*
 * Holds the sound files' paths and volume percents, and sample positions in the music tracks.
 * kEffects is the order CSeTable loads its handles in, so a position in kEffects is an effect's
 * index. kTracks lists the background music. kMusicCues ties a track to positions within it, and
 * LatestMusicCue finds the highest cue of a track.
 */
#include "core/sound_table_data.h"

#include <algorithm>
#include <iterator>

namespace sound_data {

// The order fixes each index: CSeTable::kOk, 44, is ok_2.wav and kBossHit, 41, is shothit1.wav, so
// inserting or removing an entry shifts every effect after it. The number is that effect's
// percent, which CSeTable scales by its master.
const SoundFile kEffects[kEffectCount] = {
    {"music/se/jikishot3.wav", 25},        {"music/se/jikiexplod1.wav", 70},
    {"music/se/shieldhit.wav", 100},       {"music/se/shieldrel.wav", 100},
    {"music/se/shieldoff.wav", 80},        {"music/se/shieldon.wav", 80},
    {"music/se/decoy.wav", 70},            {"music/se/hypershot.wav", 20},
    {"music/se/warp3.wav", 100},           {"music/se/gauge.wav", 70},
    {"music/se/homing2.wav", 50},          {"music/se/item.wav", 30},
    {"music/se/rockon2.wav", 100},         {"music/se/cannotuse.wav", 100},
    {"music/se/shield_recovered.wav", 100}, {"music/se/slash.wav", 80},
    {"music/se/bomb_flash.wav", 70},       {"music/se/bomb01.wav", 70},
    {"music/se/zudo.wav", 90},             {"music/se/bit_01.wav", 80},
    {"music/se/beam_02.wav", 90},          {"music/se/blade_02.wav", 30},
    {"music/se/hyper.wav", 80},            {"music/se/p_missile.wav", 100},
    {"music/se/predictfield.wav", 100},    {"music/se/eliminatorbeam.wav", 80},
    {"music/se/bosssummon.wav", 100},      {"music/se/decoy_bomb.wav", 100},
    {"music/se/flick.wav", 25},            {"music/se/gunshot.wav", 35},
    {"music/se/shothit_.wav", 60},         {"music/se/tekiexplodsml.wav", 60},
    {"music/se/tekiexplodmid.wav", 70},    {"music/se/tekiexplodbig.wav", 70},
    {"music/se/tekishot1.wav", 10},        {"music/se/beam.wav", 70},
    {"music/se/henkei_01.wav", 80},        {"music/se/henkei_02.wav", 80},
    {"music/se/bossshot01.wav", 80},       {"music/se/bossshot02.wav", 80},
    {"music/se/bossshot03.wav", 80},       {"music/se/shothit1.wav", 100},
    {"music/se/shothit2.wav", 100},        {"music/se/shothit3.wav", 100},
    {"music/se/ok_2.wav", 100},            {"music/se/cansel_2.wav", 100},
    {"music/se/whitenoise.wav", 60},       {"music/se/switchoff.wav", 100},
    {"music/se/resonate.wav", 70},         {"music/se/RESONATION.wav", 70},
    {"music/se/pisi.wav", 90},             {"music/se/glass.wav", 90},
    {"music/se/orveredexplod.wav", 100},   {"music/se/warning2.wav", 70},
    {"music/se/superbeam.wav", 100},       {"music/se/countdown.wav", 100},
};

// Each entry's comment names the music it plays for; the number is its volume percent.
const SoundFile kTracks[kTrackCount] = {
    {"music/bgm/forkshed.ogg", 80},                         // title
    {"music/bgm/de-ordorle.ogg", 75},                       // stage 1
    {"music/bgm/majallacubia.ogg", 75},                     // stage 2
    {"music/bgm/forthecolida.ogg", 85},                     // stage 3
    {"music/bgm/Shiwasticked.ogg", 85},                     // stage 4
    {"music/bgm/Zhouhongyaohua.ogg", 100},                  // stage 5
    {"music/bgm/Stuldropped.ogg", 80},                      // stage 1 boss
    {"music/bgm/imconxlenble-fastymth.ogg", 75},            // stage 2 boss
    {"music/bgm/UrtinaumFrellor-ChaosBulletMix.ogg", 80},   // stage 3 boss
    {"music/bgm/devestimare.ogg", 80},                      // stage 4 boss
    {"music/bgm/plateno_remix.ogg", 80},                    // stage 2 boss, second form
    {"music/bgm/Thifiler.ogg", 65},                         // stage 3 fortress
    {"music/bgm/verse_tutorial.ogg", 85},                   // tutorial
};

// The first number is a track's index in kTracks, as the cue text shows: track 1 is the stage-1
// music and track 12 the tutorial. The second is a position in samples. The stage-2 boss loop's
// 1975680 samples against its 44800 ms make 44.1 samples a millisecond.
const MusicCue kMusicCues[] = {
    {1, 380142, "stage-1 loop point"},
    {5, 1358280, "final-phase jump of the stage-5 boss"},
    {6, 515000, "stage-1 boss loop point"},
    {7, 1905000, "stage-2 boss forced method switch"},
    {7, 1975680, "stage-2 boss loop point (44800 ms)"},
    {7, 2647000, "end of the last rush window of the music-timed bullets"},
    {7, 3150000, "last phase cue of the stage-2 boss"},
    {8, 604800, "fuse of the music-timed bullets"},
    {8, 1209088, "end of the lunge windows of the elastic lasers"},
    {8, 4688000, "end of the still window of the reviving bullets"},
    {9, 952560, "stage-4 boss loop point"},
    {9, 4741120, "last music skip of the stage-4 boss cannon phase"},
    {9, 5247900, "stage-4 boss loop end"},
    {10, 2866500, "second-form background speed change"},
    {10, 3308235, "end of the second-form background's last flash"},
    {12, 6096384, "loop end of the last tutorial lesson"},
};
// Counts the cues from the table itself, so adding a cue needs no other change here.
const int kMusicCueCount = static_cast<int>(std::size(kMusicCues));

// Order in the table does not matter, since the largest position wins. Track 7 gives 3150000, its
// highest cue. A track with no cue, such as 0, gives 0.
int64_t LatestMusicCue(int track) {
    int64_t latest = 0;
    for (const MusicCue& cue : kMusicCues) {
        if (cue.track == track) latest = std::max(latest, cue.samples);
    }
    return latest;
}

}  // namespace sound_data
