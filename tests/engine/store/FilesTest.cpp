#include "engine/store/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Files;
using engine::Log;

std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    return names;
}

TEST(Files, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    vextor_test::TempFolder folder;
    const fs::path file = folder / "CubeStorage.json";
    const std::string binary("zero\0byte\xff\n", 11);
    const std::string large(3 * 1024 * 1024 + 17, 'x');

    for (const std::string& text : {std::string("{\"cubes\":[]}"), binary, large, std::string(), std::string("最后")}) {
        ASSERT_TRUE(Files::WriteAllTextAtomic(file, text));
        std::optional<std::string> back = Files::ReadAllText(file);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, text);
        EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"CubeStorage.json"});
    }
}

TEST(Files, AtomicWriteKeepsTheFilePermissions) {
    vextor_test::TempFolder folder;
    const fs::path file = folder / "schedule.json";
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "a"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & 0077, 0u) << "not left private like a temporary file";
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(Files::WriteAllTextAtomic(file, "b"));
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(Files, FailedWriteIsLoggedAndLeavesEverythingAsItWas) {
    vextor_test::TempFolder folder;
    fs::create_directory(folder / "taken");
    std::ofstream(folder / "taken" / "inside") << "keep";

    struct Case {
        const char* why;
        fs::path target;
    };
    const Case cases[] = {
        {"missing folder", folder / "absent" / "file.json"},
        {"a folder is in the way", folder / "taken"},
        {"no file name", fs::path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Log::Clear();
        EXPECT_FALSE(Files::WriteAllTextAtomic(c.target, "new"));
        EXPECT_FALSE(Log::Since(0).empty());
        EXPECT_EQ(Listing(folder.path()), std::vector<std::string>{"taken"});
        EXPECT_EQ(Files::ReadAllText(folder / "taken" / "inside"), "keep");
    }
}

TEST(Files, ReadingWhatIsNoFileGivesNothing) {
    vextor_test::TempFolder folder;
    Log::Clear();
    EXPECT_FALSE(Files::ReadAllText(folder / "absent.json").has_value());
    EXPECT_TRUE(Log::Since(0).empty()) << "an absent file is normal";
    EXPECT_FALSE(Files::ReadAllText(folder.path()).has_value());
    EXPECT_TRUE(Log::Contains("not a regular file"));
}

}  // namespace
