/*
 * Keeps one listener list per event kind and calls it from the last entry to the first. Each
 * dispatch links a cursor record on its stack into a chain, innermost first, which unregistering
 * walks to correct the cursors of running deliveries, nested ones included.
 */
#include "game/foundation/EventManager.h"

#include "engine/core/Log.h"

namespace Zephyn {

EventManager::EventManager() = default;

void EventManager::RegisterClientEventListener(ClientEventType type, IClientEventListener* listener) {
    if (listener == nullptr) return;
    auto it = _clientEventListener.find(type);
    if (it == _clientEventListener.end()) {
        _clientEventListener.emplace(type, std::vector<IClientEventListener*>{listener});
        return;
    }
    for (IClientEventListener* registered : it->second) {
        if (registered == listener) {
            engine::Log::Warn("The listener(" + listener->ToString() + ") has been registered for Client Event(" +
                              ToString(type) + ").");
            return;
        }
    }
    // Appending lands above every running cursor, which only moves down, so this listener waits
    // for the next event.
    it->second.push_back(listener);
}

void EventManager::UnRegisterClientEventListener(ClientEventType type, IClientEventListener* listener) {
    auto it = _clientEventListener.find(type);
    if (it == _clientEventListener.end()) return;
    std::vector<IClientEventListener*>& list = it->second;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] != listener) continue;
        // An emptied list keeps its map entry, because a running dispatch may still hold a
        // reference to it.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        // Entries before a cursor moving up would otherwise put the cursor one past its listener.
        const int removed = static_cast<int>(i);
        // With A, B, C and the cursor at 1 on B, removing A moves B to 0 and the cursor follows;
        // otherwise the next step would call B again. Removing B itself needs no change.
        for (Delivery* d = _deliveries; d != nullptr; d = d->outer)
            if (d->type == type && removed < d->cursor) --d->cursor;
        return;
    }
}

void EventManager::DispatchClientEvent(ClientEventType type, const EventParams& param) {
    auto it = _clientEventListener.find(type);
    if (it == _clientEventListener.end()) return;
    // Map nodes stay put when the map grows, so the list outlives any registration made by a handler.
    const std::vector<IClientEventListener*>& list = it->second;
    Delivery delivery{type, static_cast<int>(list.size()) - 1, _deliveries};
    _deliveries = &delivery;
    for (; delivery.cursor >= 0; --delivery.cursor) {
        if (delivery.cursor >= static_cast<int>(list.size())) continue;
        list[static_cast<std::size_t>(delivery.cursor)]->OnClientEventHandler(type, param);
    }
    _deliveries = delivery.outer;
}

// The result is the live list, so later registrations and removals show in it.
const std::vector<IClientEventListener*>& EventManager::Listeners(ClientEventType type) const {
    static const std::vector<IClientEventListener*> none;
    auto it = _clientEventListener.find(type);
    return it == _clientEventListener.end() ? none : it->second;
}

}  // namespace Zephyn
