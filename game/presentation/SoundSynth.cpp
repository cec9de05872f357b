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
float WaveSample(Wave wave, double phase, float frequency, float sampleRate) {
    const float nyquistSafe = 0.45f * sampleRate;
    switch (wave) {
        case Wave::Sine:
            return SinCycles(phase);
        case Wave::Triangle: {
            double w = phase - std::floor(phase);
            return static_cast<float>(4.0 * std::abs(w - 0.5) - 1.0);
        }
        case Wave::Square: {
            float sum = 0.0f;
            for (int k = 1; k <= 9 && k * frequency < nyquistSafe; k += 2) sum += SinCycles(phase * k) / k;
            return sum * 0.9f;
        }
        case Wave::Saw: {
            float sum = 0.0f;
            for (int k = 1; k <= 8 && k * frequency < nyquistSafe; ++k) sum += SinCycles(phase * k) / k;
            return sum * 0.55f;
        }
    }
    return 0.0f;
}

float Envelope(float t, float duration, float attack, float decay, float release) {
    if (t < 0.0f || t >= duration) return 0.0f;
    float e = attack > 0.0f && t < attack ? t / attack : 1.0f;
    if (decay > 0.0f && t > attack) e *= std::exp(-(t - attack) / decay);
    const float left = duration - t;
    if (release > 0.0f && left < release) e *= left / release;
    return e;
}

// One-pole smoothing factor for a corner frequency.
float OnePole(float cutoffHz, float sampleRate) {
    float x = TWO_PI * std::max(cutoffHz, 1.0f) / sampleRate;
    return std::min(x / (1.0f + x), 1.0f);
}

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
    if (size == 0 || tone.duration <= 0.0f || tone.frequency <= 0.0f) return;
    const long first = std::lround(tone.start * rate);
    const long count = std::lround(tone.duration * rate);
    const float endHz = tone.frequencyEnd > 0.0f ? tone.frequencyEnd : tone.frequency;
    const float glide = std::log(endHz / tone.frequency);
    double phase = 0.0;
    for (long n = 0; n < count; ++n) {
        const float t = static_cast<float>(n) / rate;
        float hz = tone.frequency * std::exp(glide * t / tone.duration);
        if (tone.vibratoDepth > 0.0f) hz *= 1.0f + tone.vibratoDepth * SinCycles(tone.vibratoHz * t);
        const double here = phase;
        phase += hz / rate;
        if (phase > 1024.0) phase -= 1024.0;
        long index = first + n;
        if (wrap) {
            index %= static_cast<long>(size);
            if (index < 0) index += static_cast<long>(size);
        } else if (index < 0 || index >= static_cast<long>(size)) {
            continue;
        }
        const float env = Envelope(t, tone.duration, tone.attack, tone.decay, tone.release);
        buffer_[static_cast<std::size_t>(index)] += tone.amplitude * env * WaveSample(tone.wave, here, hz, rate);
    }
}

void SoundSynth::Add(const NoiseBurst& noise, bool wrap) {
    const float rate = static_cast<float>(sampleRate_);
    const std::size_t size = buffer_.size();
    if (size == 0 || noise.duration <= 0.0f) return;
    const long first = std::lround(noise.start * rate);
    const long count = std::lround(noise.duration * rate);
    const float endCut = noise.highCutEnd > 0.0f ? noise.highCutEnd : noise.highCut;
    const float highPass = OnePole(noise.lowCut, rate);
    float low1 = 0.0f, low2 = 0.0f, rumble = 0.0f;
    for (long n = 0; n < count; ++n) {
        const float t = static_cast<float>(n) / rate;
        const float cut = noise.highCut * std::pow(endCut / noise.highCut, t / noise.duration);
        const float a = OnePole(cut, rate);
        low1 += a * (NextNoise() - low1);
        low2 += a * (low1 - low2);
        rumble += highPass * (low2 - rumble);
        long index = first + n;
        if (wrap) {
            index %= static_cast<long>(size);
            if (index < 0) index += static_cast<long>(size);
        } else if (index < 0 || index >= static_cast<long>(size)) {
            continue;
        }
        const float env = Envelope(t, noise.duration, noise.attack, noise.decay, noise.release);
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
            echo[i] = buffer_[from] + feedback * echo[from];
        }
    }
    for (std::size_t i = 0; i < size; ++i) buffer_[i] += mix * echo[i];
}

void SoundSynth::LowPass(float cutoffHz, bool wrap) {
    if (buffer_.empty()) return;
    const float a = OnePole(cutoffHz, static_cast<float>(sampleRate_));
    float state = 0.0f;
    if (wrap)  // settle the filter on the end first, so the start continues from it
        for (float s : buffer_) state += a * (s - state);
    for (float& s : buffer_) {
        state += a * (s - state);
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
