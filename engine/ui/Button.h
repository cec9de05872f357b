#pragma once
// A push button: Click() runs the onClick listeners in the order they were added, once per click,
// and does nothing while the button is not usable (see Selectable).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UIEvent<> onClick;

    bool Click() override;
};

}  // namespace engine
