#pragma once
// Adapter of a second advertisement network: an inert placeholder in this build. It keeps the
// last one made as the instance; closing an interstitial asks for the next one.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>

#include "engine/core/Behaviour.h"

class GoogleAdMobController : public engine::Behaviour {
public:
    static inline GoogleAdMobController* Instance = nullptr;

    void RequestBannerAd() {}
    void RequestInterstitialAd() { ++interstitialRequests; }
    void ShowInterstitialAd() {}
    void DestroyBannerAd() {}
    void DestroyInterstitialAd() {}
    void OnBannerLoaded(const void* /*sender*/, const std::string& /*args*/) {}
    void OnInterstitialClosed(const void* /*sender*/, const std::string& /*args*/) { RequestInterstitialAd(); }

    int interstitialRequests = 0;

    // When created: becomes the instance and survives scene loads.
    void Awake() override;
    void OnDestroy() override;
};
