/*
 * Reads event arguments by position and type, answering null or nullopt when the index is past the
 * end or the value has the other type.
 */
#include "game/foundation/EventParams.h"

namespace Zephyn {

const EventParams& EventParams::Empty() {
    static const EventParams empty;
    return empty;
}

const std::string* EventParams::TextAt(std::size_t index) const {
    return index < size() ? std::get_if<std::string>(&(*this)[index]) : nullptr;
}

std::optional<std::int32_t> EventParams::IntAt(std::size_t index) const {
    if (index >= size()) return std::nullopt;
    if (const std::int32_t* v = std::get_if<std::int32_t>(&(*this)[index])) return *v;
    return std::nullopt;
}

}  // namespace Zephyn
