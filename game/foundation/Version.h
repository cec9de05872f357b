#pragma once
// Build-time answers that select behaviour per store edition and platform. This is the Xiaomi
// edition; at most one store edition is ever true.
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Zephyn {

class Version {
public:
    static constexpr bool IsTest() { return false; }
    static constexpr bool IsShowFPS() { return false; }

    static constexpr bool IsXiaoMi() { return true; }
    static constexpr bool IsOppo() { return false; }
    static constexpr bool IsVivo() { return false; }
    static constexpr bool IsDouYin() { return false; }

    // The platform this binary runs on. The desktop program is neither the development editor
    // nor a phone.
    static constexpr bool IsEditor() { return false; }
    static constexpr bool IsAndroid() {
#if defined(__ANDROID__)
        return true;
#else
        return false;
#endif
    }
    static constexpr bool IsIPhone() {
#if defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
        return true;
#else
        return false;
#endif
    }
};

static_assert(int(Version::IsXiaoMi()) + int(Version::IsOppo()) + int(Version::IsVivo()) + int(Version::IsDouYin()) <= 1,
              "one store edition per build");

}  // namespace Zephyn
