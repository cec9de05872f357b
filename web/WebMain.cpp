// The web edition's program: the desktop program's start (the flags, here from the page's URL;
// the store; the scenes; the shell before the first scene), then the browser's frame loop, and the
// automation driver behind window.vextor.drive.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AppScenes.h"
#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/DriverCommands.h"
#include "app/DriverError.h"
#include "app/HeadlessLoop.h"
#include "app/HostCommands.h"
#include "app/StoreSession.h"
#include "bench/ScriptedGame.h"
#include "desktop/audio/MixerAudioOutput.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GameScenes.h"
#include "game/presentation/SoundLibrary.h"
#include "game/scenes/SettingManager.h"
#include "web/Base64.h"
#include "web/WebShell.h"

namespace vextor::web {
namespace {

constexpr const char* DATA_FOLDER = "/data";      // IndexedDB, mounted and read by the page first
constexpr const char* ASSETS_FOLDER = "/assets";  // the packed assets
// Clip synthesis shares a frame with the game only up to this much of it.
constexpr double CLIP_BUDGET_MS = 6.0;
// A tab can be closed or killed with no last chance to save (an IndexedDB write begun while the page
// goes may never finish): changes the game has not saved yet are saved this often.
constexpr double AUTOSAVE_SECONDS = 1.0;

// The page's side of things it alone can do (web/pre.js).
EM_JS(void, PageReady, (), { Module.vextorPage.ready(); });
EM_JS(void, PageFailed, (const char* state, const char* reason),
      { Module.vextorPage.failed(UTF8ToString(state), UTF8ToString(reason)); });
EM_JS(void, PageSyncStore, (), { Module.vextorPage.syncStore(); });

// Everything one page holds; made once and never torn down (the page is closed instead).
struct Game {
    explicit Game(CommandLine o) : options(std::move(o)) {}

