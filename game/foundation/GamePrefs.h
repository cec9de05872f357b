#pragma once
// Names of the persisted keys (every one holds an integer) and the boolean convention over the
// store: true is stored as 1, false as 0, and any non-zero integer reads as true.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string_view>

class GamePrefs {
public:
    static constexpr const char* GAME_MODE = "game_mode";                        // GameConstants::GAME_MODE, default 0
    static constexpr const char* HIGHSCORE = "highscore";                        // default 0
    static constexpr const char* HIGHSCORE_ARCADE = "highscore_arcade";          // default 0
    static constexpr const char* HIGHSCORE_TOURNAMENT = "highscore_tournament";  // default 0
    static constexpr const char* SOUND = "sounds";                               // default 1
    static constexpr const char* FIRST_TIME = "first_time";                      // default 1: lay out an opening pattern
    static constexpr const char* AUDIO_SOUND = "audio_sound";                    // default 1
    static constexpr const char* AUDIO_MUSIC = "audio_music";                    // default 1
    static constexpr const char* COUNTER_BOMB = "counter_bomb";                  // default 0
    static constexpr const char* COUNTER_HEARTH = "counter_heart";               // default 0
    static constexpr const char* COUNTER_TORNADO = "counter_tornado";            // default 0
    static constexpr const char* COINS = "coins";                                // default 9000
    static constexpr const char* ONE_TIME_RATE = "one_time_rate";                // default 1
    static constexpr const char* CHEESE_SKIN = "cheese";                         // default 0
    static constexpr const char* TOURNAMENT_START = "tournament_start";          // default 0
    static constexpr const char* TOURNAMENT_FINISH = "tournament_finish";        // default 0

    // The integer under `pref` (defaultValue when absent) is not 0.
    static bool GetBool(std::string_view pref, int defaultValue);
    static void SetBool(std::string_view pref, bool value);
};
