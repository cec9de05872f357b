#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"

namespace engine {
namespace {
float g_volume = 1.0f;
bool g_paused = false;
}  // namespace

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    // NaN would slip through the clamp; treat it as silence.
    g_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    Audio::Output().SetMasterVolume(g_volume);
}

bool AudioListener::pause() { return g_paused; }

void AudioListener::SetPause(bool paused) {
    g_paused = paused;
    Audio::Output().SetPaused(paused);
}

}  // namespace engine
