#include "game/progression/SignManager.h"

// Sections: [stored dates] reading and writing "lastDay"; [table] the rewards; [panel] opening,
// claiming, the toggle.

#include <array>
#include <cctype>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/host/SDKManager.h"
#include "game/progression/KestroTool.h"

using engine::DateTime;
using engine::Prefs;

// [SECTION] stored dates

namespace {

bool Valid(const DateTime& d) {
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.hour < 0 || d.hour > 23 || d.minute < 0 ||
        d.minute > 59 || d.second < 0 || d.second > 59)
        return false;
    // The day has no upper bound above, so the round trip through seconds supplies it: 30 February
    // comes back as a day in March, the day numbers differ, and the date is refused.
    return DateTime::FromSeconds(d.ToSeconds()).day == d.day;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::optional<DateTime> SignManager::ParseStoredDate(std::string_view text) {
    if (auto invariant = DateTime::Parse(text)) return invariant;

    // The culture forms: runs of digits, the separator after the first one, and a 12-hour marker.
    std::vector<std::string> numbers;
    char firstSeparator = 0;
    std::string current;
    for (char c : text) {
        // The cast matters because the Chinese markers are multi-byte text, and isdigit is
        // undefined for negative char values.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            current += c;
            continue;
        }
        // An empty run is skipped, so several separators in a row, such as a comma and a space,
        // still split only once.
        if (!current.empty()) {
            numbers.push_back(current);
            current.clear();
            if (numbers.size() == 1) firstSeparator = c;
        }
    }
    if (!current.empty()) numbers.push_back(current);
    // Five numbers mean a time without seconds; v[5] then keeps its initial 0.
    if (numbers.size() < 5 || numbers.size() > 6) return std::nullopt;
    // At most four digits per number also keeps std::stoi below from overflowing.
    for (const std::string& n : numbers)
        if (n.size() > 4) return std::nullopt;

    std::array<int, 6> v{};
    for (std::size_t i = 0; i < numbers.size(); ++i) v[i] = std::stoi(numbers[i]);
    DateTime d;
    if (numbers[0].size() == 4) {
        // 2026/1/5 15:04:05, 2026-01-05 15:04:05
        d = {v[0], v[1], v[2], v[3], v[4], v[5]};
    } else if (numbers[2].size() == 4) {
        // A slash means month first unless that is impossible: 1/5/2026 is 5 January, while
        // 25/12/2026 has 25 > 12 and becomes 25 December. With any other separator the day leads,
        // so 05.01.2026 is also 5 January.
        const bool monthFirst = firstSeparator == '/' && v[0] <= 12;
        // 1/5/2026 3:04:05 PM; 05.01.2026 15:04:05; 25/12/2026 15:04:05
        d = {v[2], monthFirst ? v[0] : v[1], monthFirst ? v[1] : v[0], v[3], v[4], v[5]};
    } else {
        return std::nullopt;
    }
    const bool pm = Contains(text, "PM") || Contains(text, "pm") || Contains(text, "下午") || Contains(text, "晚上");
    const bool am = Contains(text, "AM") || Contains(text, "am") || Contains(text, "上午") || Contains(text, "凌晨");
    if (pm || am) {
        // With a marker the hour must be on the 12-hour clock: 3 PM becomes 15, 12 PM stays 12, 12
        // AM becomes 0, and 15 PM is refused.
        if (d.hour < 1 || d.hour > 12) return std::nullopt;
        if (pm && d.hour < 12) d.hour += 12;
        if (am && d.hour == 12) d.hour = 0;
    }
    if (!Valid(d)) return std::nullopt;
    return d;
}

std::optional<DateTime> SignManager::LastClaim() {
    if (!Prefs::HasKey(SignDataPrefs)) return std::nullopt;
    const std::string text = Prefs::GetString(SignDataPrefs);
    std::optional<DateTime> day = ParseStoredDate(text);
    if (!day)
        engine::Log::Warn("签到日期无法读取，按未签到处理 / the last sign-in date \"" + text +
                          "\" cannot be read; treated as no claim");
    return day;
}

bool SignManager::IsClaimOpen(const DateTime& now) {
    const std::optional<DateTime> last = LastClaim();
    if (!last) return true;
    return last->Date() != now.Date() && *last < now;
}

std::string SignManager::DayKey(const DateTime& day) {
    return std::to_string(day.year) + std::to_string(day.month) + std::to_string(day.day);
}

// [SECTION] table

