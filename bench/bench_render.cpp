// The gameplay scene in a real window on whatever GL the display has (Mesa's llvmpipe under Xvfb):
//   BM_StartupToFirstFrame   a cold start: window, GL, fonts, the gameplay scene, one presented frame
//   BM_FullSceneSimulation   one game frame of the full scene (40 cubes on the field), no drawing
//   BM_FullSceneDraw         drawing that frame: 3D pass, labels, effects and UI, to glFinish
//   BM_FullFieldDraw         the same with the field full: the 40 numbered cubes with 48 heavy ones
//                            piled on them, some worn, 88 cubes besides the waiting one
//   BM_SkinnedFieldDraw      that full field with every skin owned and the numbered cubes all of the
//                            values the skins dress: patterns on the rounded cubes, and the jelly and
//                            puzzle meshes in place of some
//   BM_DialogOverFieldDraw   the frame of BM_FullSceneDraw with the new-cube reward panel open over
//                            the field (its dimmed backdrop, card, texts and buttons): what a dialog
//                            adds to the field alone
// The window is 720×1280 whatever the display.
// With VEXTOR_BENCH_FRAMES=DIR set, each draw also writes its first frame to DIR/NAME.ppm, so builds
// can be compared pixel for pixel.
// Each reports the resident size of the process (rss_MB); the draws also the CPU time of all the
// process's threads per frame (all_threads_cpu_ms), the software renderer's included, and the
// triangles of the scene's meshes. Needs a display: run under
// xvfb-run -s "-screen 0 1080x1920x24".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <epoxy/gl.h>

#include "BenchFolder.h"
#include "BenchWindow.h"
#include "app/AppScenes.h"
#include "desktop/DesktopShell.h"
#include "desktop/gfx/MeshFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "game/foundation/EventManager.h"
#include "game/play/CSVReader.h"
#include "game/play/Cube.h"
#include "game/play/CubeSpawnController.h"
#include "game/play/Pool_Manager.h"
#include "game/progression/KestroTool.h"

namespace {

constexpr int FIELD_CUBES = 40;
constexpr int HEAVY_CUBES = 48;
constexpr double FRAME = 1.0 / 60.0;

// What the field holds besides the numbered cubes.
struct Field {
    int heavyCubes = 0;
    // Every skin owned, and the numbered cubes of the values the skins dress rather than 2 … 2048.
    bool skinned = false;
    // The new-cube reward panel open over the field, as the first merge into 32 opens it.
    bool dialog = false;
};

// The running gameplay scene with FIELD_CUBES numbered cubes spread over the field besides the
// waiting one, every value label showing.
struct FullScene {
    engine::Runtime runtime;
    desktop::DesktopShell shell;
    bool ok = false;

