#pragma once
// The coin reward dialog: watch a video for 500 coins. Opens on OpenCoinPanel; survives scene
// loads. Buttons: close "Panel/AD/Panel/Close", claim "Panel/AD/Panel/Btn".
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "game/ui/UiCanvas_.h"

class UiCanvas_CoinPanel : public UiCanvas_ {
public:
    static constexpr int REWARD_COINS = 500;
    static inline UiCanvas_CoinPanel* instance = nullptr;

    engine::Button* BtnClose = nullptr;
    engine::Button* BtnClaim = nullptr;

    // Builds the dialog (hidden) unless one exists.
    static UiCanvas_CoinPanel& Create();

    void OnClickClose() override;
    void OnClickClaim();

    void Awake() override;
    void OnDestroy() override;

protected:
    Kinds OpeningKinds() const override { return {Zephyn::ClientEventType::OpenCoinPanel}; }
    bool SurvivesSceneLoads() const override { return true; }
    void BindButtons() override;
    void OnShow() override;
};
