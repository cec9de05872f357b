#pragma once
// The simulated banner of desktop runs: a strip along the bottom edge that leaves the rest of the
// screen to the game. Opens on OpenBanner, closes on HiddenBanner or its button "Panel/AD/Close".
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "game/ui/UiCanvas_.h"

class UiCanvas_Banner : public UiCanvas_ {
public:
    static constexpr float HEIGHT = 60.0f;  // reference pixels; the strip spans the screen's width
    static inline UiCanvas_Banner* instance = nullptr;
    engine::Button* BtnClose = nullptr;

    static UiCanvas_Banner& Create();
    void Awake() override;
    void OnDestroy() override;

protected:
    Kinds OpeningKinds() const override { return {Zephyn::ClientEventType::OpenBanner}; }
    Kinds ClosingKinds() const override { return {Zephyn::ClientEventType::HiddenBanner}; }
    bool SurvivesSceneLoads() const override { return true; }
    void BindButtons() override;
};
