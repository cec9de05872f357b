#pragma once
// Standard base64 with padding, for the data URLs the page's screenshots answer with.
#include <string>
#include <string_view>

namespace vextor::web {

std::string Base64(std::string_view bytes);

}  // namespace vextor::web
