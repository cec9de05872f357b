#include "game/presentation/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// A sine table with linear interpolation: several times faster than std::sin, and exact enough
// for sound (the error is far below the 16-bit floor).
constexpr int TABLE_SIZE = 4096;

const std::array<float, TABLE_SIZE + 1>& SineTable() {
    static const std::array<float, TABLE_SIZE + 1> table = [] {
        std::array<float, TABLE_SIZE + 1> t{};
        for (int i = 0; i <= TABLE_SIZE; ++i) t[i] = std::sin(TWO_PI * static_cast<float>(i) / TABLE_SIZE);
        return t;
    }();
    return table;
}

// sin(2π·phase) for a phase in cycles.
float SinCycles(double phase) {
    const auto& table = SineTable();
    double wrapped = phase - std::floor(phase);
    double pos = wrapped * TABLE_SIZE;
    int i = static_cast<int>(pos);
    float frac = static_cast<float>(pos - i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Band-limited by construction: harmonics above 0.45 of the sample rate are left out.
// The sum of sin(k·x)/k over k = 1, 1 + stride, … up to `highest`, skipping partials above `limit` Hz.
// sin(k·x) comes from the recurrence sin(kx) = 2·cos(x)·sin((k−1)x) − sin((k−2)x): two table
// reads a sample instead of one per partial.
float Harmonics(double phase, float frequency, float limit, int highest, int stride) {
    const float s1 = SinCycles(phase);
    const float twoCos = 2.0f * SinCycles(phase + 0.25);
    float previous = 0.0f, current = s1, sum = 0.0f;  // sin(0·x), sin(1·x)
    for (int k = 1; k <= highest && k * frequency < limit; ++k) {
        if ((k - 1) % stride == 0) sum += current / static_cast<float>(k);
        const float next = twoCos * current - previous;
        previous = current;
        current = next;
    }
    return sum;
}

float WaveSample(Wave wave, double phase, float frequency, float sampleRate) {
    const float nyquistSafe = 0.45f * sampleRate;
    switch (wave) {
        case Wave::Sine:
            return SinCycles(phase);
        case Wave::Triangle: {
            double w = phase - std::floor(phase);
            return static_cast<float>(4.0 * std::abs(w - 0.5) - 1.0);
        }
        case Wave::Square:
            return Harmonics(phase, frequency, nyquistSafe, 9, 2) * 0.9f;
        case Wave::Saw:
            return Harmonics(phase, frequency, nyquistSafe, 8, 1) * 0.55f;
    }
    return 0.0f;
}

// A corner frequency a filter can use: 0, negative or not a number would make the filters (and a
// sweep between two corners) produce NaN.
float UsableCut(float hz) { return std::isfinite(hz) ? std::max(hz, 1.0f) : 1.0f; }

float OnePole(float cutoffHz, float sampleRate) {
    float x = TWO_PI * UsableCut(cutoffHz) / sampleRate;
    return std::min(x / (1.0f + x), 1.0f);
}

// Decaying filter states and echoes sink into subnormal numbers, which are slow on most processors
// and worth nothing at 16 bits; they become exact zeros well before.
constexpr float TINY = 1e-15f;
float Flush(float v) { return std::abs(v) < TINY ? 0.0f : v; }

// The attack-decay-release envelope, walked sample by sample: the decay's exponential is carried
// as a running product rather than an exp() per sample, the dearest part of synthesis otherwise.
class Envelope {
public:
    Envelope(float duration, float attack, float decay, float release, float sampleRate)
        : duration_(duration), attack_(attack), decay_(decay), release_(release),
          decayStep_(decay > 0.0f ? std::exp(-1.0 / (static_cast<double>(decay) * sampleRate)) : 1.0) {}

    // The level at time t; calls come with t rising one sample at a time.
    float At(float t) {
        if (t < 0.0f || t >= duration_) return 0.0f;
        float e = attack_ > 0.0f && t < attack_ ? t / attack_ : 1.0f;
        if (decay_ > 0.0f && t > attack_) {
            decayGain_ = decayGain_ < 0.0 ? std::exp(-(static_cast<double>(t) - attack_) / decay_) : decayGain_ * decayStep_;
            if (decayGain_ < static_cast<double>(TINY)) decayGain_ = 0.0;
            e *= static_cast<float>(decayGain_);
        }
        const float left = duration_ - t;
        if (release_ > 0.0f && left < release_) e *= left / release_;
        return e;
    }

private:
    float duration_, attack_, decay_, release_;
    double decayStep_;
    double decayGain_ = -1.0;  // not yet in the decay
};



}  // namespace

SoundSynth::SoundSynth(float seconds, std::uint32_t seed, int sampleRate)
    : buffer_(static_cast<std::size_t>(std::max(0.0f, std::round(seconds * static_cast<float>(sampleRate)))), 0.0f),
      sampleRate_(sampleRate),
      state_(seed != 0 ? seed : 0x9E3779B9u) {}

float SoundSynth::seconds() const { return static_cast<float>(buffer_.size()) / static_cast<float>(sampleRate_); }

float SoundSynth::NoteHz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

float SoundSynth::NextNoise() {
    // xorshift32: our own generator, so the engine's seeded chance is never consumed by sound.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void SoundSynth::Add(const Tone& tone, bool wrap) {
    const float rate = static_cast<float>(sampleRate_);
    const std::size_t size = buffer_.size();
    if (size == 0 || !(tone.duration > 0.0f) || !(tone.frequency > 0.0f)) return;
    const long first = std::lround(tone.start * rate);
    const long count = std::lround(tone.duration * rate);
    const float endHz = tone.frequencyEnd > 0.0f ? tone.frequencyEnd : tone.frequency;
    // The exponential glide as a running product, one factor per sample.
    const double glideStep = std::exp(std::log(static_cast<double>(endHz) / tone.frequency) / (tone.duration * rate));
    double glideHz = tone.frequency;
    Envelope envelope(tone.duration, tone.attack, tone.decay, tone.release, rate);
    double phase = 0.0;
    const float secondsPerSample = 1.0f / rate;
    const long length = static_cast<long>(size);
    // Where sample n lands, carried from one sample to the next instead of a division each time.
    long index = wrap ? ((first % length) + length) % length : first;
    for (long n = 0; n < count; ++n, glideHz *= glideStep) {
        const float t = static_cast<float>(n) * secondsPerSample;
        float hz = static_cast<float>(glideHz);
        if (tone.vibratoDepth > 0.0f) hz *= 1.0f + tone.vibratoDepth * SinCycles(tone.vibratoHz * t);
        const double here = phase;
        phase += hz * secondsPerSample;
        if (phase > 1024.0) phase -= 1024.0;
        const float env = envelope.At(t);  // every sample, so its running product keeps step
        const long at = index;
        index = wrap && index + 1 == length ? 0 : index + 1;
        if (at < 0 || at >= length) continue;
        buffer_[static_cast<std::size_t>(at)] += tone.amplitude * env * WaveSample(tone.wave, here, hz, rate);
    }
}

void SoundSynth::Add(const NoiseBurst& noise, bool wrap) {
    const float rate = static_cast<float>(sampleRate_);
    const std::size_t size = buffer_.size();
    if (size == 0 || !(noise.duration > 0.0f)) return;
    const long first = std::lround(noise.start * rate);
    const long count = std::lround(noise.duration * rate);
    const float startCut = UsableCut(noise.highCut);
    const float endCut = noise.highCutEnd > 0.0f ? UsableCut(noise.highCutEnd) : startCut;
    const float highPass = OnePole(noise.lowCut, rate);
    float low1 = 0.0f, low2 = 0.0f, rumble = 0.0f;
    Envelope envelope(noise.duration, noise.attack, noise.decay, noise.release, rate);
    // The cut-off sweep as a running product, like a tone's glide.
    const double sweepStep = std::pow(static_cast<double>(endCut) / startCut, 1.0 / (noise.duration * rate));
    double cut = startCut;
    for (long n = 0; n < count; ++n, cut *= sweepStep) {
        const float t = static_cast<float>(n) / rate;
        const float a = OnePole(static_cast<float>(cut), rate);
        low1 = Flush(low1 + a * (NextNoise() - low1));
        low2 = Flush(low2 + a * (low1 - low2));
        rumble = Flush(rumble + highPass * (low2 - rumble));
        const float env = envelope.At(t);
        long index = first + n;
        if (wrap) {
            index %= static_cast<long>(size);
            if (index < 0) index += static_cast<long>(size);
        } else if (index < 0 || index >= static_cast<long>(size)) {
            continue;
        }
        // Two poles lose level as the band narrows; the factor keeps amplitude roughly as asked.
        buffer_[static_cast<std::size_t>(index)] += noise.amplitude * env * (low2 - rumble) * 2.5f;
    }
}

void SoundSynth::Echo(float delaySeconds, float feedback, float mix, bool wrap) {
    const std::size_t size = buffer_.size();
    const auto delay = static_cast<std::size_t>(std::lround(delaySeconds * static_cast<float>(sampleRate_)));
    if (size == 0 || delay == 0 || (!wrap && delay >= size)) return;
    std::vector<float> echo(size, 0.0f);
    // Looped material needs the echo of the end heard at the start: run the tail around a second time.
    const int passes = wrap ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < size; ++i) {
            if (!wrap && i < delay) continue;
            const std::size_t from = (i + size - delay % size) % size;
            echo[i] = Flush(buffer_[from] + feedback * echo[from]);
        }
    }
    for (std::size_t i = 0; i < size; ++i) buffer_[i] += mix * echo[i];
}

