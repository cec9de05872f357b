#pragma once
// Scene changes behind a coloured curtain: FadeAndLoad fades a full-screen overlay in to `color`
// over `seconds`, loads the scene, then fades the overlay out over `seconds` again. It runs on real
// time, so a paused game (time scale 0) still changes scene. While the overlay shows, it swallows
// pointer presses.
//
// The fader is one persistent object ("SceneFader": a Canvas at FADER_SORTING_ORDER, a full-screen
// Image under a CanvasGroup) made by the first FadeAndLoad of a runtime. A request while the screen
// is still fading in is ignored (a double tap on "restart" loads once); a request while it fades
// back out starts a new fade from the current opacity. An unknown scene is logged and leaves the
// screen as it is.
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class CanvasGroup;
class Image;

class SceneFader : public Behaviour {
public:
    static constexpr float DEFAULT_FADE_SECONDS = 0.35f;
    static constexpr int FADER_SORTING_ORDER = 30000;

    enum class Phase { Idle, FadingIn, FadingOut };

    static void FadeAndLoad(const std::string& sceneName, const Color& color = Color::Black(),
                            float seconds = DEFAULT_FADE_SECONDS);
    // The runtime's fader, made on first use.
    static SceneFader& Instance();
    // Whether the current runtime's fader is between a request and the end of its fade-out.
    static bool IsFading();

    Phase phase() const { return phase_; }
    float alpha() const;
    const std::string& targetScene() const { return targetScene_; }

    void Describe(nlohmann::json& out) const override;

private:
    void Begin(const std::string& sceneName, const Color& color, float seconds);
    void SetAlpha(float alpha);

    Ref<CanvasGroup> group_;
    Ref<Image> overlay_;
    Tween tween_;
    Phase phase_ = Phase::Idle;
    std::string targetScene_;
};

}  // namespace engine
