/*
 * Reads typed fields out of a JSON request body and throws DriverError when one does not fit.
 * Required reads look the field up through Value, then check its JSON type, then its range.
 * Optional reads ask Has first and hand a present field to the required reader, so a bad value is
 * refused, not treated as absent.
 */
#include "app/DriverRequest.h"

#include <cmath>
#include <limits>

#include "app/DriverError.h"

namespace vextor {
namespace {
std::string Quoted(std::string_view field) { return "\"" + std::string(field) + "\""; }
}  // namespace

// A field set to null counts as present, so OptionalString refuses it instead of returning
// nullopt.
bool DriverRequest::Has(std::string_view field) const { return body_.contains(field); }

const nlohmann::json& DriverRequest::Value(std::string_view field) const {
    // On a body that is not an object find gives end(), so an array also ends as a missing field.
    auto it = body_.find(field);
    if (it == body_.end()) throw DriverError("missing field " + Quoted(field));
    return *it;
}

std::string DriverRequest::String(std::string_view field) const {
    const nlohmann::json& v = Value(field);
    if (!v.is_string()) throw DriverError("field " + Quoted(field) + " must be a string");
    return v.get<std::string>();
}

std::optional<std::string> DriverRequest::OptionalString(std::string_view field) const {
    if (!Has(field)) return std::nullopt;
    return String(field);
}

double DriverRequest::Number(std::string_view field) const {
    const nlohmann::json& v = Value(field);
    if (!v.is_number()) throw DriverError("field " + Quoted(field) + " must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) throw DriverError("field " + Quoted(field) + " must be a finite number");
    return d;
}

float DriverRequest::Float(std::string_view field) const {
    const double d = Number(field);
    if (std::abs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        throw DriverError("field " + Quoted(field) + " is out of the range of a float");
    return static_cast<float>(d);
}

std::int64_t DriverRequest::Integer(std::string_view field, std::int64_t min, std::int64_t max) const {
    const nlohmann::json& v = Value(field);
    const std::string range = "field " + Quoted(field) + " must be from " + std::to_string(min) + " to " + std::to_string(max);
    std::int64_t n = 0;
    // is_number_integer is true for unsigned values too, so this test comes first.
    // 9223372036854775808 read straight as int64_t would wrap to a negative number and could pass
    // the range check; here it is refused.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT64_MAX)) throw DriverError(range);
        n = static_cast<std::int64_t>(u);
    } else if (v.is_number_integer()) {
        n = v.get<std::int64_t>();
    } else {
        throw DriverError("field " + Quoted(field) + " must be an integer");
    }
    if (n < min || n > max) throw DriverError(range);
    return n;
}

std::optional<std::int64_t> DriverRequest::OptionalInteger(std::string_view field, std::int64_t min,
                                                           std::int64_t max) const {
    if (!Has(field)) return std::nullopt;
    return Integer(field, min, max);
}

}  // namespace vextor
