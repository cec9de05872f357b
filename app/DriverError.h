#pragma once
// Thrown by a driver command that refuses a request; the driver answers {"ok":false,"error":what()}.
// A command throws before it changes anything, so a refused request leaves the game as it was.
#include <stdexcept>
#include <string>

namespace vextor {

class DriverError : public std::runtime_error {
public:
    explicit DriverError(const std::string& message) : std::runtime_error(message), message_(message) {}

    // The whole message: what() ends at the first NUL, and a refusal may quote a name holding one.
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

}  // namespace vextor
