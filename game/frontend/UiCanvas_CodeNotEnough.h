#pragma once
// The not-enough-coins dialog, opened by ShowNotEnoughMoneyPanel; it survives scene loads. Its video
// button asks for a rewarded video; what a watched video grants is not decided, so it grants nothing.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "game/ui/UiCanvas_.h"

class UiCanvas_CodeNotEnough : public UiCanvas_ {
public:
    engine::Button* CloseBtn = nullptr;
    engine::Button* AdBtn = nullptr;

    void OnAdBtn();

protected:
    Kinds OpeningKinds() const override { return {Zephyn::ClientEventType::ShowNotEnoughMoneyPanel}; }
    bool SurvivesSceneLoads() const override { return true; }
    void BindButtons() override;
};
