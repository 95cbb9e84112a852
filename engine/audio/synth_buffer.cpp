/*
 * Synthesises sounds by adding layers into one float buffer. tone(), fm() and noise() each mix
 * into what is already there, so their levels sum without a limit until finish() scales the result
 * to 16 bits. lowPass() filters only what was drawn before it, so its place among the calls
 * matters. Noise advances one shared random state, so the same seed and the same calls in the same
 * order give the same sound.
 */
#include "engine/audio/synth_buffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFade = 0.012;  // seconds of fade before an envelope's end
}  // namespace

// Rises from 0 to 1 along a squared sine during the attack, then falls exponentially with time
// constant decay. Both halves give 1 at t = attack, so there is no jump. An attack of 0 skips the
// first branch and its division.
double SynthBuffer::Envelope::at(double t) const {
    if (t < 0.0 || t >= length) return 0.0;
    double v;
    if (t < attack) {
        const double s = std::sin(0.5 * std::numbers::pi * t / attack);
        v = s * s;
    } else {
        v = std::exp(-(t - attack) / decay);
    }
    // At most a quarter of the length, so short envelopes keep their body: a length of 0.02 fades
    // over 0.005 seconds. The cosine reaches 0 exactly at the end, which avoids a click.
    const double fade = std::min(kFade, 0.25 * length);
    if (t > length - fade) v *= 0.5 - 0.5 * std::cos(std::numbers::pi * (length - t) / fade);
    return v;
}

// Equal temperament around note 69 at 440 Hz; 12 notes double the frequency, so 81 gives 880.
double noteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A zero seed is replaced because shifts and xors keep a zero state at zero, and the noise would
// be constant.
SynthBuffer::SynthBuffer(double seconds, std::uint32_t seed)
    : data_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f), state_(seed ? seed : 0x9e3779b9u) {}

// Negative times become 0 and late ones the buffer's end, so a layer running past the end is cut
// off rather than written out of bounds.
std::size_t SynthBuffer::index(double seconds) const {
    return std::min(data_.size(), static_cast<std::size_t>(std::max(0.0, seconds) * kRate));
}

double SynthBuffer::random() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0;
}

float SynthBuffer::whiteNoise() { return static_cast<float>(2.0 * random() - 1.0); }

void SynthBuffer::tone(double at, double freq, double amp, const Envelope& env, const std::vector<Partial>& partials,
                       Glide glide) {
    const std::size_t begin = index(at), end = index(at + env.length);
    for (const Partial& p : partials) {
        const double f0 = freq * p.ratio;
        if (f0 >= 0.45 * kRate) continue;  // above what the rate can hold: it would fold back
        Envelope penv = env;
        penv.decay = env.decay * p.decayScale;
        double phase = 0.0;
        for (std::size_t i = begin; i < end; ++i) {
            const double t = static_cast<double>(i - begin) / kRate;
            // Starts at startRatio times the pitch and settles exponentially on it: from ratio 2
            // at 220 Hz it begins at 440 and is near 301 after one glide.time.
            const double f = f0 * (1.0 + (glide.startRatio - 1.0) * std::exp(-t / glide.time));
            // The phase is summed step by step because the frequency changes; sin(2 * pi * f * t)
            // would bend the pitch wrongly during a glide.
            phase += kTwoPi * f / kRate;
            data_[i] += static_cast<float>(amp * p.gain * penv.at(t) * std::sin(phase));
        }
    }
}

void SynthBuffer::tone(double at, double freq, double amp, const Envelope& env, const std::vector<Partial>& partials) {
    tone(at, freq, amp, env, partials, Glide{});
}

void SynthBuffer::tone(double at, double freq, double amp, const Envelope& env) {
    tone(at, freq, amp, env, {Partial{}}, Glide{});
}

void SynthBuffer::fm(double at, double freq, double ratio, double index, double indexDecay, double amp,
                     const Envelope& env) {
    // The parameter index hides the method of that name, hence this->.
    const std::size_t begin = this->index(at), end = this->index(at + env.length);
    double carrier = 0.0, modulator = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / kRate;
        carrier += kTwoPi * freq / kRate;
        modulator += kTwoPi * freq * ratio / kRate;
        // A shrinking depth removes the overtones over time, leaving nearly a plain sine.
        const double depth = index * std::exp(-t / indexDecay);
        data_[i] += static_cast<float>(amp * env.at(t) * std::sin(carrier + depth * std::sin(modulator)));
    }
}

void SynthBuffer::noise(double at, double amp, const Envelope& env, const NoiseShape& shape) {
    const std::size_t begin = index(at), end = index(at + env.length);
    // Trapezoidal state-variable filter: stable at any cutoff, cheap to sweep.
    double ic1 = 0.0, ic2 = 0.0;
    const double k = 1.0 / shape.q;
    for (std::size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / kRate;
        double fc = shape.cutoff;
        // Sweeps by equal ratios, as pitch is heard: from 400 to 1600 it passes 800 halfway. A
        // cutoffEnd of 0 or less holds the cutoff still.
        if (shape.cutoffEnd > 0.0) fc *= std::pow(shape.cutoffEnd / shape.cutoff, t / env.length);
        // The upper bound keeps the tangent below away from its pole at half the sample rate.
        fc = std::clamp(fc, 20.0, 0.45 * kRate);
        const double g = std::tan(std::numbers::pi * fc / kRate);
        const double a1 = 1.0 / (1.0 + g * (g + k)), a2 = g * a1, a3 = g * a2;
        const double v0 = whiteNoise();
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        // ic1 and ic2 carry the filter's state to the next sample, so they must be updated on
        // every pass, whichever output is chosen.
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        double out = v2;
        if (shape.filter == Filter::BandPass) out = k * v1;  // unity gain at the centre
        if (shape.filter == Filter::HighPass) out = v0 - k * v1 - v2;
        data_[i] += static_cast<float>(amp * env.at(t) * out);
    }
}

void SynthBuffer::lowPass(double cutoff) {
    // One-pole smoothing factor: a higher cutoff brings it closer to 1, so the output follows the
    // input more closely.
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
    double y = 0.0;
    for (float& x : data_) {
        y += a * (x - y);
        x = static_cast<float>(y);
    }
}

std::vector<std::int16_t> SynthBuffer::finish(float peak) const {
    // DC blocker (about 10 Hz), then scale to the peak.
    std::vector<double> x(data_.size());
    const double r = 1.0 - kTwoPi * 10.0 / kRate;
    double prevIn = 0.0, prevOut = 0.0;
    for (std::size_t i = 0; i < data_.size(); ++i) {
        // Passes changes and lets a constant offset die away, since r is just under 1.
        prevOut = data_[i] - prevIn + r * prevOut;
        prevIn = data_[i];
        x[i] = prevOut;
    }
    // Measured after the DC blocker, which can shift the peaks.
    double loudest = 0.0;
    for (double v : x) loudest = std::max(loudest, std::abs(v));
    // With a loudest sample of 0.5 and a peak of 0.8 the scale is 52427.2, so that sample becomes
    // 26214. Quiet buffers are raised in the same way; an all-zero one gets scale 0 instead of a
    // division by zero.
    const double scale = loudest > 0.0 ? std::clamp(static_cast<double>(peak), 0.0, 1.0) * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(x[i] * scale), -32767L, 32767L));
    return out;
}

}  // namespace engine