    explicit FullScene(Field field = {}) {
        engine::Log::SetEcho(false);
        // One folder for every scene of the run, removed at exit.
        static const bench::BenchFolder data;
        engine::Paths::SetDataFolder(data.path);
        engine::Random::InitState(1);
        if (!bench::OpenWindow(shell)) return;
        vextor::AppScenes::RegisterAll(runtime);
        runtime.LoadSceneNow("Main");
        runtime.Frames(90, FRAME);
        if (!Pool_Manager::instance) return;
        // Every value's new-cube reward panel already offered, so no merge on the field opens one
        // over it: the field alone is the field.
        for (void (*unlock)() : {&KestroTool::UnLockAchievement32, &KestroTool::UnLockAchievement64,
                                 &KestroTool::UnLockAchievement128, &KestroTool::UnLockAchievement256,
                                 &KestroTool::UnLockAchievement512, &KestroTool::UnLockAchievement1024,
                                 &KestroTool::UnLockAchievement2048})
            unlock();
        // A cube takes its skin as its value is set; ownership is set both ways, as the data
        // folder is shared by every benchmark of the run.
        std::vector<int> values;
        for (const SkinCube& skin : CSVReader::Instance().Read()) {
            engine::Prefs::SetInt(skin.cube, field.skinned ? 1 : 0);
            values.push_back(skin.valueCube);
        }
        if (!field.skinned || values.empty()) {
            values.clear();
            for (int i = 0; i < 11; ++i) values.push_back(2 << i);
        }
        // Eight across and five deep between the game-over line (z = -7.5) and the far wall (z = 0);
        // neighbours differ in value, so nothing merges away.
        for (int i = 0; i < FIELD_CUBES; ++i) {
            const float x = -3.5f + static_cast<float>(i % 8);
            const float z = -6.2f + 1.3f * static_cast<float>(i / 8);
            engine::GameObject* cube = Pool_Manager::instance->GetCube({x, 0.5f, z}, engine::IdentityRotation(), false, Cube::Type::NORMAL);
            Cube* c = cube ? cube->GetComponent<Cube>() : nullptr;
            if (!c) continue;
            // The spawner is what a cube asks for its skin, as every cube the game places has it.
            c->SetRef(CubeSpawnController::instance);
            c->SetValue(values[static_cast<std::size_t>(i) % values.size()]);
        }
        // Heavy cubes piled on them, a layer of 40 and 8 more on top, wood, iron and rock in turn,
        // every third one worn.
        for (int i = 0; i < field.heavyCubes; ++i) {
            const int spot = i % FIELD_CUBES;
            const float x = -3.5f + static_cast<float>(spot % 8);
            const float z = -6.2f + 1.3f * static_cast<float>(spot / 8);
            const float y = 1.5f + static_cast<float>(i / FIELD_CUBES);
            engine::GameObject* cube = Pool_Manager::instance->GetCube({x, y, z}, engine::IdentityRotation(), false, Cube::Type::HEAVY);
            Cube* c = cube ? cube->GetComponent<Cube>() : nullptr;
            if (!c) continue;
            c->SetSpecial(i % 3 == 0 ? Cube::HEAVY_TYPE::WOOD : i % 3 == 1 ? Cube::HEAVY_TYPE::IRON : Cube::HEAVY_TYPE::ROCK);
            if (i % 3 == 0 && !c->meshRenderer.empty() && c->meshRenderer[0]) c->meshRenderer[0]->wear = 0.4f;
        }
        runtime.Frames(30, FRAME);
        if (field.dialog)
            Zephyn::EventManager::Instance().DispatchClientEvent(
                Zephyn::ClientEventType::ShowAchievementPanel,
                Zephyn::EventParams{std::string("合成新方块！"), std::string("32"), 100, 0});
        runtime.Frames(10, FRAME);
        if ((engine::GameObject::Find("RewardUI") != nullptr) != field.dialog) return;
        ok = true;
    }
};

// The triangles of the active meshes of the scene, as the shell generates them: what the skin
// meshes add to a frame.
std::size_t MeshTriangles(const engine::Runtime& runtime) {
    std::map<std::tuple<engine::MeshKind, float, std::string>, std::size_t> sizes;
    std::size_t triangles = 0;
    for (engine::GameObject* root : runtime.Roots())
        for (engine::MeshRenderer* mr : root->GetComponentsInChildren<engine::MeshRenderer>()) {
            const auto key = std::make_tuple(mr->mesh, mr->roundness, mr->meshName);
            auto it = sizes.find(key);
            if (it == sizes.end()) it = sizes.emplace(key, desktop::MeshFactory::For(mr->mesh, mr->roundness, mr->meshName).triangleCount()).first;
            triangles += it->second;
        }
    return triangles;
}

// What the draws time: a frame drawn to its end. Out of line, so a profiler can be pointed at it
// alone (valgrind --tool=callgrind --toggle-collect='*DrawToTheEnd*').
[[gnu::noinline]] void DrawToTheEnd(desktop::DesktopShell& shell) {
    shell.Draw();
    glFinish();
}

// A frame drawn and written, bottom row first, to DIR/NAME.ppm when VEXTOR_BENCH_FRAMES names DIR.
void WriteFrame(desktop::DesktopShell& shell, const std::string& name) {
    const char* dir = std::getenv("VEXTOR_BENCH_FRAMES");
    if (!dir || !*dir) return;
    DrawToTheEnd(shell);
    const int w = shell.window().drawableWidth(), h = shell.window().drawableHeight();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    if (FILE* f = std::fopen((std::string(dir) + "/" + name + ".ppm").c_str(), "wb")) {
        std::fprintf(f, "P6\n%d %d\n255\n", w, h);
        std::fwrite(pixels.data(), 1, pixels.size(), f);
        std::fclose(f);
    }
}

void BM_StartupToFirstFrame(benchmark::State& state) {
    if (!bench::HaveDisplay(state)) return;
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            engine::Runtime runtime;
            desktop::DesktopShell shell;
            desktop::DesktopShell::Options options;
            options.vsync = false;
            options.audio = false;
            if (!shell.Open(options)) return state.SkipWithError("no window");
            vextor::AppScenes::RegisterAll(runtime);
            runtime.LoadSceneNow("Main");
            runtime.Frame(FRAME);
            shell.Draw();
            shell.Present();
            glFinish();
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            state.counters["rss_MB"] = bench::ResidentMegabytes();
        }
    }
}
// Registered first and run once, so it meets everything cold as a start of the program does: the
// font lookup, the synthesised sounds, the first shader compiles.
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_FullSceneSimulation(benchmark::State& state) {
    if (!bench::HaveDisplay(state)) return;
    FullScene scene;
    if (!scene.ok) return state.SkipWithError("the gameplay scene could not be set up");
    for (auto _ : state) scene.runtime.Frame(FRAME);
    state.counters["rss_MB"] = bench::ResidentMegabytes();
}
BENCHMARK(BM_FullSceneSimulation)->Unit(benchmark::kMillisecond);

