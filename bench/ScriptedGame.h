#pragma once
// The scripted game that both editions time: the driver lines of bench/scripted-game.jsonl, run
// through the driver without drawing, from a fixed seed and no saved field, so every run plays the
// same game. bench_scripted_game.cpp runs it natively; the page runs the same lines through
// window.vextor.bench(script), and the browser test prints both and their ratio. The script's
// touches are placed for the phone's screen below, which the page's test viewport has too.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/HeadlessLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/store/Paths.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GamePrefs.h"
#include "game/foundation/GameScenes.h"
#include "game/frontend/HowToPlay.h"
#include "game/play/StorageManager.h"
#include "game/presentation/SoundLibrary.h"

namespace bench {

inline constexpr int SCRIPT_WIDTH = 1082;   // 412 x 915 CSS pixels at a ratio of 2.625
inline constexpr int SCRIPT_HEIGHT = 2402;
inline constexpr std::uint64_t SCRIPT_SEED = 1;

struct ScriptedGameResult {
    std::int64_t frames = 0;  // frames the script asked for
    int refused = 0;          // requests the driver refused; a sound script has none
    std::string firstRefusal;
    // What the game came to, so the two editions can be seen to have played the same game.
    int cubes = 0;
    std::int64_t valueSum = 0;

    nlohmann::json ToJson() const {
        return {{"frames", frames}, {"refused", refused}, {"firstRefusal", firstRefusal}, {"cubes", cubes}, {"valueSum", valueSum}};
    }
};

// The sound clips a game asks for are made once in a process, the first time they are asked for:
// made before the timed games, so a figure is the frames' work and not the making of a theme
// (which took a third of a game's time in the page, in whichever run first drew that theme).
inline void MakeSoundClips() {
    SoundLibrary& library = SoundLibrary::Instance();
    for (const std::string& name : SoundLibrary::EffectNames()) library.Get(name);
    library.Themes();
}

// Starts a returning player's new classic game (an opening pattern, no saved field, no how-to-play
// hand) in the gameplay scene, seeded the moment it is loaded, then runs every line of `script`
// (blank lines and lines starting with '#' are skipped) through `driver`.
inline ScriptedGameResult RunScriptedGame(vextor::Driver& driver, std::string_view script) {
    std::error_code ec;
    std::filesystem::remove(engine::Paths::DataFolder() / StorageManager::FILE_NAME, ec);
    engine::Prefs::SetInt(HowToPlay::SHOWN_PREF, 1);
    engine::Prefs::SetInt(GamePrefs::GAME_MODE, 0);
    engine::Prefs::SetInt(GamePrefs::FIRST_TIME, 1);
    driver.loop().runtime().LoadSceneNow(GameScenes::GAMEPLAY_SCENE_MAIN);
    engine::Random::InitState(SCRIPT_SEED);
    ScriptedGameResult result;
    // The answers are only looked at, not parsed: reading their numbers back is no part of a frame.
    // A string in an answer has its quotes escaped, so only the answer's own field reads "ok":true.
    auto answer = [&](std::string_view line) {
        std::string reply = driver.Answer(line);
        if (reply.find(R"("ok":true)") == std::string::npos) {
            if (result.refused++ == 0) result.firstRefusal = std::string(line);
            reply.clear();
        }
        return reply;
    };
    while (!script.empty()) {
        const std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        const nlohmann::json request = nlohmann::json::parse(line, nullptr, false);
        if (request.is_object() && request.value("cmd", "") == "frames") result.frames += request.value("count", 0);
        answer(line);
    }
    const nlohmann::json cubes = nlohmann::json::parse(answer(R"({"cmd":"objects","tag":"cube"})"), nullptr, false);
    if (cubes.is_object() && cubes.contains("objects")) {
        for (const nlohmann::json& o : cubes["objects"]) {
            ++result.cubes;
            result.valueSum += o["components"]["Cube"].value("value", 0);
        }
    }
    return result;
}

}  // namespace bench
