#pragma once
// The Android host activity, on which the host-SDK bridge calls Java methods by name. Reached
// through Services::androidHost(); off Android it is absent and every call fails.
#include <optional>
#include <string_view>

namespace engine {

class AndroidHost {
public:
    virtual ~AndroidHost() = default;

    virtual bool isPresent() const = 0;
    // Calls `method(int code, String text)`. False when the call could not be made or threw; the
    // caller logs it.
    virtual bool Call(std::string_view method, int code, std::string_view text) = 0;
    // Calls `boolean method()`; nothing when the call could not be made or threw.
    virtual std::optional<bool> CallBool(std::string_view method) = 0;
};

}  // namespace engine
