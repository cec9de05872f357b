/*
 * Turns cube values, counted events and scores into reports to the games service. A cube value is
 * mapped to an identifier and a counted event first raises its stored counter; both then go
 * through DisplayAchivment, which, like SetHighScore, drops the report off Android.
 * UnlockAchievement takes its own path, gated by sign-in. The counters live in Prefs rather than
 * in the object, so they carry over from one manager to the next.
 */
#include "game/progression/ArchivmentManager.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "game/host/GP_Manager.h"

namespace {

// The games service is Android's: everywhere else reports are skipped without a word.
bool ReportsReachTheService() { return engine::Services::application().isAndroid(); }

}  // namespace

void ArchivmentManager::Start() { instance = this; }

void ArchivmentManager::OnDestroy() {
    // If another manager has already started and taken over the pointer, destroying this one must
    // not clear it.
    if (instance == this) instance = nullptr;
}

void ArchivmentManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) DisplayAchivment(CUBE_2048);
}

const char* ArchivmentManager::CubeAchievement(int value) {
    switch (value) {
        case 512: return CUBE_512;
        case 1024: return CUBE_1024;
        case 2048: return CUBE_2048;
        case 4096: return CUBE_4096;
        case 8192: return CUBE_8192;
        // The constant's name carries a typo; the cube it rewards is 16384 (16934 is no cube value).
        case 16384: return CUBE_16934;
        default: return nullptr;
    }
}

void ArchivmentManager::CubeCheckValue(int value) {
    // The null test must come first: DisplayAchivment takes a std::string, which cannot be built
    // from a null pointer.
    if (const char* id = CubeAchievement(value)) DisplayAchivment(id);
}

void ArchivmentManager::Counters(const std::string& ID, const std::string& counter, int limit) {
    int count = engine::Prefs::GetInt(counter, 0);
    if (count < INT32_MAX) ++count;  // a counter that reached the top stays there
    engine::Prefs::SetInt(counter, count);
    // The comparison is strict and uses the raised count: with a limit of 20, the 20th event stays
    // silent and the 21st is the first to report.
    if (count > limit) DisplayAchivment(ID);
}

void ArchivmentManager::DisplayAchivment(const std::string& ID) {
    if (!ReportsReachTheService()) return;
    engine::Services::gamesService().ReportProgress(ID, 100.0, nullptr);
}

void ArchivmentManager::SetHighScore(int score) {
    if (!ReportsReachTheService()) return;
    engine::Services::gamesService().ReportScore(score, HIGH_SCORE, nullptr);
}

void ArchivmentManager::UnlockAchievement(const std::string& ID) {
    // A missing GP_Manager counts as not signed in.
    if (GP_Manager::instance == nullptr || !GP_Manager::instance->isConnectedToGooglePlayServices) {
        engine::Log::Info("Not Signed");
        return;
    }
    engine::Log::Info("Report Progress");
    engine::Services::gamesService().ReportProgress(ID, 100.0, nullptr);
}

void ArchivmentManager::ShowAchievementsUI() { engine::Services::gamesService().ShowAchievementsUI(); }

void ArchivmentManager::ShowLeaderboardUI() { engine::Services::gamesService().ShowLeaderboardUI(); }

void ArchivmentManager::Describe(nlohmann::json& out) const {
    out["bomberman_counter"] = engine::Prefs::GetInt(BOMBERMAN_COUNTER, 0);
    out["broken_heart_counter"] = engine::Prefs::GetInt(BROKEN_COUNTER, 0);
    out["carpenter_counter"] = engine::Prefs::GetInt(CARPENTER_COUNTER, 0);
}
