/*
 * Runs a tournament tied to one day of the week, from offer to payout, with stored keys carrying
 * its result across restarts. When the window is open or a tournament is active, Start leads to a
 * one-second count-down towards the close time. Win, or the count-down through Loose, ends in
 * EndGame, which records the reward as pending and shows it; coins move only in Claim, on a button
 * press. The close time's text doubles as the window's id: EndGame stores it, and Show and
 * StartTournamentInit compare with it.
 */
#include "game/progression/TournamentManager.h"

// Sections: [calendar] window, close time, texts; [lifecycle] start, frame, destruction;
// [count-down]; [joining and ending]; [claim].

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/anim/SceneFader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/foundation/EventManager.h"
#include "game/foundation/GameConstants.h"
#include "game/foundation/GameScenes.h"
#include "game/host/NotificationManager.h"
#include "game/presentation/SoundManager.h"
#include "game/progression/KestroTool.h"
#include "game/progression/TournamentElement.h"
#include "game/ui/UiTexts.h"

using engine::DateTime;
using engine::Prefs;

namespace {

// InvokeRepeating and CancelInvoke find the same timer by this name, so both must use it.
constexpr const char* COUNT_DOWN = "CountDown";
// The count-down ends the tournament with this many seconds left, not at zero.
constexpr std::int64_t LOOSE_MARGIN_SECONDS = 3;

std::string EndsIn(const std::string& time) { return UiTexts::Get("tournament.endsIn", {{"time", time}}); }

void SetShown(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}

}  // namespace

// [SECTION] calendar

bool TournamentManager::IsWindowOpen(const DateTime& now) {
    // The window runs from the set hour of the tournament day to the same hour of the following
    // day. The day after is found by adding 1 with no wrap, so the tournament day cannot be the
    // last number of the week.
    const int day = now.DayOfWeek();
    return (day == GameConstants::DAY_OF_WEEK_FOR_TOURNAMENT && now.hour >= GameConstants::HOUR_FOR_TOURNAMENT) ||
           (day == GameConstants::DAY_OF_WEEK_FOR_TOURNAMENT + 1 && now.hour < GameConstants::HOUR_FOR_TOURNAMENT);
}

// On the tournament day the close is the set hour plus the duration; on another day it is the set
// hour of that day. Both halves of a window must give the same stamp, since it serves as the id,
// and that holds only for a duration of 24 hours.
DateTime TournamentManager::CloseTime(const DateTime& now) {
    DateTime close = now.Date();
    close.hour = GameConstants::HOUR_FOR_TOURNAMENT;
    if (now.DayOfWeek() == GameConstants::DAY_OF_WEEK_FOR_TOURNAMENT)
        close = close.AddSeconds(std::int64_t{GameConstants::DURATION_TIME_TOURNAMENT} * 3600);
    return close;
}

DateTime TournamentManager::ReminderTime(const DateTime& now) {
    DateTime noon = now.Date();
    noon.hour = GameConstants::HOUR_FOR_TOURNAMENT;
    // Counts within the current week: with tournament day 6 and today 4 it adds 2 days. After the
    // tournament day the offset is negative and the result lies in the past.
    return noon.AddDays(GameConstants::DAY_OF_WEEK_FOR_TOURNAMENT - now.DayOfWeek());
}

std::string TournamentManager::FormatTimeLeft(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    char buf[16];
    // Whole days drop out: 90000 s is 25 hours and shows as 01:00:00.
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>((seconds / 3600) % 24),
                  static_cast<long long>((seconds / 60) % 60), static_cast<long long>(seconds % 60));
    return buf;
}

std::string TournamentManager::Grouped(int value) {
    const bool negative = value < 0;
    // Widened before the sign is turned, because the lowest int has no positive counterpart in
    // int.
    std::string digits = std::to_string(negative ? -static_cast<long long>(value) : static_cast<long long>(value));
    // "#,###" writes nothing for 0.
    if (digits == "0") return "";
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits remains: "12500" gets it at i = 2, with
        // three left, and becomes "12,500".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string TournamentManager::OfferText() {
    return UiTexts::Get("tournament.offer", {{"points", Grouped(GameConstants::POINTS_WIN_TOURNAMENT)},
                                             {"coins", Grouped(GameConstants::REWARD_COINS_TOURNAMENT)}});
}

std::string TournamentManager::ResultText(int reward) {
    // The amount alone tells a win from a loss, so the two reward constants must differ.
    if (reward == GameConstants::REWARD_COINS_TOURNAMENT)
        return UiTexts::Get("tournament.won", {{"points", std::to_string(GameConstants::POINTS_WIN_TOURNAMENT)},
                                               {"coins", std::to_string(reward)}});
    return UiTexts::Get("tournament.lost", {{"coins", std::to_string(reward)}});
}

int TournamentManager::PendingReward() { return Prefs::GetInt(KEY_REWARD, 0); }

