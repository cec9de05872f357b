#pragma once
// UTF-8 decoding for text drawing. Labels come from the game's own strings but also from saved
// names and host messages, so malformed bytes are expected: each bad sequence decodes to U+FFFD
// and decoding goes on with the next byte.
#include <string_view>
#include <vector>

namespace desktop {

class Utf8 {
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    static std::vector<char32_t> Decode(std::string_view text);
};

}  // namespace desktop
