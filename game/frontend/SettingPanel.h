#pragma once
// A panel that renews the large native advertisement while it shows.
#include "engine/core/Behaviour.h"

class SettingPanel : public engine::Behaviour {
public:
    // Each time the panel shows.
    void OnEnable() override;
};
