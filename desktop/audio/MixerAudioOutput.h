#pragma once
// The audio output of the desktop shell and the page. SDL2 opens the device; the voices are mixed by
// our own code in its audio callback (the post-mix hook), in floating point, so that no sum of clips is clipped on
// the way: every voice is added up first, then the master bus gives headroom, a look-ahead limiter
// holds loud moments under its threshold and a soft clip guarantees that no sample reaches full
// scale. Music sits well under the threshold, so ordinary play never moves the limiter and the music
// does not pump.
//
// Voices never start or end with a jump: a looped voice (music) fades in from silence, a stopped or
// stolen voice fades out, and volume changes glide over a few milliseconds. The same clip started
// twice on one source in one frame (a cube touching the floor and a cube in the same step) is one
// voice at the louder of the two volumes.
//
// Without an audio device Open() fails with one log line and the game stays on the recording
// output: silent, and everything else goes on. The mixer must be gone before SDL_Quit: call
// engine::Audio::Reset() (which drops an installed mixer) first.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace desktop {

class MixerAudioOutput : public engine::AudioOutput {
public:
    static constexpr int CHANNELS = 32;  // voices at once; a play beyond them takes the oldest one-shot's place
    static constexpr std::size_t MAX_CONVERSIONS = 128;  // clips kept in the device's format

    // The master bus, as fractions of full scale.
    static constexpr float HEADROOM = 0.4f;          // gain on the sum of all voices (-8 dB)
    static constexpr float LIMIT = 0.85f;            // the limiter holds peaks here
    static constexpr float CEILING = 0.98f;          // the soft clip never goes beyond this
    static constexpr float LOOP_FADE_IN = 0.25f;     // seconds: a theme rises from silence
    static constexpr float STOP_FADE = 0.015f;       // seconds: a stopped or stolen one-shot
    static constexpr float LOOP_STOP_FADE = 0.12f;   // seconds: stopped music
    static constexpr float VOLUME_GLIDE = 0.005f;    // seconds for a change of volume to settle
    static constexpr float PAUSE_FADE = 0.02f;       // seconds: everything fades out at a pause, in at its end

    // Opens the audio device; nullptr (logged) when there is none.
    static std::shared_ptr<MixerAudioOutput> Open();
    // The same from any thread: logs nothing, and `report` gets the line Open() would log (an
    // info line when it opened, a warning when not).
    static std::shared_ptr<MixerAudioOutput> Open(std::string& report);
    // Opens the device and installs it behind a RecordingAudioOutput, so the driver's `sounds`
    // command keeps working in a window; false when there was no device (output left as it was).
    static bool Install();

    ~MixerAudioOutput() override;
    // Drops the game's hold on the mixer and closes its device on a thread of its own, so that
    // nobody waits for SDL to let the device drain (two blocks): a quit ends without it. Nothing
    // may play on it any more; the next Open waits for the close. SDL's audio stays up.
    static void CloseInBackground(std::shared_ptr<MixerAudioOutput> mixer);
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    engine::VoiceId Play(const engine::AudioClipPtr& clip, float volume, std::uint64_t sourceId, bool loop,
                         float pitch) override;
    void Stop(engine::VoiceId voice) override;
    void SetVoiceVolume(engine::VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

    // The audio callback's work: adds every voice to `stream` (silence or what else was summed, in the
    // device's format), then the master bus. Runs on the audio thread; callable from a test that
    // has held the device, to capture exactly what the device would get.
    void MixInto(std::uint8_t* stream, int bytes);
    // While held, the device's own callbacks leave the voices alone (they get silence), so a test
    // decides when and how much is mixed.
    void HoldDevice(bool held);

    // The lowest gain the limiter applied since the last call (1: it never had to act).
    float TakeLowestLimiterGain();

    int frequency() const { return frequency_; }
    int deviceChannels() const { return deviceChannels_; }

    // Voices sounding now, fading ones not counted (finished voices are reaped first).
    std::size_t liveVoices();
    float masterVolume() const { return master_; }
    std::size_t conversions() const;
    // The voice's volume as heard once any glide has settled (its volume times the master), 0..1;
    // -1 for no such voice.
    float HeardVolume(engine::VoiceId voice) const;
    bool IsLooping(engine::VoiceId voice) const;
    bool IsPaused(engine::VoiceId voice) const;
    // How many plays of the named clip reached the mixer since it opened (merged plays included).
    std::size_t PlayCount(const std::string& clip) const;

private:
    struct Converted;
    struct Voice {
        engine::VoiceId id = engine::NO_VOICE;
        std::shared_ptr<const Converted> data;
        std::uint64_t sourceId = 0;
        std::uint64_t frame = 0;    // game frame of the play, for merging
        std::uint64_t started = 0;  // order of play, to pick the oldest
        std::size_t position = 0;   // next frame of `data` to mix
        float volume = 1.0f;        // the source's, 0..1
        float gain = 0.0f;          // what is applied now, gliding towards volume × master
        float fade = 1.0f;          // fade-in or fade-out envelope
        float fadeStep = 0.0f;      // per frame: > 0 rising, < 0 falling to the voice's end
        bool loop = false;
        bool stopping = false;      // fading out; gone at silence
        bool finished = false;      // set by the audio thread
    };

    MixerAudioOutput(int frequency, std::uint16_t format, int channels);
    std::shared_ptr<const Converted> Convert(const engine::AudioClipPtr& clip, float pitch);
    void ReapLocked();
    void FadeOutLocked(Voice& voice);
    Voice* FindLocked(engine::VoiceId id);
    const Voice* FindLocked(engine::VoiceId id) const;
    void MixVoice(Voice& voice, float* out, int frames);
    void MasterBus(float* mix, int frames);
    void MixLocked(std::uint8_t* stream, int bytes);
    static void PostMix(void* self, std::uint8_t* stream, int bytes);

    int frequency_;
    std::atomic<bool> keepSdlAudio_{false};  // closed in the background: SDL's audio stays up
    std::uint16_t format_;
    int deviceChannels_;

    mutable std::mutex mutex_;  // everything below is shared with the audio thread
    float master_ = 1.0f;
    bool paused_ = false;
    bool held_ = false;
    std::uint64_t nextVoice_ = 1;
    std::uint64_t playCount_ = 0;
    std::vector<Voice> voices_;
    float pauseGain_ = 1.0f;           // 1 playing … 0 held, ramped by a pause and its end
    std::vector<float> mix_;           // one callback's sum, interleaved
    std::vector<float> voiceMix_;      // the voices' part of it, before the pause ramp
    std::vector<float> delay_;         // the limiter's look-ahead, interleaved, a ring
    std::vector<float> need_;          // the gain each frame in the look-ahead asks for, a ring
    std::size_t delayAt_ = 0;
    float limiterGain_ = 1.0f;
    float lowestLimiterGain_ = 1.0f;

    std::vector<std::shared_ptr<const Converted>> conversions_;  // game thread only
    std::map<std::string, std::size_t, std::less<>> playCounts_;
};

}  // namespace desktop
