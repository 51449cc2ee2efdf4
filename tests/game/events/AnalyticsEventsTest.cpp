// The analytics vocabulary letter for letter: a dashboard keyed on these
// strings breaks silently if one of them changes.
#include <gtest/gtest.h>

#include <string>

#include "game/events/AnalyticsEvents.h"

using namespace game;
using A = game::AnalyticsEvents;

// Calls the string builders and constants of AnalyticsEvents and compares their results with
// literals. Placement builders feed the rewarded-event builders, so a changed placement name shows
// up both in its own test and in the full event string. Notification ids pass through a mapping,
// and an unknown or empty id yields an empty string instead of an event.
TEST(AnalyticsEvents, DesignEventStrings) {
    struct Case {
        // Both sides are std::string, so the comparison is by content whatever type a builder
        // returns.
        std::string got, expected;
    };
    const Case cases[] = {
        {A::GameLaunched(), "GameLaunched"},
        {A::PlatformTime("ZoneB", 2), "Navigation:PlatformTime:ZoneB:2"},
        {A::PlatformTime("ZoneA", 0), "Navigation:PlatformTime:ZoneA:0"},
        {A::UnlockablesBridge("Bridge01"), "Unlockables:Bridge:Bridge01"},
        {A::NavigationBridge("Bridge01"), "Navigation:Bridge:Bridge01"},
        {A::Unlockable("Store Metal"), "Unlockables:Store Metal"},
        {A::ToyTripleSuggested(ToyType::Robot), "Rewarded:ToyTriple:Robot:Suggested"},
        {A::ToyTripleClosed(ToyType::Dragon), "Rewarded:ToyTriple:Dragon:Closed"},
        {A::AccesorySuggested(Accesories::OrangeHat), "Rewarded:OrangeHat:Suggested"},
        {A::AccesoryTaken(Accesories::ScooterRetake), "Rewarded:ScooterRetake:Taken"},
        {A::RewardedTaken(A::UpgradePlacement(UpdateType::PlayerBackpack)), "Rewarded:rvUpgradeBackpack:Taken"},
        {A::RewardedOpened(A::UpgradePlacement(UpdateType::PlayerMachine, 2)), "Rewarded:rvUpgradeCoinMachine2:Opened"},
        {A::RewardedOpened(A::ToyTriplePlacement(ToyType::Cactus)), "Rewarded:ToyTriple:Cactus:Opened"},
        {A::RewardedOpened(A::AccesoryPlacement(Accesories::GlassSpiral)), "Rewarded:GlassSpiral:Opened"},
        {A::RewardedOpened(A::kWorkerPlacement), "Rewarded:Worker:Opened"},
        {A::NotificationOpened("ratsPest"), "Notifications:RatsPest"},
        {A::NotificationOpened("ratsPest2"), "Notifications:RatsPest2"},
        {A::NotificationOpened("somethingElse"), ""},
        {A::NotificationOpened(""), ""},
    };
    // EXPECT lets the loop go on, so one run reports all the strings that differ.
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(AnalyticsEvents, RewardedPlacements) {
    EXPECT_EQ(A::UpgradePlacement(UpdateType::PlayerVacuum), "rvUpgradeVacuum");
    EXPECT_EQ(A::UpgradePlacement(UpdateType::PlayerSpeed), "rvUpgradeRun");
    EXPECT_EQ(A::UpgradePlacement(UpdateType::PlayerBackpack, 1), "rvUpgradeBackpack");  // the id is ignored
    // The machine's id is always appended, zero included: id 0 gives rvUpgradeCoinMachine0.
    for (int id : {0, 1, 2})
        EXPECT_EQ(A::UpgradePlacement(UpdateType::PlayerMachine, id), "rvUpgradeCoinMachine" + std::to_string(id));
    EXPECT_EQ(A::ToyTriplePlacement(ToyType::Cat), "ToyTriple:Cat");
    EXPECT_EQ(A::AccesoryPlacement(Accesories::Skate), "Skate");
    EXPECT_EQ(A::kWorkerPlacement, "Worker");
}

TEST(AnalyticsEvents, AdLabelsAndProgressionStages) {
    EXPECT_EQ(A::kAdNetwork, "VORN");
    EXPECT_EQ(A::kInterstitialPlacement, "IS_DEFAULT");
    EXPECT_EQ(A::kBannerPlacement, "DEFAULT");
    // Joining the stages, each followed by a space, checks text, order and number in one
    // comparison. The steps widen from 5 up to 50, to 10 up to 100, 20 up to 180 and 30 up to 240.
    std::string stages;
    for (auto s : A::kProgressionStages) stages += std::string(s) + " ";
    EXPECT_EQ(stages, "2m 5m 10m 15m 20m 25m 30m 35m 40m 45m 50m 60m 70m 80m 90m 100m 120m 140m 160m 180m 210m 240m ");
}
