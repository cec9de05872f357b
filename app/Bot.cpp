#include "app/Bot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <linux/magic.h>
#include <sched.h>
#include <poll.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/AppScenes.h"
#include "app/CommandLine.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameScenes.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/GameplayManager.h"
#include "game/presentation/SoundLibrary.h"
#include "game/play/ScoreManager.h"

namespace vextor {
namespace {

// How long the bot looks at a new waiting cube before it touches it: the field settles a little.
constexpr double THINK_SECONDS = 0.4;
// With no cube launched for this long of game time while the game is not over, the game is stuck:
// the bot counts it and ends it.
constexpr double STUCK_SECONDS = 10.0;
// The clock the bot's games run at, so a summary does not depend on the day it was made.
constexpr const char* BOT_NOW = "2026-01-05T10:00:00";

constexpr const char* SHARED_MEMORY_FOLDER = "/dev/shm";

bool InMemory(const std::filesystem::path& folder) {
    struct statfs fs {};
    if (::statfs(folder.c_str(), &fs) != 0) return false;
    return fs.f_type == TMPFS_MAGIC || fs.f_type == RAMFS_MAGIC;
}

// A private scratch folder for a run without --data-dir, removed when the run ends. Every game
// writes its snapshot after every launch, each write flushed to the device, so the folder goes
// where that costs nothing: the user's runtime folder (memory-backed on most systems), else
// /dev/shm when it is in memory, else the temporary folder. On a disk the flushes take about a
// sixth of a game's time, and workers side by side queue for the same journal.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::vector<std::filesystem::path> bases;
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime &&
                                                                   std::filesystem::is_directory(runtime, ec))
            bases.emplace_back(runtime);
        else if (InMemory(SHARED_MEMORY_FOLDER))
            bases.emplace_back(SHARED_MEMORY_FOLDER);
        bases.push_back(std::filesystem::temp_directory_path(ec));
        for (const std::filesystem::path& base : bases) RemoveAbandoned(base);
        for (const std::filesystem::path& base : bases) {
            std::string pattern = (base / "vextor-bot-XXXXXX").string();
            if (::mkdtemp(pattern.data())) {
                path_ = pattern;
                // Held for the run: a folder whose lock is free belongs to a run that was killed.
                lock_ = ::open((path_ / LOCK).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
                if (lock_ >= 0) ::flock(lock_, LOCK_EX | LOCK_NB);
                return;
            }
        }
        engine::Log::Error("bot: no scratch folder could be made under " + bases.back().string());
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
        if (lock_ >= 0) ::close(lock_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    static constexpr const char* LOCK = "run.lock";

    // The scratch folders of killed runs: ours by name and owner, with a lock no run holds.
    static void RemoveAbandoned(const std::filesystem::path& base) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            struct stat st {};
            if (name.size() != 17 || name.rfind("vextor-bot-", 0) != 0 || ::lstat(entry.path().c_str(), &st) != 0 ||
                !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
                continue;
            const int fd = ::open((entry.path() / LOCK).c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
            if (fd < 0) continue;  // a run from before the lock, or one just starting: left alone
            const bool abandoned = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            ::close(fd);
            if (!abandoned) continue;
            std::error_code removeError;
            std::filesystem::remove_all(entry.path(), removeError);
            engine::Log::Info("bot: removed the scratch folder of a killed run, " + entry.path().string());
        }
    }

    std::filesystem::path path_;
    int lock_ = -1;
};

// Set by SIGINT or SIGTERM: every game stops within a frame and the run ends cleanly.
volatile std::sig_atomic_t g_stop = 0;
void OnStopSignal(int) { g_stop = 1; }

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the waiting parent wakes up to pass the stop on
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// The cubes lying on the field: active, numbered, not the one waiting at the spawn point.
std::vector<Cube*> FieldCubes(const Cube* waiting) {
    std::vector<Cube*> cubes;
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("cube")) {
        Cube* c = o->GetComponent<Cube>();
        if (!c || c == waiting || c->type == Cube::Type::PLAYER) continue;
        cubes.push_back(c);
    }
    return cubes;
}

// Where across the lane to send `cube`: at the nearest cube of its value, else where the field
// holds the fewest cubes (ties go to the middle).
float AimFor(const Cube& cube, const std::vector<Cube*>& field) {
    const engine::Vector3 from = cube.transform().position();
    const Cube* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    if (cube.type == Cube::Type::PLAYER) {
        for (const Cube* c : field) {
            if (c->type != Cube::Type::NORMAL || c->GetValue() != cube.GetValue()) continue;
            const float d = glm::distance(c->transform().position(), from);
            if (d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    }
    // Aims stay within the lane the cube can be dragged across.
    const float lane = cube.laneHalfWidth;
    if (best) return std::clamp(best->transform().position().x, -lane, lane);

    float bestX = 0.0f;
    int fewest = std::numeric_limits<int>::max();
    for (int step = 0;; ++step) {
        // 0, -1, 1, -2, 2, ...: the middle first, so that ties go to it.
        const float x = static_cast<float>((step + 1) / 2) * (step % 2 == 0 ? 1.0f : -1.0f);
        if (std::fabs(x) > lane) break;
        int count = 0;
        for (const Cube* c : field)
            if (std::fabs(c->transform().position().x - x) < 1.0f) ++count;
        if (count < fewest) {
            fewest = count;
            bestX = x;
        }
    }
    return bestX;
}

engine::Vector2 ScreenOf(const engine::Vector3& world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return {0.0f, 0.0f};
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// A dialog over the waiting cube takes the touches that land on it, so the bot closes it as a
// player would: the usable button named "Close…" nearest above the element the point hits (the
// dialog's own close). False when nothing covers the point or no such button is found.
bool CloseWhatCovers(const engine::Vector2& point) {
    engine::GameObject* top = engine::UI::RaycastTop(point);
    if (!top) return false;
    for (engine::Transform* t = &top->transform(); t; t = t->parent())
        for (engine::Button* b : t->gameObject().GetComponentsInChildren<engine::Button>())
            if (b->gameObject().name.find("Close") == 0 && b->IsInteractable() && b->Click()) return true;
    return false;
}

using GameResult = Bot::GameResult;

class Player {
public:
    Player(engine::Runtime& runtime, int fps) : runtime_(runtime), frame_(1.0 / std::max(1, fps)) {}

    // Plays the loaded scene's game to its end.
    GameResult PlayOneGame() {
        GameResult result;
        double lastLaunch = engine::Time::time();
        lastChain_ = 0;
        const Cube* seen = nullptr;
        double seenAt = 0.0;
        while (true) {
            if (g_stop) return result;
            GameplayManager* gameplay = GameplayManager::instance;
            if (!gameplay) {
                engine::Log::Error("bot: the scene has no gameplay manager");
                return result;
            }
            if (gameplay->IsGameOver()) break;
            Cube* waiting = CubeSpawnController::instance ? CubeSpawnController::instance->tempCube.get() : nullptr;
            if (engine::Time::time() - lastLaunch > STUCK_SECONDS) {
                engine::Log::Warn("bot: no cube could be launched for " + std::to_string(STUCK_SECONDS) +
                                  " s of game time after launch " + std::to_string(result.launches) + " (" +
                                  WaitingState(waiting) + "); the game is stuck and the bot ends it");
                result.stuck = true;
                gameplay->SetGameOver(false);
                break;
            }
            if (simulated_ > Bot::GAME_LIMIT_SECONDS) {
                engine::Log::Warn("bot: the game goes on too long; the bot ends it");
                gameplay->SetGameOver(false);
                break;
            }

            const bool ready = waiting && waiting->gameObject().activeInHierarchy() && !waiting->IsShooted();
            if (ready && waiting != seen) {
                seen = waiting;
                seenAt = simulated_;
            }
            if (ready && simulated_ - seenAt >= THINK_SECONDS &&
                CloseWhatCovers(ScreenOf(waiting->transform().position()))) {
                Frame();
            } else if (ready && simulated_ - seenAt >= THINK_SECONDS) {
                if (Launch(*waiting, AimFor(*waiting, FieldCubes(waiting)), result)) {
                    ++result.launches;
                    lastLaunch = engine::Time::time();
                }
                seen = nullptr;
            } else {
                Frame();
                // New values come only from merges: a look after each frame that merged (and at
                // the end) sees the largest without a scan of every frame.
                if (CountMerges(result)) NoteLargest(result);
            }
        }
        NoteLargest(result);
        if (const GameplayManager* gameplay = GameplayManager::instance) result.lostCubes = gameplay->lostCubes;
        result.played = true;
        result.score = ScoreManager::instance ? ScoreManager::instance->score : 0;
        result.simulatedSeconds = simulated_;
        return result;
    }

private:
    // What the waiting cube is like, for the log line of a stuck game.
    static std::string WaitingState(const Cube* waiting) {
        if (!waiting) return "no waiting cube";
        const engine::Vector3 p = waiting->transform().position();
        return "waiting " + waiting->gameObject().name + (waiting->gameObject().activeInHierarchy() ? "" : ", inactive") +
               (waiting->IsShooted() ? ", launched" : "") + " at " + std::to_string(p.x) + ", " +
               std::to_string(p.y) + ", " + std::to_string(p.z);
    }

    void Frame() {
        runtime_.Frame(frame_);
        simulated_ += frame_;
    }

    // Counts the merges since the last look, and tells whether there were any: the spawner's chain
    // counter grows by one per merge and starts again from 0 at each launch.
    bool CountMerges(GameResult& result) {
        const CubeSpawnController* spawner = CubeSpawnController::instance;
        const int chain = spawner ? spawner->chainMergeCubes : 0;
        const int merged = chain >= lastChain_ ? chain - lastChain_ : chain;
        result.merges += merged;
        lastChain_ = chain;
        return merged > 0;
    }

    void NoteLargest(GameResult& result) {
        for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("cube"))
            if (const Cube* c = o->GetComponent<Cube>()) result.largest = std::max(result.largest, c->GetValue());
    }

    // Down on the cube, over to `x`, lift: one touch per frame, as the shell delivers them.
    bool Launch(Cube& cube, float x, GameResult& result) {
        const engine::Ref<Cube> ref(cube);
        const engine::Vector3 at = cube.transform().position();
        const engine::Vector2 start = ScreenOf(at);
        const engine::Vector2 end = ScreenOf({x, at.y, at.z});
        const engine::TouchPhase phases[] = {engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                             engine::TouchPhase::Moved, engine::TouchPhase::Ended};
        const engine::Vector2 points[] = {start, (start + end) * 0.5f, end, end};
        for (int i = 0; i < 4; ++i) {
            engine::Input::QueueTouch({0, points[i], phases[i]});
            Frame();
            if (CountMerges(result)) NoteLargest(result);
        }
        return ref && ref->IsShooted();
    }

    engine::Runtime& runtime_;
    double frame_;
    double simulated_ = 0.0;
    int lastChain_ = 0;
};

// One game in a fresh process state: its own data folder, an in-memory store, its own seed.
GameResult PlayGame(const CommandLine& options, const std::filesystem::path& folder, std::uint64_t seed,
                    const std::string& scene) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    engine::Paths::SetDataFolder(folder);
    engine::Prefs::OpenInMemory();
    engine::Random::InitState(seed);
    engine::Clock::Set(options.now.value_or(*engine::DateTime::Parse(BOT_NOW)));
    GameResult result;
    {
        engine::Runtime runtime;
        AppScenes::RegisterAll(runtime);
        runtime.LoadSceneNow(scene);
        result = Bot::PlayLoadedGame(runtime, options.fps);
    }
    engine::Prefs::Close();
    for (const engine::LogLine& line : engine::Log::Since(0))
        if (line.level == engine::LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());
    return result;
}

double ProcessCpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A game being played by a worker process.
struct Worker {
    pid_t pid = -1;
    int game = 0;
    int readEnd = -1;
    std::string line;  // its result as it arrives
};

// Reads what the worker has sent; true once its pipe is at its end (it has exited, or is about to).
bool ReadSome(Worker& worker) {
    char buffer[512];
    while (true) {
        const ssize_t n = ::read(worker.readEnd, buffer, sizeof buffer);
        if (n > 0) {
            worker.line.append(buffer, static_cast<std::size_t>(n));
            return false;
        }
        if (n < 0 && errno == EINTR) continue;
        return n == 0 || errno != EAGAIN;
    }
}

// Starts game `game` in a child process that writes its result to a pipe and exits.
std::optional<Worker> StartWorker(const CommandLine& options, const std::filesystem::path& base, int game,
                                  const std::string& scene, const sigset_t& playMask) {
    int fds[2];
    if (::pipe(fds) != 0) {
        engine::Log::Error("bot: no pipe for a worker: " + std::string(std::strerror(errno)));
        return std::nullopt;
    }
    std::fflush(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        engine::Log::Error("bot: no worker process: " + std::string(std::strerror(errno)));
        ::close(fds[0]);
        ::close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        const auto forked = std::chrono::steady_clock::now();
        // A bot killed outright (SIGKILL, no handler runs) takes its games with it, instead of
        // leaving them playing on unseen in a folder the next start reads.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        // A stop sent before this point waits here and is taken at once.
        ::sigprocmask(SIG_SETMASK, &playMask, nullptr);
        ::close(fds[0]);
        // No one hears a bot's game: its music, the costliest clip to make, is never made. Which
        // theme a game picks is still drawn, so the game's course is the one a player would get.
        SoundLibrary::Instance().SetThemesWithoutWaiting(true);
        const std::uint64_t seed = options.seed.value_or(1) + static_cast<std::uint64_t>(game);
        GameResult result = PlayGame(options, base / ("game-" + std::to_string(game + 1)), seed, scene);
        result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - forked).count();
        result.cpuSeconds = ProcessCpuSeconds();
        const std::string line = result.ToLine();
        std::size_t written = 0;
        while (written < line.size()) {
            const ssize_t n = ::write(fds[1], line.data() + written, line.size() - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        std::fflush(nullptr);
        ::_exit(written == line.size() ? 0 : 1);
    }
    ::close(fds[1]);
    return Worker{pid, game, fds[0], {}};
}

// Twice the cores this process may run on (a machine's share under taskset or a container's CPU
// set counts, not the machine): a game's length is unknown until it is played, and with one worker
// per core a long game that starts last finishes alone; with more games in flight than cores, the
// system shares the cores among them and the run ends closer to its longest game.
int DefaultJobs() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const long cores = ::sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : ::sysconf(_SC_NPROCESSORS_ONLN);
    return cores > 0 ? static_cast<int>(std::min<long>(2 * cores, CommandLine::MAX_JOBS)) : 1;
}

// Every effect a game may play, made in this process once: every worker forked afterwards starts
// with them all (shared with this process until written) instead of synthesising the same clips
// again for its game. The clips do not depend on the game's seed, and making them draws nothing
// from the game's chance. The run does it only once the first workers are playing, and only when
// more games are to come: the first ones make their own rather than wait for it.
void PrepareSounds() {
    SoundLibrary& library = SoundLibrary::Instance();
    for (const std::string& name : SoundLibrary::EffectNames()) library.Get(name);
}

}  // namespace

std::string Bot::GameResult::ToLine() const {
    return nlohmann::json{{"played", played},   {"stuck", stuck},   {"lost", lostCubes},
                          {"launches", launches}, {"merges", merges}, {"largest", largest},
                          {"score", score},       {"simulated", simulatedSeconds},
                          {"wall", wallSeconds},  {"cpu", cpuSeconds}}
               .dump() +
           "\n";
}

std::optional<Bot::GameResult> Bot::GameResult::FromLine(const std::string& line) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    try {
        GameResult r;
        r.played = j.at("played").get<bool>();
        r.stuck = j.at("stuck").get<bool>();
        r.lostCubes = j.at("lost").get<int>();
        r.launches = j.at("launches").get<std::int64_t>();
        r.merges = j.at("merges").get<std::int64_t>();
        r.largest = j.at("largest").get<int>();
        r.score = j.at("score").get<int>();
        r.simulatedSeconds = j.at("simulated").get<double>();
        r.wallSeconds = j.at("wall").get<double>();
        r.cpuSeconds = j.at("cpu").get<double>();
        return r;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

Bot::GameResult Bot::PlayLoadedGame(engine::Runtime& runtime, int fps) {
    Player player(runtime, fps);
    return player.PlayOneGame();
}

std::string Bot::Summary::ToJson() const {
    nlohmann::json out;
    out["games"] = games;
    out["stuck"] = stuck;
    out["lost_cubes"] = lostCubes;
    out["launches"] = launches;
    out["lengths"] = lengths;
    out["merges"] = merges;
    out["largest"] = largest;
    out["scores"] = scores;
    out["simulated_seconds"] = std::round(simulatedSeconds * 1000.0) / 1000.0;
    out["wall_seconds"] = std::round(wallSeconds * 1000.0) / 1000.0;
    return out.dump();
}

int Bot::Run(const CommandLine& options) {
    std::optional<Summary> summary;
    const int code = Play(options, summary);
    if (summary) std::printf("%s\n", summary->ToJson().c_str());
    return code;
}

int Bot::Play(const CommandLine& options, std::optional<Summary>& out) {
    // The run's own duration is the one thing measured on the wall clock; the games never see it.
    const auto wallStart = std::chrono::steady_clock::now();
    engine::Log::SetEcho(false);
    InstallStopHandlers();

    const std::string scene = options.scene.value_or(GameScenes::GAMEPLAY_SCENE_MAIN);
    {
        engine::Runtime probe;
        AppScenes::RegisterAll(probe);
        if (!probe.HasScene(scene)) {
            std::string names;
            for (const std::string& name : probe.SceneNames()) names += (names.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "vextor: no scene named '%s' (scenes: %s)\n", scene.c_str(), names.c_str());
            return CommandLine::EXIT_USAGE;
        }
    }
    std::optional<ScratchFolder> scratch;
    std::filesystem::path base;
    if (options.dataDir) {
        base = *options.dataDir;
    } else {
        scratch.emplace();
        base = scratch->path();
        if (base.empty()) return 1;
    }

    // Game k plays seed N + k in a process of its own, so a game never depends on the ones before
    // it and the summary is the same for any number of workers.
    const int games = std::max(0, options.games.value_or(DEFAULT_GAMES));
    const int jobs = std::clamp(options.jobs.value_or(DefaultJobs()), 1, std::max(1, games));
    std::vector<std::optional<GameResult>> results(static_cast<std::size_t>(games));
    std::vector<Worker> running;
    int next = 0;
    bool failed = false;
    bool stopping = false;
    bool soundsMade = false;
    // The stop signals are held back except while the parent waits, and that wait lets them in
    // atomically (ppoll): a stop that comes while a worker is being started is seen at the next
    // wait, instead of slipping in just before it and waiting for a game to end.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigset_t callerMask;
    ::sigprocmask(SIG_BLOCK, &stopSignals, &callerMask);
    sigset_t waitMask = callerMask;
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGTERM);
    while (next < games || !running.empty()) {
        if (g_stop && !stopping) {
            stopping = true;
            for (const Worker& w : running) ::kill(w.pid, SIGTERM);
        }
        while (!stopping && !failed && next < games && static_cast<int>(running.size()) < jobs) {
            std::optional<Worker> worker = StartWorker(options, base, next, scene, waitMask);
            if (!worker) {
                failed = true;
                break;
            }
            running.push_back(*worker);
            ++next;
        }
        if (running.empty()) break;
        if (!soundsMade && !stopping && !failed && next < games) {
            soundsMade = true;
            ::sigprocmask(SIG_SETMASK, &waitMask, nullptr);  // a stop meanwhile is seen at the loop's top
            PrepareSounds();
            ::sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
            continue;
        }
        // A worker's pipe ends when it exits, so the pipes tell which games are over.
        std::vector<pollfd> pipes;
        for (const Worker& w : running) pipes.push_back({w.readEnd, POLLIN, 0});
        if (::ppoll(pipes.data(), pipes.size(), nullptr, &waitMask) < 0) {
            if (errno == EINTR) continue;
            engine::Log::Error("bot: waiting for the workers failed: " + std::string(std::strerror(errno)));
            failed = true;
            break;
        }
        std::vector<Worker> still;
        for (std::size_t i = 0; i < running.size(); ++i) {
            Worker& w = running[i];
            if (pipes[i].revents == 0 || !ReadSome(w)) {
                still.push_back(std::move(w));
                continue;
            }
            ::close(w.readEnd);
            while (::waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            std::optional<GameResult> result = GameResult::FromLine(w.line);
            if (result && result->played) results[static_cast<std::size_t>(w.game)] = result;
            else if (!g_stop) failed = true;
        }
        running = std::move(still);
    }
    if (failed)
        for (const Worker& w : running) {
            ::kill(w.pid, SIGTERM);
            ::close(w.readEnd);
            while (::waitpid(w.pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    ::sigprocmask(SIG_SETMASK, &callerMask, nullptr);

    Summary summary;
    for (const std::optional<GameResult>& r : results) {
        if (!r) continue;
        ++summary.games;
        if (r->stuck) ++summary.stuck;
        summary.lostCubes += r->lostCubes;
        summary.launches += r->launches;
        summary.lengths.push_back(r->launches);
        summary.merges += r->merges;
        summary.largest = std::max(summary.largest, r->largest);
        summary.scores.push_back(r->score);
        summary.simulatedSeconds += r->simulatedSeconds;
        summary.gameWallSeconds.push_back(r->wallSeconds);
        summary.gameCpuSeconds.push_back(r->cpuSeconds);
    }
    for (const engine::LogLine& line : engine::Log::Since(0))
        if (line.level == engine::LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    out = summary;
    if (summary.stuck > 0)
        std::fprintf(stderr, "vextor: %d of %d games got stuck (no cube could be launched)\n", summary.stuck,
                     summary.games);
    // Asked to stop: what was played is summed up, and that is a clean end unless a game got stuck.
    if (g_stop) return summary.stuck > 0 ? 1 : 0;
    return !failed && summary.games == games && summary.stuck == 0 ? 0 : 1;
}

}  // namespace vextor
