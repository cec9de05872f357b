#pragma once
// Thrown by a driver command that refuses a request; the driver answers {"ok":false,"error":what()}.
// A command throws before it changes anything, so a refused request leaves the game as it was.
#include <stdexcept>
#include <string>

namespace vextor {

class DriverError : public std::runtime_error {
public:
    explicit DriverError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace vextor
