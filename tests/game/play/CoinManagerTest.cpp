#include "game/play/CoinManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/foundation/GamePrefs.h"
#include "game/play/PlayFixture.h"

namespace {

using engine::GameObject;

// Coins dropped over the play field, with the counter they fly to.
class Coins : public vextor_test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The scene's own point the coins fly to, moved where a test can tell it from the landing spot.
        store = GameObject::Find(CoinManager::STORE_OBJECT_NAME);
        ASSERT_NE(store, nullptr);
        store->transform().SetPosition({3.0f, 12.0f, -10.0f});
    }

    CoinManager& Drop(const engine::Vector3& at) {
        runtime.BeginConstruction();
        GameObject& coin = GameObject::Create("Coin");
        coin.transform().SetPosition(at);
        coin.AddComponent<engine::Rigidbody>();
        coin.AddComponent<engine::BoxCollider>().size = {0.5f, 0.1f, 0.5f};
        coin.AddComponent<engine::AudioSource>();
        CoinManager& manager = coin.AddComponent<CoinManager>();
        manager.delayTimeToMove = 0.5f;
        manager.duration = 0.4f;
        // As the coin templates do: the object goes once it has arrived.
        manager.PostTweenEvent.push_back([this, &coin] {
            ++completions;
            arrivedAt = coin.transform().position();
            arrivedScale = coin.transform().localScale();
            engine::Destroy(&coin);
        });
        runtime.EndConstruction();
        return manager;
    }

    GameObject* store = nullptr;
    int completions = 0;
    engine::Vector3 arrivedAt{0.0f}, arrivedScale{1.0f};
};

TEST_F(Coins, ALandedCoinFliesToTheCounterAndShrinksAway) {
    CoinManager& coin = Drop({0.0f, 1.0f, -3.0f});
    engine::Ref<CoinManager> ref(coin);
    Run(0.6);  // falls, lands, waits
    ASSERT_TRUE(ref);
    EXPECT_EQ(coin.posStore, nullptr) << "still waiting after landing";
    Run(1.5);
    EXPECT_FALSE(ref) << "the template's action removed the coin on arrival";
    EXPECT_GE(completions, 1);
    EXPECT_LT(glm::length(arrivedAt - store->transform().position()), 1e-3f);
    EXPECT_LT(arrivedScale.x, 1e-6f);
}

TEST_F(Coins, SpinSlowlyAboutTheirOwnVerticalAxis) {
    CoinManager& coin = Drop({0.0f, 30.0f, -3.0f});  // far from anything for a second
    coin.GetComponent<engine::Rigidbody>()->isKinematic = true;
    const engine::Quaternion start = coin.transform().rotation();
    Run(1.0);
    const float degrees = glm::degrees(glm::angle(glm::inverse(start) * coin.transform().rotation()));
    EXPECT_NEAR(degrees, 3.0f, 0.1f);
    const engine::Vector3 up = coin.transform().up();
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
}

TEST_F(Coins, AreSilentWhenSoundEffectsAreOff) {
    EXPECT_FALSE(Drop({0, 30, 0}).GetComponent<engine::AudioSource>()->mute);
    GamePrefs::SetBool(GamePrefs::AUDIO_SOUND, false);
    EXPECT_TRUE(Drop({2, 30, 0}).GetComponent<engine::AudioSource>()->mute);
}

TEST_F(Coins, WithoutACounterToFlyToACoinStaysWhereItLanded) {
    engine::Destroy(store);
    Frames(1);
    CoinManager& coin = Drop({0.0f, 1.0f, -3.0f});
    Run(2.0);
    EXPECT_EQ(coin.posStore, nullptr);
    EXPECT_TRUE(engine::Log::Contains("PositionStore"));
    EXPECT_NEAR(coin.transform().localScale().x, 1.0f, 1e-6f);
}

}  // namespace
