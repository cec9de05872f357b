#pragma once
// The base of the controls a pointer can press (Button, Toggle). A control reacts only while it is
// usable: its component enabled, its object active in the hierarchy, `interactable` set and every
// enclosing canvas group interactable. `pressed` is the visual state the shell draws while a
// pointer is held down on it.
#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
public:
    bool interactable = true;

    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    // Runs the control's action if it is usable; true when it did.
    virtual bool Click() = 0;

    void OnDisable() override { pressed_ = false; }
    void Describe(nlohmann::json& out) const override;

private:
    friend class UI;
    bool pressed_ = false;
};

}  // namespace engine
