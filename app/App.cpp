#include "app/App.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/AppScenes.h"
#include "app/Bot.h"
#include "app/Driver.h"
#include "app/DriverCommands.h"
#include "app/HeadlessLoop.h"
#include "app/HostCommands.h"
#include "app/StoreSession.h"
#ifdef VEXTOR_HAS_DESKTOP
#include "app/WindowLoop.h"
#endif
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "game/host/SDKInterfaceDefault.h"
#include "game/presentation/SoundLibrary.h"
#include "game/scenes/SettingManager.h"

namespace vextor {
namespace {

std::atomic<bool> g_stop{false};
int g_nullInput = -1;

void OnStopSignal(int) {
    g_stop.store(true);
    // A signal that lands after the driver last looked at the flag but before it blocks reading
    // stdin would leave it waiting for a line that may never come: from now on stdin is at its end.
    if (g_nullInput >= 0) ::dup2(g_nullInput, STDIN_FILENO);
}

// SIGINT and SIGTERM end the run through the normal path, so the store is saved: the frame loops
// and the driver read the flag between frames. No SA_RESTART: a driver blocked reading stdin sees
// the read fail and ends as at end of input.
void InstallStopHandlers() {
    g_nullInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // A reader that goes away makes writes fail instead of killing the process unsaved.
    std::signal(SIGPIPE, SIG_IGN);
}

#ifdef VEXTOR_HAS_DESKTOP
// Without a session bus in the environment, libdbus (which SDL's video start asks for one)
// "autolaunches" one: it forks the process and execs dbus-launch. A fork beside our running
// threads can leave the copy deadlocked in malloc, and where there is no bus it only costs start-up
// time. A bus at its standard place is still found; otherwise the address names none, so the
// connection fails at once and SDL goes on without the bus. Runs before any thread exists, as
// setenv must.
void KeepDbusFromAutolaunching() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        std::error_code error;
        const std::filesystem::path bus = std::filesystem::path(runtime) / "bus";
        if (std::filesystem::is_socket(bus, error)) return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vextor-no-session-bus", 0);
}
#endif

std::uint64_t SeedFor(const CommandLine& options) {
    if (options.seed) return *options.seed;
    if (options.RunsHeadless()) return App::DEFAULT_HEADLESS_SEED;
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

int App::Run() {
    if (options_.bot) return Bot::Run(options_);
    // First of all: a stop that comes while the store and the scene are still being set up ends the
    // run through the same clean path as one that comes later.
    InstallStopHandlers();
    std::optional<StoreSession> store;
    const int code = RunGame(store);
    if (store && !store->Close()) {
        engine::Log::Error("vextor: the last save failed (" + engine::Prefs::SaveError() + "); exiting with " +
                           std::to_string(EXIT_NOT_SAVED));
        return code == 0 ? EXIT_NOT_SAVED : code;
    }
    return code;
}

int App::RunGame(std::optional<StoreSession>& store) {
#ifndef VEXTOR_HAS_DESKTOP
    if (!options_.RunsHeadless())
        std::fprintf(stderr, "vextor: this build has no window; running headless (see --help)\n");
#endif

    if (options_.dataDir) engine::Paths::SetDataFolder(*options_.dataDir);
    const std::uint64_t seed = SeedFor(options_);
    engine::Random::InitState(seed);
    // The gameplay scene reads it when it builds its tuning panel.
    SettingManager::developerRequested = options_.developer;

    // The store outlives the runtime (objects may still write while they are torn down), yet opens
    // only once the command line has proved valid.
    engine::Runtime runtime;
    if (options_.now) engine::Clock::Set(*options_.now);
    SDKInterfaceDefault::simulateAds = options_.simulateAds;
    if (options_.host) HostCommands::UseScriptedAndroidHost();

    std::string first = AppScenes::RegisterAll(runtime);
    if (options_.scene) {
        if (!runtime.HasScene(*options_.scene)) {
            std::string names;
            for (const std::string& name : runtime.SceneNames()) names += (names.empty() ? "" : ", ") + name;
            std::fprintf(stderr, "vextor: no scene named '%s' (scenes: %s)\n", options_.scene->c_str(), names.c_str());
            return CommandLine::EXIT_USAGE;
        }
        first = *options_.scene;
    }
    engine::Log::Info("vextor: seed " + std::to_string(seed) + ", data in " + engine::Paths::DataFolder().string() +
                      ", assets in " + engine::Paths::AssetsFolder().string() + ", scene " + first);

    store.emplace();
    store->Attach(runtime);
    HeadlessLoop loop(runtime, options_.fps);
    loop.StopWhen(g_stop);
#ifdef VEXTOR_HAS_DESKTOP
    // The window comes first, so the scene is built for the real screen size.
    std::optional<WindowLoop> window;
    if (!options_.RunsHeadless()) {
        KeepDbusFromAutolaunching();
        window.emplace(loop);
        if (options_.frameLog) window->LogFramesTo(*options_.frameLog);
        // Clips are made on a worker while the renderer is made. Played, no frame on screen waits
        // for one; driven, a clip not made yet is waited for (the clips are the same whoever makes
        // them), so its runs stay exact. The worker starts only once the window is open: opening
        // it may fork (a display's helpers), and nothing may fork beside our threads.
        const bool drive = options_.drive;
        auto startClips = [drive] {
            // Driven, a theme is made as it first plays, as headless.
            if (drive)
                SoundLibrary::Instance().StartWorker(false);
            else
                SoundLibrary::StartInBackground();
        };
        if (!window->Open(options_.drive, startClips)) {
            engine::Log::Warn("vextor: no window could be opened; running headless");
            window.reset();
        }
    }
#endif
    runtime.LoadSceneNow(first);
#ifdef VEXTOR_HAS_DESKTOP
    if (window) {
        if (options_.drive) {
            Driver driver(loop);
            DriverCommands::Install(driver);
            window->Drive(driver, std::cin, std::cout);
        } else {
            window->Play(g_stop);
        }
        engine::Prefs::Save();
        return 0;
    }
#endif
    if (options_.drive) {
        Driver driver(loop);
        DriverCommands::Install(driver);
        driver.Run(std::cin, std::cout);
    } else {
        loop.RunPaced(g_stop);
    }
    // Saved before teardown too, in case tearing the scene down goes wrong.
    engine::Prefs::Save();
    return 0;
}

int RunApp(int argc, char** argv) {
    std::string error;
    std::optional<CommandLine> options = CommandLine::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "vextor: %s\nTry 'vextor --help'.\n", error.c_str());
        return CommandLine::EXIT_USAGE;
    }
    if (options->help) {
        std::fputs(CommandLine::HelpText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::fputs(CommandLine::VersionText().c_str(), stdout);
        return 0;
    }
    return App(std::move(*options)).Run();
}

}  // namespace vextor
