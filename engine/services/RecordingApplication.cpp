/*
 * Records an address only once IsOpenableUrl accepts it; a refusal returns false.
 */
#include "engine/services/RecordingApplication.h"

namespace engine {

bool RecordingApplication::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) return false;
    openedUrls.emplace_back(url);
    return true;
}

}  // namespace engine
