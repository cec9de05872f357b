/*
 * Keeps one output for the whole process and hands each newly installed one the listener's current
 * volume and pause.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/RecordingAudioOutput.h"

namespace engine {
namespace {

std::shared_ptr<AudioOutput>& Current() {
    // Built on the first call, so there is an output before anything has been installed.
    static std::shared_ptr<AudioOutput> output = std::make_shared<RecordingAudioOutput>();
    return output;
}

}  // namespace

void Audio::SetOutput(std::shared_ptr<AudioOutput> output) {
    Current() = output ? std::move(output) : std::make_shared<RecordingAudioOutput>();
    Current()->SetMasterVolume(AudioListener::volume());
    Current()->SetPaused(AudioListener::pause());
}

AudioOutput& Audio::Output() { return *Current(); }

const std::shared_ptr<AudioOutput>& Audio::SharedOutput() { return Current(); }

RecordingAudioOutput* Audio::Recording() { return dynamic_cast<RecordingAudioOutput*>(Current().get()); }

void Audio::Reset() {
    // The listener is reset first so that SetOutput passes volume 1 and unpaused to the fresh
    // output.
    AudioListener::SetVolume(1.0f);
    AudioListener::SetPause(false);
    SetOutput(nullptr);
}

}  // namespace engine
