#pragma once
// Adapter of an advertisement network. This build has none, so it is an inert placeholder: its
// operations return at once and it reports an advertisement as always loaded. The first one made
// stays the instance for good; a later copy does nothing.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include "engine/core/Behaviour.h"

class YodoManager : public engine::Behaviour {
public:
    enum class MODE { INTERSTITIAL = 0, VIDEO = 1 };

    static inline YodoManager* instance = nullptr;
    static inline MODE mode = MODE::INTERSTITIAL;

    void ShowInterstitialAd() {}
    bool isLoadedInterstitialAd() const { return true; }
    void ShowRewardVideo() {}
    bool isLoadedVideoAd() const { return true; }
    void BannerAdsCallBack() {}
    void RewardedVideoCallBack() {}
    void InteristitialCallBack() {}

    // When created: the first one becomes the instance and survives scene loads.
    void Awake() override;
    void OnDestroy() override;
};