    CommandLine options;
    std::optional<StoreSession> store;  // outlives the runtime, as on the desktop
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    std::unique_ptr<HeadlessLoop> loop;
    WebShell shell;
    std::unique_ptr<Driver> driver;
    std::string answer;  // the last answer, alive until the next request
    double lastFrame = 0.0;
    double lastSave = 0.0;
    bool clipsToMake = false;
    bool quit = false;
};

Game* g_game = nullptr;

void AfterRequest(Game& game) {
    game.shell.Draw();
    // The driver's frames stand for the time the request took: the page's next frame goes on from now.
    game.lastFrame = emscripten_get_now() / 1000.0;
    PageSyncStore();
}

void Frame() {
    Game& game = *g_game;
    if (game.quit) return;
    const double now = emscripten_get_now() / 1000.0;
    // A page that was hidden comes back with a long gap: one frame of at most the runtime's cap.
    const double dt = std::clamp(now - game.lastFrame, 0.0, static_cast<double>(game.runtime->time.maximumDeltaTime));
    game.lastFrame = now;
    // Driven (?drive=1), the page runs only the driver's frames, as --drive does, and draws again
    // only when the viewport changed (each request draws its result).
    const bool driven = game.options.drive;
    if (!driven) {
        game.shell.EndEvents();
        game.runtime->Frame(dt);
    }
    if (game.clipsToMake) {
        const double start = emscripten_get_now();
        while ((game.clipsToMake = SoundLibrary::Instance().MakeNext()) && emscripten_get_now() - start < CLIP_BUDGET_MS) {
        }
    }
    if (!driven || game.shell.FollowViewport()) game.shell.Draw();
    if (game.runtime->quitRequested()) {
        game.quit = true;
        engine::Prefs::Save();
    } else if (now - game.lastSave >= AUTOSAVE_SECONDS) {
        game.lastSave = now;
        if (engine::Prefs::HasUnsavedChanges()) engine::Prefs::Save();
    }
    PageSyncStore();
}

void InstallPageCommands(Game& game) {
    game.driver->Add("screenshot", [&game](Driver&, const DriverRequest&) -> nlohmann::json {
        const desktop::FramePixels frame = game.shell.ReadFrame();
        const std::string png = desktop::Screenshot::EncodePng(frame);
        if (png.empty()) throw DriverError("no frame to encode");
        return {{"dataUrl", "data:image/png;base64," + Base64(png)}, {"width", frame.width}, {"height", frame.height}};
    });
    game.driver->Add("window", [](Driver&, const DriverRequest&) -> nlohmann::json {
        throw DriverError("the page's size follows the browser's window");
    });
}

// A program started anew on the gameplay scene, as each native run of the scripted game is: what
// lives in a runtime (its clock, its objects) starts over, so every run plays the same game. The
// old runtime goes first, and with its objects the listeners they registered.
void RestartOnGameplay(Game& game) {
    game.driver.reset();
    game.loop.reset();
    game.runtime.reset();
    game.runtime = std::make_unique<engine::Runtime>();
    AppScenes::RegisterAll(*game.runtime);
    game.store->Attach(*game.runtime);
    engine::Screen::SetSize(bench::SCRIPT_WIDTH, bench::SCRIPT_HEIGHT);
    game.loop = std::make_unique<HeadlessLoop>(*game.runtime, CommandLine::DEFAULT_FPS);
    game.driver = std::make_unique<Driver>(*game.loop);
    DriverCommands::Install(*game.driver);
    InstallPageCommands(game);
    game.runtime->LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
}

std::vector<std::string> Arguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

int Start(int argc, char** argv) {
    const double entered = emscripten_get_now();
    std::string error;
    std::optional<CommandLine> options = CommandLine::Parse(Arguments(argc, argv), error);
    if (options && (options->RunsHeadless() || options->dataDir)) error = "the page has no headless mode, bot or data folder of its own";
    if (!options || !error.empty()) {
        PageFailed("failed", error.c_str());
        return CommandLine::EXIT_USAGE;
    }
    // Emscripten starts with a mask of 0777, which would save files no one may read back after a
    // reload; the page's files get the permissions of a desktop's ordinary new file.
    ::umask(022);
    engine::Paths::SetDataFolder(DATA_FOLDER);
    engine::Paths::SetAssetsFolder(ASSETS_FOLDER);
    const std::uint64_t seed = options->seed ? *options->seed
                                             : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    SettingManager::developerRequested = options->developer;

    g_game = new Game(std::move(*options));
    Game& game = *g_game;
    if (game.options.now) engine::Clock::Set(*game.options.now);
    if (game.options.host) HostCommands::UseScriptedAndroidHost();
    std::string first = AppScenes::RegisterAll(*game.runtime);
    if (game.options.scene) {
        if (!game.runtime->HasScene(*game.options.scene)) {
            PageFailed("failed", ("no scene named '" + *game.options.scene + "'").c_str());
            return CommandLine::EXIT_USAGE;
        }
        first = *game.options.scene;
    }
    engine::Log::Info("vextor: seed " + std::to_string(seed) + ", data in " + engine::Paths::DataFolder().string() +
                      ", assets in " + engine::Paths::AssetsFolder().string() + ", scene " + first);
    const double registered = emscripten_get_now();
    // A new player's store is made at the first save, between frames, not before the first one.
    engine::Prefs::MakeNewFileAtFirstSave(true);
    game.store.emplace();
    game.store->Attach(*game.runtime);
    const double stored = emscripten_get_now();
    game.loop = std::make_unique<HeadlessLoop>(*game.runtime, game.options.fps);
    // The canvas comes first, so the scene is built for the real screen size.
    if (!game.shell.Open(!game.options.drive)) {
        PageFailed("nowebgl", "This browser cannot show Vextor: it needs WebGL 2.");
        return 1;
    }
    // The page has no threads: the clips the desktop makes on a worker are made between frames,
    // a few milliseconds each, and music waits for its clip; a driven game makes them as asked.
    if (!game.options.drive) {
        SoundLibrary::Instance().SetThemesWithoutWaiting(true);
        SoundLibrary::Instance().SetMadeBetweenFrames(true);
        game.clipsToMake = true;
    }
    // Silent until the page's first touch lets the browser's audio start (web/pre.js).
    const double shellOpen = emscripten_get_now();
    desktop::MixerAudioOutput::Install();
    const double opened = emscripten_get_now();
    game.runtime->LoadSceneNow(first);
    const double loaded = emscripten_get_now();
    game.driver = std::make_unique<Driver>(*game.loop);
    DriverCommands::Install(*game.driver);
    InstallPageCommands(game);
    game.shell.Draw();
    game.lastFrame = emscripten_get_now() / 1000.0;
    engine::Log::Info("page: program started " + std::to_string(std::lround(entered)) + " ms after the page; set-up " +
                      std::to_string(std::lround(opened - entered)) + " ms (scenes " + std::to_string(std::lround(registered - entered)) +
                      ", store " + std::to_string(std::lround(stored - registered)) + ", canvas " +
                      std::to_string(std::lround(shellOpen - stored)) + ", audio " + std::to_string(std::lround(opened - shellOpen)) +
                      "), first scene " + std::to_string(std::lround(loaded - opened)) +
                      " ms, first frame " + std::to_string(std::lround(game.lastFrame * 1000.0 - loaded)) + " ms; clips made on the way " +
                      std::to_string(SoundLibrary::Instance().MadeOnRequest()));
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    PageReady();
    return 0;
}

}  // namespace
}  // namespace vextor::web

