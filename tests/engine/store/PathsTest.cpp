/*
 * Checks where the program looks for its data and its assets. The data folder comes from an
 * override if one is set, otherwise from XDG_DATA_HOME, otherwise from HOME, and it is created
 * when first asked for. Environment and overrides belong to the whole process, so the tests point
 * them into temporary folders and put them back.
 */
#include "engine/store/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using engine::Paths;

// Sets an environment variable for one scope, restoring the old value after.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change below, since setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // An empty old_ means the variable was not set, so it is removed again; setting it to an empty
    // text would be a different state.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Holds the pointer, not a copy, so the name must outlive this object; the tests pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Paths, DataFolderFollowsXdgThenHome) {
    vextor_test::TempFolder home;
    ScopedEnv homeVar("HOME", home.path().c_str());
    {
        ScopedEnv xdg("XDG_DATA_HOME", (home / "xdg").c_str());
        EXPECT_EQ(Paths::DefaultDataFolder(), home / "xdg" / "vextor");
    }
    // A relative path, an empty value and an unset variable are all passed over in favour of the
    // folder under HOME.
    for (const char* unusable : {"relative/dir", "", static_cast<const char*>(nullptr)}) {
        ScopedEnv xdg("XDG_DATA_HOME", unusable);
        EXPECT_EQ(Paths::DefaultDataFolder(), home.path() / ".local" / "share" / "vextor") << (unusable ? unusable : "unset");
    }
}

TEST(Paths, DataFolderIsCreatedOnDemandAndCanBeOverridden) {
    vextor_test::TempFolder home;
    ScopedEnv homeVar("HOME", home.path().c_str());
    ScopedEnv xdg("XDG_DATA_HOME", (home / "xdg").c_str());
    Paths::SetDataFolder({});
    // Clearing the override creates nothing; asking for a data file below does.
    EXPECT_FALSE(fs::exists(home / "xdg"));
    EXPECT_EQ(Paths::DataFile("prefs.db"), home / "xdg" / "vextor" / "prefs.db");
    EXPECT_TRUE(fs::is_directory(home / "xdg" / "vextor"));

    Paths::SetDataFolder(home / "custom" / "deep");
    EXPECT_EQ(Paths::DataFolder(), home / "custom" / "deep");
    EXPECT_TRUE(fs::is_directory(home / "custom" / "deep"));

    Paths::SetDataFolder({});
    EXPECT_EQ(Paths::DataFolder(), home / "xdg" / "vextor");
}

TEST(Paths, DataFolderThatCannotBeCreatedIsLoggedOnce) {
    vextor_test::TempFolder home;
    std::ofstream(home / "file") << "x";
    // A folder cannot be made beneath a regular file, whatever rights the tests run with.
    Paths::SetDataFolder(home / "file" / "data");
    // Cleared after the folder is set, so the single message counted below comes from the two
    // DataFolder calls.
    engine::Log::Clear();
    Paths::DataFolder();
    Paths::DataFolder();
    EXPECT_EQ(engine::Log::Since(0).size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("Cannot create the data folder"));
    Paths::SetDataFolder({});
}

TEST(Paths, AssetsFolderDefaultsToTheGamesAssetsAndCanBeOverridden) {
    EXPECT_EQ(Paths::AssetsFolder().filename(), "assets");
    Paths::SetAssetsFolder("/somewhere/else");
    EXPECT_EQ(Paths::AssetsFolder(), fs::path("/somewhere/else"));
    // An empty path removes the override, as it does for the data folder.
    Paths::SetAssetsFolder({});
    EXPECT_EQ(Paths::AssetsFolder().filename(), "assets");
}

}  // namespace
