/*
 * Covers a scene change with one tween up to full opacity and a second back down, chained through
 * completion actions. A request checks the scene name, finds or builds the fader object, and Begin
 * starts the first tween. That tween's completion asks for the load and starts the second, whose
 * own completion returns the fader to rest. The phase and the tween handle decide whether a new
 * request is taken.
 */
#include "engine/anim/SceneFader.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace engine {
namespace {

constexpr const char* FADER_NAME = "SceneFader";

// Searches the current runtime's roots instead of keeping a static pointer, so the answer follows
// whichever runtime is current. A fader marked destroyed is passed over, and Instance() then
// builds another.
SceneFader* Existing() {
    for (GameObject* root : Runtime::Current().Roots())
        if (root->name == FADER_NAME)
            if (SceneFader* f = root->GetComponent<SceneFader>(); f && !f->isDestroyed()) return f;
    return nullptr;
}

const char* PhaseName(SceneFader::Phase phase) {
    switch (phase) {
        case SceneFader::Phase::Idle: return "Idle";
        case SceneFader::Phase::FadingIn: return "FadingIn";
        case SceneFader::Phase::FadingOut: return "FadingOut";
    }
    return "Idle";
}

}  // namespace

SceneFader& SceneFader::Instance() {
    if (SceneFader* f = Existing()) return *f;
    GameObject& root = UI::CreateCanvas(FADER_NAME, FADER_SORTING_ORDER);
    DontDestroyOnLoad(root);
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    group.alpha = 0.0f;
    group.blocksRaycasts = false;  // only a fade in progress swallows presses
    GameObject& curtain = UI::CreateRect("Overlay", root.transform());
    RectTransform::Of(curtain).StretchToParent();
    Image& image = curtain.AddComponent<Image>();
    image.color = Color::Black();
    SceneFader& fader = root.AddComponent<SceneFader>();
    fader.group_ = group;
    fader.overlay_ = image;
    return fader;
}

void SceneFader::FadeAndLoad(const std::string& sceneName, const Color& color, float seconds) {
    // Checked before Instance(), so a wrong name neither builds the fader nor disturbs a fade
    // under way.
    if (!Runtime::Current().HasScene(sceneName)) {
        Log::Error("SceneFader: no scene named '" + sceneName + "'; staying on this one");
        return;
    }
    Instance().Begin(sceneName, color, seconds);
}

bool SceneFader::IsFading() {
    const SceneFader* f = Existing();
    return f && f->phase_ != Phase::Idle;
}

float SceneFader::alpha() const { return group_ ? group_->alpha : 0.0f; }

void SceneFader::SetAlpha(float value) {
    if (CanvasGroup* g = group_.get()) g->alpha = value;
}

void SceneFader::Begin(const std::string& sceneName, const Color& color, float seconds) {
    // A tween killed from outside must not leave the fader refusing every later request.
    if (phase_ == Phase::FadingIn && tween_.IsActive()) {
        Log::Info("SceneFader: already fading to '" + targetScene_ + "'; '" + sceneName + "' ignored");
        return;
    }
    if (!std::isfinite(seconds) || seconds < 0.0f) seconds = 0.0f;
    // Killed without completion, so a fade-out cut short does not run its last action, which would
    // set Idle and let presses through. Cut at opacity 0.4, the new fade climbs from 0.4 to 1 over
    // the full `seconds`.
    tween_.Kill();
    targetScene_ = sceneName;
    phase_ = Phase::FadingIn;
    if (Image* image = overlay_.get()) image->color = color;
    if (CanvasGroup* g = group_.get()) g->blocksRaycasts = true;

    tween_ = Tween::Value(gameObject(), alpha(), 1.0f, seconds, [this](float a) { SetAlpha(a); })
                 .SetUnscaledTime()
                 .OnComplete([this, seconds] {
                     // Full cover: the load happens at the end of this frame, the fade-out after it.
                     Runtime::Current().LoadScene(targetScene_);
                     phase_ = Phase::FadingOut;
                     // Made before the old scene is unloaded; it survives because its owner is the
                     // persistent fader object.
                     tween_ = Tween::Value(gameObject(), 1.0f, 0.0f, seconds, [this](float a) { SetAlpha(a); })
                                  .SetUnscaledTime()
                                  .OnComplete([this] {
                                      phase_ = Phase::Idle;
                                      if (CanvasGroup* g = group_.get()) g->blocksRaycasts = false;
                                  });
                 });
}

void SceneFader::Describe(nlohmann::json& out) const {
    out["phase"] = PhaseName(phase_);
    out["alpha"] = alpha();
    // Not cleared when a fade ends: at Idle this is the last scene requested.
    out["targetScene"] = targetScene_;
}

}  // namespace engine
