// Coins as the player sees them: a burst scatters, the vacuum's reach pulls
// the coins in, each flies to the HUD icon and pays +1 when it arrives;
// show-only coins fly up by themselves and pay nothing.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "content/EconomyTemplates.h"
#include "game/economy/CoinGroup.h"
#include "game/economy/Coins.h"
#include "tests/game/economy/EconomyScene.h"

using namespace game;
using economy_test::EconomyScene;

namespace {

struct CoinsTest : ::testing::Test {
    EconomyScene e{2.5f};  // with a vacuum reach

    // Coins already marked for destruction may still be in the world's list, so they are skipped
    // and the count drops as soon as a coin is on its way out.
    std::vector<Coins*> Live() {
        std::vector<Coins*> out;
        for (auto& o : e.s.world.objects())
            if (!o->IsDestroying())
                if (auto* c = o->GetComponent<Coins>()) out.push_back(c);
        return out;
    }
};

}  // namespace

TEST_F(CoinsTest, ABurstLetsItsCoinsGoAndTheyStayWhereTheyFall) {
    // A Ref instead of a plain pointer, because the group destroys itself during the test and
    // IsValid can still be asked afterwards.
    engine::Ref<engine::GameObject> group = &e.s.Spawn(content::CoinBurst({.count = 8}), {10.0f, 0.0f, 10.0f});
    e.s.Frame();
    ASSERT_EQ(Live().size(), 8u);
    // Detached coins do not depend on the group, which is gone by the next check while all eight
    // remain.
    for (Coins* c : Live()) EXPECT_EQ(c->transform().parent(), nullptr);
    e.s.RunSeconds(1.6f);
    EXPECT_FALSE(group.IsValid()) << "the group removes itself";
    ASSERT_EQ(Live().size(), 8u);
    for (Coins* c : Live()) {
        EXPECT_NEAR(c->transform().position().y, 0.25f, 0.05f) << "resting on the ground";
        EXPECT_LT(glm::distance(c->transform().position(), glm::vec3(10.0f, 0.25f, 10.0f)), 5.0f);
    }
    // The character still stands at kAway, far beyond its 2.5 reach, so nothing collects them.
    e.s.RunSeconds(5.0f);
    EXPECT_EQ(Live().size(), 8u) << "uncollected coins stay";
    EXPECT_EQ(e.gc->coins, 0);
}

TEST_F(CoinsTest, WalkingThroughABurstPaysOneCoinPerCoinAsEachReachesTheHud) {
    e.gc->trash = e.gc->maxTrash;  // a full backpack does not stop the pull
    e.s.Spawn(content::CoinBurst({.count = 8}), {6.0f, 0.0f, 0.0f});
    e.s.RunSeconds(1.5f);
    e.MovePlayer({6.0f, 0.0f, 0.0f});

    int arrived = 0;
    for (int f = 0; f < 60 * 6; ++f) {
        // Both counts are taken before the frame and compared after it: eight live coins dropping
        // to six must raise the balance by exactly two in that same frame.
        const size_t before = Live().size();
        const int coinsBefore = e.gc->coins;
        for (Coins* c : Live())
            if (c->isDissapearing) {
                // A coin on its way to the icon is no longer pulled by the vacuum, and its scale
                // stays at 0.7 or above; the small margin is for rounding.
                EXPECT_FALSE(c->isMagnet);
                EXPECT_GE(c->transform().localScale().x, 0.7f - 1e-4f);
            }
        e.s.Frame();
        const int gone = static_cast<int>(before - Live().size());
        EXPECT_EQ(e.gc->coins - coinsBefore, gone) << "a coin pays when, and only when, it reaches the icon";
        arrived += gone;
    }
    EXPECT_EQ(arrived, 8);
    EXPECT_EQ(e.gc->coins, 8);
    // Eight separate changes of 1, not one of 8.
    EXPECT_EQ(e.hub->cash, std::vector<int>(8, 1));
}

TEST_F(CoinsTest, ShowOnlyCoinsIgnoreTheCharacterAndPayNothing) {
    e.MovePlayer({0.0f, 0.0f, 0.0f});
    // Half a unit from the character, well inside the 2.5 reach, so an ordinary coin would be
    // pulled here.
    e.s.Spawn(content::CoinBurst({.showOnly = true, .count = 6}), {0.5f, 0.0f, 0.0f});
    e.s.RunSeconds(0.9f);
    ASSERT_EQ(Live().size(), 6u);
    for (Coins* c : Live()) {
        EXPECT_FALSE(c->isMagnet);
        EXPECT_FALSE(c->isDissapearing);
    }
    e.s.RunSeconds(6.0f);
    EXPECT_TRUE(Live().empty()) << "they flew to the HUD by themselves";
    EXPECT_EQ(e.gc->coins, 0);
    EXPECT_TRUE(e.hub->cash.empty());
}

TEST_F(CoinsTest, WithoutAHudIconACollectedCoinStillPays) {
    e.s.world.Destroy(e.icon);
    // The icon must be gone before the coin is spawned, so that the coin never has a target to fly
    // to.
    e.s.Frame();
    e.s.Spawn(content::Coin(), {3.0f, 0.0f, 0.0f});
    e.s.RunSeconds(1.0f);
    e.MovePlayer({3.0f, 0.0f, 0.0f});
    e.s.RunSeconds(1.0f);
    EXPECT_TRUE(Live().empty());
    EXPECT_EQ(e.gc->coins, 1);
}
