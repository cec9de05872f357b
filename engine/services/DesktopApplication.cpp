/*
 * Opens addresses by starting a separate opener program, and answers platform, quit and network
 * questions from the operating system or the current runtime. Each started opener's process id is
 * kept until a later OpenURL or the destructor finds that it has ended.
 */
#include "engine/services/DesktopApplication.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

extern char** environ;

namespace engine {

DesktopApplication::DesktopApplication(std::string opener) : opener_(std::move(opener)) {}

// Collects the openers that have already ended; one still running is left to itself.
DesktopApplication::~DesktopApplication() { ReapOpeners(); }

std::string DesktopApplication::DefaultOpener() {
#if defined(__APPLE__)
    return "open";
#else
    return "xdg-open";
#endif
}

RuntimePlatform DesktopApplication::platform() const {
#if defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}

bool DesktopApplication::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warn("OpenURL refused an address that is not a plain http, https or mailto address");
        return false;
    }
    // Collecting before each start keeps ended openers from piling up as zombie processes.
    ReapOpeners();
    // The view need not end in a null and argv wants writable characters, so the address gets a
    // buffer of its own.
    std::string address(url);
    char* argv[] = {opener_.data(), address.data(), nullptr};
    pid_t pid = 0;
    // Started directly, never through a shell, so nothing in the address is interpreted.
    int err = posix_spawnp(&pid, opener_.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (err != 0) {
        Log::Warn("OpenURL could not start " + opener_ + ": " + std::strerror(err));
        return false;
    }
    openers_.push_back(pid);
    return true;
}

void DesktopApplication::ReapOpeners() {
    // Openers hand the address on and exit quickly; collect them without ever waiting.
    std::erase_if(openers_, [](pid_t pid) {
        int status = 0;
        // With WNOHANG the result is 0 while the opener still runs, and it stays listed. ECHILD
        // means there is no such child left to collect, so the entry goes too.
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

void DesktopApplication::Quit() {
    if (Runtime::HasCurrent()) Runtime::Current().RequestQuit();
}

NetworkReachability DesktopApplication::internetReachability() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a != nullptr && !up; a = a->ifa_next) {
        // An interface without an address has a null ifa_addr, which must be skipped before its
        // family is read.
        if (a->ifa_addr == nullptr) continue;
        int family = a->ifa_addr->sa_family;
        unsigned flags = a->ifa_flags;
        // Loopback is excluded because it is up even on a machine with no network.
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
             !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace engine
