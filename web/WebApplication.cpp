// The desktop application's services as a page has them: an address opens in a new tab (or the
// mail program, for mailto:), and the network is reachable while the browser says it is online.
// The game sees the same platform as on the desktop, so it behaves as the desktop edition does.
#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/DesktopApplication.h"

namespace engine {
namespace {

EM_JS(int, PageOpen, (const char* url), { return window.open(UTF8ToString(url), '_blank', 'noopener') ? 1 : 0; });
EM_JS(int, PageOnline, (), { return navigator.onLine ? 1 : 0; });

}  // namespace

DesktopApplication::DesktopApplication(std::string opener) : opener_(std::move(opener)) {}

DesktopApplication::~DesktopApplication() = default;

std::string DesktopApplication::DefaultOpener() { return "window.open"; }

RuntimePlatform DesktopApplication::platform() const { return RuntimePlatform::LinuxPlayer; }

bool DesktopApplication::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("OpenURL refused an address that is not a plain http, https or mailto address");
        return false;
    }
    // With 'noopener' the browser answers null even when it opened the address.
    PageOpen(std::string(url).c_str());
    return true;
}

void DesktopApplication::ReapOpeners() {}

void DesktopApplication::Quit() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestQuit();
}

NetworkReachability DesktopApplication::internetReachability() const {
    return PageOnline() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
