/*
 * Checks the place where the program gets its platform services. It starts with desktop
 * implementations, lets a test install recording ones, and returns to the desktop ones through a
 * null pointer or Reset. The services are shared by the whole process, so the test resets them at
 * both ends.
 */
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/services/DesktopAndroidHost.h"
#include "engine/services/DesktopApplication.h"
#include "engine/services/DesktopGamesService.h"
#include "engine/services/DesktopNotifications.h"
#include "engine/services/RecordingApplication.h"
#include "engine/services/RecordingGamesService.h"

namespace {

using engine::Services;

TEST(Services, StartAsTheDesktopOnesAndGoBackToThemOnReset) {
    // An earlier test may have left its own services installed.
    Services::Reset();
    EXPECT_NE(dynamic_cast<engine::DesktopApplication*>(&Services::application()), nullptr);
    EXPECT_NE(dynamic_cast<engine::DesktopNotifications*>(&Services::notifications()), nullptr);
    EXPECT_NE(dynamic_cast<engine::DesktopGamesService*>(&Services::gamesService()), nullptr);
    EXPECT_NE(dynamic_cast<engine::DesktopAndroidHost*>(&Services::androidHost()), nullptr);
    EXPECT_FALSE(Services::androidHost().isPresent());
    // With no Android host present a call reports false, and a call that asks for a bool gives no
    // value instead of false.
    EXPECT_FALSE(Services::androidHost().Call("ShowBanner", 1, "0"));
    EXPECT_FALSE(Services::androidHost().CallBool("isVerified").has_value());

    // Use takes ownership and returns a reference of the concrete type, so the test can read what
    // was recorded without a cast.
    auto& app = Services::Use(std::make_unique<engine::RecordingApplication>(engine::RuntimePlatform::Android));
    auto& games = Services::Use(std::make_unique<engine::RecordingGamesService>());
    EXPECT_EQ(&Services::application(), &app);
    EXPECT_TRUE(Services::application().isAndroid());
    Services::gamesService().ReportScore(7, "board", nullptr);
    EXPECT_EQ(games.scores.size(), 1u);

    Services::SetGamesService(nullptr);
    EXPECT_NE(dynamic_cast<engine::DesktopGamesService*>(&Services::gamesService()), nullptr)
        << "nullptr goes back to the desktop service";
    // Passing nullptr above replaced the games service alone; the Android application stays
    // installed until this call.
    Services::Reset();
    EXPECT_FALSE(Services::application().isAndroid());
}

}  // namespace
