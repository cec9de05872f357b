#pragma once
// Window tests need an X display. When the suite runs without one (a bare `ctest`), the first
// test that asks starts a private Xvfb at the phone-like size test.sh uses and points DISPLAY at
// it; it is stopped when the test program exits.
#include <string>

#include <gtest/gtest.h>

namespace desktop {
class DesktopShell;
}

namespace vextor::test {

class VirtualDisplay {
public:
    // True when DISPLAY names a display, started here if need be; `error` says why not.
    static bool Ensure(std::string& error);
    // Opens `shell` on that display without audio or vsync; `hidden` keeps its window off screen.
    static ::testing::AssertionResult OpenShell(desktop::DesktopShell& shell, bool hidden);
};

}  // namespace vextor::test
