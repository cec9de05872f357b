// The field snapshot file, as a damaged disk or another writer may leave it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "game/play/JsonHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    std::string why;
    (void)JsonHelper::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), &why);
    engine::Log::Clear();
    return 0;
}