void SignManager::Pay(int count, bool doubled) {
    // The factor applies to every row, so a doubled fifth claim gives four of each item instead of
    // two.
    const int factor = doubled ? 2 : 1;
    auto coins = [&](int amount) { KestroTool::GetCoins(amount * factor); };
    auto each = [&](int amount) {
        KestroTool::AddBomb(amount * factor);
        KestroTool::AddHearth(amount * factor);
        KestroTool::AddTornado(amount * factor);
    };
    switch (count) {
        case 1: return coins(500);
        case 2: return each(1);
        case 3: return coins(1000);
        case 4: return coins(1500);
        case 5: return each(2);
        case 6: return coins(2000);
        case 7: return each(3);
        default: return;
    }
}

// [SECTION] panel

void SignManager::Awake() {
    _instance = this;
    if (reviceButton) reviceButton->onClick.AddListener([this] { OnSignClick(); });
    if (btnToggle) btnToggle->onClick.AddListener([this] { OnToggleClick(); });
}

void SignManager::OnDestroy() {
    // Only the registered panel clears the pointer, so destroying an older one leaves a newer
    // registration intact.
    if (_instance == this) _instance = nullptr;
}

void SignManager::OnEnable() {
    KestroTool::IsSign = true;
    today = engine::Clock::Now();
    signNum = Prefs::GetInt(SignNumPrefs, 0);
    lastDay = LastClaim().value_or(DateTime{1, 1, 1, 0, 0, 0});
    const bool open = IsOneDay();
    if (open) {
        engine::Log::Info("可以领取！");
        if (signNum >= CYCLE_DAYS) {
            Prefs::DeleteKey(SignNumPrefs);
            signNum = 0;
        }
    }
    if (reviceButton) reviceButton->interactable = open;
    IsSelected = KestroTool::CanToggleSign();
    ShowBtn(IsSelected);
    if (SDKManager* sdk = SDKManager::Instance()) {
        sdk->HidenBigNative();
        // No interstitial: it would cover the prompt that opens by itself for the day's claim.
        sdk->ShowBanner("0");
    }
}

void SignManager::OnDisable() {
    // Existing only: a scene that unloads must not make the manager.
    if (SDKManager* sdk = SDKManager::Existing()) sdk->HidenBanner();
}

bool SignManager::IsOneDay() const {
    // Two tests are needed: a later hour on the same date must not count as a new day, and a clock
    // set back before the last claim must not open one.
    if (lastDay.Date() == today.Date()) return false;
    return lastDay < today;
}

void SignManager::ShowBtn(bool isselected) {
    if (NormalText) NormalText->SetActive(!isselected);
    if (DoubleText) DoubleText->SetActive(isselected);
    if (ObjSign) ObjSign->SetActive(isselected);
}

void SignManager::OnToggleClick() {
    IsSelected = !IsSelected;
    ShowBtn(IsSelected);
}

void SignManager::OnSignClick() {
    // A second press in the same frame, or a claim already made today, pays nothing.
    if (!IsOneDay()) return;
    if (reviceButton) reviceButton->interactable = false;
    lastDay = today;
    signNum += 1;
    {
        // The day is used up in the same write that pays it: a kill can leave the day open or
        // claimed and paid, never claimed with nothing paid. A doubled claim pays the plain row here
        // and the rest when its video completes.
        Prefs::Transaction claim;
        Prefs::SetString(SignDataPrefs, today.ToString());
        Prefs::SetInt(SignNumPrefs, signNum);
        Prefs::SetInt(DayKey(today), CLAIMED);
        NormalReward();
        claim.Commit();
    }
    if (IsSelected) DoubleReward();
    gameObject().SetActive(false);
}

void SignManager::NormalReward() {
    signNum = Prefs::GetInt(SignNumPrefs, 0);
    Pay(signNum, false);
}

void SignManager::DoubleReward() {
    // Paid from the stored count when the video ends, even if the panel has gone by then: the plain
    // row once more, which makes the doubled row with the plain one already paid.
    SDKManager::Instance()->ShowRewardVideo("sign-in", [] {
        Prefs::Transaction rest;
        Pay(Prefs::GetInt(SignNumPrefs, 0), false);
        rest.Commit();
    }, &gameObject());
}

void SignManager::Describe(nlohmann::json& out) const {
    out["signNum"] = signNum;
    out["IsSelected"] = IsSelected;
    out["today"] = today.ToString();
    out["lastDay"] = lastDay.ToString();
    out["open"] = IsOneDay();
}
