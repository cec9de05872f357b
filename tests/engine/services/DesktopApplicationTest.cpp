/*
 * Checks which addresses OpenURL passes to an opener program and in what form they arrive there.
 * The fixture writes a small shell script into a temporary folder, the tests hand its path to
 * DesktopApplication, and the script records its arguments in a file that the tests read back. The
 * opener runs in a process of its own, so an expected file is polled for, and an unexpected one is
 * given a short time to appear.
 */
#include "engine/services/DesktopApplication.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/store/Files.h"
#include "engine/store/TempFolder.h"

namespace {

using engine::Application;
using engine::DesktopApplication;

// An opener that writes the arguments it was given, one per line, then how many there were.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        script = folder / "opener";
        out = folder / "args.txt";
        // The script writes under a .tmp name and renames as its last step, so args.txt exists
        // only once it is complete and Received() cannot read half of it.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
                              << ".tmp'\necho \"$#\" >> '" << out.string() << ".tmp'\nmv '" << out.string()
                              << ".tmp' '" << out.string() << "'\n";
        // A file made by ofstream has no execute permission, and without it the script could not
        // be started.
        chmod(script.c_str(), 0755);
    }

    // What the opener wrote, waiting a little for the process it runs in.
    std::string Received() const {
        // Waits at most 500 times 10 ms, about five seconds. If the file never comes, the text is
        // empty and the caller's comparison fails.
        for (int i = 0; i < 500 && !engine::Files::Exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return engine::Files::ReadAllText(out).value_or("");
    }

    vextor_test::TempFolder folder;
    std::filesystem::path script, out;
};

TEST_F(FakeOpener, AnAddressReachesTheOpenerAsOneUninterpretedArgument) {
    DesktopApplication app(script.string());
    // A shell parsing this would run touch and id and split at the semicolon and the pipe. Passed
    // on as data, it comes back unchanged with a count of 1.
    const std::string url = "https://example.com/a?x=1&y=$(touch${IFS}pwned);z=`id`|cat'\"";
    ASSERT_TRUE(app.OpenURL(url));
    EXPECT_EQ(Received(), url + "\n1\n");
    EXPECT_FALSE(engine::Files::Exists(folder / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

TEST_F(FakeOpener, OnlyPlainWebAndMailAddressesAreOpened) {
    DesktopApplication app(script.string());
    const char* refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "http://",
        "https://exa mple.com/",
        "https://example.com/\n--help",
        "https://example.com/\t",
        "-https://example.com/",
        "market://details?id=x",
    };
    for (const char* url : refused) EXPECT_FALSE(app.OpenURL(url)) << url;
    // 20 characters of address plus 2048 make 2068, which is too long although each character is
    // allowed.
    EXPECT_FALSE(app.OpenURL(std::string("https://example.com/") + std::string(2048, 'a')));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(engine::Files::Exists(out)) << "a refused address starts no program";

    // IsOpenableUrl only judges the text, so accepted addresses are tested without starting a
    // program.
    for (const char* url : {"http://example.com", "HTTPS://example.com/游戏", "mailto:dev@example.com"})
        EXPECT_TRUE(Application::IsOpenableUrl(url)) << url;
}

TEST(DesktopApplicationOpener, AMissingOpenerIsAFailureNotACrash) {
    DesktopApplication app("/nonexistent/vextor-opener");
    EXPECT_FALSE(app.OpenURL("https://example.com/"));
}

}  // namespace
