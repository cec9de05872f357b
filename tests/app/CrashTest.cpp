// SIGKILL at random moments while the game writes: during driver prefs writes and launches that
// rewrite the field snapshot, and during bot play; and just before each write of every flow that
// grants the player something. After every kill the settings store passes
// SQLite's integrity check, the snapshot is absent or reads as a snapshot, every write the driver
// acknowledged is there, and the next start plays. The moments come from a seeded generator;
// VEXTOR_CRASH_ROUNDS (kills per case, default 8) and VEXTOR_CRASH_SEED (default 1) scale and vary
// a run, e.g. VEXTOR_CRASH_ROUNDS=200 ./build/app_tests --gtest_filter='*Crash*'.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "SavedField.h"
#include "VextorProcess.h"
#include "game/play/JsonHelper.h"

namespace vextor::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr auto WAIT = std::chrono::seconds(60);

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::max(1, std::atoi(text));
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "ok", or what SQLite's own check found.
std::string IntegrityOf(const fs::path& db) {
    sqlite3* handle = nullptr;
    std::string result;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = std::string("cannot open: ") + sqlite3_errmsg(handle);
    } else {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &statement, nullptr) != SQLITE_OK) {
            result = std::string("cannot check: ") + sqlite3_errmsg(handle);
        } else {
            while (sqlite3_step(statement) == SQLITE_ROW)
                result += reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle);
    return result;
}

// What a kill may leave: no snapshot, an emptied one, or one the game reads back.
void ExpectSoundSnapshot(const fs::path& folder) {
    const fs::path file = folder / "CubeStorage.json";
    if (!fs::exists(file)) return;
    const std::string text = ReadFile(file);
    if (text.empty()) return;
    std::string why;
    EXPECT_TRUE(JsonHelper::FromJson(text, &why).has_value()) << file << ": " << why;
}

// The next start: every acknowledged setting reads back, and the field has a cube waiting.
void ExpectTheNextStartPlays(const fs::path& home, const fs::path& folder, const std::map<std::string, int>& acknowledged) {
    VextorProcess vextor({"--headless", "--drive", "--scene", "Main", "--data-dir", folder.string()}, home);
    for (const auto& [key, value] : acknowledged)
        EXPECT_EQ(vextor.Send({{"cmd", "prefs_get"}, {"key", key}, {"type", "int"}}),
                  (json{{"ok", true}, {"present", true}, {"value", value}}))
            << key << " was acknowledged";
    EXPECT_EQ(vextor.Send({{"cmd", "advance"}, {"seconds", 1.0}})["ok"], true);
    bool waiting = false;
    for (const json& o : vextor.Send({{"cmd", "objects"}, {"tag", "cube"}}).value("objects", json::array())) {
        const json& cube = o["components"]["Cube"];
        if ((cube["type"] == "PLAYER" || cube["type"] == "HEAVY") && cube["isShooted"] == false) waiting = true;
    }
    EXPECT_TRUE(waiting) << "no cube waits after the restart";
    EXPECT_EQ(vextor.Send({{"cmd", "quit"}})["ok"], true);
    const VextorProcess::Result end = vextor.Finish();
    EXPECT_EQ(end.exitCode, 0) << end.err;
}

void ExpectSoundFolder(const fs::path& home, const fs::path& folder, const std::map<std::string, int>& acknowledged) {
    if (fs::exists(folder / "prefs.db")) {
        EXPECT_EQ(IntegrityOf(folder / "prefs.db"), "ok");
    }
    ExpectSoundSnapshot(folder);
    ExpectTheNextStartPlays(home, folder, acknowledged);
}

// Counts the snapshots a bot game finishes writing (each atomic write ends in a rename into its
// folder) until `wanted`, the bot's exit or the deadline. The number seen.
int WaitForSnapshotWrites(VextorProcess& bot, const fs::path& base, int wanted) {
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0) return 0;
    const fs::path game = base / "game-1";
    const auto deadline = std::chrono::steady_clock::now() + WAIT;
    fs::create_directories(base);
    ::inotify_add_watch(watch, base.c_str(), IN_CREATE);
    bool watching = false;
    int seen = 0;
    while (seen < wanted && !bot.Exited() && std::chrono::steady_clock::now() < deadline) {
        if (!watching && fs::exists(game)) watching = ::inotify_add_watch(watch, game.c_str(), IN_MOVED_TO) >= 0;
        pollfd p{watch, POLLIN, 0};
        ::poll(&p, 1, 100);
        alignas(inotify_event) char events[4096];
        for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
            for (char* at = events; at < events + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                if ((e->mask & IN_MOVED_TO) && e->len > 0 && std::string_view(e->name) == "CubeStorage.json") ++seen;
                at += sizeof(inotify_event) + e->len;
            }
        }
    }
    ::close(watch);
    return seen;
}

