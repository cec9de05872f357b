#include "desktop/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Log.h"

namespace desktop {

// A clip converted to the device's format at one pitch. The chunk points into `data`.
struct MixerAudioOutput::Converted {
    std::weak_ptr<const engine::AudioClip> clip;
    const engine::AudioClip* raw = nullptr;
    float pitch = 1.0f;
    std::vector<Uint8> data;
    Mix_Chunk* chunk = nullptr;
    ~Converted() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

namespace {
constexpr int FREQUENCY = 44100;
constexpr int BUFFER_FRAMES = 1024;
constexpr float MIN_PITCH = 0.1f, MAX_PITCH = 10.0f;

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::shared_ptr<MixerAudioOutput> MixerAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warn(std::string("audio: no audio device, playing silently (") + SDL_GetError() + ") / 无音频设备，静音运行");
        return nullptr;
    }
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, 2, BUFFER_FRAMES) != 0) {
        engine::Log::Warn(std::string("audio: no audio device, playing silently (") + Mix_GetError() + ") / 无音频设备，静音运行");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(CHANNELS);
    engine::Log::Info("audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
                      std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels");
    return std::shared_ptr<MixerAudioOutput>(new MixerAudioOutput(frequency, format, channels));
}

bool MixerAudioOutput::Install() {
    auto mixer = Open();
    if (!mixer) return false;
    engine::Audio::SetOutput(std::make_shared<engine::RecordingAudioOutput>(mixer));
    return true;
}

MixerAudioOutput::MixerAudioOutput(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency), format_(format), deviceChannels_(channels), channelVoice_(CHANNELS, engine::NO_VOICE) {}

MixerAudioOutput::~MixerAudioOutput() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioOutput::ChunkFor(const engine::AudioClipPtr& clip, float pitch) {
    for (auto& c : chunks_) {
        if (c->raw == clip.get() && c->pitch == pitch && !c->clip.expired()) return c->chunk;
    }
    // Conversions of clips that are gone are dropped once no channel still plays them, and so
    // are the oldest idle ones beyond MAX_CONVERSIONS (a game that varied pitches freely would
    // otherwise keep one per pitch).
    const auto playing = [](const Converted& c) {
        for (int ch = 0; ch < CHANNELS; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == c.chunk) return true;
        return false;
    };
    std::erase_if(chunks_, [&](const std::unique_ptr<Converted>& c) { return c->clip.expired() && !playing(*c); });
    for (auto it = chunks_.begin(); chunks_.size() >= MAX_CONVERSIONS && it != chunks_.end();) {
        it = playing(**it) ? it + 1 : chunks_.erase(it);
    }

    if (clip->channels < 1 || clip->channels > 2 || clip->sampleRate <= 0 || clip->frames() == 0) {
        engine::Log::Warn("audio: clip '" + clip->name + "' has an unplayable format; skipped / 音频格式无效");
        return nullptr;
    }
    const int rate = std::max(1, static_cast<int>(std::lround(clip->sampleRate * pitch)));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), rate, format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        engine::Log::Warn("audio: cannot convert clip '" + clip->name + "': " + SDL_GetError());
        return nullptr;
    }
    auto conv = std::make_unique<Converted>();
    conv->clip = clip;
    conv->raw = clip.get();
    conv->pitch = pitch;
    const std::size_t bytes = clip->frames() * static_cast<std::size_t>(clip->channels) * sizeof(std::int16_t);
    conv->data.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(conv->data.data(), clip->samples.data(), bytes);
    cvt.buf = conv->data.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        engine::Log::Warn("audio: cannot convert clip '" + clip->name + "': " + SDL_GetError());
        return nullptr;
    }
    conv->data.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    conv->chunk = Mix_QuickLoad_RAW(conv->data.data(), static_cast<Uint32>(conv->data.size()));
    if (!conv->chunk) return nullptr;
    chunks_.push_back(std::move(conv));
    return chunks_.back()->chunk;
}

void MixerAudioOutput::Reap() {
    for (int ch = 0; ch < CHANNELS; ++ch) {
        const engine::VoiceId v = channelVoice_[ch];
        if (v != engine::NO_VOICE && !Mix_Playing(ch)) {
            voices_.erase(v);
            channelVoice_[ch] = engine::NO_VOICE;
        }
    }
}

int MixerAudioOutput::FreeChannel() {
    for (int ch = 0; ch < CHANNELS; ++ch) {
        if (channelVoice_[ch] == engine::NO_VOICE) return ch;
    }
    // Every channel busy: the oldest one-shot gives way; looped music never does.
    int oldest = -1;
    std::uint64_t oldestStart = 0;
    for (int ch = 0; ch < CHANNELS; ++ch) {
        const Voice& v = voices_.at(channelVoice_[ch]);
        if (!v.loop && (oldest < 0 || v.started < oldestStart)) {
            oldest = ch;
            oldestStart = v.started;
        }
    }
    if (oldest >= 0) {
        Mix_HaltChannel(oldest);
        voices_.erase(channelVoice_[oldest]);
        channelVoice_[oldest] = engine::NO_VOICE;
    }
    return oldest;
}

void MixerAudioOutput::ApplyVolume(const Voice& voice) const { Mix_Volume(voice.channel, MixVolume(voice.volume * master_)); }

engine::VoiceId MixerAudioOutput::Play(const engine::AudioClipPtr& clip, float volume, std::uint64_t, bool loop,
                                       float pitch) {
    if (!clip || clip->samples.empty()) return engine::NO_VOICE;
    // Pitches a hundredth apart sound the same and share one conversion.
    const float p = std::isfinite(pitch) ? std::round(std::clamp(pitch, MIN_PITCH, MAX_PITCH) * 100.0f) / 100.0f : 1.0f;
    Mix_Chunk* chunk = ChunkFor(clip, p);
    if (!chunk) return engine::NO_VOICE;
    Reap();
    const int channel = FreeChannel();
    if (channel < 0) return engine::NO_VOICE;
    Voice voice{channel, std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f, loop, ++playCount_};
    ApplyVolume(voice);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return engine::NO_VOICE;
    if (paused_) Mix_Pause(channel);
    const engine::VoiceId id = nextVoice_++;
    voices_[id] = voice;
    channelVoice_[channel] = id;
    ++playCounts_[clip->name];
    return id;
}

void MixerAudioOutput::Stop(engine::VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);
    channelVoice_[it->second.channel] = engine::NO_VOICE;
    voices_.erase(it);
}

void MixerAudioOutput::SetVoiceVolume(engine::VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolume(it->second);
}

void MixerAudioOutput::SetMasterVolume(float volume) {
    master_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    for (const auto& [id, voice] : voices_) ApplyVolume(voice);
}

void MixerAudioOutput::SetPaused(bool paused) {
    paused_ = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

float MixerAudioOutput::HeardVolume(engine::VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1.0f;
    return static_cast<float>(Mix_Volume(it->second.channel, -1)) / MIX_MAX_VOLUME;
}

std::size_t MixerAudioOutput::PlayCount(const std::string& clip) const {
    auto it = playCounts_.find(clip);
    return it == playCounts_.end() ? 0 : it->second;
}

bool MixerAudioOutput::IsPaused(engine::VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Mix_Paused(it->second.channel) != 0;
}

bool MixerAudioOutput::IsLooping(engine::VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && it->second.loop;
}

std::size_t MixerAudioOutput::liveVoices() {
    Reap();
    return voices_.size();
}

}  // namespace desktop
