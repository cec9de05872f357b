#pragma once
// Where game code finds the device's services. Each starts as its desktop implementation; the
// shell, the app and tests install others. Main thread only.
//
//   engine::Services::notifications().Schedule(...);
//   engine::Services::SetNotifications(std::make_unique<engine::RecordingNotifications>());
#include <memory>

#include "engine/services/AndroidHost.h"
#include "engine/services/Application.h"
#include "engine/services/GamesService.h"
#include "engine/services/Notifications.h"

namespace engine {

class Services {
public:
    static Application& application();
    static Notifications& notifications();
    static GamesService& gamesService();
    static AndroidHost& androidHost();

    // Installs a service, destroying the one it replaces; nullptr goes back to the desktop one.
    static void SetApplication(std::unique_ptr<Application> service);
    static void SetNotifications(std::unique_ptr<Notifications> service);
    static void SetGamesService(std::unique_ptr<GamesService> service);
    static void SetAndroidHost(std::unique_ptr<AndroidHost> service);

    // Installs `service` and returns it typed, for tests that read their double back.
    template <class T>
    static T& Use(std::unique_ptr<T> service) {
        T& typed = *service;
        Install(std::move(service));
        return typed;
    }

    // Every service back to a fresh desktop implementation.
    static void Reset();

private:
    static void Install(std::unique_ptr<Application> s) { SetApplication(std::move(s)); }
    static void Install(std::unique_ptr<Notifications> s) { SetNotifications(std::move(s)); }
    static void Install(std::unique_ptr<GamesService> s) { SetGamesService(std::move(s)); }
    static void Install(std::unique_ptr<AndroidHost> s) { SetAndroidHost(std::move(s)); }
};

}  // namespace engine
