/*
 * Logs each accepted play in two bounded queues and tracks its voice by the time it should end.
 * Play issues the voice id and, when a next output is attached, stores that output's own id beside
 * it, so later stops and volume changes reach the right voice there. Ends are measured in the
 * runtime's real time.
 */
#include "engine/audio/RecordingAudioOutput.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

RecordingAudioOutput::RecordingAudioOutput(std::shared_ptr<AudioOutput> next) : next_(std::move(next)) {}

double RecordingAudioOutput::Now() const { return Runtime::HasCurrent() ? Runtime::Current().time.realtime : 0.0; }

// Drops one-shots whose end has passed; a negative end marks a loop, which stays until Stop. Only
// Play calls this, so expired voices can linger in the map and IsVoiceLive has to compare the end
// itself.
void RecordingAudioOutput::Prune() {
    const double now = Now();
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (it->second.end >= 0.0 && it->second.end <= now)
            it = voices_.erase(it);
        else
            ++it;
    }
}

VoiceId RecordingAudioOutput::Play(const AudioClipPtr& clip, float volume, std::uint64_t sourceId, bool loop,
                                   float pitch) {
    // Refused before an id is used up or anything is logged or forwarded.
    if (!clip || clip->samples.empty()) return NO_VOICE;
    Prune();
    const double now = Now();
    const VoiceId id = nextVoice_++;
    Voice voice;
    voice.volume = volume;
    // A pitch of zero or less counts as 1 for the length; a 3-second clip at pitch 2 ends 1.5
    // seconds from now.
    const float rate = pitch > 0.0f ? pitch : 1.0f;
    voice.end = loop ? -1.0 : now + static_cast<double>(clip->length()) / rate;
    if (next_) voice.forwarded = next_->Play(clip, volume, sourceId, loop, pitch);
    voices_[id] = voice;

    PlayedSound played{clip->name, volume * master_, volume, now, loop, pitch, sourceId, id};
    // Copied here before the move into the history below; the other way round would copy a
    // moved-from entry.
    pending_.push_back(played);
    history_.push_back(std::move(played));
    if (pending_.size() > CAPACITY) pending_.pop_front();
    if (history_.size() > CAPACITY) history_.pop_front();
    return id;
}

void RecordingAudioOutput::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (next_) next_->Stop(it->second.forwarded);
    voices_.erase(it);
}

void RecordingAudioOutput::SetVoiceVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (next_) next_->SetVoiceVolume(it->second.forwarded, volume);
}

void RecordingAudioOutput::SetMasterVolume(float volume) {
    // Affects the heard volume of later log entries only; voices keep the volume their source
    // asked for.
    master_ = volume;
    if (next_) next_->SetMasterVolume(volume);
}

void RecordingAudioOutput::SetPaused(bool paused) {
    paused_ = paused;
    if (next_) next_->SetPaused(paused);
}

std::vector<PlayedSound> RecordingAudioOutput::TakePlayed() {
    std::vector<PlayedSound> out(std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
    pending_.clear();
    return out;
}

void RecordingAudioOutput::ClearHistory() {
    history_.clear();
    pending_.clear();
}

// Counts over the history, so TakePlayed does not lower the result, but entries pushed out by
// CAPACITY are missed.
std::size_t RecordingAudioOutput::CountPlayed(const std::string& clip) const {
    return static_cast<std::size_t>(
        std::count_if(history_.begin(), history_.end(), [&](const PlayedSound& p) { return p.clip == clip; }));
}

bool RecordingAudioOutput::IsVoiceLive(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && (it->second.end < 0.0 || it->second.end > Now());
}

float RecordingAudioOutput::VoiceVolume(VoiceId voice) const {
    return IsVoiceLive(voice) ? voices_.at(voice).volume : 0.0f;
}

std::size_t RecordingAudioOutput::liveLoops() const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return v.second.end < 0.0; }));
}

}  // namespace engine