void SoundSynth::LowPass(float cutoffHz, bool wrap) {
    if (buffer_.empty()) return;
    const float a = OnePole(cutoffHz, static_cast<float>(sampleRate_));
    float state = 0.0f;
    if (wrap)  // settle the filter on the end first, so the start continues from it
        for (float s : buffer_) state = Flush(state + a * (s - state));
    for (float& s : buffer_) {
        state = Flush(state + a * (s - state));
        s = state;
    }
}

void SoundSynth::Normalise(float peak) {
    float loudest = 0.0f;
    for (float s : buffer_) loudest = std::max(loudest, std::abs(s));
    if (loudest < 1e-6f) return;
    const float gain = std::clamp(peak, 0.0f, 1.0f) / loudest;
    for (float& s : buffer_) s *= gain;
}

engine::AudioClipPtr SoundSynth::Finish(std::string name, float peak, float edgeSeconds) {
    Normalise(peak);
    const std::size_t size = buffer_.size();
    const std::size_t edge = std::min(size / 2, static_cast<std::size_t>(std::lround(edgeSeconds * static_cast<float>(sampleRate_))));
    for (std::size_t i = 0; i < edge; ++i) {
        // Raised cosine, reaching exactly zero on the first and the last sample.
        const float g = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(edge));
        buffer_[i] *= g;
        buffer_[size - 1 - i] *= g;
    }
    return engine::AudioClip::FromFloat(std::move(name), buffer_, sampleRate_);
}

engine::AudioClipPtr SoundSynth::FinishLoop(std::string name, float peak) {
    Normalise(peak);
    return engine::AudioClip::FromFloat(std::move(name), buffer_, sampleRate_);
}
