#pragma once
// The headless audio back end: plays nothing and writes down every play, so tests and the
// automation driver's `sounds` command can read what went out. Optionally forwards every call to
// another output, so a windowed run can both sound and record.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

struct PlayedSound {
    std::string clip;            // the clip's name
    float volume = 1.0f;         // as heard: the source's volume times the master volume
    float sourceVolume = 1.0f;   // as the source asked, before the master volume
    double time = 0.0;           // real seconds since start-up of the running loop
    bool loop = false;
    float pitch = 1.0f;
    std::uint64_t sourceId = 0;
    VoiceId voice = NO_VOICE;
};

class RecordingAudioOutput : public AudioOutput {
public:
    // Oldest entries give way beyond this, so a long bot run cannot grow without bound.
    static constexpr std::size_t CAPACITY = 65536;

    explicit RecordingAudioOutput(std::shared_ptr<AudioOutput> next = nullptr);

    VoiceId Play(const AudioClipPtr& clip, float volume, std::uint64_t sourceId, bool loop, float pitch) override;
    void Stop(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

    // The plays since the last call, oldest first; the list is empty afterwards.
    std::vector<PlayedSound> TakePlayed();
    // Every play since construction or ClearHistory (up to CAPACITY), oldest first.
    const std::deque<PlayedSound>& history() const { return history_; }
    void ClearHistory();
    // How many recorded plays used the named clip.
    std::size_t CountPlayed(const std::string& clip) const;

    float masterVolume() const { return master_; }
    bool paused() const { return paused_; }
    // Looped voices run until stopped; a one-shot counts as live until its clip's length has passed.
    bool IsVoiceLive(VoiceId voice) const;
    // The source volume last set for a live voice (0 when unknown).
    float VoiceVolume(VoiceId voice) const;
    std::size_t liveLoops() const;

private:
    struct Voice {
        VoiceId forwarded = NO_VOICE;
        float volume = 1.0f;
        double end = 0.0;  // < 0: looped
    };
    double Now() const;
    void Prune();

    std::shared_ptr<AudioOutput> next_;
    std::deque<PlayedSound> pending_;
    std::deque<PlayedSound> history_;
    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId nextVoice_ = 1;
    float master_ = 1.0f;
    bool paused_ = false;
};

}  // namespace engine
