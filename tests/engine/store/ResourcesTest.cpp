/*
 * Checks how text resources are found by name below the assets folder, and which names are
 * refused. The fixture builds a small tree, points the process-wide assets path at it and resets
 * the path afterwards. A file placed beside the assets folder stands for what must stay out of
 * reach, whether by "..", by an absolute path or through a symlink. Refusals and misses both give
 * no value, so the tests tell them apart by the logged text.
 */
#include "engine/store/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/store/Paths.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::Paths;
using engine::Resources;

class ResourcesFolder : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root.path() / "assets" / "Skins");
        Put("Skins/Skins.csv", "id,name\n1,cheese\n");
        Put("Skins/Skins.txt", "preferred over csv");
        Put("Legal/policy.json", "{}");
        Put("table.csv", "a,b");
        Put("plain", "no extension");
        // Lies one level above the assets folder, so "../secret.txt" names a file that really
        // exists and a refusal cannot be mistaken for a plain miss.
        std::ofstream(root / "secret.txt") << "outside";
        Paths::SetAssetsFolder(root.path() / "assets");
        Log::Clear();
    }
    void TearDown() override { Paths::SetAssetsFolder({}); }

    // Creates the parent folders as needed, so a test can add a resource at any depth. The name
    // must be relative, since / would let an absolute one replace the assets path.
    void Put(const std::string& name, const std::string& text) {
        fs::path file = root.path() / "assets" / name;
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    vextor_test::TempFolder root;
};

TEST_F(ResourcesFolder, FindsNamesWithAndWithoutExtension) {
    // "Skins/Skins" matches both a .txt and a .csv file, and .txt wins; a name with its extension
    // picks the exact file. "./table.csv" stays inside the folder and is accepted.
    const std::pair<const char*, const char*> cases[] = {
        {"Skins/Skins", "preferred over csv"},
        {"Skins/Skins.csv", "id,name\n1,cheese\n"},
        {"Legal/policy", "{}"},
        {"table", "a,b"},
        {"plain", "no extension"},
        {"./table.csv", "a,b"},
    };
    for (const auto& [name, text] : cases) EXPECT_EQ(Resources::LoadText(name), std::optional<std::string>(text)) << name;
}

TEST_F(ResourcesFolder, AResourcePastItsBoundIsRefused) {
    Put("Skins/Huge.csv", std::string(4097, 'x'));
    // The bound is inclusive: 4097 bytes pass a limit of 4097 and fail one of 4096. A file that is
    // too large gives nothing, not its first part.
    EXPECT_EQ(Resources::LoadText("Skins/Huge", 4097), std::optional<std::string>(std::string(4097, 'x')));
    EXPECT_FALSE(Resources::LoadText("Skins/Huge", 4096).has_value());
    EXPECT_TRUE(Log::Contains("larger than 4096 bytes"));
}

TEST_F(ResourcesFolder, AbsentResourceIsLogged) {
    EXPECT_FALSE(Resources::LoadText("Skins/Missing").has_value());
    EXPECT_TRUE(Log::Contains("No resource 'Skins/Missing'"));
}

TEST_F(ResourcesFolder, NamesThatWouldLeaveTheFolderAreRefused) {
    const fs::path outside = root / "secret.txt";
    // "../secret" matters because the lookup would add ".txt" to it. "Skins/.." ends at the assets
    // folder itself and is refused as well. The length 10 keeps the NUL in the last name, which a
    // C function would read as "table".
    const std::string names[] = {
        "../secret.txt", "../secret", "Skins/../../secret.txt", "..", "Skins/..", outside.string(), "/etc/passwd",
        "..\\secret.txt", "", std::string("table\0.csv", 10),
    };
    for (const std::string& name : names) {
        // Cleared for each name, so that every refusal has to log its own line.
        Log::Clear();
        EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
        EXPECT_TRUE(Log::Contains("Refused resource")) << name;
    }
}

TEST_F(ResourcesFolder, LinksLeadingOutOfTheFolderAreRefused) {
    // Neither name contains "..", so a check of the text alone would accept both; the refusal
    // depends on where the links lead. One link is the file itself, the other a folder on the way.
    fs::create_symlink(root / "secret.txt", root.path() / "assets" / "link.txt");
    fs::create_directory_symlink(root.path(), root.path() / "assets" / "up");
    EXPECT_FALSE(Resources::LoadText("link").has_value());
    EXPECT_FALSE(Resources::LoadText("up/secret.txt").has_value());
    EXPECT_TRUE(Log::Contains("links outside"));
}

}  // namespace
