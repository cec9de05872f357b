#include "desktop/audio/MixerAudioOutput.h"

// Sections: [device] opening and the hook · [voices] what the game thread asks for · [mix] the
// audio thread's work: voices, then the master bus · [queries] for tests and the shell.
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioOutput.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace desktop {

// A clip converted to the device's rate and channels at one pitch, as 16-bit samples.
struct MixerAudioOutput::Converted {
    // Weak, so a cached conversion does not keep its clip loaded. The raw address is the quick
    // key, and the weak pointer tells whether it still means the same clip.
    std::weak_ptr<const engine::AudioClip> clip;
    const engine::AudioClip* raw = nullptr;
    float pitch = 1.0f;
    std::vector<std::int16_t> samples;  // interleaved, the device's channels
    std::size_t frames = 0;
};

namespace {
constexpr int FREQUENCY = 44100;
constexpr float MIN_PITCH = 0.1f, MAX_PITCH = 10.0f;
constexpr int LOOKAHEAD = 64;  // frames (1.5 ms): the limiter sees a peak coming and is down in time
constexpr float LIMITER_RELEASE = 0.15f;  // seconds

// NaN and infinities become 0: a NaN would pass through clamp and then spoil the whole mix.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Stamps voices so that Play can recognise repeats within a frame. Without a runtime every call
// yields 0, so repeats from one source then count as the same frame while the first still sounds.
std::uint64_t CurrentFrame() {
    return engine::Runtime::HasCurrent() ? engine::Runtime::Current().time.frameCount : 0;
}

// Linear below the limiter's threshold; above it, bends smoothly towards the ceiling and never
// reaches it, whatever goes in.
float SoftClip(float x) {
    const float a = std::abs(x);
    if (a <= MixerAudioOutput::LIMIT) return x;
    const float room = MixerAudioOutput::CEILING - MixerAudioOutput::LIMIT;
    // At the threshold tanh(0) is 0 and the slope is 1, so the curve leaves the straight part
    // without a step or a kink.
    const float bent = MixerAudioOutput::LIMIT + room * std::tanh((a - MixerAudioOutput::LIMIT) / room);
    return std::copysign(bent, x);
}
}  // namespace

// [SECTION] device

// SDL's own callback asks for each block, which starts silent and gets the hook's work; SDL
// converts to the device's format behind it, so the block is always the format asked for. The
// browser's audio runs on the page's one thread, in between frames, so the page's block is larger
// than the desktop's to ride over a long frame. The desktop's is 12 ms: a tap is heard sooner, and
// closing the device, which lets two blocks drain, costs a quit 23 ms instead of 46.
namespace {
#ifdef __EMSCRIPTEN__
constexpr int DEVICE_BUFFER_FRAMES = 4096;
#else
constexpr int DEVICE_BUFFER_FRAMES = 512;
#endif
SDL_AudioDeviceID g_device = 0;
std::atomic<MixerAudioOutput*> g_current{nullptr};  // the audio thread reads it

// Closes still under way on their own threads (CloseInBackground). Never destroyed: one may still
// run as the process ends.
struct BackgroundCloses {
    std::mutex mutex;
    std::condition_variable done;
    int pending = 0;
};
BackgroundCloses& Closes() {
    static auto* closes = new BackgroundCloses();
    return *closes;
}
}  // namespace

std::shared_ptr<MixerAudioOutput> MixerAudioOutput::Open() {
    std::string report;
    std::shared_ptr<MixerAudioOutput> mixer = Open(report);
    mixer ? engine::Log::Info(report) : engine::Log::Warn(report);
    return mixer;
}

// Logs nothing itself (the log belongs to the game thread): what it would say goes to `report`.
std::shared_ptr<MixerAudioOutput> MixerAudioOutput::Open(std::string& report) {
    const std::string silent = "audio: no audio device, playing silently (";
    {
        // A device still closing in the background goes first: SDL opens and closes one at a time.
        BackgroundCloses& closes = Closes();
        std::unique_lock lock(closes.mutex);
        closes.done.wait(lock, [&closes] { return closes.pending == 0; });
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report = silent + SDL_GetError() + ") / 无音频设备，静音运行";
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = FREQUENCY;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = DEVICE_BUFFER_FRAMES;
    want.callback = [](void*, Uint8* stream, int bytes) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        if (MixerAudioOutput* mixer = g_current.load()) PostMix(mixer, stream, bytes);
    };
    SDL_AudioSpec have{};
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (g_device == 0) {
        report = silent + SDL_GetError() + ") / 无音频设备，静音运行";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (have.format != AUDIO_S16SYS || have.channels < 1 || have.channels > 8 || have.freq <= 0) {
        report = "audio: the device offers an unusable format, playing silently / 音频设备格式不可用，静音运行";
        SDL_CloseAudioDevice(g_device);
        g_device = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    report = "audio: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
             std::to_string(have.freq) + " Hz, " + std::to_string(have.channels) + " channels";
    std::shared_ptr<MixerAudioOutput> mixer(new MixerAudioOutput(have.freq, have.format, have.channels));
    g_current.store(mixer.get());
    SDL_PauseAudioDevice(g_device, 0);
    return mixer;
}

bool MixerAudioOutput::Install() {
    auto mixer = Open();
    if (!mixer) return false;
    engine::Audio::SetOutput(std::make_shared<engine::RecordingAudioOutput>(mixer));
    return true;
}

MixerAudioOutput::MixerAudioOutput(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency),
      format_(format),
      deviceChannels_(channels),
      delay_(static_cast<std::size_t>(LOOKAHEAD * channels), 0.0f),
      need_(LOOKAHEAD, 1.0f) {
    // Play trims the list below this size before adding, so voices_ does not reallocate while the
    // audio thread waits for the lock.
    voices_.reserve(2 * CHANNELS);
}

MixerAudioOutput::~MixerAudioOutput() {
    // Closing waits for a block being mixed, so the audio thread never reaches a mixer torn down,
    // and then for SDL to let the device drain (two blocks).
    if (g_current.load() == this) {
        g_current.store(nullptr);
        SDL_CloseAudioDevice(g_device);
        g_device = 0;
        if (!keepSdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void MixerAudioOutput::CloseInBackground(std::shared_ptr<MixerAudioOutput> mixer) {
    if (!mixer) return;
    // SDL's audio itself stays up: ending it beside whatever the game thread does next with SDL
    // would not be safe, and a later Open only counts it up again.
    mixer->keepSdlAudio_ = true;
    BackgroundCloses& closes = Closes();
    {
        std::lock_guard lock(closes.mutex);
        ++closes.pending;
    }
    std::thread([mixer = std::move(mixer), &closes]() mutable {
        mixer.reset();
        std::lock_guard lock(closes.mutex);
        --closes.pending;
        closes.done.notify_all();
    }).detach();
}

// Runs on the audio thread, with SDL_mixer's own sum already in the stream. While the device is
// held the stream is left as it came and no voice advances.
void MixerAudioOutput::PostMix(void* self, std::uint8_t* stream, int bytes) {
    auto* mixer = static_cast<MixerAudioOutput*>(self);
    std::lock_guard lock(mixer->mutex_);
    if (!mixer->held_) mixer->MixLocked(stream, bytes);
}

void MixerAudioOutput::HoldDevice(bool held) {
    std::lock_guard lock(mutex_);
    // With the hook idle, MixInto alone moves the voices on, so a caller can mix step by step
    // without the device interfering.
    held_ = held;
}

// [SECTION] voices

std::shared_ptr<const MixerAudioOutput::Converted> MixerAudioOutput::Convert(const engine::AudioClipPtr& clip,
                                                                               float pitch) {
    for (const auto& c : conversions_) {
        // The address alone would not do: a new clip can be allocated where a dead one lay and
        // would get its sound.
        if (c->raw == clip.get() && c->pitch == pitch && !c->clip.expired()) return c;
    }
    // Conversions no voice holds any more go once their clip is gone, and the oldest idle ones
    // beyond MAX_CONVERSIONS (a game that varied pitches freely would otherwise keep one per pitch).
    const auto idle = [](const std::shared_ptr<const Converted>& c) { return c.use_count() == 1; };
    std::erase_if(conversions_, [&](const auto& c) { return c->clip.expired() && idle(c); });
    // New conversions are appended, so this walks from the oldest made, not the least recently
    // used. Ones still held by a voice are passed over, so the cache can exceed the limit while
    // all of them are in use.
    for (auto it = conversions_.begin(); conversions_.size() >= MAX_CONVERSIONS && it != conversions_.end();)
        it = idle(*it) ? conversions_.erase(it) : it + 1;

    if (clip->channels < 1 || clip->channels > 2 || clip->sampleRate <= 0 || clip->frames() == 0) {
        engine::Log::Warn("audio: clip '" + clip->name + "' has an unplayable format; skipped / 音频格式无效");
        return nullptr;
    }
    // Pitch is made by misstating the source rate: a 44100 Hz clip at pitch 2 is declared as 88200
    // Hz, so it converts to half as many frames and plays twice as fast, an octave higher.
    const int rate = std::max(1, static_cast<int>(std::lround(clip->sampleRate * pitch)));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), rate, format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
        engine::Log::Warn("audio: cannot convert clip '" + clip->name + "': " + SDL_GetError());
        return nullptr;
    }
    auto conv = std::make_shared<Converted>();
    conv->clip = clip;
    conv->raw = clip.get();
    conv->pitch = pitch;
    const std::size_t bytes = clip->samples.size() * sizeof(std::int16_t);
    // SDL converts in place, and a higher rate or more channels need more room than the source;
    // len_mult is the factor for the largest intermediate size.
    std::vector<Uint8> buffer(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), clip->samples.data(), bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        engine::Log::Warn("audio: cannot convert clip '" + clip->name + "': " + SDL_GetError());
        return nullptr;
    }
    // len_cvt is only set by a conversion that ran; otherwise the length is the source's own.
    const std::size_t converted = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    conv->frames = converted / (sizeof(std::int16_t) * static_cast<std::size_t>(deviceChannels_));
    // A tiny clip at a high pitch can shrink to nothing. MixVoice reads a frame before it checks
    // for the end, so an empty conversion must not reach it.
    if (conv->frames == 0) return nullptr;
    conv->samples.resize(conv->frames * static_cast<std::size_t>(deviceChannels_));
    std::memcpy(conv->samples.data(), buffer.data(), conv->samples.size() * sizeof(std::int16_t));
    conversions_.push_back(conv);
    return conv;
}

// The caller holds mutex_. A voice that is fading out counts as gone, so a second Stop does not
// restart its fade and a volume change no longer touches it.
MixerAudioOutput::Voice* MixerAudioOutput::FindLocked(engine::VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id && !v.stopping && !v.finished) return &v;
    return nullptr;
}

const MixerAudioOutput::Voice* MixerAudioOutput::FindLocked(engine::VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id && !v.stopping && !v.finished) return &v;
    return nullptr;
}

void MixerAudioOutput::ReapLocked() {
    std::erase_if(voices_, [](const Voice& v) { return v.finished; });
}

void MixerAudioOutput::FadeOutLocked(Voice& voice) {
    voice.stopping = true;
    const float seconds = voice.loop ? LOOP_STOP_FADE : STOP_FADE;
    // The step runs from whatever fade the voice has now, so one stopped halfway through its
    // fade-in takes half the time. A fade of 0.01 s at 44100 Hz would step by -1/441; the floor of
    // one frame keeps the divisor from reaching zero.
    voice.fadeStep = -1.0f / std::max(1.0f, seconds * static_cast<float>(frequency_));
}

engine::VoiceId MixerAudioOutput::Play(const engine::AudioClipPtr& clip, float volume, std::uint64_t sourceId, bool loop,
                                       float pitch) {
    if (!clip || clip->samples.empty()) return engine::NO_VOICE;
    // Pitches a hundredth apart sound the same and share one conversion.
    const float p = std::isfinite(pitch) ? std::round(std::clamp(pitch, MIN_PITCH, MAX_PITCH) * 100.0f) / 100.0f : 1.0f;
    // Done before taking the lock, because converting a long clip would hold up the audio
    // callback. The rounded pitch makes 1.004 and 1.0 find the same entry.
    std::shared_ptr<const Converted> data = Convert(clip, p);
    if (!data) return engine::NO_VOICE;
    const float level = Clamp01(volume);
    const std::uint64_t frame = CurrentFrame();

    std::lock_guard lock(mutex_);
    ReapLocked();
    // Counts requests, not voices: one merged below or refused for want of a channel is included,
    // one whose clip could not be converted is not.
    ++playCounts_[clip->name];
    if (sourceId != 0) {
        for (Voice& v : voices_) {
            // The same source asking for the same sound twice in a frame shares one voice at the
            // louder level: 0.4 and 0.7 play once at 0.7 instead of adding up to 1.1. Comparing
            // data covers both clip and pitch, since the cache hands out one object for the pair.
            // A sourceId of 0 opts out.
            if (v.sourceId == sourceId && v.data == data && v.frame == frame && v.loop == loop && !v.stopping &&
                !v.finished) {
                v.volume = std::max(v.volume, level);
                return v.id;
            }
        }
    }
    // Fading voices do not occupy a channel, so a burst of sounds can briefly hold more voices
    // than CHANNELS.
    std::size_t sounding = 0;
    for (const Voice& v : voices_) sounding += v.stopping ? 0 : 1;
    if (sounding >= static_cast<std::size_t>(CHANNELS)) {
        // Every channel busy: the oldest one-shot gives way (fading out); looped music never does.
        Voice* oldest = nullptr;
        for (Voice& v : voices_)
            if (!v.loop && !v.stopping && (!oldest || v.started < oldest->started)) oldest = &v;
        // Only loops are left, so the new sound is dropped and not the music.
        if (!oldest) return engine::NO_VOICE;
        FadeOutLocked(*oldest);
    }
    // Fading voices are bounded too: beyond as many again as the channels, the quietest goes at once.
    while (voices_.size() >= static_cast<std::size_t>(2 * CHANNELS)) {
        auto quietest = voices_.end();
        for (auto it = voices_.begin(); it != voices_.end(); ++it)
            if (it->stopping && (quietest == voices_.end() || it->fade < quietest->fade)) quietest = it;
        if (quietest == voices_.end()) break;
        voices_.erase(quietest);
    }

    Voice voice;
    voice.id = nextVoice_++;
    voice.data = std::move(data);
    voice.sourceId = sourceId;
    voice.frame = frame;
    // A running number, not a time: the smallest one marks the oldest voice when a channel has to
    // be freed.
    voice.started = ++playCount_;
    voice.volume = level;
    // Starts at its target so that a one-shot's attack is not softened by the volume glide; later
    // changes do glide from here.
    voice.gain = level * master_;
    voice.loop = loop;
    if (loop) {
        // Music rises from silence; a one-shot's own first milliseconds are its fade-in already.
        voice.fade = 0.0f;
        voice.fadeStep = 1.0f / std::max(1.0f, LOOP_FADE_IN * static_cast<float>(frequency_));
    }
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void MixerAudioOutput::Stop(engine::VoiceId voice) {
    std::lock_guard lock(mutex_);
    // Only starts the fade. The voice sounds on until MixVoice brings it to zero and marks it
    // finished.
    if (Voice* v = FindLocked(voice)) FadeOutLocked(*v);
}

void MixerAudioOutput::SetVoiceVolume(engine::VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = FindLocked(voice)) v->volume = Clamp01(volume);
}

void MixerAudioOutput::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    // Not applied to the voices here: MixVoice works it into each one's target, so the change
    // glides like a voice's own volume.
    master_ = Clamp01(volume);
}

