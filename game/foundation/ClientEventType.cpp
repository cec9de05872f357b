/*
 * Turns an event kind into text by using its number as an index into a table of names; a number
 * outside the table comes back as decimal digits. The table is matched to the enum by position
 * alone, so the two lists must change together.
 */
#include "game/foundation/ClientEventType.h"

#include <array>
#include <string_view>

namespace Zephyn {
namespace {

// Position n names the kind whose value is n: ShowTip is 12 and stands at index 12. A surplus
// entry fails to compile, but a missing or swapped one does not: the names after it shift, and the
// unfilled tail holds empty views.
constexpr std::array<std::string_view, CLIENT_EVENT_TYPE_COUNT> NAMES = {
    "OpenAgeTipPanel",
    "Skip",
    "OpenVerfied",
    "OpenVerFiedTip",
    "OpenNonAge",
    "HidenSetingBtn",
    "ShowSettingBtn",
    "OpenSettingPanel",
    "OpenEmailPanel",
    "OpenPrivacyPolicyPanel",
    "ShowNotEnoughMoneyPanel",
    "RefeshUpGradeSign",
    "ShowTip",
    "OpenUserAgreementPanel",
    "ShowCoinNotEnouthyTip",
    "ShowHelperPanel",
    "ReturnGame",
    "OpenNoAdTip",
    "ShowATT",
    "PausebgMusic",
    "PlaybgMusic",
    "HidenLabel",
    "OpenVideoTip",
    "StartAutoAttack",
    "StopAutoAttack",
    "RefeshAutoTimer",
    "AutoRestartGame",
    "UnLockLevel",
    "PauseGame",
    "NormalSpeed",
    "DoubleSpeed",
    "DelHp",
    "SpawnItemReward",
    "DestroyItemReward",
    "StartSpawnItemReward",
    "OpenRewardPanel",
    "ShowTimer",
    "SetTimer",
    "OnGameoverGoToHome",
    "HidenBoxBundle",
    "OpenFreeSkinPanel",
    "GameStart",
    "OpenBanner",
    "OpenInters",
    "OpenRewardVideo",
    "OpenBigNative",
    "HiddenBanner",
    "ShowDuelMode",
    "ShowTeamMode",
    "OpenCoinPanel",
    "OpenPropPanel",
    "RefeshCoin",
    "ShowBanner",
    "Show_Timer",
    "Refesh_Timer",
    "ShowAchievementPanel",
    "RefreshStock",
    "ClearField",
    "CountUpCoins",
};

}  // namespace

std::string ToString(ClientEventType type) {
    const auto index = static_cast<std::int32_t>(type);
    // The underlying type is signed, so both bounds are needed: 58 gives "CountUpCoins", while 59
    // and -1 print as numbers.
    if (index >= 0 && index < CLIENT_EVENT_TYPE_COUNT) return std::string(NAMES[static_cast<std::size_t>(index)]);
    return std::to_string(index);
}

}  // namespace Zephyn
