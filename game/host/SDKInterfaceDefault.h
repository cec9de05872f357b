#pragma once
// The bridge on a desktop run: no host SDK either, so it logs each request and raises the bus
// events that open the simulated advertisement dialogs. The rewarded video always opens: the
// player asked for it. The banner and interstitials only when the run asks for them
// (`simulateAds`, the --simulate-ads flag): a desktop player is not shown advertisements.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>

#include "game/host/K4SDKInterface.h"

class SDKInterfaceDefault : public K4SDKInterface {
public:
    static inline bool simulateAds = false;

    void Login() override;
    void ShowBanner(const std::string& msg) override;
    void HideBanner() override;
    void ShowSplash() override;
    void ShowInters() override;
    void ShowReward() override;
    void Exit() override;
    void queryGameData(const std::string& Url) override;
    void Openforum() override;
    bool getBigNativeFlag() override;
    bool getIntersFlag() override;
    bool getVideoFlag() override;
    void showBigNative() override;
    void hideBigNative() override;
    void checkBigNative() override;
    void OpenMoreGame() override;
    bool isSupportExit() override;
    void UmCustomEvent(const std::string& eventName) override;
    bool getNativeIntersFlag() override;
    void showNativeInters() override;
    void switchAccount() override;
    void setVibrator(int vibratorTime) override;
    void UmRegisterEvent(const std::string& eventName) override;
    void UmCustomEvents(const std::string& eventData) override;
    void setGameArchive(const std::string& GameArchiveVersion, const std::string& data) override;
    void getGameArchive(const std::string& GameArchiveVersion) override;
};
