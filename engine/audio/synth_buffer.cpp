/*
 * Draws sounds by adding voices into one float buffer, then turns the sum into 16-bit PCM. Tones,
 * FM and noise bursts get their sample range from index() and endOf() and add through at(), which
 * wraps positions in a looping buffer. The noise calls share one generator state, so their order
 * changes the result. lowPass() alters the buffer in place, while finish() leaves it as it was.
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

double SynthBuffer::Envelope::at(double t) const {
    if (t < 0.0 || t >= length) return 0.0;
    double v;
    if (t < attack) {
        const double s = std::sin(0.5 * std::numbers::pi * t / attack);
        v = s * s;
    } else {
        v = std::exp(-(t - attack) / decay);
    }
    // A quarter of the length caps the fade of short sounds. A length of 0.5 fades from 0.488 and
    // is at half its decayed level at 0.494; a length of 0.02 fades over its last 0.005.
    const double fade = std::min(kFade, 0.25 * length);
    if (t > length - fade) v *= 0.5 - 0.5 * std::cos(std::numbers::pi * (length - t) / fade);
    return v;
}

double noteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A generator state of 0 would stay 0 through every shift and xor, so it is replaced. An empty
// buffer never loops, which keeps the modulo in at() from dividing by zero; loops_ must stay
// declared after data_ for that test.
SynthBuffer::SynthBuffer(double seconds, std::uint32_t seed, bool loops)
    : data_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f),
      state_(seed ? seed : 0x9e3779b9u),
      loops_(loops && !data_.empty()) {}

// A start past the end gives size(): an empty range in a plain buffer, but sample 0 in a looping
// one once at() wraps it.
std::size_t SynthBuffer::index(double seconds) const {
    return std::min(data_.size(), static_cast<std::size_t>(std::max(0.0, seconds) * kRate));
}

// In a buffer of 1000 samples, a voice of 300 starting at 900 ends at 1000 when plain and at 1200
// when looping, its last 200 samples landing on 0 to 199.
std::size_t SynthBuffer::endOf(std::size_t begin, double seconds) const {
    const auto length = static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
    // A looping voice may wrap round once at most: longer, it would play over its own start.
    return loops_ ? begin + std::min(length, data_.size()) : std::min(data_.size(), begin + length);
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
    const std::size_t begin = index(at), end = endOf(begin, env.length);
    const bool glides = glide.startRatio != 1.0;
    for (const Partial& p : partials) {
        const double f0 = freq * p.ratio;
        if (f0 >= 0.45 * kRate) continue;  // above what the rate can hold: it would fold back
        Envelope penv = env;
        penv.decay = env.decay * p.decayScale;
        const double gain = amp * p.gain;
        if (glides) {
            // The pitch moves with each sample, so the phase has to be summed step by step. With
            // startRatio 2 the tone starts an octave up and is at about 1.37 times f0 after
            // glide.time.
            double phase = 0.0;
            for (std::size_t i = begin; i < end; ++i) {
                const double t = static_cast<double>(i - begin) / kRate;
                const double f = f0 * (1.0 + (glide.startRatio - 1.0) * std::exp(-t / glide.time));
                phase += kTwoPi * f / kRate;
                this->at(i) += static_cast<float>(gain * penv.at(t) * std::sin(phase));
            }
            continue;
        }
        // A steady pitch: the sine turns as a rotating pair, and past the attack the decay is one
        // product a sample, which keeps long notes (music) cheap to draw.
        const double step = kTwoPi * f0 / kRate;
        const double cs = std::cos(step), sn = std::sin(step);
        double c = 1.0, s = 0.0;
        // Even without an attack, one sample takes the exact branch and leaves decayed at 1. The
        // running product needs that start: from 0 it would stay silent.
        const std::size_t attackEnd = std::min(end, begin + static_cast<std::size_t>(penv.attack * kRate) + 1);
        const std::size_t fadeStart =
            begin + static_cast<std::size_t>(std::max(0.0, penv.length - std::min(kFade, 0.25 * penv.length)) * kRate);
        const double fall = std::exp(-1.0 / (penv.decay * kRate));
        double decayed = 0.0;
        for (std::size_t i = begin; i < end; ++i) {
            const double next = s * cs + c * sn;  // the sine one step on, as sin(phase) with phase += step
            c = c * cs - s * sn;
            s = next;
            double level;
            if (i < attackEnd || i >= fadeStart) {
                const double t = static_cast<double>(i - begin) / kRate;
                level = penv.at(t);
                decayed = t >= penv.attack ? std::exp(-(t - penv.attack) / penv.decay) : 1.0;
            } else {
                decayed *= fall;
                level = decayed;
            }
            this->at(i) += static_cast<float>(gain * level * s);
            if (((i - begin) & 4095) == 4095) {  // keep the pair on the unit circle
                const double r = 1.0 / std::sqrt(c * c + s * s);
                c *= r;
                s *= r;
            }
        }
    }
}

void SynthBuffer::tone(double at, double freq, double amp, const Envelope& env, const std::vector<Partial>& partials) {
    tone(at, freq, amp, env, partials, Glide{});
}

void SynthBuffer::tone(double at, double freq, double amp, const Envelope& env) {
    tone(at, freq, amp, env, {Partial{}}, Glide{});
}

// The modulator shifts the carrier's phase by at most depth radians, so the tone nears a plain
// sine as depth falls: an index of 4 is about 1.47 after indexDecay seconds.
void SynthBuffer::fm(double at, double freq, double ratio, double index, double indexDecay, double amp,
                     const Envelope& env) {
    const std::size_t begin = this->index(at), end = endOf(begin, env.length);
    double carrier = 0.0, modulator = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / kRate;
        carrier += kTwoPi * freq / kRate;
        modulator += kTwoPi * freq * ratio / kRate;
        const double depth = index * std::exp(-t / indexDecay);
        this->at(i) += static_cast<float>(amp * env.at(t) * std::sin(carrier + depth * std::sin(modulator)));
    }
}

namespace {

// Trapezoidal state-variable filter: stable at any cutoff, cheap to sweep.
class NoiseFilter {
public:
    explicit NoiseFilter(const SynthBuffer::NoiseShape& shape) : shape_(shape), k_(1.0 / shape.q) {}
    // The upper clamp keeps tan() away from its pole at half the sample rate. The filter's state
    // is left alone, so the cutoff can move in mid-sound.
    void setCutoff(double fc) {
        fc = std::clamp(fc, 20.0, 0.45 * SynthBuffer::kRate);
        const double g = std::tan(std::numbers::pi * fc / SynthBuffer::kRate);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // v1 is the band-pass output and v2 the low-pass. ic1_ and ic2_ carry the state to the next
    // sample, so samples must come once each and in order.
    double step(double v0) {
        const double v3 = v0 - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        if (shape_.filter == SynthBuffer::Filter::BandPass) return k_ * v1;  // unity gain at the centre
        if (shape_.filter == SynthBuffer::Filter::HighPass) return v0 - k_ * v1 - v2;
        return v2;
    }

private:
    const SynthBuffer::NoiseShape& shape_;
    double k_;
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

// A swept cutoff moves on every this many samples: finer than anyone hears, far cheaper.
constexpr std::size_t kSweepStep = 32;

}  // namespace

void SynthBuffer::noise(double at, double amp, const Envelope& env, const NoiseShape& shape) {
    const std::size_t begin = index(at), end = endOf(begin, env.length);
    NoiseFilter filter(shape);
    filter.setCutoff(shape.cutoff);
    for (std::size_t i = begin; i < end; ++i) {
        const double t = static_cast<double>(i - begin) / kRate;
        // The sweep is even in pitch, not in hertz: from 4000 to 1000 the cutoff passes 2000
        // halfway through the envelope.
        if (shape.cutoffEnd > 0.0 && (i - begin) % kSweepStep == 0)
            filter.setCutoff(shape.cutoff * std::pow(shape.cutoffEnd / shape.cutoff, t / env.length));
        this->at(i) += static_cast<float>(amp * env.at(t) * filter.step(whiteNoise()));
    }
}

void SynthBuffer::noiseBed(double amp, const NoiseShape& shape, int swells, double depth) {
    const std::size_t n = data_.size();
    if (n == 0) return;
    // Stored because both laps must read the same noise: only then does the written lap start from
    // the filter state it also ends with.
    std::vector<float> white(n);
    for (float& v : white) v = whiteNoise();
    // One lap round the noise settles the filter, so that the lap written ends where it begins.
    NoiseFilter filter(shape);
    filter.setCutoff(shape.cutoff);
    double swell = 0.0;
    for (int lap = 0; lap < 2; ++lap)
        for (std::size_t i = 0; i < n; ++i) {
            if (i % kSweepStep == 0) {
                swell = 0.5 - 0.5 * std::cos(kTwoPi * swells * static_cast<double>(i) / static_cast<double>(n));
                if (shape.cutoffEnd > 0.0) filter.setCutoff(shape.cutoff * std::pow(shape.cutoffEnd / shape.cutoff, swell));
            }
            const double out = filter.step(white[i]);
            // The level runs from 1 - depth to 1, so a depth of 0.4 moves it between 0.6 and 1.
            // Whole swells bring it back to its start at the seam.
            if (lap == 1) data_[i] += static_cast<float>(amp * (1.0 - depth + depth * swell) * out);
        }
}

void SynthBuffer::lowPass(double cutoff) {
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kRate);
    double y = 0.0;
    // Round a loop's seam, the smoothing starts from where its end leaves it.
    if (loops_)
        for (float x : data_) y += a * (x - y);
    for (float& x : data_) {
        y += a * (x - y);
        x = static_cast<float>(y);
    }
}

std::vector<std::int16_t> SynthBuffer::finish(float peak) const {
    // DC blocker (about 10 Hz), then scale to the peak.
    std::vector<double> x(data_.size());
    // A steady offset cancels in the difference of neighbouring samples, and what remains of it
    // shrinks by r each step. A loop gets a discarded first pass, so sample 0 meets the state left
    // by the loop's end.
    const double r = 1.0 - kTwoPi * 10.0 / kRate;
    double prevIn = 0.0, prevOut = 0.0;
    if (loops_)
        for (float v : data_) {
            prevOut = v - prevIn + r * prevOut;
            prevIn = v;
        }
    for (std::size_t i = 0; i < data_.size(); ++i) {
        prevOut = data_[i] - prevIn + r * prevOut;
        prevIn = data_[i];
        x[i] = prevOut;
    }
    double loudest = 0.0;
    for (double v : x) loudest = std::max(loudest, std::abs(v));
    // Silence gets a scale of 0 instead of a division by zero. A peak of 0.5 with a loudest sample
    // of 2 gives 8191.75, which takes that sample to 16384 after rounding.
    const double scale = loudest > 0.0 ? std::clamp(static_cast<double>(peak), 0.0, 1.0) * 32767.0 / loudest : 0.0;
    std::vector<std::int16_t> out(x.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(x[i] * scale), -32767L, 32767L));
    return out;
}

}  // namespace engine
