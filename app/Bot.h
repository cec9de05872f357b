#pragma once
// `vextor --bot`: the game plays itself headless and prints a JSON summary on one line:
//   {"games":N,"launches":…,"merges":…,"largest":…,"scores":[…],"simulated_seconds":…,"wall_seconds":…}
//
// It plays the gameplay scene "Main" through touches, as a player would: each waiting cube is
// dragged to the nearest cube of its value (else to the emptiest spot across the lane) and let go.
// Game k of a run (from 0) is a fresh installation's first game played with seed N + k, in a worker
// process of its own; --jobs J runs J of them at once. So `--seed 5 --games 1` replays the fifth game
// of `--seed 1 --games 20`, and the summary is the same for any J (wall_seconds aside). Each game's
// data folder is game-K under --data-dir, or under a private scratch folder removed at the end (in
// memory where the system has a memory-backed folder); its prefs live in memory, so the player's own
// data is never touched. SIGINT and SIGTERM stop every game within a frame, also one that comes while
// a worker is being started; the games finished by then are summed up and the run exits 0.
#include <cstdint>
#include <optional>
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
        // Each game's own wall and CPU seconds in its worker, from the fork to its result, in the
        // order of `scores`: what a schedule of the games has to work with. Not in the printed line,
        // which stays the same for any number of workers.
        std::vector<double> gameWallSeconds;
        std::vector<double> gameCpuSeconds;
        std::string ToJson() const;
    };

    // Plays the run and prints its summary: the process exit code.
    static int Run(const CommandLine& options);
    // The same without printing the summary, which is set once the games have been set going (not
    // for an unknown scene or without a scratch folder).
    static int Play(const CommandLine& options, std::optional<Summary>& summary);
};

}  // namespace vextor
