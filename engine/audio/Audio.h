#pragma once
// The process-wide audio output that every AudioSource plays through. It starts as a
// RecordingAudioOutput; the desktop shell installs its mixer at start-up. The listener's master
// volume and pause (AudioListener) are kept here and handed to each output installed.
#include <memory>

#include "engine/audio/AudioOutput.h"

namespace engine {

class RecordingAudioOutput;

class Audio {
public:
    // A null output installs a fresh RecordingAudioOutput.
    static void SetOutput(std::shared_ptr<AudioOutput> output);
    static AudioOutput& Output();
    static const std::shared_ptr<AudioOutput>& SharedOutput();
    // The active output when it is a recording one, else null.
    static RecordingAudioOutput* Recording();
    // Back to a fresh recording output, master volume 1, not paused; for tests.
    static void Reset();
};

}  // namespace engine
