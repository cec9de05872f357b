#pragma once
// The executable: reads the command line, sets up time, chance and saved data, registers the
// scenes and runs the loop the command line asks for (driver, paced headless play or the bot).
#include <optional>

#include "app/CommandLine.h"

namespace vextor {

class App {
public:
    // Seed of all chance when headless and no --seed is given, so headless runs repeat.
    static constexpr std::uint64_t DEFAULT_HEADLESS_SEED = 1;

    explicit App(CommandLine options) : options_(std::move(options)) {}

    // Exit code of a run whose last save failed: what it showed as made may be gone at the next start.
    static constexpr int EXIT_NOT_SAVED = 1;

    // The process exit code.
    int Run();

private:
    // Everything but the store's last save: the runtime lives and dies inside, so objects still
    // write while it tears down and the store closes after.
    int RunGame(std::optional<class StoreSession>& store);

    CommandLine options_;
};

// main(): parses argv (usage errors exit with CommandLine::EXIT_USAGE), answers --help and
// --version, else runs the App.
int RunApp(int argc, char** argv);

}  // namespace vextor
