/*
 * Keeps three records per animator, a count by name, the last name fired and its game time, which
 * other code polls because nothing is called back.
 */
#include "engine/render/Animator.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace engine {

void Animator::SetTrigger(const std::string& name) {
    if (!isActiveAndEnabled()) return;
    ++counts_[name];
    lastTrigger_ = name;
    lastTriggerTime_ = Time::time();
}

void Animator::ResetTrigger(const std::string& name) {
    counts_.erase(name);
    // Resetting an older trigger leaves the last one standing; the time is kept either way.
    if (lastTrigger_ == name) lastTrigger_.clear();
}

int Animator::TriggerCount(const std::string& name) const {
    auto it = counts_.find(name);
    return it == counts_.end() ? 0 : it->second;
}

void Animator::Describe(nlohmann::json& out) const { out["lastTrigger"] = lastTrigger_; }

}  // namespace engine
