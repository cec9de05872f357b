#pragma once
// A tiny offline synthesiser: the game makes every sound it plays from oscillators, filtered noise
// and envelopes at start-up instead of shipping recordings. A SoundSynth is a buffer of a fixed
// length that voices are mixed into; Finish() shapes it into a clip with a bounded peak and soft
// edges, so no clip clips or clicks. Everything is deterministic: noise comes from the synth's own
// generator, seeded per buffer.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

enum class Wave {
    Sine,
    Triangle,
    Square,  // softened: a few odd harmonics, so it buzzes without aliasing
    Saw,     // softened likewise
};

// One pitched voice. The envelope rises linearly over `attack`, then falls exponentially with
// `decay` (seconds to fall to about a third; 0 holds), and ramps to silence over `release` at the end.
struct Tone {
    float start = 0.0f;         // seconds into the buffer
    float duration = 0.2f;      // seconds, release included
    float frequency = 440.0f;   // Hz at the start
    float frequencyEnd = 0.0f;  // Hz at the end (exponential glide); 0 keeps `frequency`
    Wave wave = Wave::Sine;
    float amplitude = 0.5f;
    float attack = 0.005f;
    float decay = 0.0f;
    float release = 0.02f;
    float vibratoHz = 0.0f;     // pitch wobble
    float vibratoDepth = 0.0f;  // as a fraction of the frequency
};

// A band of noise: white noise through a one-pole low-pass and high-pass, with the envelope of Tone.
struct NoiseBurst {
    float start = 0.0f;
    float duration = 0.2f;
    float lowCut = 200.0f;       // Hz: high-pass corner
    float highCut = 4000.0f;     // Hz: low-pass corner at the start
    float highCutEnd = 0.0f;     // Hz at the end (a sweep); 0 keeps `highCut`
    float amplitude = 0.5f;
    float attack = 0.005f;
    float decay = 0.0f;
    float release = 0.02f;
};

class SoundSynth {
public:
    static constexpr float DEFAULT_PEAK = 0.85f;  // below full scale, with room for mixing

    SoundSynth(float seconds, std::uint32_t seed = 1, int sampleRate = engine::AudioClip::DEFAULT_SAMPLE_RATE);

    // Mixed in where they fall; with wrap, anything past the end continues from the start (loops).
    void Add(const Tone& tone, bool wrap = false);
    void Add(const NoiseBurst& noise, bool wrap = false);
    // A feedback echo, applied to what has been mixed so far; wraps around for loops.
    void Echo(float delaySeconds, float feedback, float mix, bool wrap = false);
    // A gentle one-pole low-pass over the whole buffer (wrap-aware for loops).
    void LowPass(float cutoffHz, bool wrap = false);

    // Scales the buffer so its peak is exactly `peak` (the clip's loudness is chosen here, not by
    // the sum of the voices), fades the first and last `edgeSeconds` to silence, and makes the clip.
    engine::AudioClipPtr Finish(std::string name, float peak = DEFAULT_PEAK, float edgeSeconds = 0.004f);
    // For a seamless loop: no edge fades (the material wraps); the peak is bounded as above.
    engine::AudioClipPtr FinishLoop(std::string name, float peak = DEFAULT_PEAK);

    int sampleRate() const { return sampleRate_; }
    float seconds() const;
    const std::vector<float>& samples() const { return buffer_; }

    // Equal-tempered frequency of a MIDI note (69 = A 440 Hz).
    static float NoteHz(float midiNote);

private:
    float NextNoise();
    void Normalise(float peak);

    std::vector<float> buffer_;
    int sampleRate_;
    std::uint32_t state_;
};
