#include "app/Bot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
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
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameScenes.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/GameplayManager.h"
#include "game/progression/ScoreManager.h"

namespace vextor {
namespace {

constexpr const char* RESTART_BUTTON = "Canvas/GameOver/Card/RestartButton";
constexpr float LANE_LIMIT = 4.0f;
// How long the bot looks at a new waiting cube before it touches it: the field settles a little.
constexpr double THINK_SECONDS = 0.4;
// With no cube to launch for this long the game is stuck; the bot ends it.
constexpr double STUCK_SECONDS = 30.0;
// The clock the bot's games run at, so a summary does not depend on the day it was made.
constexpr const char* BOT_NOW = "2026-01-05T10:00:00";

// The temporary data folder of a run without --data-dir; removed when the run ends.
class ScratchFolder {
public:
    ScratchFolder() {
        // In memory where the system offers it: the snapshot is written after every launch, and the
        // bot's games are not worth a disk's flushes.
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path();
        path_ = base / ("vextor-bot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_, ec);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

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
    if (best) return std::clamp(best->transform().position().x, -LANE_LIMIT, LANE_LIMIT);

    float bestX = 0.0f;
    int fewest = std::numeric_limits<int>::max();
    for (int step = 0; step <= 8; ++step) {
        // 0, -1, 1, -2, 2, ...: the middle first, so that ties go to it.
        const float x = static_cast<float>((step + 1) / 2) * (step % 2 == 0 ? 1.0f : -1.0f);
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

class Player {
public:
    Player(engine::Runtime& runtime, int fps) : runtime_(runtime), frame_(1.0 / std::max(1, fps)) {
        runtime_.sceneLoaded.push_back([this](const std::string&) { ++sceneLoads_; });
    }

    Bot::Summary Play(int games) {
        Bot::Summary summary;
        for (int game = 0; game < games; ++game) {
            summary.scores.push_back(PlayOneGame(summary));
            ++summary.games;
            if (game + 1 < games && !Restart()) break;
        }
        summary.simulatedSeconds = simulated_;
        return summary;
    }

private:
    void Frame() {
        runtime_.Frame(frame_);
        simulated_ += frame_;
    }

    // Counts the merges since the last look, and tells whether there were any: the spawner's chain
    // counter grows by one per merge and starts again from 0 at each launch.
    bool CountMerges(Bot::Summary& summary) {
        const CubeSpawnController* spawner = CubeSpawnController::instance;
        const int chain = spawner ? spawner->chainMergeCubes : 0;
        const int merged = chain >= lastChain_ ? chain - lastChain_ : chain;
        summary.merges += merged;
        lastChain_ = chain;
        return merged > 0;
    }

    void NoteLargest(Bot::Summary& summary) {
        for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("cube"))
            if (const Cube* c = o->GetComponent<Cube>()) summary.largest = std::max(summary.largest, c->GetValue());
    }

    int PlayOneGame(Bot::Summary& summary) {
        const double start = simulated_;
        double lastLaunch = simulated_;
        lastChain_ = 0;
        const Cube* seen = nullptr;
        double seenAt = simulated_;
        while (true) {
            GameplayManager* gameplay = GameplayManager::instance;
            if (!gameplay) {
                engine::Log::Error("bot: the scene has no gameplay driver");
                return 0;
            }
            if (gameplay->IsGameOver()) break;
            if (simulated_ - start > Bot::GAME_LIMIT_SECONDS || simulated_ - lastLaunch > STUCK_SECONDS) {
                engine::Log::Warn("bot: the game goes on too long or is stuck; the bot ends it");
                gameplay->SetGameOver(false);
                break;
            }

            Cube* waiting = CubeSpawnController::instance ? CubeSpawnController::instance->tempCube.get() : nullptr;
            const bool ready = waiting && waiting->gameObject().activeInHierarchy() && !waiting->IsShooted();
            if (ready && waiting != seen) {
                seen = waiting;
                seenAt = simulated_;
            }
            if (ready && simulated_ - seenAt >= THINK_SECONDS) {
                if (Launch(*waiting, AimFor(*waiting, FieldCubes(waiting)), summary)) {
                    ++summary.launches;
                    lastLaunch = simulated_;
                }
                seen = nullptr;
            } else {
                Frame();
                // New values come only from merges: a look after each frame that merged (and at
                // the end) sees the largest without a scan of every frame.
                if (CountMerges(summary)) NoteLargest(summary);
            }
        }
        NoteLargest(summary);
        return ScoreManager::instance ? ScoreManager::instance->score : 0;
    }

    // Down on the cube, over to `x`, lift: one touch per frame, as the shell delivers them.
    bool Launch(Cube& cube, float x, Bot::Summary& summary) {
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
            if (CountMerges(summary)) NoteLargest(summary);
        }
        return ref && ref->IsShooted();
    }

    // Presses the game's restart button and waits for the scene to come back.
    bool Restart() {
        const int loadsBefore = sceneLoads_;
        if (!engine::UI::ClickPath(RESTART_BUTTON)) {
            engine::Log::Error(std::string("bot: the restart button cannot be pressed (") + RESTART_BUTTON + ")");
            return false;
        }
        for (int i = 0; i < static_cast<int>(10.0 / frame_) && sceneLoads_ == loadsBefore; ++i) Frame();
        if (sceneLoads_ == loadsBefore) {
            engine::Log::Error("bot: the restart did not reload the scene");
            return false;
        }
        return true;
    }

    engine::Runtime& runtime_;
    double frame_;
    double simulated_ = 0.0;
    int sceneLoads_ = 0;
    int lastChain_ = 0;
};

}  // namespace

std::string Bot::Summary::ToJson() const {
    nlohmann::json out;
    out["games"] = games;
    out["launches"] = launches;
    out["merges"] = merges;
    out["largest"] = largest;
    out["scores"] = scores;
    out["simulated_seconds"] = std::round(simulatedSeconds * 1000.0) / 1000.0;
    out["wall_seconds"] = std::round(wallSeconds * 1000.0) / 1000.0;
    return out.dump();
}

int Bot::Run(const CommandLine& options) {
    // The run's own duration is the one thing measured on the wall clock; the game never sees it.
    const auto wallStart = std::chrono::steady_clock::now();
    engine::Log::SetEcho(false);

    std::optional<ScratchFolder> scratch;
    if (options.dataDir) {
        engine::Paths::SetDataFolder(*options.dataDir);
    } else {
        scratch.emplace();
        engine::Paths::SetDataFolder(scratch->path());
    }
    engine::Prefs::OpenInMemory();
    engine::Random::InitState(options.seed.value_or(1));
    engine::Clock::Set(options.now.value_or(*engine::DateTime::Parse(BOT_NOW)));

    Summary summary;
    {
        engine::Runtime runtime;
        AppScenes::RegisterAll(runtime);
        const std::string scene = options.scene.value_or(GameScenes::GAMEPLAY_SCENE_MAIN);
        if (!runtime.HasScene(scene)) {
            std::fprintf(stderr, "vextor: no scene named '%s'\n", scene.c_str());
            return CommandLine::EXIT_USAGE;
        }
        Player player(runtime, options.fps);
        runtime.LoadSceneNow(scene);
        summary = player.Play(std::max(0, options.games.value_or(DEFAULT_GAMES)));
    }
    engine::Prefs::Close();
    for (const engine::LogLine& line : engine::Log::Since(0))
        if (line.level == engine::LogLevel::Error) std::fprintf(stderr, "%s\n", line.text.c_str());

    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("%s\n", summary.ToJson().c_str());
    return summary.games == std::max(0, options.games.value_or(DEFAULT_GAMES)) ? 0 : 1;
}

}  // namespace vextor