void MixerAudioOutput::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

// [SECTION] mix

void MixerAudioOutput::MixVoice(Voice& voice, float* out, int frames) {
    const Converted& data = *voice.data;
    const int channels = deviceChannels_;
    const float target = voice.volume * master_;
    // The share of the remaining distance covered per frame; after VOLUME_GLIDE seconds about 63%
    // of a change is done, at any device rate.
    const float glide = 1.0f - std::exp(-1.0f / (VOLUME_GLIDE * static_cast<float>(frequency_)));
    constexpr float SCALE = 1.0f / 32768.0f;
    for (int f = 0; f < frames; ++f) {
        voice.gain += (target - voice.gain) * glide;
        if (voice.fadeStep != 0.0f) {
            voice.fade += voice.fadeStep;
            if (voice.fade >= 1.0f) {
                voice.fade = 1.0f;
                // A finished fade-in clears its step, leaving later frames with the volume glide
                // alone.
                voice.fadeStep = 0.0f;
            } else if (voice.fade <= 0.0f) {
                // Leaving in mid-buffer needs no padding, as voices only add to a buffer that
                // began at zero.
                voice.finished = true;
                return;
            }
        }
        const float g = voice.gain * voice.fade * SCALE;
        // position counts frames, not samples: in stereo, frame 100 starts at sample 200.
        const std::int16_t* in = &data.samples[voice.position * static_cast<std::size_t>(channels)];
        for (int c = 0; c < channels; ++c) out[f * channels + c] += static_cast<float>(in[c]) * g;
        if (++voice.position >= data.frames) {
            if (!voice.loop) {
                voice.finished = true;
                return;
            }
            // Wraps inside the buffer, so the loop's first frame follows its last without a gap.
            voice.position = 0;
        }
    }
}

