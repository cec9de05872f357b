#pragma once
// The snapshot's text form: {"Items":[...]} on one line, each record
// {"position":{"x":…,"y":…,"z":…},"quaternion":{"x":…,"y":…,"z":…,"w":…},"value":…}, floats as the
// shortest text that reads back the same 32-bit float.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/play/CubeStorage.h"

class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    static std::string ToJson(const std::vector<CubeStorage>& items);
    // Appends to `out` (reuse one buffer to write without allocating).
    static void ToJson(const std::vector<CubeStorage>& items, std::string& out);
    // Nothing, with the reason in `error`, unless the text is a snapshot whose every record is
    // sound: finite coordinates, a rotation of non-zero length, a value of 0 or a power of two from 2.
    static std::optional<Wrapper<CubeStorage>> FromJson(std::string_view text, std::string* error = nullptr);
};