// Whether a process still runs with `folder` on its command line (a bot worker is a fork of the bot).
bool SomeoneRunsIn(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string pid = entry.path().filename();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::string cmdline = ReadFile(entry.path() / "cmdline");
        std::replace(cmdline.begin(), cmdline.end(), '\0', ' ');
        if (cmdline.find(" " + folder.string() + " ") != std::string::npos ||
            cmdline.ends_with(" " + folder.string()))
            return true;
    }
    return false;
}

// The parameter is a shard: each has seeds of its own, so the shards run side by side on other moments.
class Crash : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        rounds = EnvInt("VEXTOR_CRASH_ROUNDS", 8);
        random.seed(static_cast<std::uint32_t>(EnvInt("VEXTOR_CRASH_SEED", 1) * 100 + GetParam()));
    }
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }

    int rounds = 0;
    std::mt19937 random;
    VextorProcess::TempFolder home;
};

// Settings writes and launches (each launch rewrites the snapshot) are queued at once; the kill
// comes after a random number of answers, while the rest are being carried out.
using CrashDuringDriverWrites = Crash;
using CrashDuringBotPlay = Crash;

TEST_P(CrashDuringDriverWrites, LosesNothingAcknowledged) {
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path folder = home.path() / ("data-" + std::to_string(round));
        VextorProcess vextor({"--headless", "--drive", "--scene", "Main", "--data-dir", folder.string(), "--seed",
                              std::to_string(Uniform(1, 1000))},
                             home.path());
        const json spawn = vextor.Send({{"cmd", "find"}, {"path", "Field/CUBE_SPAWN_POINT"}})["object"]["position"];
        ASSERT_TRUE(spawn.is_array());
        const json screen = vextor.Send({{"cmd", "world_to_screen"}, {"x", spawn[0]}, {"y", spawn[1]}, {"z", spawn[2]}});
        ASSERT_EQ(screen["ok"], true);

        std::map<std::string, int> written;  // id → key's value
        std::vector<std::string> script;
        for (int step = 0; step < 10; ++step) {
            const std::string id = "crash." + std::to_string(round) + "." + std::to_string(step);
            written[id] = Uniform(-1000000, 1000000);
            script.push_back(json{{"cmd", "prefs_set"}, {"key", id}, {"type", "int"}, {"value", written[id]}, {"id", id}}.dump());
            const double x = screen["x"].get<double>() + Uniform(-40, 40), y = screen["y"];
            for (const char* phase : {"began", "moved", "ended"}) {
                script.push_back(json{{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}}.dump());
                script.push_back(json{{"cmd", "frames"}, {"count", 1}}.dump());
            }
            script.push_back(json{{"cmd", "advance"}, {"seconds", 0.55}}.dump());
        }
        std::string all;
        for (const std::string& line : script) all += line + "\n";
        vextor.Post(all.substr(0, all.size() - 1));

        std::map<std::string, int> acknowledged;
        auto note = [&](const json& answer) {
            if (answer.is_object() && answer.value("ok", false) && answer.contains("id")) {
                const std::string id = answer["id"];
                acknowledged[id] = written.at(id);
            }
        };
        const int read = Uniform(0, static_cast<int>(script.size()) - 1);
        for (int i = 0; i < read; ++i) note(vextor.Receive());
        vextor.Signal(SIGKILL);
        const VextorProcess::Result end = vextor.Finish();
        EXPECT_EQ(end.exitCode, 128 + SIGKILL) << "the kill came after the last request";
        // Answers written before the kill count as acknowledged too; a cut-off last line does not parse.
        std::istringstream rest(end.out);
        for (std::string line; std::getline(rest, line);) note(json::parse(line, nullptr, false));

        ExpectSoundFolder(home.path(), folder, acknowledged);
    }
}

