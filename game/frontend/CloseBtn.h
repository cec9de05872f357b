#pragma once
// A close button that also swaps the large native advertisement and hides the banner; bound
// while it is visible.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/ui/UIEvent.h"

#include "engine/core/Behaviour.h"

class CloseBtn : public engine::Behaviour {
public:
    // Each time it becomes visible: binds its button.
    void OnEnable() override;
    // Each time it is hidden: unbinds it.
    void OnDisable() override;

private:
    engine::ListenerId listener_ = 0;
};