void MixerAudioOutput::MasterBus(float* mix, int frames) {
    const int channels = deviceChannels_;
    // Over the 64 frames of look-ahead this closes all but e^-5, under 1%, of the gap to the
    // wanted gain.
    const float attack = 1.0f - std::exp(-5.0f / LOOKAHEAD);
    const float release = 1.0f - std::exp(-1.0f / (LIMITER_RELEASE * static_cast<float>(frequency_)));
    for (int f = 0; f < frames; ++f) {
        float* frame = &mix[f * channels];
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) {
            frame[c] *= HEADROOM;
            peak = std::max(peak, std::abs(frame[c]));
        }
        // The frame enters the look-ahead; the one that leaves it is heard, at the gain that the
        // loudest frame still ahead of it asked for.
        need_[delayAt_] = peak > LIMIT ? LIMIT / peak : 1.0f;
        // The slot still holds the frame from 64 frames ago; the swap stores the new one and
        // brings the old one out. delayAt_ carries on between buffers, so a peak at the start of
        // one buffer can already lower the end of the one before.
        float* slot = &delay_[delayAt_ * static_cast<std::size_t>(channels)];
        for (int c = 0; c < channels; ++c) std::swap(slot[c], frame[c]);
        delayAt_ = (delayAt_ + 1) % LOOKAHEAD;
        // need_ covers the frames still waiting. If one of them peaks at twice LIMIT the minimum
        // is 0.5, and it stays so until that frame's slot is overwritten.
        const float wanted = *std::min_element(need_.begin(), need_.end());
        // Quick down, slow up: a peak has to be met within the look-ahead, while a fast recovery
        // would make the level pump audibly.
        limiterGain_ += (wanted - limiterGain_) * (wanted < limiterGain_ ? attack : release);
        lowestLimiterGain_ = std::min(lowestLimiterGain_, limiterGain_);
        // The gain nears its goal without quite arriving, so what still sticks out above the
        // threshold is bent here.
        for (int c = 0; c < channels; ++c) frame[c] = SoftClip(frame[c] * limiterGain_);
    }
}

