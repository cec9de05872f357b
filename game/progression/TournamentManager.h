#pragma once
// The weekly tournament: open from Friday 12:00 to Saturday 12:00 on the local clock. While it is
// open, or while the player has joined, a count-down to the close ticks once a second; joining plays
// a fresh field in tournament mode; a cube of POINTS_WIN_TOURNAMENT before the close wins
// REWARD_COINS_TOURNAMENT, the close ends it as lost with LOOSE_REWARD_COINS_TOURNAMENT.
//
// Each ended tournament pays once. The end is remembered in the store by the tournament's close
// time, so a win stops the count-down for good (a restart in the same window ends nothing again),
// and the reward waits, stored, until the result panel is closed or finished, whichever comes
// first; a restart before that shows the result again.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class TournamentElement;

class TournamentManager : public engine::Behaviour {
public:
    // The manager that started last; null when none is placed.
    static inline TournamentManager* instance = nullptr;

    // Stored: the close time ("YYYY-MM-DDTHH:MM:SS") of the last tournament that ended, the reward
    // it paid or pays, and that reward while it is still unclaimed (0 once claimed).
    static constexpr const char* KEY_ENDED = "tournament_ended";
    static constexpr const char* KEY_RESULT = "tournament_result";
    static constexpr const char* KEY_REWARD = "tournament_reward";

    TournamentElement* tournamentElement = nullptr;
    engine::Text* timerText = nullptr;  // every manager hides it at start; joining shows it
    engine::GameObject* iconTournament = nullptr;
    engine::DateTime datevalue1{2021, 7, 1, 20, 0, 0};  // the close time of the count-down
    engine::DateTime datevalue2;                        // the last tick
    std::int64_t timeDifference = 0;                    // seconds left at the last tick
    std::string time;                                   // the last count-down text

    // Fills the panel for the current state (bound to the control that opens it).
    void Show();
    // Joins: bound to the panel's start button.
    void StartTournament();
    // A cube of POINTS_WIN_TOURNAMENT was made while joined and the game is on.
    void Win();
    // The count-down ran out.
    void Loose();
    // Pays the stored, unclaimed reward once; the close and finish buttons both call it.
    void Claim();

    // [SECTION] the calendar, for the panel and tests
    static bool IsWindowOpen(const engine::DateTime& now);
    // Where a count-down started at `now` ends: Saturday 12:00 on Friday, else today at 12:00.
    static engine::DateTime CloseTime(const engine::DateTime& now);
    // This week's Friday at 12:00 (already past on Saturday).
    static engine::DateTime ReminderTime(const engine::DateTime& now);
    // "HH:mm:ss" of a time left, hours 00 to 23.
    static std::string FormatTimeLeft(std::int64_t seconds);
    // The offer: 262,144 and 2,000 with grouped digits.
    static std::string OfferText();
    static std::string ResultText(int reward);
    // "#,###" with "," between groups of three.
    static std::string Grouped(int value);
    static int PendingReward();

    bool isCountingDown() const { return countingDown_; }

    // When created: binds the panel's buttons, once.
    void Awake() override;
    // When the scene starts: the count-down if the window is open or the player has joined.
    void Start() override;
    // Each frame: a joined tournament's panel follows the count-down.
    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    void InitCountDown();
    void StartTournamentInit();
    void CountDown();
    void StopCountDown();
    void EndGame(int reward);
    void ShowResult(int reward);

    bool countingDown_ = false;
};
