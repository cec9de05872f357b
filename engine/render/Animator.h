#pragma once
// Animation triggers by name. There are no animation clips: the behaviour that owns a motion reads
// which trigger fired last and when, and moves its objects from that (the gallery's "Start" hop).
#include <string>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    // Ignored while the animator is not active and enabled.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // The last trigger fired ("" before any) and the game time it was fired.
    const std::string& lastTrigger() const { return lastTrigger_; }
    double lastTriggerTime() const { return lastTriggerTime_; }
    // How many times `name` has fired since the animator was made (ResetTrigger clears it).
    int TriggerCount(const std::string& name) const;

    void Describe(nlohmann::json& out) const override;

private:
    std::unordered_map<std::string, int> counts_;
    std::string lastTrigger_;
    double lastTriggerTime_ = 0.0;
};

}  // namespace engine
