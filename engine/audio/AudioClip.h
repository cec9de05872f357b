#pragma once
// A sound as PCM samples: signed 16-bit, interleaved when there is more than one channel. Clips are
// immutable once made and shared between sources as std::shared_ptr<const AudioClip>.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;

    std::string name;
    int sampleRate = DEFAULT_SAMPLE_RATE;
    int channels = 1;
    std::vector<std::int16_t> samples;

    // Samples per channel.
    std::size_t frames() const;
    // Seconds; 0 for an empty or malformed clip.
    float length() const;

    // Converts float samples in -1..1 (values beyond are clamped) into a shared clip.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, const std::vector<float>& samples,
                                                      int sampleRate = DEFAULT_SAMPLE_RATE, int channels = 1);
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
