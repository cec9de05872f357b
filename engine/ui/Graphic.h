#pragma once
// Something the shell draws in a canvas: a colour and whether it takes pointer hits. A hit on a
// graphic goes to the nearest Selectable on it or above it; a graphic with no Selectable above it
// (a modal backdrop) swallows the hit, so nothing below it is pressed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // The colour with the alpha of the enclosing canvas groups applied, as the shell draws it.
    Color EffectiveColor() const;
};

}  // namespace engine
