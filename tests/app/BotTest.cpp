// `vextor --bot`: through the real binary it plays whole games and sums them up on one line; one
// game played in this process shows how it tells a stuck game.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "VextorProcess.h"
#include "app/AppScenes.h"
#include "app/Bot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GameScenes.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/GameplayManager.h"
#include "game/presentation/SoundLibrary.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MainSceneData.h"

namespace vextor::test {
namespace {

using nlohmann::json;

json Summary(const VextorProcess::Result& run) {
    const std::size_t end = run.out.find('\n');
    EXPECT_NE(end, std::string::npos) << run.out;
    EXPECT_EQ(end + 1, run.out.size()) << "more than one line: " << run.out;
    json summary = json::parse(run.out.substr(0, end), nullptr, false);
    EXPECT_TRUE(summary.is_object()) << run.out;
    return summary;
}

TEST(BotRun, PlaysWholeGamesAndTheSameSeedGivesTheSameSummary) {
    VextorProcess::TempFolder home;
    // Seeds of short games (130 and 206 launches): the suite also runs under the sanitizers.
    const std::vector<std::string> args{"--headless", "--bot", "--games", "2", "--seed", "8"};
    const VextorProcess::Result first = VextorProcess::Run(args, home.path());
    const VextorProcess::Result second = VextorProcess::Run(args, home.path());
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    json a = Summary(first);
    json b = Summary(second);
    for (const char* key : {"games", "stuck", "lost_cubes", "launches", "lengths", "merges", "largest", "scores",
                            "simulated_seconds", "wall_seconds"})
        EXPECT_TRUE(a.contains(key)) << key;
    EXPECT_EQ(a["games"], 2);
    EXPECT_EQ(a["stuck"], 0);
    EXPECT_EQ(a["lost_cubes"], 0);
    ASSERT_EQ(a["scores"].size(), 2u);
    ASSERT_EQ(a["lengths"].size(), 2u);
    EXPECT_EQ(a["lengths"][0].get<int>() + a["lengths"][1].get<int>(), a["launches"].get<int>());
    EXPECT_GT(a["launches"].get<int>(), 10);
    EXPECT_GT(a["merges"].get<int>(), 0);
    EXPECT_GE(a["largest"].get<int>(), 16);
    // Every merge scores at least 4, so the scores bound the merges from above.
    EXPECT_GE(a["scores"][0].get<int>() + a["scores"][1].get<int>(), 4 * a["merges"].get<int>());
    EXPECT_GT(a["simulated_seconds"].get<double>(), 0.0);
    a.erase("wall_seconds");
    b.erase("wall_seconds");
    EXPECT_EQ(a, b);
}

// Each game is seeded on its own and played in a worker of its own, so the number of workers changes
// only the wall time, and one game of a long run can be replayed alone.
TEST(BotRun, WorkersChangeNothingButTheWallTimeAndAGameReplaysAlone) {
    VextorProcess::TempFolder home;
    const auto run = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> args{"--headless", "--bot"};
        args.insert(args.end(), extra.begin(), extra.end());
        const VextorProcess::Result r = VextorProcess::Run(args, home.path());
        EXPECT_EQ(r.exitCode, 0) << r.err;
        json summary = Summary(r);
        summary.erase("wall_seconds");
        return summary;
    };
    // Seeds of short games, as above.
    const json oneWorker = run({"--games", "2", "--seed", "8", "--jobs", "1"});
    const json twoWorkers = run({"--games", "2", "--seed", "8", "--jobs", "2"});
    EXPECT_EQ(oneWorker, twoWorkers);
    ASSERT_EQ(oneWorker["scores"].size(), 2u);
    EXPECT_NE(oneWorker["scores"][0], oneWorker["scores"][1]) << "each game has its own seed";