void MixerAudioOutput::MixInto(std::uint8_t* stream, int bytes) {
    std::lock_guard lock(mutex_);
    MixLocked(stream, bytes);
}

// The caller holds mutex_. PostMix and MixInto both end here, so a mix made by hand takes the same
// path as the device's.
void MixerAudioOutput::MixLocked(std::uint8_t* stream, int bytes) {
    const int channels = deviceChannels_;
    // Bytes to frames: 4096 bytes of 16-bit stereo are 1024 frames.
    const int frames = bytes / static_cast<int>(sizeof(std::int16_t)) / channels;
    if (frames <= 0) return;
    auto* pcm = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t count = static_cast<std::size_t>(frames * channels);
    // The buffers are members and keep their capacity, so the audio thread allocates only when a
    // larger request comes.
    mix_.assign(count, 0.0f);
    // Whatever the block already holds goes through the master bus too.
    for (std::size_t i = 0; i < count; ++i) mix_[i] = static_cast<float>(pcm[i]) / 32768.0f;
    // A pause fades the voices out before it holds them, and its end fades them back in: cutting
    // a wave mid-swing clicks.
    const float target = paused_ ? 0.0f : 1.0f;
    // Once a pause has faded out completely, the voices are not mixed at all, which freezes their
    // positions and fades until it ends. The master bus still runs, so the frames left in the
    // look-ahead drain out.
    if (!(paused_ && pauseGain_ <= 0.0f)) {
        voiceMix_.assign(count, 0.0f);
        for (Voice& v : voices_)
            if (!v.finished) MixVoice(v, voiceMix_.data(), frames);
        const float step = 1.0f / (PAUSE_FADE * static_cast<float>(frequency_));
        for (int f = 0; f < frames; ++f) {
            // The clamps land exactly on 0 or 1, which the equality test here and the full-pause
            // test above depend on.
            if (pauseGain_ != target) pauseGain_ = target > pauseGain_ ? std::min(1.0f, pauseGain_ + step) : std::max(0.0f, pauseGain_ - step);
            for (int c = 0; c < channels; ++c) mix_[f * channels + c] += voiceMix_[f * channels + c] * pauseGain_;
        }
    }
    MasterBus(mix_.data(), frames);
    // Relies on SoftClip's bound: a value beyond full scale would not fit into 16 bits.
    for (std::size_t i = 0; i < count; ++i) pcm[i] = static_cast<std::int16_t>(std::lround(mix_[i] * 32767.0f));
}

