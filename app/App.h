#pragma once
// The executable: reads the command line, sets up time, chance and saved data, registers the
// scenes and runs the loop the command line asks for (driver, paced headless play or the bot).
#include "app/CommandLine.h"

namespace vextor {

class App {
public:
    // Seed of all chance when headless and no --seed is given, so headless runs repeat.
    static constexpr std::uint64_t DEFAULT_HEADLESS_SEED = 1;

    explicit App(CommandLine options) : options_(std::move(options)) {}

    // The process exit code.
    int Run();

private:
    CommandLine options_;
};

// main(): parses argv (usage errors exit with CommandLine::EXIT_USAGE), answers --help and
// --version, else runs the App.
int RunApp(int argc, char** argv);

}  // namespace vextor
