#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A mono float buffer that sound recipes draw into, with the few building blocks they need:
// enveloped additive tones, FM bells and filtered noise. Deterministic for a given seed.
// A looping buffer is one seamless loop: what is drawn past its end sounds again from its start,
// and its filters run on round the seam.
class SynthBuffer {
public:
    static constexpr int kRate = 44100;

    // Attack (smooth rise), exponential decay with time constant `decay`, and a short fade that
    // reaches zero at `length`, so no voice ends in a click.
    struct Envelope {
        double attack = 0.003;
        double decay = 0.1;
        double length = 0.5;
        double at(double t) const;
    };
    // One partial of a tone: frequency ratio, gain, and how much faster (<1) it decays.
    struct Partial {
        double ratio = 1.0;
        double gain = 1.0;
        double decayScale = 1.0;
    };
    // Pitch that starts at `startRatio` times the note and settles on it with time constant `time`.
    struct Glide {
        double startRatio = 1.0;
        double time = 0.02;
    };
    enum class Filter { LowPass, BandPass, HighPass };
    struct NoiseShape {
        Filter filter = Filter::LowPass;
        double cutoff = 1000.0;
        double q = 0.707;
        double cutoffEnd = 0.0;  // swept to this by the end of the envelope; 0 keeps it fixed
    };

    SynthBuffer(double seconds, std::uint32_t seed, bool loops = false);

    std::size_t size() const { return data_.size(); }
    const std::vector<float>& data() const { return data_; }

    void tone(double at, double freq, double amp, const Envelope& env, const std::vector<Partial>& partials,
              Glide glide);
    // (Overloads rather than default arguments: the nested records are incomplete until the class is.)
    void tone(double at, double freq, double amp, const Envelope& env, const std::vector<Partial>& partials);
    void tone(double at, double freq, double amp, const Envelope& env);
    // Two-operator FM: the modulator's index falls with time constant `indexDecay`.
    void fm(double at, double freq, double ratio, double index, double indexDecay, double amp, const Envelope& env);
    void noise(double at, double amp, const Envelope& env, const NoiseShape& shape);
    // Filtered noise over the whole buffer that joins itself at the end (for looping buffers: a
    // breeze, wind, a stream). Its level swells `swells` whole times round the buffer by `depth`
    // (0..1), and a cutoffEnd sweeps the filter there and back with each swell.
    void noiseBed(double amp, const NoiseShape& shape, int swells = 0, double depth = 0.0);
    // One-pole smoothing of everything drawn so far, to take the edge off bright sounds.
    void lowPass(double cutoff);
    // Uniform in [0, 1), from the buffer's own generator (never the game's).
    double random();

    // Removes DC, scales the loudest sample to `peak` (0..1 of full scale) and quantises.
    std::vector<std::int16_t> finish(float peak) const;

    bool loops() const { return loops_; }

private:
    std::size_t index(double seconds) const;
    // The end of a voice that starts at `begin`: past the buffer's end only when it loops.
    std::size_t endOf(std::size_t begin, double seconds) const;
    float& at(std::size_t i) { return data_[loops_ ? i % data_.size() : i]; }
    float whiteNoise();

    std::vector<float> data_;
    std::uint32_t state_;
    bool loops_ = false;
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double noteFrequency(int midi);

}  // namespace engine