extern "C" {

// One request line of the driver in, its one answer line out (window.vextor.drive).
EMSCRIPTEN_KEEPALIVE const char* vextor_drive(const char* line) {
    using vextor::web::g_game;
    if (!g_game || !g_game->driver) return R"({"ok":false,"error":"the game is still loading"})";
    vextor::web::Game& game = *g_game;
    if (game.quit) return R"({"ok":false,"error":"the game has quit"})";
    game.answer = game.driver->Answer(line ? line : "");
    if (game.driver->stopping() || game.runtime->quitRequested()) {
        game.quit = true;
        engine::Prefs::Save();
    }
    vextor::web::AfterRequest(game);
    return game.answer.c_str();
}

// The frame work of a scripted game (bench/scripted-game.jsonl, the lines given as one text) timed
// in the page without drawing, as bench_scripted_game times it natively: {"ok":true,"ms":…,
// "frames":…,…}. The game's log is kept out of the console meanwhile, as the native bench keeps it
// off the terminal. The page draws the game's last frame afterwards.
EMSCRIPTEN_KEEPALIVE const char* vextor_bench(const char* script) {
    using vextor::web::g_game;
    if (!g_game || !g_game->driver) return R"({"ok":false,"error":"the game is still loading"})";
    vextor::web::Game& game = *g_game;
    if (game.quit) return R"({"ok":false,"error":"the game has quit"})";
    engine::Log::SetEcho(false);
    bench::MakeSoundClips();
    vextor::web::RestartOnGameplay(game);
    const double start = emscripten_get_now();
    const bench::ScriptedGameResult result = bench::RunScriptedGame(*game.driver, script ? script : "");
    const double ms = emscripten_get_now() - start;
    engine::Log::SetEcho(true);
    nlohmann::json answer = result.ToJson();
    answer["ok"] = true;
    answer["ms"] = ms;
    game.answer = answer.dump();
    vextor::web::AfterRequest(game);
    return game.answer.c_str();
}

// The page went out of sight or is being left: the game pauses as an app sent to the background
// (which saves), and comes back when shown again. A driven page is only saved.
EMSCRIPTEN_KEEPALIVE void vextor_page_hidden(int hidden) {
    using vextor::web::g_game;
    if (!g_game) return;
    g_game->shell.SetHidden(hidden != 0);
    if (hidden) engine::Prefs::Save();
    vextor::web::PageSyncStore();
}

}  // extern "C"

int main(int argc, char** argv) { return vextor::web::Start(argc, argv); }
