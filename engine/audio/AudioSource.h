#pragma once
// Plays clips from an object: one-shots that overlap freely, and one clip of its own (`clip`) that
// Play/Stop control, looped for music. A disabled source, one on an inactive object and a muted one
// play nothing: nothing reaches the output. Disabling, deactivating or destroying the source stops
// everything it plays.
//
// The fields may be changed at any time; changes of `volume` and `mute` reach the voices already
// playing at the end of the frame (LateUpdate). Unmuting a source whose looped clip is "playing"
// silently starts it for real.
//
// Unlike the common engines, `playOnAwake` is off by default: templates build their sources in
// code, and a forgotten flag must not make every cube play its clip when it appears.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    AudioClipPtr clip;         // the source's own clip, for Play()
    float volume = 1.0f;       // 0..1
    float pitch = 1.0f;        // playback rate; also shortens or lengthens the clip
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // play `clip` each time the source becomes enabled (at that frame's end)

    // Plays `shot` once over whatever else is playing, at volume × volumeScale; `clip` is untouched.
    void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1.0f);
    // Starts `clip` from the beginning (restarting it if it was playing).
    void Play();
    // Stops `clip` and every one-shot still sounding.
    void Stop();
    // `clip` is playing: always for a looped clip until Stop, else until its length has passed.
    bool isPlaying() const;
    std::uint64_t sourceId() const { return sourceId_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    struct Voice {
        VoiceId id = NO_VOICE;
        float scale = 1.0f;  // the one-shot's volumeScale
        double end = 0.0;    // when it stops sounding (real seconds); < 0 for a loop
    };
    bool CanPlay() const;
    VoiceId StartVoice(const AudioClipPtr& what, float scale, bool looped);
    void StopAll();
    void ApplyVolume();
    static double Now();

    std::shared_ptr<AudioOutput> output_;  // the output the current voices belong to
    Voice main_;
    std::vector<Voice> shots_;
    std::uint64_t sourceId_;
    double mainEnd_ = 0.0;  // when `clip` ends; < 0 looped
    bool playing_ = false;  // Play() called and not stopped (muted plays count)
    bool autoPlayPending_ = false;
    float appliedVolume_ = 1.0f;
    bool appliedMute_ = false;
};

}  // namespace engine
