#pragma once
// The argument list of an event: an ordered list of values, each a text or a 32-bit integer. The
// bus hands the publisher's list to every listener as it is; a publisher with nothing to pass uses
// the shared Empty() list, so a listener never sees an absent list.
// Its names are kept letter for letter on purpose, odd spellings included (docs/architecture.md, "Names").
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Zephyn {

using EventParam = std::variant<std::string, std::int32_t>;

class EventParams : public std::vector<EventParam> {
public:
    using std::vector<EventParam>::vector;

    static const EventParams& Empty();

    // Typed reads that tolerate a publisher passing too few values or another type.
    const std::string* TextAt(std::size_t index) const;
    std::optional<std::int32_t> IntAt(std::size_t index) const;
};

}  // namespace Zephyn
