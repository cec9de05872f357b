#pragma once
// An on/off switch (the music and sound toggles). A click flips it; a change of value, by click or
// by SetIsOn, runs onValueChanged with the new value. SetIsOnWithoutNotify is for code that
// restores a saved setting.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

    bool Click() override;
    void Describe(nlohmann::json& out) const override;

private:
    bool isOn_ = true;
};

}  // namespace engine
