#pragma once
// The dialog family's common shape (every dialog class is named UiCanvas_ and the dialog's name).
// A dialog is a behaviour on the root of its panel, which also carries a CanvasGroup. It is opened
// by an event of the bus, never by a reference:
//
//   created    registers for its opening (and closing) kinds, opacity 1, survives scene loads when
//              the dialog asks for it (its object must then be a root), hides itself
//   event      an opening kind shows it; a closing kind hides it; other kinds are ignored. It stays
//              registered while hidden, so every later event opens it again
//   shown      each hidden → visible step runs show(): logs "show", adapts `canvasScaler` to the
//              screen's orientation, binds the buttons (the first time only, so a click runs its
//              action once however often the dialog was shown), then the dialog's own OnShow()
//   closed     OnClickClose() hides it and changes nothing else
//   destroyed  unregisters every kind it registered
//
// A member names its kinds, its buttons and what it does on showing:
//
//   class UiCanvas_Tip : public UiCanvas_ {
//   protected:
//       Kinds OpeningKinds() const override { return {Zephyn::ClientEventType::ShowTip}; }
//       bool SurvivesSceneLoads() const override { return true; }
//       void OnOpened(const Zephyn::EventParams& p) override { if (auto* t = p.TextAt(0)) txtTip->text = *t; }
//   };
//
// Show() and Hide() are public so a screen (or a test) can open a dialog without an event.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "game/foundation/ClientEventType.h"
#include "game/foundation/EventParams.h"
#include "game/foundation/IClientEventListener.h"

namespace engine {
class Button;
class CanvasScaler;
}  // namespace engine

class UiCanvas_ : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    using Kinds = std::vector<Zephyn::ClientEventType>;

    // The scaler of the dialog's canvas; when set, showing picks a 720x1280 reference resolution on
    // a screen narrower than tall and 1280x720 otherwise (a square screen too).
    engine::CanvasScaler* canvasScaler = nullptr;

    bool IsShown() const;
    // Hidden → visible, running show(); nothing when already visible.
    void Show();
    // Visible → hidden; nothing when already hidden.
    void Hide();
    // The close action of the dialog's close button: hides it.
    virtual void OnClickClose();

    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;
    std::string ToString() const override;

    // When the dialog object is created.
    void Awake() override;
    // When it is destroyed.
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

protected:
    virtual Kinds OpeningKinds() const = 0;
    virtual Kinds ClosingKinds() const { return {}; }
    virtual bool SurvivesSceneLoads() const { return false; }
    // Once, before the first showing: look buttons up and add their click listeners here.
    virtual void BindButtons() {}
    // At every hidden → visible step, after the common work.
    virtual void OnShow() {}
    // At every visible → hidden step, before the object goes inactive.
    virtual void OnHide() {}
    // After an opening event has shown the dialog (or found it shown), with the event's arguments.
    virtual void OnOpened(const Zephyn::EventParams& /*param*/) {}

    // The button on the object at `path` below the dialog's own object; null (logged) when absent.
    engine::Button* ButtonAt(std::string_view path) const;
    // Adds `action` to the click of the button at `path`; false (logged) when there is none.
    template <class Fn>
    bool BindClick(std::string_view path, Fn action);

private:
    void show();

    Kinds registered_;  // what Awake registered, so OnDestroy undoes exactly that
    bool bound_ = false;
    bool awoken_ = false;
    int timesShown_ = 0;  // hidden → visible steps, for the driver
};

#include "engine/ui/Button.h"

template <class Fn>
bool UiCanvas_::BindClick(std::string_view path, Fn action) {
    engine::Button* button = ButtonAt(path);
    if (!button) return false;
    button->onClick.AddListener(std::move(action));
    return true;
}