    const json second = run({"--games", "1", "--seed", "9"});
    EXPECT_EQ(second["scores"], json::array({oneWorker["scores"][1]}));
}

// A game in which no cube can be launched any more (here the spawner has lost its spawn point after
// the first launch) is counted stuck once 10 s of game time have passed without a launch, and the
// bot ends it instead of playing on to its time limit.
TEST(BotGame, AGameWithNoCubeToLaunchIsStuckAfterTenSecondsOfGameTime) {
    VextorProcess::TempFolder data;
    engine::Paths::SetDataFolder(data.path());
    engine::Prefs::OpenInMemory();
    engine::Random::InitState(11);
    SoundLibrary::Instance().SetThemesWithoutWaiting(true);
    Bot::GameResult result;
    double ended = 0.0;
    {
        engine::Runtime runtime;
        AppScenes::RegisterAll(runtime);
        runtime.LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
        runtime.Frame(1.0 / 60.0);
        ASSERT_NE(CubeSpawnController::instance, nullptr);
        ASSERT_NE(CubeSpawnController::instance->tempCube.get(), nullptr);
        CubeSpawnController::instance->cubeSpawnPoint = nullptr;
        result = Bot::PlayLoadedGame(runtime, 60);
        ended = engine::Time::time();
        ASSERT_NE(GameplayManager::instance, nullptr);
        EXPECT_TRUE(GameplayManager::instance->IsGameOver());
    }
    engine::Prefs::Close();
    EXPECT_TRUE(result.played);
    EXPECT_TRUE(result.stuck);
    EXPECT_EQ(result.launches, 1);
    // The one launch came within the first second.
    EXPECT_GT(ended, 10.0);
    EXPECT_LT(ended, 12.0);
    EXPECT_TRUE(engine::Log::Contains("the game is stuck"));
}

// The bot aims within the lane the scene's data gives: here wider than the one it used to assume,
// with a 2 behind the spawn point near the right wall for the waiting 2 to aim at (launched
// forward, it never meets it). The spawn point is taken away once the first cube waits, so one
// launch is made and the game ends stuck.
TEST(BotGame, AimsAnywhereInTheDatasLane) {
    VextorProcess::TempFolder data;
    engine::Paths::SetDataFolder(data.path());
    engine::Prefs::OpenInMemory();
    engine::Random::InitState(11);
    SoundLibrary::Instance().SetThemesWithoutWaiting(true);
    MainSceneData scene = MainSceneData::Load();
    scene.field.laneHalfWidth = 4.5f;
    MainSceneData::Pattern pattern;
    pattern.points = {{2, 4.3f, -11.0f}};
    scene.patterns = {pattern};
    float launchedX = 0.0f;
    {
        engine::Runtime runtime;
        MainScene::ForgetRunTuning();
        runtime.RegisterScene(GameScenes::GAMEPLAY_SCENE_MAIN, [scene] { MainScene::Build(scene); });
        runtime.LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
        runtime.Frames(60, 1.0 / 60.0);  // the pattern's 2 lands
        CubeSpawnController* spawner = CubeSpawnController::instance;
        ASSERT_NE(spawner, nullptr);
        Cube* waiting = spawner->tempCube.get();
        ASSERT_NE(waiting, nullptr);
        ASSERT_EQ(waiting->GetValue(), 2);
        spawner->cubeSpawnPoint = nullptr;
        const Bot::GameResult result = Bot::PlayLoadedGame(runtime, 60);
        EXPECT_EQ(result.launches, 1);
        ASSERT_TRUE(waiting->IsShooted());
        launchedX = waiting->transform().position().x;
    }
    engine::Prefs::Close();
    EXPECT_NEAR(launchedX, 4.3f, 0.05f);
}

// SIGTERM ends a long run at once and cleanly: a summary of what was played, exit 0, and the
// private scratch folder is gone.
TEST(BotRun, StopsCleanlyOnSigterm) {
    VextorProcess::TempFolder home;
    const std::filesystem::path runtimeDir = home.path() / "run";
    std::filesystem::create_directories(runtimeDir);
    ::setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    VextorProcess bot({"--headless", "--bot", "--games", "1000", "--jobs", "2"}, home.path());
    ::unsetenv("XDG_RUNTIME_DIR");

    // The games have begun once a worker has made its data folder.
    const auto begun = [&] {
        std::error_code ec;
        for (const auto& scratch : std::filesystem::directory_iterator(runtimeDir, ec))
            if (std::filesystem::exists(scratch.path() / "game-1", ec)) return true;
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!begun() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    ASSERT_TRUE(begun()) << "the bot never started a game";

    bot.Signal(SIGTERM);
    const VextorProcess::Result r = bot.Finish();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const json summary = Summary(r);
    EXPECT_LT(summary["games"].get<int>(), 1000);
    EXPECT_TRUE(std::filesystem::is_empty(runtimeDir)) << "the scratch folder was left behind";
}

// The bot's workers as seen from outside, through /proc: each one a child process of the bot.
struct WorkersSeen {
    std::set<pid_t> pids;
    std::size_t most = 0;  // at any one look
};

std::vector<pid_t> Children(pid_t pid, pid_t tid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/children");
    std::vector<pid_t> out;
    for (pid_t child; in >> child;) out.push_back(child);
    return out;
}

// Watches the bot this thread started until a third worker appears: with two at a time, the first
// game has just ended and the next has just been started in its place.
WorkersSeen WatchUntilTheThirdWorker(VextorProcess& bot) {
    WorkersSeen seen;
    const std::vector<pid_t> started = Children(::getpid(), ::gettid());
    EXPECT_EQ(started.size(), 1u);
    if (started.size() != 1) return seen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (seen.pids.size() < 3 && std::chrono::steady_clock::now() < deadline && !bot.Exited()) {
        const std::vector<pid_t> now = Children(started[0], started[0]);
        seen.most = std::max(seen.most, now.size());
        seen.pids.insert(now.begin(), now.end());
    }
    return seen;
}

// The default is twice the cores the bot may run on, not the machine's: held to one core, it plays
// two games at a time however many cores the machine has.
TEST(BotRun, DefaultWorkersAreTwiceTheCoresItMayRunOn) {
    VextorProcess::TempFolder home;
    cpu_set_t all;
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    VextorProcess bot({"--headless", "--bot", "--games", "1000", "--seed", "8"}, home.path());
    ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
    const WorkersSeen seen = WatchUntilTheThirdWorker(bot);
    bot.Signal(SIGTERM);
    const VextorProcess::Result r = bot.Finish();
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(seen.pids.size(), 3u) << "no game ended in time";
    EXPECT_EQ(seen.most, 2u);
}

// A stop that comes just as a worker is started ends the run then, not when the next game ends:
// of seeds 8 (short) and 9 (long), only 8 has ended when the third worker appears, so the
// summary holds that one game.
TEST(BotRun, AStopWhileAWorkerStartsEndsTheRunAtOnce) {
    VextorProcess::TempFolder home;
    VextorProcess bot({"--headless", "--bot", "--games", "1000", "--seed", "8", "--jobs", "2"}, home.path());
    const WorkersSeen seen = WatchUntilTheThirdWorker(bot);
    bot.Signal(SIGTERM);
    const VextorProcess::Result r = bot.Finish();
    ASSERT_EQ(seen.pids.size(), 3u) << "no game ended in time";
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Summary(r)["games"], 1);
}

// Every game flushes its snapshot to the device after every launch; without a runtime folder the
// scratch goes to shared memory, not to a temporary folder on a disk.
TEST(BotRun, PlaysInMemoryWithoutARuntimeFolder) {
    struct statfs shm {};
    if (::statfs("/dev/shm", &shm) != 0 || shm.f_type != TMPFS_MAGIC) GTEST_SKIP() << "no /dev/shm in memory here";
    VextorProcess::TempFolder home;
    const std::filesystem::path temp = home.path() / "tmp";
    std::filesystem::create_directories(temp);
    // Anything made in the folder, even if removed again, moves its modification time.
    const auto untouched = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(temp, untouched);

    VextorProcess bot({"--headless", "--bot", "--games", "1", "--seed", "8"}, home.path(),
                      {"XDG_RUNTIME_DIR", "TMPDIR=" + temp.string()});
    const VextorProcess::Result run = bot.Finish();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Summary(run)["games"], 1);
    EXPECT_EQ(std::filesystem::last_write_time(temp), untouched) << "the games played in the temporary folder";
}