// [SECTION] lifecycle

void TournamentManager::Awake() {
    datevalue2 = engine::Clock::Now();
    if (!tournamentElement) return;
    // Bound once for the life of the panel: a result is claimed by whichever button comes first.
    engine::GameObject* panel = &tournamentElement->gameObject();
    if (engine::Button* close = tournamentElement->closeButton)
        close->onClick.AddListener([this, panel] {
            Claim();
            panel->SetActive(false);
        });
    if (engine::Button* finish = tournamentElement->finishButton)
        finish->onClick.AddListener([this, panel] {
            Claim();
            panel->SetActive(false);
        });
    if (engine::Button* start = tournamentElement->startButton)
        start->onClick.AddListener([this] { StartTournament(); });
}

void TournamentManager::Start() {
    instance = this;
    InitCountDown();
}

// While a tournament is active and no start button shows, the description is rewritten each frame;
// the text itself changes only when CountDown refreshes it.
void TournamentManager::Update() {
    if (!tournamentElement || !tournamentElement->description) return;
    const engine::Button* start = tournamentElement->startButton;
    const bool startHidden = !start || !start->gameObject().activeSelf();
    if (startHidden && GameConstants::ACTIVE_TOURNAMENT()) tournamentElement->description->text = EndsIn(time);
}

void TournamentManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void TournamentManager::Describe(nlohmann::json& out) const {
    out["datevalue1"] = datevalue1.ToString();
    out["timeDifference"] = timeDifference;
    out["time"] = time;
    out["countingDown"] = countingDown_;
    out["active"] = GameConstants::ACTIVE_TOURNAMENT();
    out["finished"] = GameConstants::FINISH_TOURNAMENT();
    out["pendingReward"] = PendingReward();
}

// [SECTION] count-down

void TournamentManager::InitCountDown() {
    const DateTime now = engine::Clock::Now();
    if (timerText) SetShown(timerText, false);
    else engine::Log::Info("TournamentManager: 没有计时标签 / no timer label");
    SetShown(iconTournament, true);
    if (tournamentElement) SetShown(tournamentElement->finishButton, false);

    if (NotificationManager::instance) NotificationManager::instance->SendTournament(ReminderTime(now));

    // The finished flag of the last tournament is dropped once a day before the tournament day
    // comes round.
    if (now.DayOfWeek() < GameConstants::DAY_OF_WEEK_FOR_TOURNAMENT && GameConstants::FINISH_TOURNAMENT())
        GameConstants::SetFINISH_TOURNAMENT(false);

    // A result that was never claimed (the game closed over the panel) is offered again.
    if (PendingReward() > 0) ShowResult(Prefs::GetInt(KEY_RESULT, PendingReward()));

    // An active tournament is picked up even outside its window; if the close time computed for
    // today has passed, the first CountDown ends it.
    if (IsWindowOpen(now) || GameConstants::ACTIVE_TOURNAMENT()) StartTournamentInit();
}

void TournamentManager::StartTournamentInit() {
    SetShown(iconTournament, true);
    datevalue1 = CloseTime(engine::Clock::Now());
    // This window's tournament already ended for this player (won, or lost at the close before a
    // restart): nothing is left to count down to.
    if (!GameConstants::ACTIVE_TOURNAMENT() && Prefs::GetString(KEY_ENDED) == datevalue1.ToString()) return;
    countingDown_ = true;
    // Run once directly so the time text is there without a second's wait. This call may already
    // end the tournament, hence the check before the timer is set.
    CountDown();
    if (countingDown_) InvokeRepeating(COUNT_DOWN, [this] { CountDown(); }, 1.0f, 1.0f);
}

void TournamentManager::CountDown() {
    if (!countingDown_) return;
    const DateTime now = engine::Clock::Now();
    datevalue2 = now;
    timeDifference = datevalue1.ToSeconds() - now.ToSeconds();
    if (timeDifference >= 0) {
        time = FormatTimeLeft(timeDifference);
        if (timerText) timerText->text = time;
    }
    // Also catches a negative difference, where the label keeps its last text. Stopping comes
    // first, so no later tick can end the tournament again.
    if (timeDifference <= LOOSE_MARGIN_SECONDS) {
        StopCountDown();
        // Set here as well because EndGame leaves the mode alone when it finds the window already
        // ended.
        GameConstants::SetgameMode(GameConstants::GAME_MODE::NORMAL);
        Loose();
    }
}

void TournamentManager::StopCountDown() {
    countingDown_ = false;
    CancelInvoke(COUNT_DOWN);
}

// [SECTION] joining and ending

