/*
 * Builds the reward dialogs and simulated advertisements in one call, so a scene builder need not
 * know the separate dialog classes.
 */
#include "game/monetisation/RewardDialogs.h"

#include "game/monetisation/UiCanvas_Banner.h"
#include "game/monetisation/UiCanvas_CoinPanel.h"
#include "game/monetisation/UiCanvas_Inters.h"
#include "game/monetisation/UiCanvas_PropPanel.h"
#include "game/monetisation/UiCanvas_RewardVideo.h"

void RewardDialogs::CreateAll() {
    UiCanvas_CoinPanel::Create();
    UiCanvas_PropPanel::Create();
    UiCanvas_Banner::Create();
    UiCanvas_Inters::Create();
    UiCanvas_RewardVideo::Create();
}
