#pragma once
// The daily sign-in panel: one claim per calendar day along a seven-day table, after the seventh
// claim back to day 1; a toggle chooses the doubled reward. A claim stores the day as used together
// with the plain reward in one write; a doubled claim pays the other half after a completed rewarded
// video, so a video cut short (or a kill during it) still leaves the plain reward paid.
//
// The last claim is stored under "lastDay" in the invariant form "YYYY-MM-DDTHH:MM:SS". Earlier
// builds wrote it as culture-dependent text ("2026/1/5 15:04:05", "1/5/2026 3:04:05 PM",
// "05.01.2026 15:04:05"); those are still read. Text that reads as no date at all counts as no claim,
// with a log line. Whether today is claimed is decided from that date; the per-day key (year, month
// and day without separators or leading zeros) is still written for older readers, but it is
// ambiguous (11 January and 1 November share one) and nothing here decides by it.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class SignManager : public engine::Behaviour {
public:
    static constexpr const char* SignNumPrefs = "SignNum";
    static constexpr const char* SignDataPrefs = "lastDay";
    static constexpr int CYCLE_DAYS = 7;
    static constexpr int CLAIMED = 1000;  // stored under the day key once the day is claimed

    engine::Button* reviceButton = nullptr;
    engine::Button* btnToggle = nullptr;
    engine::GameObject* NormalText = nullptr;
    engine::GameObject* DoubleText = nullptr;
    engine::GameObject* ObjSign = nullptr;

    // The registered panel, or null.
    static SignManager* Instance() { return _instance; }

    void OnSignClick();
    void OnToggleClick();
    // The plain row of the stored count.
    void NormalReward();
    // Asks for the video that pays the plain row a second time.
    void DoubleReward();
    bool IsOneDay() const;
    void ShowBtn(bool isselected);
    bool isSelected() const { return IsSelected; }

    // [SECTION] the calendar over the stored entries
    // The last claim; nullopt when there is none (absent, or unreadable: logged).
    static std::optional<engine::DateTime> LastClaim();
    // Whether a claim is open at `now`: the last claim lies on an earlier calendar date.
    static bool IsClaimOpen(const engine::DateTime& now);
    // The day key of `day`: "2026" "1" "5" written together.
    static std::string DayKey(const engine::DateTime& day);
    // Reads the invariant form and the culture forms earlier builds wrote.
    static std::optional<engine::DateTime> ParseStoredDate(std::string_view text);
    // Pays the table's row for a claim count (normal or doubled column); other counts pay nothing.
    static void Pay(int count, bool doubled);

    // When the panel's manager is created: binds its buttons and registers it.
    void Awake() override;
    // Each time the panel is shown: loads the claim state and redraws the buttons.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    static inline SignManager* _instance = nullptr;
    int signNum = 0;
    engine::DateTime today;
    engine::DateTime lastDay{1, 1, 1, 0, 0, 0};
    bool IsSelected = false;
};
