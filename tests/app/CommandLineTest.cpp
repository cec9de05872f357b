// The command line: parsed values, and the binary's answers to --help, --version and bad input.
#include <gtest/gtest.h>

#include "VextorProcess.h"
#include "app/CommandLine.h"

namespace vextor::test {
namespace {

// Runs the parser in-process and drops its error text, so a test using this helper sees just the
// parsed values or an empty optional. The wording of the messages is checked through the binary
// further down.
std::optional<CommandLine> Parse(std::vector<std::string> args) {
    std::string error;
    return CommandLine::Parse(args, error);
}

// "--data-dir /tmp/v" gives the value as a separate argument, "--seed=…" joins it with an equals
// sign. The seed is 2^64 - 1, the largest 64-bit unsigned value, so a parser that went through a
// signed type could not return it intact.
TEST(CommandLine, ReadsEveryValueInBothSpellings) {
    auto c = Parse({"--headless", "--drive", "--data-dir", "/tmp/v", "--seed=18446744073709551615", "--now",
                    "2026-03-06T12:00:00", "--scene=Start", "--fps", "30", "--developer"});
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->headless && c->drive && c->developer);
    EXPECT_FALSE(c->bot || c->help || c->version);
    EXPECT_EQ(c->dataDir, std::filesystem::path("/tmp/v"));
    EXPECT_EQ(c->seed, UINT64_MAX);
    ASSERT_TRUE(c->now);
    EXPECT_EQ(c->now->ToString(), "2026-03-06T12:00:00");
    EXPECT_EQ(c->scene, "Start");
    EXPECT_EQ(c->fps, 30);

    // --headless is left out on purpose: RunsHeadless() has to be true from --bot alone.
    auto bot = Parse({"--bot", "--games", "5", "--jobs", "3"});
    ASSERT_TRUE(bot);
    EXPECT_TRUE(bot->RunsHeadless()) << "the bot never opens a window";
    EXPECT_EQ(bot->games, 5);
    EXPECT_EQ(bot->jobs, 3);

    // An empty command line pins the defaults: 60 fps, a window, and empty optionals, which let
    // callers tell "not given" from any given value.
    auto plain = Parse({});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->fps, 60);
    EXPECT_FALSE(plain->RunsHeadless());
    EXPECT_FALSE(plain->seed || plain->now || plain->scene || plain->dataDir);
}

// Through the binary: exit code 2, one message on stderr naming the problem, nothing on stdout,
// and no data folder made.
TEST(CommandLine, BadInputExitsWithUsageCode) {
    // `fragment` need only occur somewhere in stderr, so a row can pin a whole message or, as with
    // "60.5", just the option's name.
    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    // "--seed -1" expects the whole-number message, so a word starting with a dash still counts as
    // the option's value. The last row spells out the full scene list and has to change whenever a
    // scene is added or renamed.
    const std::vector<Case> cases = {
        {{"--headles"}, "unknown option '--headles'"},
        {{"-h"}, "unknown option '-h'"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "12abc"}, "--seed needs a whole number"},
        {{"--fps", "0"}, "--fps needs a whole number from 1"},
        {{"--fps", "60.5"}, "--fps"},
        {{"--fps", "30", "--fps", "60"}, "--fps is given twice"},
        {{"--now", "2026-13-01T00:00:00"}, "--now needs a date"},
        {{"--now", "yesterday"}, "--now needs a date"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--games", "3"}, "--games is only for --bot"},
        {{"--bot", "--drive"}, "cannot be combined"},
        {{"--bot", "--games", "0"}, "--games"},
        {{"--jobs", "2"}, "--jobs is only for --bot"},
        {{"--bot", "--jobs", "0"}, "--jobs needs a whole number from 1"},
        {{"--headless", "--frame-log", "frames.csv"}, "--frame-log is only for a window"},
        {{"--frame-log="}, "--frame-log needs a file"},
        {{"--headless", "--scene", "Nowhere"}, "no scene named 'Nowhere' (scenes: Empty, Home, Main, RenderCheck, Skins, Splash, Start, lanefall)"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps a store left by one from failing the check of the next.
        VextorProcess::TempFolder home;
        std::vector<std::string> args = c.args;
        // The folder goes in front so that the case's own arguments stay last: {"--seed"} becomes
        // "--data-dir DIR --seed", where the value is still missing.
        args.insert(args.begin(), {"--data-dir", (home.path() / "data").string()});
        // This case supplies --data-dir itself, so the two arguments just inserted are taken out
        // again; otherwise the option would appear twice.
        if (c.args.front() == "--data-dir=") args.erase(args.begin(), args.begin() + 2);
        VextorProcess::Result r = VextorProcess::Run(args, home.path());
        std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.exitCode, CommandLine::EXIT_USAGE) << shown << "\n" << r.err;
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << shown << " → " << r.err;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_FALSE(std::filesystem::exists(home.path() / "data" / "prefs.db")) << shown << " opened the store";
    }
}

// Flags are matched together with their value placeholders, so renaming the N in "--games N" fails
// here. The list is kept by hand: a new option is covered once it is added.
TEST(CommandLine, HelpListsEveryFlagAndVersionAnswers) {
    VextorProcess::TempFolder home;
    VextorProcess::Result help = VextorProcess::Run({"--help"}, home.path());
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--headless", "--drive", "--bot", "--games N", "--jobs J", "--data-dir DIR", "--seed N",
                             "--now YYYY-MM-DDTHH:MM:SS", "--scene NAME", "--fps N", "--frame-log FILE", "--developer", "--help", "--version"})
        EXPECT_NE(help.out.find(flag), std::string::npos) << flag << " missing from:\n" << help.out;
    // The default data folder shown is the one this environment would use.
    EXPECT_NE(help.out.find((home.path() / "xdg" / "vextor").string()), std::string::npos) << help.out;

    VextorProcess::Result version = VextorProcess::Run({"--version"}, home.path());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.starts_with("vextor ")) << version.out;
    // Both runs share `home` and pass no --data-dir, so this one check after the second run covers
    // them both.
    EXPECT_FALSE(std::filesystem::exists(home.path() / "xdg")) << "--help and --version must not create data folders";
}

}  // namespace
}  // namespace vextor::test
