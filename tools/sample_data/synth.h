// Small deterministic building blocks for the generated sounds and music:
// a seeded noise source, the basic waveforms and note frequencies. Everything
// is plain arithmetic, so the same seed gives the same samples everywhere.
#pragma once

#include <cmath>
#include <cstdint>

namespace sample_data::synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// xorshift64*: fast, seeded, no global state.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [-1, 1).
    double Sample() { return static_cast<double>(Next() >> 11) * (2.0 / 9007199254740992.0) - 1.0; }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }

private:
    uint64_t state_;
};

// Waveforms of a phase in cycles (only the fraction counts), range -1..1.
inline double Sine(double phase) { return std::sin(kTwoPi * phase); }
inline double Square(double phase, double duty = 0.5) {
    return phase - std::floor(phase) < duty ? 1.0 : -1.0;
}
inline double Saw(double phase) { return 2.0 * (phase - std::floor(phase)) - 1.0; }
inline double Triangle(double phase) { return 1.0 - 4.0 * std::fabs(phase - std::floor(phase) - 0.5); }

// Equal temperament, MIDI numbering (69 = A4 = 440 Hz).
inline double NoteFrequency(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// A one-pole low-pass filter; cutoff in Hz.
class LowPass {
public:
    explicit LowPass(double cutoff) { SetCutoff(cutoff); }
    void SetCutoff(double cutoff) { k_ = 1.0 - std::exp(-kTwoPi * cutoff / kRate); }
    double Apply(double x) { return y_ += k_ * (x - y_); }

private:
    double k_ = 1.0;
    double y_ = 0.0;
};

inline int16_t ToPcm16(double x) {
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    return static_cast<int16_t>(std::lround(x * 32767.0));
}

}  // namespace sample_data::synth
