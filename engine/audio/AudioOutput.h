#pragma once
// Where sounds go: SDL2_mixer in the desktop shell, a recording back end headless. Each play makes
// a voice, identified until it ends; the source that asked keeps the id to stop it or change its
// volume. Volumes given here are the source's (0..1); the output applies the master volume itself,
// so a change of master volume reaches voices already playing.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = std::uint64_t;  // 0 is never a voice
inline constexpr VoiceId NO_VOICE = 0;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // `sourceId` tells which AudioSource asked (0 for none); `pitch` 1 plays at the clip's own rate.
    // Returns NO_VOICE when nothing could be played (empty clip, no free channel).
    virtual VoiceId Play(const AudioClipPtr& clip, float volume, std::uint64_t sourceId, bool loop, float pitch) = 0;
    // Unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    // Pauses every voice; voices started while paused start paused.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
