#pragma once
// The simulated interstitial of desktop runs: a full-screen advertisement until its button
// "Panel/AD/Close" is pressed. Opens on OpenInters.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "game/ui/UiCanvas_.h"

class UiCanvas_Inters : public UiCanvas_ {
public:
    static inline UiCanvas_Inters* instance = nullptr;
    engine::Button* BtnClose = nullptr;

    static UiCanvas_Inters& Create();
    void Awake() override;
    void OnDestroy() override;

protected:
    Kinds OpeningKinds() const override { return {Zephyn::ClientEventType::OpenInters}; }
    bool SurvivesSceneLoads() const override { return true; }
    void BindButtons() override;
};
