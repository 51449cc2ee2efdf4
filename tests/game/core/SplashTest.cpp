// The start-up screen: it waits for the ad network, announces the launch and
// opens the town a second later; without the network it goes on after 5 s;
// its developer switch wipes the stored progress.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/SplashLook.h"
#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/core/SaveData.h"
#include "game/core/Splash.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using testing_support::LogCapture;
using testing_support::SceneFixture;

namespace {

struct SplashTest : ::testing::Test {
    SceneFixture s;
    LogCapture log;

    SplashTest() {
        s.world.DontDestroyOnLoad(s.hub->gameObject());
        s.world.RegisterScene(1, "Game", [](engine::World& w) { w.CreateGameObject("Town"); });
        engine::Application::vSyncCount = 1;
        engine::Application::targetFrameRate = -1;
    }

    void Make(bool clearData = false) {
        s.Spawn(engine::Template{
            "Splash", [clearData](engine::GameObject& g) { g.AddComponent<Splash>().clearData = clearData; }});
        s.Frame();  // Start
    }
    bool InTown() const { return s.world.activeSceneIndex() == 1 && s.world.Find("Town") != nullptr; }
    int Launches() const {
        return static_cast<int>(
            std::count(s.analytics->events.begin(), s.analytics->events.end(), "design GameLaunched"));
    }
};

TEST_F(SplashTest, WaitsForTheAdNetworkThenOpensTheTownASecondLater) {
    Make();
    EXPECT_EQ(engine::Application::vSyncCount, 0);
    EXPECT_EQ(engine::Application::targetFrameRate, 60);
    EXPECT_TRUE(s.analytics->initialized);

    s.RunSeconds(3.0f);
    EXPECT_EQ(Launches(), 0);
    EXPECT_FALSE(InTown());

    s.hub->OnMaxSdkReady();
    EXPECT_EQ(Launches(), 1);  // sent at the signal, not after the wait
    s.hub->OnMaxSdkReady();    // a second signal does not launch twice
    s.RunSeconds(0.9f);
    EXPECT_FALSE(InTown());
    s.RunSeconds(0.2f);
    EXPECT_TRUE(InTown());
    EXPECT_EQ(Launches(), 1);
    EXPECT_EQ(s.world.FindObjectOfType<Splash>(true), nullptr);
    // The splash is gone and has left the hub; the network fallback never fired.
    EXPECT_EQ(s.hub->ActionMaxSdkReady.Count(), 0u);
    s.RunSeconds(6.0f);
    EXPECT_EQ(Launches(), 1);
    EXPECT_TRUE(std::none_of(log.lines.begin(), log.lines.end(),
                             [](const std::string& l) { return l.find("Ad network") != std::string::npos; }));
}

TEST_F(SplashTest, WithoutTheAdNetworkTheTownOpensAnyway) {
    Make();
    s.RunSeconds(4.9f);
    EXPECT_EQ(Launches(), 0);
    s.RunSeconds(0.2f);
    EXPECT_EQ(log.Count("Ad network not ready after 5 s, starting without it"), 1);
    EXPECT_EQ(Launches(), 1);
    s.hub->OnMaxSdkReady();  // late signal while the town is loading
    s.RunSeconds(1.0f);
    EXPECT_TRUE(InTown());
    EXPECT_EQ(Launches(), 1);
}

TEST_F(SplashTest, ClearDataWipesSettingsAndSaveFile) {
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "clearData" : "keep");
        engine::SettingsStore::SetInt("_areaFoundCount", 3);
        engine::SettingsStore::SetInt("firstTimeAds", 1);
        engine::SettingsStore::SetFloat("ComposerX", 2.5f);
        ASSERT_TRUE(engine::SettingsStore::Save());
        ASSERT_TRUE(engine::DataFolder::WriteTextAtomic(SaveData::kSaveFileName, "{}"));

        Make(clear);
        engine::SettingsStore::Reload();  // what the next run would read
        EXPECT_EQ(engine::SettingsStore::HasKey("_areaFoundCount"), !clear);
        EXPECT_EQ(engine::SettingsStore::HasKey("firstTimeAds"), !clear);
        EXPECT_EQ(engine::SettingsStore::HasKey("ComposerX"), !clear);
        EXPECT_EQ(engine::DataFolder::Exists(SaveData::kSaveFileName), !clear);
        for (Splash* sp : s.world.FindObjectsOfType<Splash>(true)) s.world.Destroy(&sp->gameObject());
        s.Frame();
    }
}

TEST_F(SplashTest, LookShowsTheNameOnAFullScreenCanvas) {
    engine::GameObject& look = content::BuildSplashLook(s.world);
    engine::GameObject* title = s.world.Find("Title");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetComponent<engine::Text>(), nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->text(), "RUBBLETON");
    s.RunSeconds(0.5f);  // the spinner turns without trouble
    EXPECT_TRUE(look.activeInHierarchy());
}

}  // namespace
