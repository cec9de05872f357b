/*
 * Writes a list of cube records as compact JSON text and reads such text back, keeping finite
 * coordinates exact to the 32-bit float. Writing appends straight to a string. Reading goes
 * through SnapshotSax, which builds a json tree, and then ReadRecord checks each entry of "Items"
 * before it is accepted. Reading is all or nothing: the first bad record refuses the whole text,
 * and the reason goes to the caller's error string.
 */
#include "game/play/JsonHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

#include <nlohmann/json.hpp>

// Sections: writing (by hand, for speed and exact float text), reading (a SAX pass that keeps
// every float's own text, then a checked walk over the records).

namespace {

using nlohmann::json;

// [SECTION] writing

void AppendFloat(std::string& out, float f) {
    if (!std::isfinite(f)) {
        out += "null";  // no JSON number says NaN or infinity; the reader refuses the record
        return;
    }
    // Without a precision, to_chars gives the shortest text that reads back as the same float.
    // That is at most about 15 characters, so the buffer can't run out and ec needs no check.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    out.append(buf, end);
    // Whole numbers keep a fraction ("7.0"), as the snapshot shape writes them.
    if (std::find_if(buf, end, [](char c) { return c == '.' || c == 'e'; }) == end) out += ".0";
}

void AppendInt(std::string& out, std::int32_t v) {
    // The longest case, -2147483648, takes 11 characters.
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

// An object of float members in the order given: {"x":..,"y":..}.
void AppendFloats(std::string& out, std::initializer_list<std::pair<const char*, float>> members) {
    // The first separator doubles as the opening brace, so the list must hold at least one member.
    char separator = '{';
    for (const auto& [name, value] : members) {
        out += separator;
        out += '"';
        out += name;
        out += "\":";
        AppendFloat(out, value);
        separator = ',';
    }
    out += '}';
}

// [SECTION] reading

// Builds the document like the library's own DOM parser, except that each float is read from its
// text straight into a 32-bit float (stored as the double of exactly that float): going through
// the nearest double first could round twice and miss the float that was written.
class SnapshotSax : public nlohmann::json_sax<json> {
public:
    json root;
    std::string error;

    bool null() override { return Put(nullptr); }
    bool boolean(bool v) override { return Put(v); }
    bool number_integer(number_integer_t v) override { return Put(v); }
    bool number_unsigned(number_unsigned_t v) override { return Put(v); }
    // The library's own double is ignored in favour of the text. Numbers without a fraction or
    // exponent arrive through the integer callbacks instead, and ReadFloat converts those. A
    // number such as 1e39 is beyond a float's range and stops the parse here.
    bool number_float(number_float_t, const string_t& text) override {
        float f = 0.0f;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(f)) {
            error = "the number " + text + " is no 32-bit float";
            return false;
        }
        return Put(static_cast<double>(f));
    }
    bool string(string_t& v) override { return Put(std::move(v)); }
    bool binary(binary_t&) override { return Put(nullptr); }
    // The empty container is stored first and its address stacked, so the values that follow are
    // written in place inside the tree.
    bool start_object(std::size_t) override {
        if (!Put(json::object())) return false;
        stack_.push_back(last_);
        return true;
    }
    // Makes the member, or finds it again when the key is repeated, so the last of several equal
    // keys wins.
    bool key(string_t& k) override {
        slot_ = &(*stack_.back())[k];
        return true;
    }
    bool end_object() override { return Pop(); }
    bool start_array(std::size_t) override {
        if (!Put(json::array())) return false;
        stack_.push_back(last_);
        return true;
    }
    bool end_array() override { return Pop(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        error = "not JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

private:
    // Stores a value where the parse stands: as the root, at the end of the open array, or in the
    // slot the last key chose. It leaves last_ pointing at the stored value, which the start
    // callbacks rely on.
    template <class V>
    bool Put(V&& v) {
        if (stack_.empty()) {
            root = json(std::forward<V>(v));
            last_ = &root;
        } else if (stack_.back()->is_array()) {
            stack_.back()->push_back(json(std::forward<V>(v)));
            last_ = &stack_.back()->back();
        } else {
            *slot_ = json(std::forward<V>(v));
            last_ = slot_;
        }
        return true;
    }
    bool Pop() {
        stack_.pop_back();
        return true;
    }

    // The open containers, outermost first. The pointers stay valid because an array grows only
    // while it is the innermost open container, when none of its elements is on the stack.
    std::vector<json*> stack_;
    json* slot_ = nullptr;
    json* last_ = nullptr;
};

// False for a missing member or one that is no number, which includes the null written for NaN or
// infinity. Narrowing the double loses nothing, as SnapshotSax stored an exact float.
bool ReadFloat(const json& object, const char* name, float& out) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number()) return false;
    out = it->is_number_float() ? static_cast<float>(it->get<double>()) : static_cast<float>(it->get<std::int64_t>());
    return std::isfinite(out);
}

// A power of two shares no bit with the number below it: 8 & 7 is 0, while 6 & 5 is 4 and is
// refused. The lower bound keeps out 1, which would pass the bit test.
bool IsCubeValue(std::int64_t v) {
    // 0 marks a heavy cube; anything else is a power of two from 2 to 2^30.
    return v == 0 || (v >= 2 && v <= (std::int64_t{1} << 30) && (v & (v - 1)) == 0);
}

// Each refusal sets why and returns false through the comma operator. By then out may be partly
// filled, so it is usable only after true.
bool ReadRecord(const json& item, CubeStorage& out, std::string& why) {
    if (!item.is_object()) return why = "is not an object", false;
    auto pos = item.find("position");
    if (pos == item.end() || !pos->is_object()) return why = "has no position object", false;
    if (!ReadFloat(*pos, "x", out.position.x) || !ReadFloat(*pos, "y", out.position.y) ||
        !ReadFloat(*pos, "z", out.position.z))
        return why = "has a position without three finite numbers", false;
    auto rot = item.find("quaternion");
    if (rot == item.end() || !rot->is_object()) return why = "has no quaternion object", false;
    auto& q = out.quaternion;
    if (!ReadFloat(*rot, "x", q.x) || !ReadFloat(*rot, "y", q.y) || !ReadFloat(*rot, "z", q.z) ||
        !ReadFloat(*rot, "w", q.w))
        return why = "has a quaternion without four finite numbers", false;
    // Summed in double because the square of a large float, such as 1e30, would overflow a float.
    // The length is only tested; the quaternion is kept as read, not normalised.
    double length = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    if (!(length > 1e-3)) return why = "has a rotation of zero length", false;
    auto value = item.find("value");
    // A value written as 4.0 is a float to the parser and is refused.
    if (value == item.end() || !value->is_number_integer()) return why = "has no whole-number value", false;
    // An unsigned number too big for int64 becomes -1, which IsCubeValue refuses, instead of being
    // converted to some other value. The message still shows the original number.
    std::int64_t v = value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX
                         ? -1
                         : value->get<std::int64_t>();
    if (!IsCubeValue(v)) return why = "has the value " + value->dump() + ", which no cube holds", false;
    out.value = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace

// Appends to out without clearing it. The reserve is only an estimate, and a longer text just
// grows the string. Values are not checked here, so one that no cube holds is written but refused
// on reading. An empty list gives {"Items":[]}, which reads back as an empty list.
void JsonHelper::ToJson(const std::vector<CubeStorage>& items, std::string& out) {
    out.reserve(out.size() + 16 + items.size() * 160);
    out += "{\"Items\":[";
    bool first = true;
    for (const CubeStorage& c : items) {
        if (!first) out += ',';
        first = false;
        out += "{\"position\":";
        AppendFloats(out, {{"x", c.position.x}, {"y", c.position.y}, {"z", c.position.z}});
        out += ",\"quaternion\":";
        AppendFloats(out, {{"x", c.quaternion.x}, {"y", c.quaternion.y}, {"z", c.quaternion.z}, {"w", c.quaternion.w}});
        out += ",\"value\":";
        AppendInt(out, c.value);
        out += '}';
    }
    out += "]}";
}

std::string JsonHelper::ToJson(const std::vector<CubeStorage>& items) {
    std::string out;
    ToJson(items, out);
    return out;
}

std::optional<JsonHelper::Wrapper<CubeStorage>> JsonHelper::FromJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Wrapper<CubeStorage>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    SnapshotSax sax;
    // The handler's own message is preferred, since it names the bad number or the byte position.
    if (!json::sax_parse(text.begin(), text.end(), &sax)) return fail(sax.error.empty() ? "not JSON" : sax.error);
    if (!sax.root.is_object()) return fail("the top level is not an object");
    auto items = sax.root.find("Items");
    if (items == sax.root.end() || !items->is_array()) return fail("there is no \"Items\" array");

    Wrapper<CubeStorage> result;
    result.Items.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        CubeStorage record;
        std::string why;
        // The index counts from 0 and why completes the sentence, as in "record 2 has the value 6,
        // which no cube holds".
        if (!ReadRecord((*items)[i], record, why)) return fail("record " + std::to_string(i) + " " + why);
        result.Items.push_back(record);
    }
    return result;
}