// The bot rewrites its game's snapshot after every launch; the kill comes after a random number of
// rewrites.
TEST_P(CrashDuringBotPlay, LeavesAFieldThatStarts) {
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path base = home.path() / ("bot-" + std::to_string(round));
        VextorProcess bot({"--headless", "--bot", "--games", "1", "--jobs", "1", "--seed", std::to_string(Uniform(1, 1000)),
                           "--data-dir", base.string()},
                          home.path());
        const int rewrites = Uniform(1, 25);
        const int seen = WaitForSnapshotWrites(bot, base, rewrites);
        // A game may end (game over) before the chosen moment: then its last state is checked.
        const bool ended = bot.Exited();
        if (!ended) {
            ASSERT_GE(seen, rewrites) << "the bot did not write its snapshot " << rewrites << " times";
        }
        bot.Signal(SIGKILL);
        // Its game goes with it: no worker plays on into the folder the next start reads.
        const auto gone = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (SomeoneRunsIn(base) && std::chrono::steady_clock::now() < gone) std::this_thread::yield();
        EXPECT_FALSE(SomeoneRunsIn(base)) << "a bot worker outlived the killed bot";
        const VextorProcess::Result end = bot.Finish();
        EXPECT_EQ(end.exitCode, ended ? 0 : 128 + SIGKILL) << end.err;

        ExpectSoundFolder(home.path(), base / "game-1", {});
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashDuringDriverWrites, ::testing::Values(1, 2, 3));
INSTANTIATE_TEST_SUITE_P(Shards, CrashDuringBotPlay, ::testing::Values(4, 5));

// [SECTION] grants
//
// Each flow that gives the player something is run once as a reference and then killed just before
// its 1st, 2nd, 3rd … write (VEXTOR_KILL_BEFORE_WRITE), until a run gets through. After each kill the
// flow's keys must read as before the grant, as after it, or as one of the flow's own stages that a
// restart completes; then the same requests run again on that folder (a player trying again) and
// must end with the grant made exactly once (a game over's retry is a new game: only the kill is
// checked there).

using Values = std::map<std::string, std::optional<int>>;

