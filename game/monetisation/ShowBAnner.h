#pragma once
// Asks for the banner again whenever a screen publishes ShowBanner (the name is the game's own).
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"
#include "game/foundation/IClientEventListener.h"

class ShowBAnner : public engine::Behaviour, public Zephyn::IClientEventListener {
public:
    void OnClientEventHandler(Zephyn::ClientEventType type, const Zephyn::EventParams& param) override;
    void Start() override;
    void OnDestroy() override;

private:
    bool registered_ = false;
};
