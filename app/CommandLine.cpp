/*
 * Turns the program's arguments into a CommandLine and writes the help and version texts. One
 * static table of flags serves both: Parse finds each argument's entry by name and lets the
 * entry's setter check and store the value, and HelpText walks the same entries. A check on a
 * single value belongs in its setter. Rules between two flags run after the loop, when all flags
 * are known, so the order on the line does not matter for them. The first problem ends parsing
 * with one message and no result.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <set>
#include <string_view>

#include "engine/store/Paths.h"

#ifndef VEXTOR_VERSION
// Used only when the build does not define the macro. A definition from the build must be a quoted
// string too, since VersionText appends it to a std::string.
#define VEXTOR_VERSION "0.1.0"
#endif

namespace vextor {
namespace {

// A setter answers an error message, or nothing when the value was taken.
using Setter = std::function<std::optional<std::string>(CommandLine&, std::string_view value)>;

// The views point at string literals in the table, so they stay valid for the whole run and can be
// kept in sets or messages without copying.
struct Flag {
    std::string_view name;
    std::string_view valueName;  // empty: the flag takes no value
    std::string_view help;
    // Parse calls this for a flag without a value too, with an empty view that those setters
    // ignore.
    Setter set;
};

// Reads a decimal number that must fill the whole text and lie within min and max, both included.
// With the limits of --jobs, "256" is taken, while "257" is read but refused by the range test.
template <class Int>
std::optional<Int> ParseInt(std::string_view text, Int min, Int max) {
    Int value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" reads as 12 with `end`
    // before the x; comparing `end` with the end of the text refuses it. A number too large for
    // Int is reported through `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() || text.front() == '+') return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

// The bounds are long long, which holds the limits of every int flag but not UINT64_MAX; --seed
// therefore words its own message.
std::optional<std::string> RangeError(std::string_view flag, std::string_view text, long long min, long long max) {
    return std::string(flag) + " needs a whole number from " + std::to_string(min) + " to " + std::to_string(max) +
           ", not '" + std::string(text) + "'";
}

// Help lists flags in this order; Parse reads the same table, so the two cannot drift apart.
const std::vector<Flag>& Flags() {
    // Built on the first call and not changed afterwards, which lets FindFlag hand out pointers
    // into it.
    static const std::vector<Flag> flags = {
        {"--headless", "", "no window and no GL: the game loop at a fixed frame rate",
         [](CommandLine& c, std::string_view) -> std::optional<std::string> {
             c.headless = true;
             return std::nullopt;
         }},
        {"--drive", "", "automation driver: JSON requests on stdin, one JSON answer per line on stdout",
         [](CommandLine& c, std::string_view) -> std::optional<std::string> {
             c.drive = true;
             return std::nullopt;
         }},
        {"--bot", "", "the game plays itself (headless) and prints a JSON summary",
         [](CommandLine& c, std::string_view) -> std::optional<std::string> {
             c.bot = true;
             return std::nullopt;
         }},
        {"--games", "N", "with --bot: number of games to play",
         [](CommandLine& c, std::string_view v) -> std::optional<std::string> {
             auto n = ParseInt<int>(v, 1, CommandLine::MAX_GAMES);
             if (!n) return RangeError("--games", v, 1, CommandLine::MAX_GAMES);
             // The optional stays empty unless the flag was given. That is how Parse can refuse
             // "--games 1" without --bot, although 1 is a legal count.
             c.games = *n;
             return std::nullopt;
         }},
        {"--jobs", "J", "with --bot: games played at once, each in its own process (default: twice the cores it may run on)",
         [](CommandLine& c, std::string_view v) -> std::optional<std::string> {
             auto n = ParseInt<int>(v, 1, CommandLine::MAX_JOBS);
             if (!n) return RangeError("--jobs", v, 1, CommandLine::MAX_JOBS);
             c.jobs = *n;
             return std::nullopt;
         }},
        {"--data-dir", "DIR", "folder for saved data (default: $XDG_DATA_HOME/vextor or ~/.local/share/vextor)",
         [](CommandLine& c, std::string_view v) -> std::optional<std::string> {
             // An empty value arrives through "--data-dir=" or an empty argument. Without this
             // test an empty path would be stored as if a folder had been named.
             if (v.empty()) return std::string("--data-dir needs a folder");
             c.dataDir = std::filesystem::path(std::string(v));
             return std::nullopt;
         }},
        {"--seed", "N", "seed of all chance in the game (default: fixed when headless, from the time in a window)",
         [](CommandLine& c, std::string_view v) -> std::optional<std::string> {
             // The bounds span the whole type, so only the reading itself can fail: "-1" is
             // refused because from_chars takes no minus sign for an unsigned type, and
             // 18446744073709551616 because it overflows.
             auto n = ParseInt<std::uint64_t>(v, 0, UINT64_MAX);
             if (!n) return "--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not '" + std::string(v) + "'";
             c.seed = *n;
             return std::nullopt;
         }},
        {"--now", "YYYY-MM-DDTHH:MM:SS", "the local date and time the game starts at (then runs on)",
         [](CommandLine& c, std::string_view v) -> std::optional<std::string> {
             auto dt = engine::DateTime::Parse(v);
             if (!dt) return "--now needs a date and time like 2026-03-06T12:00:00, not '" + std::string(v) + "'";
             c.now = *dt;
             return std::nullopt;
         }},
        {"--scene", "NAME", "the scene to start in (default: the game's first scene)",
         [](CommandLine& c, std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return std::string("--scene needs a scene name");
             c.scene = std::string(v);
             return std::nullopt;
         }},
        {"--host", "android", "the Android host-SDK path against a scripted host (driver: host, host_log, host_flag)",
         [](CommandLine& c, std::string_view v) -> std::optional<std::string> {
             if (v != "android") return "--host knows only 'android', not '" + std::string(v) + "'";
             c.host = std::string(v);
             return std::nullopt;
         }},
        {"--simulate-ads", "", "a desktop run shows its simulated banner and interstitials (off by default; rewarded videos always)",
         [](CommandLine& c, std::string_view) -> std::optional<std::string> {
             c.simulateAds = true;
             return std::nullopt;
         }},
        {"--fps", "N", "frames per second of the loop (default 60)",
         [](CommandLine& c, std::string_view v) -> std::optional<std::string> {
             // Starting at 1 keeps out a rate of zero, for which a frame would have no length.
             auto n = ParseInt<int>(v, 1, CommandLine::MAX_FPS);
             if (!n) return RangeError("--fps", v, 1, CommandLine::MAX_FPS);
             c.fps = *n;
             return std::nullopt;
         }},
        {"--frame-log", "FILE", "in a window: write the time of every presented frame to FILE at exit (CSV)",
         [](CommandLine& c, std::string_view v) -> std::optional<std::string> {
             if (v.empty()) return std::string("--frame-log needs a file");
             c.frameLog = std::filesystem::path(std::string(v));
             return std::nullopt;
         }},
        {"--developer", "", "developer mode",
         [](CommandLine& c, std::string_view) -> std::optional<std::string> {
             c.developer = true;
             return std::nullopt;
         }},
        {"--help", "", "this text",
         [](CommandLine& c, std::string_view) -> std::optional<std::string> {
             c.help = true;
             return std::nullopt;
         }},
        {"--version", "", "the version",
         [](CommandLine& c, std::string_view) -> std::optional<std::string> {
             c.version = true;
             return std::nullopt;
         }},
    };
    return flags;
}

// Names must match exactly, upper and lower case included, and abbreviations are not expanded.
// Answers null for an unknown name.
const Flag* FindFlag(std::string_view name) {
    for (const Flag& f : Flags())
        if (f.name == name) return &f;
    return nullptr;
}

}  // namespace

// Fills a local result and returns it only when every check has passed, so a caller never sees a
// half-read command line. `error` is written on failure only and is not cleared on success. --help
// and --version do not end the loop early: a bad flag beside them is still refused.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine result;
    // Holds the table's names, not the text of the arguments, so "--seed 7 --seed=8" counts as the
    // same flag twice.
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Splits at the first '=' only: "--data-dir=a=b" gives the value "a=b". "--scene=" gives a
        // value that is present but empty, which is not the same as having none.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const Flag* flag = FindFlag(name);
        if (!flag) {
            // For an option the message shows the name without its value: "--bogus=3" is reported
            // as '--bogus'. A stray word such as "7" is shown whole.
            error = arg.starts_with("-") ? "unknown option '" + std::string(name) + "'"
                                         : "unexpected argument '" + std::string(arg) + "'";
            return std::nullopt;
        }
        if (!seen.insert(flag->name).second) {
            error = std::string(flag->name) + " is given twice";
            return std::nullopt;
        }
        std::string_view value;
        // Any inline value is refused here, even the empty one of "--headless=", so nobody can
        // believe that "--headless=0" switches the flag off.
        if (flag->valueName.empty()) {
            if (inlineValue) {
                error = std::string(flag->name) + " takes no value";
                return std::nullopt;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like, and the increment keeps the loop
            // from reading it again as a flag. So "--seed -1" reaches the setter and gets its
            // message about the range.
            value = args[++i];
        } else {
            error = std::string(flag->name) + " needs a value (" + std::string(flag->valueName) + ")";
            return std::nullopt;
        }
        if (auto problem = flag->set(result, value)) {
            error = *problem;
            return std::nullopt;
        }
    }
    // Checked after the loop so that "--games 5 --bot" is as good as "--bot --games 5".
    if (result.games && !result.bot) {
        error = "--games is only for --bot";
        return std::nullopt;
    }
    if (result.jobs && !result.bot) {
        error = "--jobs is only for --bot";
        return std::nullopt;
    }
    // RunsHeadless is true for --bot as well as for --headless, so either of them rules out the
    // frame log.
    if (result.frameLog && result.RunsHeadless()) {
        error = "--frame-log is only for a window";
        return std::nullopt;
    }
    if (result.bot && result.drive) {
        error = "--bot and --drive cannot be combined";
        return std::nullopt;
    }
    return result;
}

// Starts at 1 to skip the program name; with nothing after it the list is empty and the result
// holds the defaults. The views taken while parsing point into `args`, which outlives the call.
std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args, error);
}

std::string CommandLine::HelpText() {
    std::string text =
        "Vextor: launch numbered cubes down the lane; equal values merge and double.\n"
        "\n"
        "usage: vextor [options]\n"
        "\n"
        "options:\n";
    for (const Flag& f : Flags()) {
        std::string left = "  " + std::string(f.name);
        if (!f.valueName.empty()) left += " " + std::string(f.valueName);
        // Aligns the help column at 30 characters: "  --seed N" has 10 and gets 20 spaces. A left
        // part of 30 or more gets two spaces instead, so that it never runs into the help text.
        if (left.size() < 30) left.resize(30, ' ');
        else left += "  ";
        text += left + std::string(f.help) + "\n";
    }
    text += "\nsaved data: " + engine::Paths::DefaultDataFolder().string() + " unless --data-dir is given\n";
    text += "exit codes: 0 done, 1 failed (a last save that failed included), 2 bad command line\n";
    return text;
}

// The std::string has to come first, because two string literals cannot be joined with +.
std::string CommandLine::VersionText() { return std::string("vextor ") + VEXTOR_VERSION + "\n"; }

}  // namespace vextor
