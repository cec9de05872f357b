/*
 * Holds one slot per device service and fills an empty slot with the desktop implementation when
 * it is first asked for. The setters and Reset only change slots, so nothing is built until the
 * next access. A reference obtained earlier dangles once its slot is replaced or reset.
 */
#include "engine/services/Services.h"

#include "engine/services/DesktopAndroidHost.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/DesktopGamesService.h"
#include "engine/services/DesktopNotifications.h"

namespace engine {

namespace {

struct Installed {
    std::unique_ptr<Application> application;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<GamesService> gamesService;
    std::unique_ptr<AndroidHost> androidHost;
};

// Built on first use, so it does not depend on the initialisation order of statics elsewhere.
Installed& installed() {
    static Installed s;
    return s;
}

// The caller names Desktop and the slot gives Base; a service already installed is returned
// untouched.
template <class Desktop, class Base>
Base& OrDesktop(std::unique_ptr<Base>& slot) {
    if (!slot) slot = std::make_unique<Desktop>();
    return *slot;
}

}  // namespace

Application& Services::application() { return OrDesktop<DesktopApplication>(installed().application); }
Notifications& Services::notifications() { return OrDesktop<DesktopNotifications>(installed().notifications); }
GamesService& Services::gamesService() { return OrDesktop<DesktopGamesService>(installed().gamesService); }
AndroidHost& Services::androidHost() { return OrDesktop<DesktopAndroidHost>(installed().androidHost); }

void Services::SetApplication(std::unique_ptr<Application> service) { installed().application = std::move(service); }
void Services::SetNotifications(std::unique_ptr<Notifications> service) {
    installed().notifications = std::move(service);
}
void Services::SetGamesService(std::unique_ptr<GamesService> service) { installed().gamesService = std::move(service); }
void Services::SetAndroidHost(std::unique_ptr<AndroidHost> service) { installed().androidHost = std::move(service); }

void Services::Reset() { installed() = {}; }

}  // namespace engine
