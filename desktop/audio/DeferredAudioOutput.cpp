/*
 * Stands in for an audio device until one opens, then forwards to it. The opener thread writes
 * only `opened_` and then `ready_`; the other state belongs to the calling thread, so there is no
 * lock. Poll or WaitOpened leads to Adopt, which runs once and replays the kept settings and
 * loops.
 */
#include "desktop/audio/DeferredAudioOutput.h"

#include <utility>

namespace desktop {

DeferredAudioOutput::~DeferredAudioOutput() {
    if (opener_.joinable()) opener_.join();
}

void DeferredAudioOutput::StartOpening(Opener open) {
    if (openingStarted() || !open) return;
    opener_ = std::thread([this, open = std::move(open)] {
        opened_ = open();
        // Set last, so the join that Poll leads to has next to nothing to wait for.
        ready_.store(true, std::memory_order_release);
    });
}

bool DeferredAudioOutput::Poll() {
    if (finished_) return true;
    if (!ready_.load(std::memory_order_acquire)) return false;
    Adopt();
    return true;
}

void DeferredAudioOutput::WaitOpened() {
    if (finished_ || !opener_.joinable()) return;
    Adopt();
}

void DeferredAudioOutput::Adopt() {
    // WaitOpened comes here without checking `ready_`; the join is what makes `opened_` complete
    // and visible.
    opener_.join();
    finished_ = true;
    Opened opened = std::move(opened_);
    if (!opened.line.empty()) engine::Log::Write(opened.level, opened.line);
    device_ = std::move(opened.device);
    std::map<engine::VoiceId, WaitingLoop> waiting = std::move(waiting_);
    waiting_.clear();
    if (!device_) return;
    // Master volume and pause go first, so the loops start under them.
    device_->SetMasterVolume(master_);
    device_->SetPaused(paused_);
    for (const auto& [id, loop] : waiting) {
        const engine::VoiceId voice = device_->Play(loop.clip, loop.volume, loop.sourceId, true, loop.pitch);
        if (voice != engine::NO_VOICE) early_[id] = voice;
    }
}

std::shared_ptr<engine::AudioOutput> DeferredAudioOutput::TakeDevice() {
    // `finished_` stays true, so a later Play returns NO_VOICE instead of queueing a loop.
    early_.clear();
    return std::move(device_);
}

engine::VoiceId DeferredAudioOutput::Play(const engine::AudioClipPtr& clip, float volume, std::uint64_t sourceId,
                                          bool loop, float pitch) {
    if (!clip || clip->samples.empty()) return engine::NO_VOICE;
    if (device_) return device_->Play(clip, volume, sourceId, loop, pitch);
    // No device (yet): a one-shot would be over, or nearly, by the time one opens.
    if (!loop || finished_) return engine::NO_VOICE;
    // The first loop gets 2^63, the next 2^63 + 1; if the device then plays the first as 7,
    // DeviceVoice maps 2^63 to 7.
    const engine::VoiceId id = EARLY_VOICES + nextEarly_++;
    waiting_[id] = WaitingLoop{clip, volume, sourceId, pitch};
    return id;
}

engine::VoiceId DeferredAudioOutput::DeviceVoice(engine::VoiceId voice) const {
    if (voice < EARLY_VOICES) return voice;
    const auto it = early_.find(voice);
    return it == early_.end() ? engine::NO_VOICE : it->second;
}

void DeferredAudioOutput::Stop(engine::VoiceId voice) {
    // A loop stopped while still waiting never starts.
    waiting_.erase(voice);
    if (device_) device_->Stop(DeviceVoice(voice));
    // Erased only after DeviceVoice has used the entry.
    early_.erase(voice);
}

void DeferredAudioOutput::SetVoiceVolume(engine::VoiceId voice, float volume) {
    if (auto it = waiting_.find(voice); it != waiting_.end()) it->second.volume = volume;
    if (device_) device_->SetVoiceVolume(DeviceVoice(voice), volume);
}

void DeferredAudioOutput::SetMasterVolume(float volume) {
    master_ = volume;
    if (device_) device_->SetMasterVolume(volume);
}

void DeferredAudioOutput::SetPaused(bool paused) {
    paused_ = paused;
    if (device_) device_->SetPaused(paused);
}

}  // namespace desktop
