#pragma once
// The ear of the scene: the master volume and pause over everything that plays.
namespace engine {

class AudioListener {
public:
    // 0..1; values outside are clamped.
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
