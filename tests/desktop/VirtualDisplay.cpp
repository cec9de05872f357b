/*
 * Gives window tests an X display: an inherited DISPLAY is kept as it is, otherwise a private Xvfb
 * is forked and its number is put in DISPLAY. Once that is set, a later Ensure returns at once,
 * and OpenShell calls Ensure before it opens the shell.
 */
#include "desktop/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "desktop/DesktopShell.h"

namespace vextor::test {
namespace {

// The Xvfb this program started, ended at exit.
struct OwnServer {
    pid_t pid = -1;
    ~OwnServer() {
        // With no server started pid is still -1, and kill(-1) would signal every process this
        // user may signal.
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
};
OwnServer g_server;

}  // namespace

bool VirtualDisplay::Ensure(std::string& error) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    int fds[2];
    if (::pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = "fork failed";
        return false;
    }
    if (pid == 0) {
        ::close(fds[0]);
        int devnull = ::open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            ::dup2(devnull, 0);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
        }
        // The pipe's write end stays open across exec, so Xvfb gets its number as decimal text.
        std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    g_server.pid = pid;
    // Xvfb writes the display number it took once it accepts clients.
    std::string number;
    // The parent has closed its write end, so a child that dies, also by the 127 exit, ends the
    // loop with a read of 0 and leaves `number` empty. "99\n" gives ":99".
    pollfd p{fds[0], POLLIN, 0};
    while (::poll(&p, 1, 20000) > 0) {
        char c;
        if (::read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        error = "Xvfb did not start (is it installed? scripts/setup.sh installs it)";
        return false;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

::testing::AssertionResult VirtualDisplay::OpenShell(desktop::DesktopShell& shell, bool hidden) {
    std::string error;
    if (!Ensure(error)) return ::testing::AssertionFailure() << error;
    desktop::DesktopShell::Options options;
    options.audio = false;
    options.vsync = false;
    options.hidden = hidden;
    if (!shell.Open(options)) return ::testing::AssertionFailure() << "the shell did not open";
    return ::testing::AssertionSuccess();
}

}  // namespace vextor::test
