#pragma once
// A private folder for one benchmark's files, under /tmp or a base given, removed with them
// afterwards; its path is empty when none could be made.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

struct BenchFolder {
    explicit BenchFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        std::string pattern = (base / "vextor-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    std::filesystem::path path;
};

}  // namespace bench
