#include "engine/services/Application.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool Application::IsOpenableUrl(std::string_view url) {
    constexpr std::size_t MAX_LENGTH = 2048;
    if (url.empty() || url.size() > MAX_LENGTH) return false;
    // Blanks and control characters would let an address carry more than one argument or confuse
    // the opener; non-ASCII bytes (an address with Chinese text) are fine.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() <= scheme.size()) return false;  // something must follow the scheme
        return std::equal(scheme.begin(), scheme.end(), url.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        });
    };
    return startsWith("http://") || startsWith("https://") || startsWith("mailto:");
}

}  // namespace engine
