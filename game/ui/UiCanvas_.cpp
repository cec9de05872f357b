/*
 * Runs a dialog's life between the event bus and its game object: Awake subscribes, events open or
 * close it, OnDestroy unsubscribes. The object's own active flag is the record of whether the
 * dialog is shown, so Show and Hide test it first and a repeated call does nothing. The lists of
 * kinds are asked for again at each event although registration happens once, so a dialog's lists
 * must not change during its life.
 */
#include "game/ui/UiCanvas_.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "game/foundation/EventManager.h"

namespace {

bool Contains(const UiCanvas_::Kinds& kinds, Zephyn::ClientEventType type) {
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

}  // namespace

void UiCanvas_::Awake() {
    awoken_ = true;
    Zephyn::EventManager& bus = Zephyn::EventManager::Instance();
    for (Zephyn::ClientEventType kind : OpeningKinds()) {
        bus.RegisterClientEventListener(kind, this);
        registered_.push_back(kind);
    }
    for (Zephyn::ClientEventType kind : ClosingKinds()) {
        // A closing kind that is already registered, as an opening one or by a repeat in this
        // list, is not registered twice.
        if (Contains(registered_, kind)) continue;
        bus.RegisterClientEventListener(kind, this);
        registered_.push_back(kind);
    }
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
    if (SurvivesSceneLoads()) {
        if (gameObject().transform().parent() == nullptr)
            engine::DontDestroyOnLoad(gameObject());
        else
            engine::Log::Error(ToString() + ": a dialog that survives scene loads must be a root object");
    }
    // Switches the object off directly instead of through Hide(), so OnHide() does not run for a
    // dialog that was never shown.
    gameObject().SetActive(false);
}

void UiCanvas_::OnDestroy() {
    // The bus may be gone before the dialog at shutdown, so its existence is checked before
    // Instance() is called. Without Awake there is nothing to undo.
    if (!awoken_ || !Zephyn::EventManager::HasInstance()) return;
    Zephyn::EventManager& bus = Zephyn::EventManager::Instance();
    for (Zephyn::ClientEventType kind : registered_) bus.UnRegisterClientEventListener(kind, this);
    registered_.clear();
}

bool UiCanvas_::IsShown() const { return gameObject().activeSelf(); }

void UiCanvas_::Show() {
    if (IsShown()) return;
    // The object goes active before show(), so BindButtons() and OnShow() work on a visible
    // dialog, and a nested Show() returns at once.
    gameObject().SetActive(true);
    show();
}

void UiCanvas_::Hide() {
    if (!IsShown()) return;
    OnHide();
    gameObject().SetActive(false);
}

void UiCanvas_::OnClickClose() { Hide(); }

void UiCanvas_::show() {
    engine::Log::Info("show");
    ++timesShown_;
    if (canvasScaler && engine::Runtime::HasCurrent()) {
        const engine::Runtime& runtime = engine::Runtime::Current();
        canvasScaler->referenceResolution = runtime.screenWidth < runtime.screenHeight
                                                ? engine::Vector2{720.0f, 1280.0f}
                                                : engine::Vector2{1280.0f, 720.0f};
    }
    if (!bound_) {
        bound_ = true;
        BindButtons();
    }
    OnShow();
}

void UiCanvas_::OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) {
    // Opening is tested first, so a kind in both lists opens the dialog and does not close it.
    if (Contains(OpeningKinds(), type)) {
        Show();
        OnOpened(param);
    } else if (Contains(ClosingKinds(), type)) {
        Hide();
    }
}

std::string UiCanvas_::ToString() const { return TypeName(); }

engine::Button* UiCanvas_::ButtonAt(std::string_view path) const {
    engine::Transform* t = gameObject().transform().Find(path);
    engine::Button* button = t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    if (!button) engine::Log::Error(ToString() + ": no button at \"" + std::string(path) + "\"");
    return button;
}

void UiCanvas_::Describe(nlohmann::json& out) const {
    out["shown"] = IsShown();
    out["timesShown"] = timesShown_;
}
