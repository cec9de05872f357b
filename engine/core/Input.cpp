/*
 * Turns queued touches and keys into the input of one frame. Queueing only appends; BeginFrame
 * moves entries into the current lists, and the query methods read those lists alone. Input queued
 * during a frame therefore shows up after the next BeginFrame. All of it lives in the current
 * Runtime, so a Runtime must exist before any touch or key call.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

void InputState::BeginFrame() {
    touches.clear();
    // The swap leaves last frame's keys in the queue, where the clear drops them. Keys are not
    // spread over frames as touches are.
    keysDown.swap(queuedKeys);
    queuedKeys.clear();
    // One event per finger per frame; later ones for the same finger wait their turn.
    for (auto it = queuedTouches.begin(); it != queuedTouches.end();) {
        // With began(0), began(1), moved(0) queued, this frame takes both began touches and leaves
        // moved(0) for the next.
        bool taken = std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == it->fingerId; });
        if (taken) {
            ++it;
            continue;
        }
        touches.push_back(*it);
        it = queuedTouches.erase(it);
    }
}

namespace {
InputState& S() { return Runtime::Current().input; }
}  // namespace

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
// An index outside 0 to touchCount() - 1 throws std::out_of_range.
const Touch& Input::GetTouch(int index) { return S().touches.at(static_cast<std::size_t>(index)); }
const std::vector<Touch>& Input::touches() { return S().touches; }
bool Input::GetKeyDown(KeyCode key) {
    return std::find(S().keysDown.begin(), S().keysDown.end(), key) != S().keysDown.end();
}
void Input::QueueTouch(const Touch& touch) { S().queuedTouches.push_back(touch); }
void Input::QueueKey(KeyCode key) { S().queuedKeys.push_back(key); }

// Matching is exact and case-sensitive; an unknown name gives nullopt.
std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, KeyCode> NAMES[] = {
        {"A", KeyCode::A},           {"S", KeyCode::S},         {"D", KeyCode::D},       {"P", KeyCode::P},
        {"Space", KeyCode::Space},   {"Escape", KeyCode::Escape}, {"Home", KeyCode::Home}, {"F11", KeyCode::F11}};
    for (auto [n, k] : NAMES)
        if (n == name) return k;
    return std::nullopt;
}

std::optional<TouchPhase> Input::PhaseFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, TouchPhase> NAMES[] = {
        {"began", TouchPhase::Began}, {"moved", TouchPhase::Moved}, {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended}, {"canceled", TouchPhase::Canceled}, {"cancelled", TouchPhase::Canceled}};
    for (auto [n, p] : NAMES)
        if (n == name) return p;
    return std::nullopt;
}

// Both accepted spellings of the cancel phase come back as "canceled".
std::string_view Input::PhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "began";
}

}  // namespace engine
