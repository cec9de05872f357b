// The inert advertisement-network and sign-in adapters: fixed answers and persistent instances.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/RecordingGamesService.h"
#include "engine/services/Services.h"
#include "game/host/GP_Manager.h"
#include "game/monetisation/GoogleAdMobController.h"
#include "game/monetisation/YodoManager.h"

namespace vextor_test_adapters {
namespace {

TEST(Adapters, TheFirstNetworkAdapterStaysTheInstanceAndIsAlwaysLoaded) {
    engine::Runtime runtime;
    // The builder creates a new adapter on each load, so the second load brings in a rival for the
    // instance.
    runtime.RegisterScene("A", [] { engine::GameObject::Create("Yodo").AddComponent<YodoManager>(); });
    runtime.LoadSceneNow("A");
    YodoManager* first = YodoManager::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isLoadedInterstitialAd());
    EXPECT_TRUE(first->isLoadedVideoAd());
    runtime.LoadSceneNow("A");
    EXPECT_EQ(YodoManager::instance, first) << "the first survives the load and stays the instance";
    EXPECT_TRUE(first->gameObject().isPersistent());
}

TEST(Adapters, ClosingAnInterstitialAsksForTheNext) {
    engine::Runtime runtime;
    auto& admob = engine::GameObject::Create("AdMob").AddComponent<GoogleAdMobController>();
    EXPECT_EQ(GoogleAdMobController::Instance, &admob);
    // The handler is called directly, and the count of exactly one also shows that creating the
    // adapter requested nothing.
    admob.OnInterstitialClosed(nullptr, "");
    EXPECT_EQ(admob.interstitialRequests, 1);
}

TEST(Adapters, SignInWaitGivesUpAfterTenRealSeconds) {
    engine::Runtime runtime;
    engine::Services::Use(std::make_unique<engine::RecordingGamesService>());
    auto& signIn = engine::GameObject::Create("GP").AddComponent<GP_Manager>();
    // Cleared after the component is added, so only lines from the coroutine are counted.
    engine::Log::Clear();
    signIn.StartCoroutine(signIn.WaitForAuthenticationCoroutine());
    // 540 frames of 1/60 s make 9 s, which must stay silent; the next 120 frames bring the total
    // to 11 s, past the limit of ten.
    runtime.Frames(9 * 60, 1.0 / 60.0);
    EXPECT_TRUE(engine::Log::Since(0).empty());
    runtime.Frames(2 * 60, 1.0 / 60.0);
    ASSERT_FALSE(engine::Log::Since(0).empty());
    EXPECT_EQ(engine::Log::Since(0).back().text, "Sign in failed: ");
    // The service was installed through a static call and not in this test's runtime, so it is
    // taken out again here.
    engine::Services::Reset();
}

}  // namespace
}  // namespace vextor_test_adapters
