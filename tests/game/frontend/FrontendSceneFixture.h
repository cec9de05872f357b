#pragma once
// The real front-end scenes on a real runtime: every scene of the game registered as the
// executable registers them, a fresh store in memory that survives scene loads (a "restart" is a
// new load of the scene over the same store), a private data folder, seeded chance, the local clock
// set by the test, and a recording notification service. Frames of 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/SceneFader.h"
#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/services/RecordingNotifications.h"
#include "engine/services/Services.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/foundation/GameScenes.h"
#include "game/progression/KestroTool.h"

namespace vextor_test {

class FrontendSceneFixture : public ::testing::Test {
public:
    static constexpr double FRAME = 1.0 / 60.0;

    engine::Runtime runtime;
    std::filesystem::path dataFolder;
    engine::RecordingNotifications* notifications = nullptr;

protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataFolder = std::filesystem::temp_directory_path() /
                     ("vextor-front-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
        engine::Paths::SetDataFolder(dataFolder);
        engine::Prefs::OpenInMemory();
        engine::Audio::Reset();
        engine::Random::InitState(1);
        engine::Log::Clear();
        notifications = &engine::Services::Use(std::make_unique<engine::RecordingNotifications>());
        // What lasts for the whole process starts as at a new start of the application.
        KestroTool::IsSign = false;
        GameScenes::RegisterAll(runtime);
    }
    void TearDown() override {
        engine::Prefs::Close();
        engine::Services::Reset();
        engine::Clock::UseSystemTime();
        std::error_code ec;
        std::filesystem::remove_all(dataFolder, ec);
    }

public:
    void SetClock(const char* now) { engine::Clock::Set(*engine::DateTime::Parse(now)); }
    void Load(const std::string& scene) { runtime.LoadSceneNow(scene); }
    void Frames(int n) { runtime.Frames(n, FRAME); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Runs frames until the scene has changed to `scene` (through a fade), at most `seconds`.
    bool RunUntilScene(const std::string& scene, double seconds = 5.0) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && runtime.activeScene() != scene; ++i) Frames(1);
        return runtime.activeScene() == scene;
    }

    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* o = runtime.FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool Click(const std::string& path) { return engine::UI::ClickPath(path); }
    std::string TextOf(const std::string& path) { return Object(path).GetComponent<engine::Text>()->text; }
    bool Shown(const std::string& path) { return Object(path).activeInHierarchy(); }
    bool Interactable(const std::string& path) { return Object(path).GetComponent<engine::Button>()->interactable; }
};

}  // namespace vextor_test
