/*
 * Implements the bridge with empty requests and fixed flag answers, so on iOS the game's calls
 * return at once without reaching a host.
 */
#include "game/host/SDKInterfaceIOS.h"

void SDKInterfaceIOS::Login() {}
void SDKInterfaceIOS::ShowBanner(const std::string&) {}
void SDKInterfaceIOS::HideBanner() {}
void SDKInterfaceIOS::ShowSplash() {}
void SDKInterfaceIOS::ShowInters() {}
void SDKInterfaceIOS::ShowReward() {}
void SDKInterfaceIOS::Exit() {}
void SDKInterfaceIOS::queryGameData(const std::string&) {}
void SDKInterfaceIOS::Openforum() {}
// False here and in getNativeIntersFlag() makes SDKManager stop before showBigNative() and
// showNativeInters().
bool SDKInterfaceIOS::getBigNativeFlag() { return false; }
bool SDKInterfaceIOS::getIntersFlag() { return true; }
// True lets SDKManager::ShowReward() open a request and pause the game; CheckVideoWait() there
// limits how long the pause lasts without a result.
bool SDKInterfaceIOS::getVideoFlag() { return true; }
void SDKInterfaceIOS::showBigNative() {}
void SDKInterfaceIOS::hideBigNative() {}
void SDKInterfaceIOS::checkBigNative() {}
void SDKInterfaceIOS::OpenMoreGame() {}
bool SDKInterfaceIOS::isSupportExit() { return true; }
void SDKInterfaceIOS::UmCustomEvent(const std::string&) {}
bool SDKInterfaceIOS::getNativeIntersFlag() { return false; }
void SDKInterfaceIOS::showNativeInters() {}
void SDKInterfaceIOS::switchAccount() {}
void SDKInterfaceIOS::setVibrator(int) {}
void SDKInterfaceIOS::UmRegisterEvent(const std::string&) {}
void SDKInterfaceIOS::UmCustomEvents(const std::string&) {}
void SDKInterfaceIOS::setGameArchive(const std::string&, const std::string&) {}
void SDKInterfaceIOS::getGameArchive(const std::string&) {}