// [SECTION] queries

float MixerAudioOutput::HeardVolume(engine::VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = FindLocked(voice);
    // The level being glided to, not the momentary gain, and without the pause fade; -1 stands for
    // a voice that is unknown, fading out or finished.
    return v ? v->volume * master_ : -1.0f;
}

std::size_t MixerAudioOutput::PlayCount(const std::string& clip) const {
    std::lock_guard lock(mutex_);
    auto it = playCounts_.find(clip);
    return it == playCounts_.end() ? 0 : it->second;
}

bool MixerAudioOutput::IsPaused(engine::VoiceId voice) const {
    std::lock_guard lock(mutex_);
    // True as soon as the pause is asked for, even while its fade can still be heard.
    return paused_ && FindLocked(voice) != nullptr;
}

bool MixerAudioOutput::IsLooping(engine::VoiceId voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = FindLocked(voice);
    return v && v->loop;
}

std::size_t MixerAudioOutput::liveVoices() {
    std::lock_guard lock(mutex_);
    // Reaping changes the list, which is why this query is not const.
    ReapLocked();
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

float MixerAudioOutput::TakeLowestLimiterGain() {
    std::lock_guard lock(mutex_);
    // Reading resets the mark to 1, so each call reports the deepest reduction since the one
    // before.
    return std::exchange(lowestLimiterGain_, 1.0f);
}

// Takes no lock, and neither does Convert when it changes the list, so this belongs on the thread
// that calls Play.
std::size_t MixerAudioOutput::conversions() const { return conversions_.size(); }

}  // namespace desktop
