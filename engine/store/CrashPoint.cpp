/*
 * Counts the writes announced to it and kills the process at the one chosen in the environment.
 */
#include "engine/store/CrashPoint.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {

// 0: no kill. Read once, at the first write.
long KillAt() {
    static const long at = [] {
        const char* text = std::getenv("VEXTOR_KILL_BEFORE_WRITE");
        if (text == nullptr || *text == '\0') return 0L;
        char* end = nullptr;
        const long n = std::strtol(text, &end, 10);
        // Text with trailing characters, such as 3x, and numbers below 1 count as no kill.
        return *end == '\0' && n > 0 ? n : 0L;
    }();
    return at;
}

}  // namespace

void CrashPoint::BeforeWrite() {
    static long writes = 0;
    if (KillAt() == 0) return;
    if (++writes == KillAt()) ::kill(::getpid(), SIGKILL);
}

}  // namespace engine
