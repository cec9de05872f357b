// A message from the host SDK, delivered to the game's receiver exactly as the host delivers it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "game/host/K4SDKCallback.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Runtime* runtime = [] {
        engine::Log::SetEcho(false);
        engine::Prefs::OpenInMemory();
        return new engine::Runtime();
    }();
    (void)runtime;
    K4SDKCallback::InitCallback().recieveMessageFromAndroid(std::string_view(reinterpret_cast<const char*>(data), size));
    engine::Log::Clear();
    return 0;
}
