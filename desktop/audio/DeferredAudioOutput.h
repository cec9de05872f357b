#pragma once
// The desktop's audio output from the moment the window opens, before there is a device behind it.
// Opening a device can take a while (ALSA probes its cards, PulseAudio answers over a socket), so
// the shell opens it on a thread of its own once the first frame is on screen, and no frame waits
// for it. Until the device is there, looped voices (music) are kept and start on it as it opens, with
// the volume, master volume and pause asked for meanwhile; one-shots are not heard. Those loops keep
// the ids this output gave them, from a range of their own; later voices are the device's own.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"

namespace desktop {

class DeferredAudioOutput : public engine::AudioOutput {
public:
    // What an opener hands back: the device's output (null when there is none) and the line to
    // log for it, written on the game thread since the log is the game thread's.
    struct Opened {
        std::shared_ptr<engine::AudioOutput> device;
        engine::LogLevel level = engine::LogLevel::Info;
        std::string line;
    };
    using Opener = std::function<Opened()>;

    DeferredAudioOutput() = default;
    // Waits for an opening still under way, so the device is never left half made.
    ~DeferredAudioOutput() override;
    DeferredAudioOutput(const DeferredAudioOutput&) = delete;
    DeferredAudioOutput& operator=(const DeferredAudioOutput&) = delete;

    // Runs `open` on a thread of its own; only the first call does anything.
    void StartOpening(Opener open);
    bool openingStarted() const { return opener_.joinable() || finished_; }
    // On the game thread, once a frame: takes the device as soon as it is open. True once the
    // opening is over, with or without a device.
    bool Poll();
    // Blocks until the opening is over and takes its result (tests, and a run that ends).
    void WaitOpened();
    // The device's output once taken, else null.
    engine::AudioOutput* device() const { return device_.get(); }
    // Hands the device over (the caller closes it); silent from then on.
    std::shared_ptr<engine::AudioOutput> TakeDevice();

    engine::VoiceId Play(const engine::AudioClipPtr& clip, float volume, std::uint64_t sourceId, bool loop,
                         float pitch) override;
    void Stop(engine::VoiceId voice) override;
    void SetVoiceVolume(engine::VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void SetPaused(bool paused) override;

private:
    struct WaitingLoop {
        engine::AudioClipPtr clip;
        float volume = 1.0f;
        std::uint64_t sourceId = 0;
        float pitch = 1.0f;
    };
    void Adopt();
    engine::VoiceId DeviceVoice(engine::VoiceId voice) const;

    // Ids of loops asked for before the device; no device counts this far.
    static constexpr engine::VoiceId EARLY_VOICES = engine::VoiceId{1} << 63;

    std::thread opener_;
    std::atomic<bool> ready_{false};  // the opener has written `opened_`
    Opened opened_;                   // the opener's, until ready_
    bool finished_ = false;           // the result was taken
    std::shared_ptr<engine::AudioOutput> device_;
    engine::VoiceId nextEarly_ = 0;
    std::map<engine::VoiceId, WaitingLoop> waiting_;                // in the order they were asked for
    std::unordered_map<engine::VoiceId, engine::VoiceId> early_;    // a started early loop → the device's voice
    float master_ = 1.0f;
    bool paused_ = false;
};

}  // namespace desktop
