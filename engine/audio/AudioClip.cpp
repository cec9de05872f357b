/*
 * Turns float samples into shared 16-bit clips and works out a clip's frame count and duration
 * from what it stores.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::size_t AudioClip::frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

float AudioClip::length() const {
    if (sampleRate <= 0) return 0.0f;
    return static_cast<float>(frames()) / static_cast<float>(sampleRate);
}

AudioClipPtr AudioClip::FromFloat(std::string name, const std::vector<float>& samples, int sampleRate, int channels) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate;
    clip->channels = channels;
    clip->samples.reserve(samples.size());
    for (float s : samples) {
        // NaN would pass through the clamp, so non-finite samples become silence. After scaling,
        // -1 gives -32767 and 0.5 gives 16384.
        float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        clip->samples.push_back(static_cast<std::int16_t>(std::lround(c * 32767.0f)));
    }
    return clip;
}

}  // namespace engine
