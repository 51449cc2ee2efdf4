// The HUD's area bar and banner, and the stand's bobbing arrow, as content
// builds them.
#include <gtest/gtest.h>

#include <climits>

#include "content/ProgressionTemplates.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/progression/BouncingUpgrades.h"
#include "game/progression/UIAreaProgress.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

using namespace game;
using testing_support::SceneFixture;

// Spawns the area bar, the banner and the stand's arrow from their content templates and checks
// what they show as time passes. The bar takes its count from the controller, which starts from
// the settings store, while the banner answers the area event directly and the arrow moves by
// itself.
TEST(AreaProgress, CountsAreasOutOfThirteenAndCatchesUpAfterAnAreaIsFound) {
    struct Case {
        int found;
        float value;
        const char* label;
    };
    // A damaged settings store can say anything: the bar stays between empty and full.
    const Case cases[] = {{0, 0.0f, "UNLOCKED 0/13"},        {1, 0.07f, "UNLOCKED 1/13"},
                          {13, 1.0f, "UNLOCKED 13/13"},      {21474837, 1.0f, "UNLOCKED 13/13"},
                          {INT_MAX, 1.0f, "UNLOCKED 13/13"}, {-4, 0.0f, "UNLOCKED 0/13"}};
    for (const Case& c : cases) {
        SceneFixture s;
        // Stored before the controller spawns, so that it starts with this count.
        engine::SettingsStore::SetInt("_areaFoundCount", c.found);
        testing_support::SpawnTownController(s.world);
        auto& bar = s.Spawn(content::AreaProgressBar());
        s.Frame();
        auto* progress = bar.GetComponent<UIAreaProgress>();
        // The share is cut to two decimals, not rounded: 1/13 is 0.0769 and shows as 0.07. The
        // count 21474837 is the first whose hundredfold, 2147483700, no longer fits a 32-bit int.
        EXPECT_FLOAT_EQ(progress->slider->value(), c.value) << c.found;
        EXPECT_EQ(progress->message->text(), c.label);
    }

    // Needs a fixture that starts with an empty store: with the -4 of the last case left over, one
    // find would still read 0/13.
    SceneFixture s;
    testing_support::SpawnTownController(s.world);
    auto* progress = s.Spawn(content::AreaProgressBar()).GetComponent<UIAreaProgress>();
    s.Frame();
    s.hub->OnAreaFound();
    EXPECT_EQ(progress->message->text(), "UNLOCKED 0/13") << "waits for the controller's count";
    s.RunSeconds(0.6f);
    EXPECT_EQ(progress->message->text(), "UNLOCKED 1/13");
    EXPECT_FLOAT_EQ(progress->slider->value(), 0.07f);
}

TEST(AreaFoundBanner, DropsInHoldsAndLeaves) {
    SceneFixture s;
    auto* rect = s.Spawn(content::AreaFoundBanner()).GetComponent<engine::RectTransform>();
    s.Frame();
    const float rest = rect->anchoredPosition().y;
    s.hub->OnAreaFound();
    s.RunSeconds(0.45f);
    EXPECT_NEAR(rect->anchoredPosition().y, 140.0f, 0.5f);
    // At 1.25 s after the event the banner is still down; by 1.95 s it is back at its resting
    // place.
    s.RunSeconds(0.8f);
    EXPECT_NEAR(rect->anchoredPosition().y, 140.0f, 0.5f) << "holds for a second";
    s.RunSeconds(0.7f);
    EXPECT_NEAR(rect->anchoredPosition().y, -200.0f, 0.5f);
    EXPECT_FLOAT_EQ(rest, -200.0f);
}

TEST(BouncingUpgrades, BobsAlongItsOwnZForever) {
    SceneFixture s;
    auto& stand = s.Spawn(content::UpgradeStandArrow());
    auto* arrow = stand.GetComponentInChildren<BouncingUpgrades>();
    ASSERT_NE(arrow, nullptr);
    s.RunSeconds(1.0f);
    EXPECT_NEAR(arrow->transform().localPosition().z, -1.8f, 0.05f);
    s.RunSeconds(1.0f);
    EXPECT_NEAR(arrow->transform().localPosition().z, 0.0f, 0.05f);
    // One bob takes two seconds, one out and one back, so ten more seconds are five whole bobs and
    // end at 0 again.
    s.RunSeconds(10.0f);
    EXPECT_NEAR(arrow->transform().localPosition().z, 0.0f, 0.05f);
}
