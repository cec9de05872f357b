#pragma once
// `vextor --bot`: the game plays itself headless and prints a JSON summary on one line:
//   {"games":N,"stuck":…,"lost_cubes":…,"launches":…,"lengths":[…],"merges":…,"largest":…,"scores":[…],
//    "simulated_seconds":…,"wall_seconds":…}
// `stuck` counts the games in which no cube could be launched for 10 s of game time while the game
// went on (the bot ends such a game, and the run exits 1); `lost_cubes` the cubes that left the
// world; `lengths` holds each game's launches, in the order of `scores`.
//
// It plays the gameplay scene "Main" through touches, as a player would: each waiting cube is
// dragged to the nearest cube of its value (else to the emptiest spot across the lane) and let go.
// Game k of a run (from 0) is a fresh installation's first game played with seed N + k, in a worker
// process of its own; --jobs J runs J of them at once. So `--seed 5 --games 1` replays the fifth game
// of `--seed 1 --games 20`, and the summary is the same for any J (wall_seconds aside). Each game's
// data folder is game-K under --data-dir, or under a private scratch folder removed at the end (in
// memory where the system has a memory-backed folder); its prefs live in memory, so the player's own
// data is never touched. SIGINT and SIGTERM stop every game within a frame, also one that comes while
// a worker is being started; the games finished by then are summed up and the run exits 0 (1 when
// one of them got stuck).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace vextor {

class CommandLine;

class Bot {
public:
    static constexpr int DEFAULT_GAMES = 1;
    // A game that has not ended after this much play is ended by the bot (and logged).
    static constexpr double GAME_LIMIT_SECONDS = 1800.0;

    struct Summary {
        int games = 0;
        int stuck = 0;
        int lostCubes = 0;
        std::int64_t launches = 0;
        std::vector<std::int64_t> lengths;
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

    // What one game came to; a worker sends it to the parent as one JSON line.
    struct GameResult {
        bool played = false;  // false: the game could not be played (logged) or was stopped
        bool stuck = false;   // no cube could be launched for 10 s of game time while the game went on
        int lostCubes = 0;    // cubes that left the world
        std::int64_t launches = 0;
        std::int64_t merges = 0;
        int largest = 0;
        int score = 0;
        double simulatedSeconds = 0.0;
        // The worker's own wall and CPU time, from its fork to its result.
        double wallSeconds = 0.0;
        double cpuSeconds = 0.0;

        std::string ToLine() const;
        static std::optional<GameResult> FromLine(const std::string& line);
    };

    // Plays the game of the scene loaded in `runtime` to its end, through touches, one frame at
    // a time at `fps`. A stuck game is ended by the bot.
    static GameResult PlayLoadedGame(engine::Runtime& runtime, int fps);

    // Plays the run and prints its summary: the process exit code.
    static int Run(const CommandLine& options);
    // The same without printing the summary, which is set once the games have been set going (not
    // for an unknown scene or without a scratch folder).
    static int Play(const CommandLine& options, std::optional<Summary>& summary);
};

}  // namespace vextor
