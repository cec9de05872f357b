/*
 * Keeps calls and queries in one list, in order of arrival, until a script takes them.
 */
#include "engine/services/ScriptedAndroidHost.h"

#include <utility>

namespace engine {

bool ScriptedAndroidHost::Call(std::string_view method, int code, std::string_view text) {
    requests_.push_back({std::string(method), code, std::string(text), false});
    return true;
}

std::optional<bool> ScriptedAndroidHost::CallBool(std::string_view method) {
    requests_.push_back({std::string(method), 0, "", true});
    auto it = answers_.find(method);
    // The fallback is true, not nullopt, so no query here ever counts as failed.
    return it == answers_.end() ? true : it->second;
}

// The exchange leaves an empty list behind, so no request is handed out twice.
std::vector<ScriptedAndroidHost::Request> ScriptedAndroidHost::TakeRequests() { return std::exchange(requests_, {}); }

void ScriptedAndroidHost::SetAnswer(std::string_view query, bool answer) { answers_[std::string(query)] = answer; }

}  // namespace engine