void TournamentManager::Show() {
    if (!tournamentElement) return;
    engine::Button* start = tournamentElement->startButton;
    if (GameConstants::ACTIVE_TOURNAMENT()) {
        SetShown(start, false);
        if (tournamentElement->description) tournamentElement->description->text = EndsIn(time);
        return;
    }
    const DateTime now = engine::Clock::Now();
    // The id is compared only while the window is open, as CloseTime yields a stamp on other days
    // too.
    const bool endedThisWindow = IsWindowOpen(now) && Prefs::GetString(KEY_ENDED) == CloseTime(now).ToString();
    if (PendingReward() > 0 || endedThisWindow) {
        // One tournament per window: its result stands until the next one opens.
        SetShown(start, false);
        tournamentElement->Show(ResultText(Prefs::GetInt(KEY_RESULT, GameConstants::LOOSE_REWARD_COINS_TOURNAMENT)));
        // KEY_RESULT outlives the claim, so the result can still be read afterwards, but the
        // finish button shows only while coins are owed.
        SetShown(tournamentElement->finishButton, PendingReward() > 0);
        return;
    }
    if (!IsWindowOpen(now)) {
        // Joined outside the window, a tournament would close at once and pay its consolation.
        SetShown(start, false);
        tournamentElement->Show(UiTexts::Get("tournament.next"));
        return;
    }
    SetShown(start, true);
    tournamentElement->Show(OfferText());
}

void TournamentManager::StartTournament() {
    if (timerText) SetShown(timerText, true);
    // A manager that starts after this finds the flag and resumes the count-down.
    GameConstants::SetACTIVE_TOURNAMENT(true);
    // A tournament starts on an empty field.
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::ClearField);
    engine::SceneFader::FadeAndLoad(GameScenes::GAMEPLAY_SCENE_MAIN, engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    GameConstants::SetgameMode(GameConstants::GAME_MODE::TOURNAMENT);
    Prefs::Save();
}

void TournamentManager::Win() {
    // A win ends this tournament: the close must not end it a second time.
    engine::Log::Info("比赛胜利 / tournament won");
    // Without a running count-down datevalue1 may never have been set, and EndGame needs it as the
    // id. The check must precede StopCountDown, which clears the flag.
    if (!countingDown_) datevalue1 = CloseTime(engine::Clock::Now());
    StopCountDown();
    EndGame(GameConstants::REWARD_COINS_TOURNAMENT);
    if (SoundManager::instance) SoundManager::instance->PlayWinTournament();
}

void TournamentManager::Loose() {
    EndGame(GameConstants::LOOSE_REWARD_COINS_TOURNAMENT);
    if (SoundManager::instance) SoundManager::instance->PlayLooseTournament();
}

// Ends a window at most once: a second call with the same id only clears the active flag. No coins
// are paid here; the reward is stored as pending, so a restart before the claim can offer it
// again.
void TournamentManager::EndGame(int reward) {
    const std::string id = datevalue1.ToString();
    if (Prefs::GetString(KEY_ENDED) == id) {
        engine::Log::Info("比赛已结束 / tournament " + id + " has already ended; nothing more to pay");
        GameConstants::SetACTIVE_TOURNAMENT(false);
        return;
    }
    // Cleared before ShowResult, or Update would overwrite the result with the time left.
    GameConstants::SetACTIVE_TOURNAMENT(false);
    GameConstants::SetFINISH_TOURNAMENT(true);
    GameConstants::SetgameMode(GameConstants::GAME_MODE::NORMAL);
    Prefs::SetString(KEY_ENDED, id);
    Prefs::SetInt(KEY_RESULT, reward);
    Prefs::SetInt(KEY_REWARD, reward);
    Prefs::Save();
    engine::Log::Info("比赛结束 / tournament ended: " + ResultText(reward));
    ShowResult(reward);
}

void TournamentManager::ShowResult(int reward) {
    SetShown(iconTournament, true);
    if (!tournamentElement) return;
    SetShown(tournamentElement->startButton, false);
    tournamentElement->gameObject().SetActive(true);
    SetShown(tournamentElement->finishButton, true);
    tournamentElement->Show(ResultText(reward));
}

// [SECTION] claim

void TournamentManager::Claim() {
    const int reward = PendingReward();
    // Lets the close and finish buttons both call this: with nothing pending, they just hide the
    // panel.
    if (reward <= 0) return;
    // Cleared in the same write that pays it: nothing can pay the same result twice, or clear it
    // unpaid.
    Prefs::Transaction claim;
    Prefs::SetInt(KEY_REWARD, 0);
    // Sent before the payout so the event carries the old balance: with 1200 coins and a reward of
    // 500 it passes 1200 and 500, the start and the rise for a counting label.
    Zephyn::EventManager::Instance().DispatchClientEvent(Zephyn::ClientEventType::CountUpCoins,
                                                         {KestroTool::Coins(), reward});
    // Through the wallet, so every coin label hears of it.
    KestroTool::GetCoins(reward);
    claim.Commit();
    if (SoundManager::instance) SoundManager::instance->PlayCoins();
    engine::Log::Info("比赛奖励 / tournament reward claimed: " + std::to_string(reward));
}
