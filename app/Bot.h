#pragma once
// `vextor --bot`: the game plays itself headless and prints a JSON summary on one line:
//   {"games":N,"launches":…,"merges":…,"largest":…,"scores":[…],"simulated_seconds":…,"wall_seconds":…}
//
// It plays the gameplay scene "Main" through touches, as a player would: each waiting cube is
// dragged to the nearest cube of its value (else to the emptiest spot across the lane) and let go.
// A finished game is restarted with the game's own restart button. One seed gives one summary
// (wall_seconds aside). Its data folder is --data-dir or a temporary folder removed at the end;
// its prefs live in memory, so the player's own data is never touched.
#include <cstdint>
#include <string>
#include <vector>

namespace vextor {

class CommandLine;

class Bot {
public:
    static constexpr int DEFAULT_GAMES = 1;
    // A game that has not ended after this much play is ended by the bot (and logged).
    static constexpr double GAME_LIMIT_SECONDS = 1800.0;

    struct Summary {
        int games = 0;
        std::int64_t launches = 0;
        std::int64_t merges = 0;
        int largest = 0;
        std::vector<int> scores;
        double simulatedSeconds = 0.0;
        double wallSeconds = 0.0;
        std::string ToJson() const;
    };

    // The process exit code.
    static int Run(const CommandLine& options);
};

}  // namespace vextor
