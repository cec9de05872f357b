// The settings store as a file on disk: whatever bytes stand in prefs.db, opening it loads what it
// can, sets the rest aside and never crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = [] {
        engine::Log::SetEcho(false);
        // mkdtemp writes the unique name over the trailing X's, so it needs a writable string.
        std::string pattern = (fs::temp_directory_path() / "vextor-fuzz-prefs-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return fs::path(pattern);
    }();
    // Registered after `folder` is constructed, so at exit the handler runs before that path is
    // destroyed.
    static const bool cleaned = (std::atexit([] {
                                     std::error_code ignored;
                                     fs::remove_all(folder, ignored);
                                 }),
                                 true);
    (void)cleaned;
    std::error_code ec;
    // Files left by the previous input go first, so each run depends on its own bytes alone.
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    const fs::path file = folder / "prefs.db";
    {
        // The inner scope closes the stream, so the bytes are flushed before the store opens the
        // file.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Prefs::Open(file);
    (void)engine::Prefs::GetInt("coin_counter", 9000);
    (void)engine::Prefs::GetString("lastDay");
    (void)engine::Prefs::GetFloat("x");
    // Writing and saving after the load also exercises the store's write path on whatever was
    // recovered.
    engine::Prefs::SetInt("coin_counter", 1);
    engine::Prefs::Save();
    engine::Prefs::Close();
    engine::Log::Clear();
    return 0;
}
