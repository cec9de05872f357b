/*
 * Logs each call and query before answering it, so a test also sees those that report failure or
 * find no answer in the table.
 */
#include "engine/services/RecordingAndroidHost.h"

namespace engine {

bool RecordingAndroidHost::Call(std::string_view method, int code, std::string_view text) {
    calls.push_back({std::string(method), code, std::string(text)});
    return callsSucceed;
}

std::optional<bool> RecordingAndroidHost::CallBool(std::string_view method) {
    queries.emplace_back(method);
    auto it = answers.find(method);
    if (it == answers.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine
