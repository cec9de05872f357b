#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

std::uint64_t g_nextSourceId = 1;

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

AudioSource::AudioSource() : sourceId_(g_nextSourceId++) {}

// A source that never awoke gets no OnDestroy; its voices must still end with it.
AudioSource::~AudioSource() { StopAll(); }

double AudioSource::Now() { return Runtime::HasCurrent() ? Runtime::Current().time.realtime : 0.0; }

bool AudioSource::CanPlay() const { return !mute && isActiveAndEnabled(); }

VoiceId AudioSource::StartVoice(const AudioClipPtr& what, float scale, bool looped) {
    const std::shared_ptr<AudioOutput>& out = Audio::SharedOutput();
    if (output_ && output_ != out) StopAll();  // voices of a replaced output cannot be reached through the new one
    output_ = out;
    appliedVolume_ = volume;
    appliedMute_ = mute;
    return out->Play(what, Clamp01(volume * scale), sourceId_, looped, pitch);
}

void AudioSource::StopAll() {
    if (output_) {
        if (main_.id != NO_VOICE) output_->Stop(main_.id);
        for (const Voice& v : shots_) output_->Stop(v.id);
    }
    main_ = Voice{};
    shots_.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& shot, float volumeScale) {
    if (!shot || !CanPlay()) return;
    const double now = Now();
    std::erase_if(shots_, [now](const Voice& v) { return v.end <= now; });
    VoiceId id = StartVoice(shot, volumeScale, false);
    if (id == NO_VOICE) return;
    const float rate = pitch > 0.0f ? pitch : 1.0f;
    shots_.push_back(Voice{id, volumeScale, now + static_cast<double>(shot->length()) / rate});
}

void AudioSource::Play() {
    autoPlayPending_ = false;
    if (!clip || !isActiveAndEnabled()) return;
    if (main_.id != NO_VOICE && output_) output_->Stop(main_.id);
    main_ = Voice{};
    playing_ = true;
    const float rate = pitch > 0.0f ? pitch : 1.0f;
    mainEnd_ = loop ? -1.0 : Now() + static_cast<double>(clip->length()) / rate;
    main_.end = mainEnd_;
    // A muted source is "playing" silently; unmuting starts a looped clip for real (ApplyVolume).
    if (!mute) main_.id = StartVoice(clip, 1.0f, loop);
}

void AudioSource::Stop() {
    autoPlayPending_ = false;
    playing_ = false;
    StopAll();
}

bool AudioSource::isPlaying() const { return playing_ && (mainEnd_ < 0.0 || Now() < mainEnd_); }

void AudioSource::ApplyVolume() {
    const double now = Now();
    if (playing_ && mainEnd_ >= 0.0 && now >= mainEnd_) {
        playing_ = false;
        main_ = Voice{};
    }
    std::erase_if(shots_, [now](const Voice& v) { return v.end <= now; });
    if (volume == appliedVolume_ && mute == appliedMute_) return;
    appliedVolume_ = volume;
    appliedMute_ = mute;
    if (main_.id != NO_VOICE && output_) {
        output_->SetVoiceVolume(main_.id, mute ? 0.0f : Clamp01(volume));
    } else if (!mute && playing_ && mainEnd_ < 0.0 && clip) {
        main_.id = StartVoice(clip, 1.0f, true);
        main_.end = -1.0;
    }
    if (output_)
        for (const Voice& v : shots_) output_->SetVoiceVolume(v.id, mute ? 0.0f : Clamp01(volume * v.scale));
}

void AudioSource::OnEnable() { autoPlayPending_ = playOnAwake; }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

// Auto-play waits for the end of the frame so that a sibling's OnEnable (a coin muting itself when
// sound effects are off) is seen before anything sounds.
void AudioSource::LateUpdate() {
    if (autoPlayPending_) Play();
    ApplyVolume();
}

void AudioSource::Describe(nlohmann::json& out) const {
    out["clip"] = clip ? nlohmann::json(clip->name) : nlohmann::json(nullptr);
    out["mute"] = mute;
    out["volume"] = volume;
    out["loop"] = loop;
    out["isPlaying"] = isPlaying();
}

}  // namespace engine
