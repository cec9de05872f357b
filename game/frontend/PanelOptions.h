#pragma once
// A panel that hides the banner while it shows, renews the large native advertisement, and
// brings the banner back when it hides.
#include "engine/core/Behaviour.h"

class PanelOptions : public engine::Behaviour {
public:
    // Each time the panel shows.
    void OnEnable() override;
    // Each time it hides.
    void OnDisable() override;
};
