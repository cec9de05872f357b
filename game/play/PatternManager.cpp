#include "game/play/PatternManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "game/foundation/GamePrefs.h"
#include "game/play/Patterns.h"
#include "game/play/StorageManager.h"

PatternManager* PatternManager::instance = nullptr;

void PatternManager::Start() {
    instance = this;
    StorageManager* storage = StorageManager::instance;
    // No first-start flag at all means the settings were started afresh (a new installation, or a
    // store that had to be set aside). A field saved beside them is the player's, not a new
    // installation's: it is restored rather than replaced by an opening pattern.
    if (!engine::Prefs::HasKey(GamePrefs::FIRST_TIME) && storage && storage->HasSavedField()) {
        engine::Log::Warn("方块存档 / the settings start afresh but a saved field is here: it is restored");
        storage->LoadCubes();
    } else if (GamePrefs::GetBool(GamePrefs::FIRST_TIME, 1)) {
        InitPattern();
    } else if (storage) {
        storage->LoadCubes();  // lays a pattern itself when there is no snapshot
    } else {
        InitPattern();
    }
    GamePrefs::SetBool(GamePrefs::FIRST_TIME, false);
}

void PatternManager::InitPattern() {
    for (Patterns* p : patterns)
        if (p) p->gameObject().SetActive(false);
    if (patterns.empty()) {
        engine::Log::Warn("PatternManager: no opening patterns, the field starts empty");
        return;
    }
    const int count = static_cast<int>(patterns.size());
    int index = hardcode ? iterator : engine::Random::Range(0, count);
    if (index < 0 || index >= count) {
        // A wrong index in the scene must not leave the field empty.
        engine::Log::Warn("PatternManager: iterator " + std::to_string(index) + " is out of range, pattern 0 used");
        index = 0;
    }
    Patterns* pattern = patterns[static_cast<std::size_t>(index)];
    if (!pattern) return;
    chosen_ = pattern;
    pattern->gameObject().SetActive(true);
    pattern->Init();
}

void PatternManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PatternManager::Describe(nlohmann::json& out) const {
    out["hardcode"] = hardcode;
    out["iterator"] = iterator;
    out["patterns"] = patterns.size();
    out["chosen"] = chosen_ ? chosen_->gameObject().name : std::string();
}