// A killed run cannot remove its scratch folder; the next run does, and leaves alone a folder whose
// run still holds it.
TEST(BotRun, RemovesTheScratchFolderOfAKilledRun) {
    VextorProcess::TempFolder home;
    const std::filesystem::path runtime = home.path() / "runtime";
    const std::filesystem::path killed = runtime / "vextor-bot-K1ll3d", running = runtime / "vextor-bot-Runn1n";
    for (const auto& folder : {killed, running}) {
        std::filesystem::create_directories(folder / "game-1");
        std::ofstream(folder / "run.lock");
    }
    const int held = ::open((running / "run.lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    VextorProcess bot({"--headless", "--bot", "--games", "1", "--seed", "8"}, home.path(),
                      {"XDG_RUNTIME_DIR=" + runtime.string()});
    const VextorProcess::Result run = bot.Finish();
    ::close(held);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(killed));
    EXPECT_TRUE(std::filesystem::exists(running / "game-1"));
}

TEST(BotRun, LeavesNoDataBehindWithoutADataFolder) {
    VextorProcess::TempFolder home;
    // Seed 11 is a short game.
    const VextorProcess::Result run = VextorProcess::Run({"--headless", "--bot", "--games", "1", "--seed", "8"}, home.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Summary(run)["games"], 1);
    // HOME holds XDG_DATA_HOME: the player's data folder was never made.
    EXPECT_FALSE(std::filesystem::exists(home.path() / ".local" / "share" / "vextor" / "prefs.db"));
}

}  // namespace
}  // namespace vextor::test
