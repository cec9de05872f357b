/*
 * Requests a banner on enable if Version::IsDouYin() is true, which it is not in this build.
 */
#include "game/frontend/GamePanel.h"

#include "game/foundation/Version.h"
#include "game/host/SDKManager.h"

void GamePanel::OnEnable() {
    if (Zephyn::Version::IsDouYin()) SDKManager::Instance()->ShowBanner("0");
}
