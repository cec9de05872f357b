// The saved notification schedule, as a damaged disk or another writer may leave it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/services/NotificationSchedule.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    (void)engine::NotificationSchedule::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    engine::Log::Clear();
    return 0;
}
