#pragma once
// The process-wide event bus through which screens, dialogs and managers talk without holding
// references to one another. Reached as EventManager::Instance(); main thread only.
//
// Delivery runs backwards over the live listener list: the listener registered last hears an
// event first. A listener may unregister itself or any other listener, or register new ones, while
// it handles an event: removed listeners are not called any more, new ones first hear the next
// event, and everyone else still hears this one exactly once. Delivery allocates nothing.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <unordered_map>
#include <vector>

#include "game/foundation/ClientEventType.h"
#include "game/foundation/EventParams.h"
#include "game/foundation/GlobalObject.h"
#include "game/foundation/IClientEventListener.h"

namespace Zephyn {

class EventManager : public Glimmerax::Tollvane::GlobalObject<EventManager> {
public:
    EventManager();

    // Listeners are not owned; each unregisters every kind it registered before it goes away.
    // Registering a listener twice for a kind is logged and ignored.
    void RegisterClientEventListener(ClientEventType type, IClientEventListener* listener);
    // An absent listener or a kind never registered is ignored silently.
    void UnRegisterClientEventListener(ClientEventType type, IClientEventListener* listener);
    // Synchronous: returns after every listener has run. `param` is passed on as it is.
    void DispatchClientEvent(ClientEventType type, const EventParams& param = EventParams::Empty());

    // The listeners of `type` in order of registration (empty when none); for tests and the driver.
    const std::vector<IClientEventListener*>& Listeners(ClientEventType type) const;

private:
    // One per delivery in progress, on the dispatcher's stack; removals adjust the cursors of the
    // deliveries of the same kind, so no listener is skipped or called twice.
    struct Delivery {
        ClientEventType type;
        int cursor;  // position of the listener being called
        Delivery* outer;
    };

    std::unordered_map<ClientEventType, std::vector<IClientEventListener*>> _clientEventListener;
    Delivery* _deliveries = nullptr;
};

}  // namespace Zephyn
