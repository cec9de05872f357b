#pragma once
// What `vextor` was asked to do. Parsing is strict: an unknown flag, a missing or malformed value,
// a flag given twice or a combination that makes no sense is refused with a message, and main()
// exits with code 2 without touching any data.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace vextor {

class CommandLine {
public:
    static constexpr int EXIT_USAGE = 2;
    static constexpr int DEFAULT_FPS = 60;
    static constexpr int MAX_FPS = 1000;
    static constexpr int MAX_GAMES = 1000000;
    static constexpr int MAX_JOBS = 256;

    bool headless = false;
    bool drive = false;
    bool bot = false;
    bool developer = false;
    bool simulateAds = false;  // the desktop simulation shows banners and interstitials too
    bool help = false;
    bool version = false;
    std::optional<int> games;  // --bot only
    std::optional<int> jobs;   // --bot only
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<engine::DateTime> now;
    std::optional<std::string> scene;
    std::optional<std::string> host;  // "android": the Android host-SDK path against a scripted host
    std::optional<std::filesystem::path> frameLog;  // in a window: each present's time, written at exit
    int fps = DEFAULT_FPS;

    // `args` without the program name. Both "--seed 7" and "--seed=7" are accepted. On a bad
    // command line: nothing, and `error` says why in one line.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);

    // The --help text: every flag with its meaning, and where data lives.
    static std::string HelpText();
    static std::string VersionText();

    // No window: asked for with --headless, or implied by --bot.
    bool RunsHeadless() const { return headless || bot; }
};

}  // namespace vextor
