#pragma once
// The settings button: a click opens the settings dialog through the bus; HidenSetingBtn and
// ShowSettingBtn hide and show the button.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"
#include "game/foundation/IClientEventListener.h"

class BtnSetting : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;
    // When created: binds its button and listens.
    void Awake() override;
    void OnDestroy() override;
};
