#pragma once
// Something that hears events of the bus. One object may listen to several kinds and tells them
// apart by `type`; a handler ignores kinds it does not handle.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <string>

#include "game/foundation/ClientEventType.h"
#include "game/foundation/EventParams.h"

namespace Zephyn {

class IClientEventListener {
public:
    virtual ~IClientEventListener() = default;
    virtual void OnClientEventHandler(ClientEventType type, const EventParams& param) = 0;
    // How the listener appears in log lines; by default its class name.
    virtual std::string ToString() const;
};

}  // namespace Zephyn
