#pragma once
// One driver request with typed access to its fields. Every accessor throws DriverError with a
// message naming the field when it is missing or of the wrong type, so commands read their fields
// first and act only once all of them are valid.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace vextor {

class DriverRequest {
public:
    DriverRequest(const nlohmann::json& body, std::string command) : body_(body), command_(std::move(command)) {}

    const nlohmann::json& body() const { return body_; }
    const std::string& command() const { return command_; }
    bool Has(std::string_view field) const;

    std::string String(std::string_view field) const;
    std::optional<std::string> OptionalString(std::string_view field) const;
    // A finite number (integers included).
    double Number(std::string_view field) const;
    // A finite number that a float holds: a larger one would turn into infinity on the way in.
    float Float(std::string_view field) const;
    // An integer (3, not 3.0) within [min, max].
    std::int64_t Integer(std::string_view field, std::int64_t min, std::int64_t max) const;
    std::optional<std::int64_t> OptionalInteger(std::string_view field, std::int64_t min, std::int64_t max) const;
    // The field whatever its type (for values whose type another field gives).
    const nlohmann::json& Value(std::string_view field) const;

private:
    const nlohmann::json& body_;
    std::string command_;
};

}  // namespace vextor