void Draw(benchmark::State& state, Field field, const char* name) {
    if (!bench::HaveDisplay(state)) return;
    FullScene scene(field);
    if (!scene.ok) return state.SkipWithError("the gameplay scene could not be set up");
    // The renderer's warm-up (a step a frame, shader code made ahead) is over before timing.
    for (int i = 0; i < 60; ++i) {
        scene.shell.Draw();
        scene.shell.Present();
        scene.runtime.Frame(FRAME);
    }
    // Before timing, where the scene is the same whatever the number of iterations.
    WriteFrame(scene.shell, name);
    // The software renderer draws on threads of its own: their CPU time is the figure a busy
    // machine disturbs least.
    double threadsSeconds = 0.0;
    for (auto _ : state) {
        const double before = bench::ProcessCpuSeconds();
        DrawToTheEnd(scene.shell);
        threadsSeconds += bench::ProcessCpuSeconds() - before;
        state.PauseTiming();
        scene.shell.Present();
        scene.runtime.Frame(FRAME);
        state.ResumeTiming();
    }
    state.counters["cubes"] = static_cast<double>(engine::GameObject::FindGameObjectsWithTag("cube").size());
    const auto& s = scene.shell.stats();
    state.counters["meshes"] = s.meshes;
    state.counters["labels"] = s.labels;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["triangles"] = static_cast<double>(MeshTriangles(scene.runtime));
    state.counters["width"] = scene.shell.window().drawableWidth();
    state.counters["height"] = scene.shell.window().drawableHeight();
    state.counters["rss_MB"] = bench::ResidentMegabytes();
    state.counters["all_threads_cpu_ms"] = 1000.0 * threadsSeconds / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
void BM_FullSceneDraw(benchmark::State& state) { Draw(state, {}, "BM_FullSceneDraw"); }
BENCHMARK(BM_FullSceneDraw)->Unit(benchmark::kMillisecond);

void BM_FullFieldDraw(benchmark::State& state) { Draw(state, {HEAVY_CUBES, false}, "BM_FullFieldDraw"); }
BENCHMARK(BM_FullFieldDraw)->Unit(benchmark::kMillisecond);

void BM_SkinnedFieldDraw(benchmark::State& state) { Draw(state, {HEAVY_CUBES, true}, "BM_SkinnedFieldDraw"); }
BENCHMARK(BM_SkinnedFieldDraw)->Unit(benchmark::kMillisecond);

void BM_DialogOverFieldDraw(benchmark::State& state) { Draw(state, {0, false, true}, "BM_DialogOverFieldDraw"); }
BENCHMARK(BM_DialogOverFieldDraw)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
