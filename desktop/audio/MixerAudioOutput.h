#pragma once
// The audio output of the desktop shell, on SDL2_mixer: each voice is a mixer channel playing a
// chunk converted once per clip from its PCM samples. Volumes: the source's volume times the
// master volume, applied per channel, so a change of master volume reaches what already plays.
//
// Without an audio device Open() fails with one log line and the game stays on the recording
// output: silent, and everything else goes on. The mixer must be gone before SDL_Quit: call
// engine::Audio::Reset() (which drops an installed mixer) first.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace desktop {

class MixerAudioOutput : public engine::AudioOutput {
public:
    static constexpr int CHANNELS = 32;  // voices at once; a play beyond them takes the oldest one-shot's place
    static constexpr std::size_t MAX_CONVERSIONS = 128;  // clips kept in the device's format

    // Opens the audio device; nullptr (logged) when there is none.
    static std::shared_ptr<MixerAudioOutput> Open();
    // Opens the device and installs it behind a RecordingAudioOutput, so the driver's `sounds`
    // command keeps working in a window; false when there was no device (output left as it was).
    static bool Install();

    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    engine::VoiceId Play(const engine::AudioClipPtr& clip, float volume, std::uint64_t sourceId, bool loop,
                         float pitch) override;
    void Stop(engine::VoiceId voice) override;
    void SetVoiceVolume(engine::VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

    // Voices sounding now (finished channels are reaped first).
    std::size_t liveVoices();
    float masterVolume() const { return master_; }
    std::size_t conversions() const { return chunks_.size(); }
    // The mixer's volume of the voice's channel, 0..1 (what is heard); -1 for no such voice.
    float HeardVolume(engine::VoiceId voice) const;
    bool IsLooping(engine::VoiceId voice) const;
    bool IsPaused(engine::VoiceId voice) const;
    // How many plays of the named clip reached the mixer since it opened.
    std::size_t PlayCount(const std::string& clip) const;

private:
    struct Voice {
        int channel = -1;
        float volume = 1.0f;
        bool loop = false;
        std::uint64_t started = 0;  // order of play, to pick the oldest
    };
    struct Converted;

    MixerAudioOutput(int frequency, std::uint16_t format, int channels);
    Mix_Chunk* ChunkFor(const engine::AudioClipPtr& clip, float pitch);
    void Reap();
    int FreeChannel();
    void ApplyVolume(const Voice& voice) const;

    int frequency_;
    std::uint16_t format_;
    int deviceChannels_;
    float master_ = 1.0f;
    bool paused_ = false;
    std::uint64_t nextVoice_ = 1;
    std::uint64_t playCount_ = 0;
    std::unordered_map<engine::VoiceId, Voice> voices_;
    std::vector<engine::VoiceId> channelVoice_;  // channel -> voice playing on it (NO_VOICE when free)
    std::vector<std::unique_ptr<Converted>> chunks_;
    std::map<std::string, std::size_t, std::less<>> playCounts_;
};

}  // namespace desktop
