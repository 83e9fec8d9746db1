// Step "music": an Ogg Vorbis file (mono, 44.1 kHz) for every track of the
// music table. Placeholder music: drums, bass, a pad and an arpeggiated lead
// over a four-chord loop, each track with its own tempo, key, mode and
// timbre. A bell rings at every music position the game keys to, so that a
// cue that is off can be heard. The tracks are encoded in parallel.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "core/sound_table_data.h"
#include "tools/sample_data/generator.h"
#include "tools/sample_data/output_file.h"
#include "tools/sample_data/synth.h"

namespace sample_data {
namespace {

using namespace synth;

constexpr double kMinimumSeconds = 125.0;  // longer than any stage or boss needs
constexpr double kTailSeconds = 3.0;       // past the latest cue
constexpr float kQuality = 0.0f;           // placeholder music: small files
constexpr int kTutorialTrack = 12;         // its lessons loop four-bar parts of it

enum class Wave { Sine, Square, Saw, Triangle };

constexpr int kIonian[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kAeolian[7] = {0, 2, 3, 5, 7, 8, 10};
constexpr int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
constexpr int kPhrygian[7] = {0, 1, 3, 5, 7, 8, 10};
constexpr int kLydian[7] = {0, 2, 4, 6, 7, 9, 11};
constexpr int kMixolydian[7] = {0, 2, 4, 5, 7, 9, 10};
constexpr int kHarmonic[7] = {0, 2, 3, 5, 7, 8, 11};

struct Style {
    double bpm;
    int root;         // MIDI note of the key
    const int* mode;  // scale steps in semitones
    int chords[4];    // scale degrees of the four-bar loop
    Wave lead;
    Wave bass;
    unsigned kicks;   // 16 bits: which sixteenths of a bar have a kick
    double swing;     // 0..0.3: the off-beat hi-hats start this late in their step
};

// Each section (16 bars; one lesson part in the tutorial) moves the key.
constexpr int kTranspose[6] = {0, 5, -2, 3, -5, 7};

// One line per track, in table order. The tutorial runs at 125 bpm so that
// each of its lesson parts is exactly four bars long.
constexpr Style kStyles[sound_data::kTrackCount] = {
    {96, 62, kLydian, {0, 4, 5, 3}, Wave::Triangle, Wave::Sine, 0x0101, 0.0},         // title
    {140, 57, kAeolian, {0, 5, 2, 6}, Wave::Square, Wave::Saw, 0x1111, 0.0},         // stage 1
    {128, 60, kDorian, {0, 3, 6, 4}, Wave::Saw, Wave::Square, 0x1151, 0.1},          // stage 2
    {150, 55, kPhrygian, {0, 1, 0, 6}, Wave::Square, Wave::Saw, 0x5555, 0.0},        // stage 3
    {118, 64, kMixolydian, {0, 6, 3, 0}, Wave::Triangle, Wave::Saw, 0x1111, 0.2},    // stage 4
    {165, 59, kHarmonic, {0, 5, 3, 4}, Wave::Saw, Wave::Saw, 0x5555, 0.0},           // stage 5
    {155, 52, kHarmonic, {0, 0, 5, 4}, Wave::Square, Wave::Square, 0x1515, 0.0},     // stage 1 boss
    {148, 61, kPhrygian, {0, 1, 5, 4}, Wave::Saw, Wave::Saw, 0x9191, 0.0},           // stage 2 boss
    {172, 54, kAeolian, {0, 6, 5, 4}, Wave::Square, Wave::Saw, 0x5555, 0.0},         // stage 3 boss
    {136, 56, kHarmonic, {0, 3, 4, 0}, Wave::Saw, Wave::Square, 0x1111, 0.0},        // stage 4 boss
    {160, 63, kDorian, {0, 4, 6, 3}, Wave::Triangle, Wave::Saw, 0x9595, 0.05},       // second form
    {110, 50, kAeolian, {0, 3, 5, 4}, Wave::Sine, Wave::Triangle, 0x0111, 0.15},     // fortress
    {125, 65, kIonian, {0, 5, 3, 4}, Wave::Triangle, Wave::Sine, 0x0101, 0.1},       // tutorial
};

// A sine from a table: the music calls it tens of millions of times.
class FastSine {
public:
    FastSine() {
        for (int i = 0; i <= kSize; ++i) table_[i] = static_cast<float>(Sine(static_cast<double>(i) / kSize));
    }
    double operator()(double phase) const {
        double x = (phase - std::floor(phase)) * kSize;
        int i = static_cast<int>(x);
        return table_[i] + (table_[i + 1] - table_[i]) * (x - i);
    }

private:
    static constexpr int kSize = 4096;
    float table_[kSize + 1];
};

// A sound that decays exponentially from 1 when struck.
class Decay {
public:
    explicit Decay(double perSecond) : factor_(std::exp(-perSecond / kRate)) {}
    void Strike() { level_ = 1.0; }
    void Silence() { level_ = 0.0; }
    double Next() { return level_ *= factor_; }

private:
    double factor_;
    double level_ = 0.0;
};

double Play(Wave wave, double phase, const FastSine& sine) {
    switch (wave) {
        case Wave::Sine: return sine(phase);
        case Wave::Square: return Square(phase);
        case Wave::Saw: return Saw(phase);
        case Wave::Triangle: return Triangle(phase);
    }
    return 0.0;
}

// Renders a track sample by sample. Everything that changes only once per
// sixteenth note (notes, which drums strike) is worked out when the step starts.
class Composer {
public:
    Composer(int track, const Style& style) : style_(style), noise_(7000 + track) {
        stepSamples_ = 60.0 * kRate / style.bpm / 4.0;
        sectionSteps_ = (track == kTutorialTrack ? 4 : 16) * 16;
        // Sixteen steps per bar for the four bars of the loop, drawn once from
        // the track's own seed; every other pass of the loop varies them.
        Noise pick(500 + track);
        for (int& tone : melody_) tone = static_cast<int>(pick.Next() % 8) - 1;  // -1 is a rest
        for (int i = 0; i < sound_data::kMusicCueCount; ++i) {
            if (sound_data::kMusicCues[i].track == track) cues_.push_back(sound_data::kMusicCues[i].samples);
        }
    }

    double Sample(int64_t n) {
        const int64_t step = static_cast<int64_t>(n / stepSamples_);
        if (step != step_) StartStep(step);

        double drums = 0.0;
        if (kickOn_) {
            kickPhase_ += (50.0 + 110.0 * kickSweep_.Next()) / kRate;
            drums += 0.9 * sine_(kickPhase_) * kick_.Next();
        }
        const double hiss = noise_.Sample();
        const double hat = hiss - hatFilter_.Apply(hiss);
        if (hatDelay_ > 0 && --hatDelay_ == 0) hat_.Strike();
        drums += 0.25 * hat * hat_.Next() + 0.45 * hiss * snare_.Next();

        bassPhase_ += bassStep_;
        const double bass = lowBass_.Apply(Play(style_.bass, bassPhase_, sine_)) * bass_.Next();

        double pad = 0.0;
        for (int voice = 0; voice < 3; ++voice) pad += sine_(padPhase_[voice] += padStep_[voice]);

        leadPhase_ += leadStep_;
        const double lead = Play(style_.lead, leadPhase_, sine_) * lead_.Next();

        // A soft limit keeps the loudest beats (kick, snare and a bell at once)
        // from clipping.
        return std::tanh(0.6 * (0.55 * drums + 0.45 * bass + 0.08 * pad + 0.22 * lead + Bell(n)));
    }

private:
    void StartStep(int64_t step) {
        step_ = step;
        const int inBar = static_cast<int>(step % 16);
        const int64_t bar = step / 16;
        const int key = style_.root + kTranspose[(step / sectionSteps_) % 6];
        const int degree = style_.chords[bar % 4];

        kickOn_ = style_.kicks >> inBar & 1;
        if (kickOn_) {
            kickPhase_ = 0.0;
            kick_.Strike();
            kickSweep_.Strike();
        }
        // Off-beat hats fall late by the swing.
        hatDelay_ = inBar % 2 == 1 ? 1 + static_cast<int>(style_.swing * stepSamples_) : 1;
        if (inBar == 4 || inBar == 12) snare_.Strike();

        // Bass: eighth notes on the chord root, an octave up on the off-beats.
        if (inBar % 2 == 0) {
            bassStep_ = NoteFrequency(key - 24 + Scale(degree) + (inBar % 4 == 2 ? 12 : 0)) / kRate;
            bass_.Strike();
        }
        for (int voice = 0; voice < 3; ++voice) padStep_[voice] = NoteFrequency(key + Scale(degree + 2 * voice)) / kRate;

        int tone = melody_[(bar % 4) * 16 + inBar];
        if ((bar / 4) % 2 == 1 && inBar % 4 == 3) tone = (tone + 2) % 7;
        if (tone >= 0) {
            leadStep_ = NoteFrequency(key + 12 + Scale(degree + tone)) / kRate;
            lead_.Strike();
        }
    }

    // Semitones above the key of a scale degree (degrees past 7 climb octaves).
    int Scale(int degree) const { return style_.mode[degree % 7] + 12 * (degree / 7); }

    double Bell(int64_t n) const {
        double ring = 0.0;
        for (int64_t cue : cues_) {
            if (n < cue || n >= cue + kRate) continue;
            const double t = static_cast<double>(n - cue) / kRate;
            ring += 0.35 * sine_(1760.0 * t) * std::exp(-t * 4.0);
        }
        return ring;
    }

    Style style_;
    FastSine sine_;
    Noise noise_;
    LowPass lowBass_{300.0};
    LowPass hatFilter_{6000.0};
    double stepSamples_ = 0.0;
    int64_t sectionSteps_ = 0;
    int melody_[64] = {};
    std::vector<int64_t> cues_;

    int64_t step_ = -1;
    bool kickOn_ = false;
    int hatDelay_ = 0;
    Decay kick_{14.0}, kickSweep_{30.0}, hat_{60.0}, snare_{22.0}, bass_{5.0}, lead_{9.0};
    double kickPhase_ = 0.0, bassPhase_ = 0.0, leadPhase_ = 0.0;
    double bassStep_ = 0.0, leadStep_ = 0.0;
    double padPhase_[3] = {};
    double padStep_[3] = {};
};

// Whole bars, at least the minimum length and past the track's latest cue.
int64_t TrackSamples(int track) {
    const double barSamples = 4 * 60.0 * kRate / kStyles[track].bpm;
    const double wanted = std::max(kMinimumSeconds * kRate,
                                   static_cast<double>(sound_data::LatestMusicCue(track)) + kTailSeconds * kRate);
    return static_cast<int64_t>(std::ceil(wanted / barSamples) * barSamples);
}

void WritePages(ogg_stream_state& stream, OutputFile& out, bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        out.Write(page.header, page.header_len);
        out.Write(page.body, page.body_len);
    }
}

bool EncodeTrack(int track, const std::string& path) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, kRate, kQuality) != 0) {
        vorbis_info_clear(&info);
        std::fprintf(stderr, "make_sample_data: the Vorbis encoder refused its settings\n");
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", sound_data::kTracks[track].path);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x4F524200 + track);  // fixed serial: the same bytes every build

    OutputFile out(path);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    WritePages(stream, out, true);  // the audio starts on a fresh page

    Composer composer(track, kStyles[track]);
    const int64_t total = TrackSamples(track);
    constexpr int kChunk = 4096;
    for (int64_t done = 0; done <= total;) {
        const int count = static_cast<int>(std::min<int64_t>(kChunk, total - done));
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int i = 0; i < count; ++i) buffer[0][i] = static_cast<float>(composer.Sample(done + i));
        }
        vorbis_analysis_wrote(&dsp, count);  // 0 marks the end of the stream
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                WritePages(stream, out, false);
            }
        }
        if (count == 0) break;
        done += count;
    }
    WritePages(stream, out, true);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out.Close();
}

bool MakeMusic(const std::string& gameDir) {
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    auto worker = [&] {
        for (int track = next++; track < sound_data::kTrackCount; track = next++) {
            if (!EncodeTrack(track, gameDir + "/" + sound_data::kTracks[track].path)) ok = false;
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u,
                                        static_cast<unsigned>(sound_data::kTrackCount));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i) pool.emplace_back(worker);
    for (std::thread& thread : pool) thread.join();
    return ok;
}

const StepRegistrar kRegister("music", MakeMusic);

}  // namespace
}  // namespace sample_data