// The integer entries `keys` of the store in `folder`, absent ones as nullopt.
Values ReadStore(const fs::path& folder, const std::vector<std::string>& keys) {
    Values values;
    for (const std::string& key : keys) values[key] = std::nullopt;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2((folder / "prefs.db").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND type = 1", -1, &select, nullptr) == SQLITE_OK) {
            for (const std::string& key : keys) {
                sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
                if (sqlite3_step(select) == SQLITE_ROW) values[key] = sqlite3_column_int(select, 0);
                sqlite3_reset(select);
            }
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return values;
}

std::string Show(const Values& values) {
    std::string text;
    for (const auto& [key, value] : values) text += key + "=" + (value ? std::to_string(*value) : "-") + " ";
    return text;
}

json Set(const char* key, int value) { return {{"cmd", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}}; }
json SetText(const char* key, const char* value) { return {{"cmd", "prefs_set"}, {"key", key}, {"type", "string"}, {"value", value}}; }
json Click(const char* path) { return {{"cmd", "click"}, {"path", path}}; }
json Advance(double seconds) { return {{"cmd", "advance"}, {"seconds", seconds}}; }
json Frames(int count) { return {{"cmd", "frames"}, {"count", count}}; }
json Load(const char* scene) { return {{"cmd", "load"}, {"scene", scene}}; }
// The desktop's simulated rewarded video, watched to its end.
const std::vector<json> WATCH_THE_VIDEO = {Advance(6.0), Click("UiCanvas_RewardVideo/Panel/AD/Close"), Advance(0.1)};

std::vector<json> Join(std::vector<json> a, const std::vector<json>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Three merging pairs make a chain that drops coins for this game, and two cubes of 2^29 make the
// cube that wins it: the game-over panel then pays the game's coins.
void LayAWonGameWithCoins(const fs::path& folder) {
    WriteSavedField(folder, {{-3.45, -5.0, 2}, {-2.55, -5.0, 2}, {2.55, -5.0, 4}, {3.45, -5.0, 4},
                             {-3.45, -1.5, 8}, {-2.55, -1.5, 8}, {2.55, -1.5, 536870912}, {3.45, -1.5, 536870912}});
}

struct GrantFlow {
    std::string name;
    std::vector<std::string> args;  // of every run: the clock, the scene
    std::vector<std::string> keys;  // what the grant changes
    std::vector<json> prepare;      // a run never killed, before the grant
    std::vector<json> grant;        // the killed run, and the retry
    // Stages between before and after that a kill may leave (a won tournament whose reward waits,
    // a doubled claim whose video was cut off); `settled` ones may also end the retry.
    std::vector<Values> stages;
    std::vector<bool> settled;
    // Files the flow needs in the folder before each run of the grant.
    std::function<void(const fs::path&)> lay;
    // Whether running the flow again completes the same grant; a game over's retry is another game,
    // which pays again by right.
    bool retried = true;
};

void PrintTo(const GrantFlow& flow, std::ostream* out) { *out << flow.name; }

const char* const COLLECT = "Canvas/GameOver/Card/PanelGameover/CollectButton";
const char* const SIGN_RECEIVE = "Canvas/SignPanel/Card/ReceiveButton";
const std::vector<std::string> STOCK = {"counter_bomb", "counter_heart", "counter_tornado"};

std::vector<std::string> With(std::vector<std::string> keys, const std::vector<std::string>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

std::vector<GrantFlow> GrantFlows() {
    const std::vector<std::string> start = {"--scene", "Start", "--now", "2027-01-04T09:00:00"};
    const std::vector<json> joinTheTournament = {Set("coins", 0), Frames(2), Click("Canvas/TournamentButton"),
                                                 Click("Canvas/TournamentPanel/Card/StartButton"), Advance(1.5)};
    return {
        {"FirstLaunch", {"--now", "2027-01-05T10:00:00"}, With(STOCK, {"coins", "FirstIn"}), {}, {Advance(3.0)}, {}, {}, {}},
        // Day 1 pays 500 coins; the doubling starts off only while the panel has never opened.
        {"SignInPlain", start, {"coins", "SignNum", "202714"}, {Set("coins", 0)},
         {Set("ToggleSign", 0), Advance(1.5), Click(SIGN_RECEIVE)}, {}, {}, {}},
        // Day 2 pays one of each, two of each doubled: the plain row in the claim, the rest after the video.
        {"SignInDoubled", start, With(STOCK, {"SignNum", "202714"}),
         {Set("counter_bomb", 0), Set("counter_heart", 0), Set("counter_tornado", 0), Set("SignNum", 1),
          SetText("lastDay", "2027-01-03T09:00:00")},
         Join({Set("ToggleSign", 100), Advance(1.5), Click(SIGN_RECEIVE)}, WATCH_THE_VIDEO),
         {{{"counter_bomb", 1}, {"counter_heart", 1}, {"counter_tornado", 1}, {"SignNum", 2}, {"202714", 1000}}},
         {true}, {}},
        {"TournamentWin", {"--scene", "Main", "--now", "2027-01-01T13:00:00"},
         {"coins", "tournament_reward", "tournament_start"},
         Join({Load("Start")}, joinTheTournament),
         {Frames(6), Click("Canvas/TournamentPanel/Card/FinishButton")},
         {{{"coins", 0}, {"tournament_reward", 2000}, {"tournament_start", 0}}}, {false}, WriteTwoHalvesOfTheTarget},
        {"TournamentLoss", {"--scene", "Start", "--now", "2027-01-02T11:59:58"},
         {"coins", "tournament_reward", "tournament_start"},
         Join({{{"cmd", "clock"}, {"now", "2027-01-01T18:00:00"}}, Load("Start")}, joinTheTournament),
         {Advance(5.0), Click("Canvas/TournamentPanel/Card/CloseButtonTournament")},
         {{{"coins", 0}, {"tournament_reward", 100}, {"tournament_start", 0}}}, {false}, {}},
        {"GameOverPlain", {"--scene", "Empty", "--seed", "5"}, {"coins"}, {Set("coins", 0)},
         {Set("ToggleCoin", 0), Set("first_time", 0), Load("Main"), Frames(2), Advance(3.0), Click(COLLECT)}, {}, {},
         LayAWonGameWithCoins, false},
        {"GameOverDoubled", {"--scene", "Empty", "--seed", "5"}, {"coins"}, {Set("coins", 0)},
         Join({Set("ToggleCoin", 0), Set("first_time", 0), Load("Main"), Frames(2), Advance(3.0),
               Click("Canvas/GameOver/Card/PanelGameover/DoubleButton"), Click(COLLECT)},
              WATCH_THE_VIDEO),
         {}, {}, LayAWonGameWithCoins, false},
        {"SkinPurchase", {"--scene", "Skins"}, {"coins", "sushi"}, {Set("coins", 1000)},
         {Frames(1), Click("Canvas/Scroll/Content/Row_sushi/BuyButton")}, {}, {}, {}},
        {"StoreOffer", {"--scene", "Main", "--seed", "1"}, {"coins", "counter_bomb"},
         {Set("coins", 100000), Set("counter_bomb", 0)},
         {Frames(2), Click("Canvas/BombButton"), Frames(1),
          Click("Canvas/StorePanel/Card/Content/BombOffer/BuyBombButton")},
         {}, {}, {}},
        {"CoinReward", start, {"coins"}, {Set("coins", 0)},
         Join({Advance(1.5), Click("Canvas/SignPanel/Card/CloseButtonSign"), Click("Canvas/CoinCounter/CoinShopButton"),
               Click("UiCanvas_CoinPanel/Panel/AD/Panel/Btn")},
              WATCH_THE_VIDEO),
         {}, {}, {}},
        {"NewCubeReward", {"--scene", "Empty", "--seed", "3"}, {"counter_bomb"},
         {Set("counter_bomb", 0), Set("first_time", 0)},
         Join({Set("first_time", 0), Load("Main"), Frames(2), Advance(2.0),
               Click("Canvas/RewardUI/Card/WatchVideoButton")},
              WATCH_THE_VIDEO),
         {}, {}, WriteTwoSixteens},
    };
}

std::string Lines(const std::vector<json>& requests) {
    std::string text;
    for (const json& r : requests) text += r.dump() + "\n";
    return text + R"({"cmd":"quit"})" + "\n";
}

class CrashDuringGrants : public ::testing::TestWithParam<GrantFlow> {
protected:
    std::vector<std::string> Args(const fs::path& folder) const {
        std::vector<std::string> args{"--headless", "--drive", "--data-dir", folder.string()};
        args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
        return args;
    }
    // One run of `requests` on `folder`, killed before its `killAt`-th write (0: never). Its exit code.
    int RunOn(const fs::path& folder, const std::vector<json>& requests, int killAt) {
        std::vector<std::string> environment;
        if (killAt > 0) environment.push_back("VEXTOR_KILL_BEFORE_WRITE=" + std::to_string(killAt));
        VextorProcess vextor(Args(folder), home.path(), environment);
        vextor.Post(Lines(requests));
        return vextor.Finish().exitCode;
    }
    void Prepare(const fs::path& folder) {
        const GrantFlow& flow = GetParam();
        fs::create_directories(folder);
        if (!flow.prepare.empty()) {
            ASSERT_EQ(RunOn(folder, flow.prepare, 0), 0);
        }
        if (flow.lay) flow.lay(folder);
    }

    VextorProcess::TempFolder home;
};

TEST_P(CrashDuringGrants, AKillBeforeAnyWriteGrantsOnceOrNotAtAll) {
    const GrantFlow& flow = GetParam();
    const fs::path reference = home.path() / "reference";
    ASSERT_NO_FATAL_FAILURE(Prepare(reference));
    const Values before = ReadStore(reference, flow.keys);
    ASSERT_EQ(RunOn(reference, flow.grant, 0), 0);
    const Values after = ReadStore(reference, flow.keys);
    ASSERT_NE(before, after) << "the flow granted nothing: " << Show(after);

    std::vector<Values> possible = {before, after};
    std::vector<Values> finals = {after};
    for (std::size_t i = 0; i < flow.stages.size(); ++i) {
        possible.push_back(flow.stages[i]);
        if (flow.settled[i]) finals.push_back(flow.stages[i]);
    }
    auto oneOf = [](const Values& v, const std::vector<Values>& list) { return std::find(list.begin(), list.end(), v) != list.end(); };

    int kills = 0;
    for (int killAt = 1; killAt < 100 && !HasFailure(); ++killAt) {
        SCOPED_TRACE("killed before write " + std::to_string(killAt));
        const fs::path folder = home.path() / ("kill-" + std::to_string(killAt));
        ASSERT_NO_FATAL_FAILURE(Prepare(folder));
        const int code = RunOn(folder, flow.grant, killAt);
        if (code == 0) break;  // the flow made fewer writes than that
        ASSERT_EQ(code, 128 + SIGKILL);
        ++kills;
        EXPECT_EQ(IntegrityOf(folder / "prefs.db"), "ok");
        const Values left = ReadStore(folder, flow.keys);
        EXPECT_TRUE(oneOf(left, possible)) << "a kill left " << Show(left) << "; before " << Show(before) << ", after "
                                           << Show(after);
        if (!flow.retried) continue;
        if (flow.lay) flow.lay(folder);
        ASSERT_EQ(RunOn(folder, flow.grant, 0), 0) << "the retry";
        const Values retried = ReadStore(folder, flow.keys);
        EXPECT_TRUE(oneOf(retried, finals)) << "after the retry " << Show(retried) << "; granted once is " << Show(after);
    }
    EXPECT_GT(kills, 0) << "no write was ever killed";
}

INSTANTIATE_TEST_SUITE_P(Flows, CrashDuringGrants, ::testing::ValuesIn(GrantFlows()),
                         [](const ::testing::TestParamInfo<GrantFlow>& info) { return info.param.name; });

}  // namespace
}  // namespace vextor::test
