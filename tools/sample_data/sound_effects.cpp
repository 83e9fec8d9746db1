// Step "sounds": a short synthesized WAV (16-bit mono, 44.1 kHz) for every
// effect of the sound-effect table. The file name picks the family of the
// sound (shot, hit, explosion, beam, chime, sweep) and the index varies its
// pitch, length and colour, so that no two effects sound alike.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/sound_table_data.h"
#include "tools/sample_data/generator.h"
#include "tools/sample_data/output_file.h"
#include "tools/sample_data/synth.h"

namespace sample_data {
namespace {

using namespace synth;

enum class Family { Shot, Hit, Explosion, Beam, Chime, Sweep, Noise };

struct FamilyRule {
    const char* fragment;  // found anywhere in the file name
    Family family;
};

// First match wins, so the more specific fragments come first.
constexpr FamilyRule kFamilies[] = {
    {"whitenoise", Family::Noise}, {"shothit", Family::Hit},     {"shieldhit", Family::Hit},
    {"explod", Family::Explosion}, {"bomb", Family::Explosion},  {"zudo", Family::Explosion},
    {"beam", Family::Beam},        {"predict", Family::Beam},    {"shot", Family::Shot},
    {"flick", Family::Hit},        {"glass", Family::Hit},       {"pisi", Family::Hit},
    {"slash", Family::Hit},        {"blade", Family::Hit},       {"ok_", Family::Chime},
    {"cansel", Family::Chime},     {"item", Family::Chime},      {"gauge", Family::Chime},
    {"rockon", Family::Chime},     {"cannot", Family::Chime},    {"recovered", Family::Chime},
    {"switch", Family::Chime},     {"countdown", Family::Chime}, {"warning", Family::Chime},
    {"reson", Family::Chime},      {"RESON", Family::Chime},
};

Family FamilyOf(const char* path) {
    for (const FamilyRule& rule : kFamilies) {
        if (std::strstr(path, rule.fragment)) return rule.family;
    }
    return Family::Sweep;
}

// Per-family shape: length range in seconds and how each sample is made.
struct Voice {
    double seconds;
    double startNote;
    double endNote;
    double noise;     // share of noise, 0..1
    double attack;    // seconds
    double decay;     // exponential decay per second of the envelope
    double duty;      // square duty, 0 for a saw, -1 for a sine
    double vibrato;   // semitones
    bool twoTone;     // alternate between two notes (alarms, chimes)
};

Voice VoiceFor(int index, Family family) {
    // Spread the indexes over the scale so neighbours differ clearly.
    double note = 48.0 + (index * 7) % 36;
    double variety = (index % 5) / 4.0;  // 0..1
    switch (family) {
        case Family::Shot:
            return {0.10 + 0.05 * variety, note + 24, note + 6, 0.15, 0.002, 18.0, 0.25 + 0.2 * variety, 0, false};
        case Family::Hit:
            return {0.08 + 0.10 * variety, note + 30, note + 18, 0.6, 0.001, 28.0, -1, 0, false};
        case Family::Explosion:
            return {0.6 + 0.6 * variety, note - 12, note - 30, 0.85, 0.003, 3.5, -1, 0, false};
        case Family::Beam:
            return {0.6 + 0.5 * variety, note + 12, note + 10, 0.1, 0.02, 1.5, 0.0, 0.6, false};
        case Family::Chime:
            return {0.25 + 0.3 * variety, note + 24, note + 24 + 3 + index % 5, 0.0, 0.005, 4.0, 0.5, 0, true};
        case Family::Noise:
            return {1.2, note, note, 1.0, 0.01, 0.3, -1, 0, false};
        case Family::Sweep:
            break;
    }
    bool up = index % 2 == 0;
    return {0.3 + 0.4 * variety, up ? note : note + 24, up ? note + 24 : note, 0.2, 0.01, 3.0, -1, 0.3, false};
}

std::vector<int16_t> Synthesize(int index, const Voice& v) {
    const int count = static_cast<int>(v.seconds * kRate);
    const int fade = kRate / 200;  // 5 ms: no click at the end
    std::vector<int16_t> out(count);
    Noise noise(1000 + index);
    LowPass colour(600.0 + 300.0 * (index % 7));
    double phase = 0.0;
    for (int i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / kRate;
        double progress = static_cast<double>(i) / count;
        double pitch = v.startNote + (v.endNote - v.startNote) * progress;
        if (v.twoTone) pitch = static_cast<int>(t * 12.0) % 2 ? v.endNote : v.startNote;
        pitch += v.vibrato * std::sin(kTwoPi * 7.0 * t);
        phase += NoteFrequency(pitch) / kRate;
        double tone = v.duty < 0 ? Sine(phase) : v.duty == 0 ? Saw(phase) : Square(phase, v.duty);
        double grain = colour.Apply(noise.Sample()) * 2.5;
        double s = tone * (1.0 - v.noise) + grain * v.noise;
        double env = std::min(1.0, t / v.attack) * std::exp(-v.decay * t);
        if (count - i < fade) env *= static_cast<double>(count - i) / fade;
        out[i] = ToPcm16(0.8 * s * env);
    }
    return out;
}

void PutLe(std::vector<unsigned char>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

bool WriteWav(const std::string& path, const std::vector<int16_t>& samples) {
    // The header and data in little-endian order, whatever the build machine.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> file;
    file.reserve(44 + dataBytes);
    file.insert(file.end(), {'R', 'I', 'F', 'F'});
    PutLe(file, 36 + dataBytes, 4);
    file.insert(file.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(file, 16, 4);           // fmt chunk size
    PutLe(file, 1, 2);            // PCM
    PutLe(file, 1, 2);            // mono
    PutLe(file, kRate, 4);
    PutLe(file, kRate * 2, 4);    // bytes per second
    PutLe(file, 2, 2);            // block align
    PutLe(file, 16, 2);           // bits per sample
    file.insert(file.end(), {'d', 'a', 't', 'a'});
    PutLe(file, dataBytes, 4);
    for (int16_t s : samples) PutLe(file, static_cast<uint16_t>(s), 2);
    OutputFile out(path);
    out.Write(file.data(), file.size());
    return out.Close();
}

bool MakeSoundEffects(const std::string& gameDir) {
    for (int i = 0; i < sound_data::kEffectCount; ++i) {
        const char* name = sound_data::kEffects[i].path;
        if (!WriteWav(gameDir + "/" + name, Synthesize(i, VoiceFor(i, FamilyOf(name))))) return false;
    }
    return true;
}

const StepRegistrar kRegister("sounds", MakeSoundEffects);

}  // namespace
}  // namespace sample_data
