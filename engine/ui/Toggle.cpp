/*
 * Flips a switch and tells its listeners; a click goes through SetIsOn, so both ways of changing
 * it notify alike.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

namespace engine {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before the event runs, so a listener reads the new value and setting that value again
    // does not recurse.
    isOn_ = on;
    onValueChanged.Invoke(on);
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::Describe(nlohmann::json& out) const {
    Selectable::Describe(out);
    out["isOn"] = isOn_;
}

}  // namespace engine
