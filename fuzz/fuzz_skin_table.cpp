// The skin table, as a modded or damaged assets folder may hold it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "game/play/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    (void)CSVReader(std::string(reinterpret_cast<const char*>(data), size)).Read();
    engine::Log::Clear();
    return 0;
}
