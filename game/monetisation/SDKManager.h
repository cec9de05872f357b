#pragma once
// The SDK manager's surface used by the gameplay scene. Filled in by the monetisation work.
#include <string>

class SDKManager {
public:
    // Null until a scene places the manager.
    static SDKManager* Instance;

    void HidenBigNative();
    void ShowBanner(const std::string& placement);
};
