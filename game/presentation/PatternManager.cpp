/*
 * Shows one opening pattern out of a list: the others are hidden, then the chosen one is activated
 * and initialised. Start must have run before callers can reach it through `instance`.
 */
#include "game/presentation/PatternManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/presentation/Patterns.h"

PatternManager* PatternManager::instance = nullptr;

void PatternManager::Start() { instance = this; }

void PatternManager::InitPattern() {
    for (Patterns* p : patterns)
        if (p) p->gameObject().SetActive(false);
    if (patterns.empty()) return;
    // With `hardcode` set, `iterator` is used as it stands, so the check below rejects an index
    // outside the list or a null entry.
    const int index = hardcode ? iterator : engine::Random::Range(0, static_cast<int>(patterns.size()));
    if (index < 0 || index >= static_cast<int>(patterns.size()) || !patterns[static_cast<std::size_t>(index)]) return;
    chosen_ = patterns[static_cast<std::size_t>(index)];
    chosen_->gameObject().SetActive(true);
    chosen_->Init();
}

void PatternManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void PatternManager::Describe(nlohmann::json& out) const {
    out["hardcode"] = hardcode;
    out["iterator"] = iterator;
    out["patterns"] = patterns.size();
}
