// The UI shell as the player meets it, made from the town's own templates:
// the bag-full sign stepping aside for panels and offers, the settings
// window's switches, links and closing, and the breathing of BouncingUI.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/audio/SoundObjects.h"
#include "content/ui/ShellTemplates.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/services/Browser.h"
#include "engine/storage/DataFolder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/ui/BouncingUI.h"
#include "game/ui/UIBagFull.h"
#include "game/ui/UIConfig.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

using namespace game;
using testing_support::SceneFixture;

namespace {

// ---- the bag-full sign ------------------------------------------------------

struct BagFullTest : ::testing::Test {
    SceneFixture s;
    GameController* gc = nullptr;
    UIBagFull* sign = nullptr;

    BagFullTest() {
        s.world.BeginBatch();
        // Controller and sign are made inside one batch, so both exist when it ends.
        gc = &testing_support::SpawnTownController(s.world);
        sign = s.Spawn(content::BagFullSign()).GetComponent<UIBagFull>();
        s.world.EndBatch();
        gc->tutorialStatus = -1;
        // A sign that rests larger than 1, so "back to its size" and "back to 1" differ.
        sign->container->transform().SetLocalScale(glm::vec3(1.5f));
        // This frame comes after the rescale, so the sign's defaultScale ends up as the enlarged
        // 1.5 and not as the template's size.
        s.Frame();
    }
    engine::GameObject& Sign() { return *sign->container.Get(); }
    // The trash count goes up before the event because the sign also watches the count itself: one
    // piece less, with no event at all, is enough to put it away.
    void Fill() {
        gc->trash = gc->maxTrash;
        s.hub->OnGameEvent(GameEvents::BagFull);
    }
    // The largest scale the sign reaches over a second.
    float PulseTop() {
        // Starting from zero lets the first frame's scale replace it. The call moves the scene on
        // by sixty frames, so whatever follows it sees a later point of the pulse.
        float top = 0.0f;
        for (int i = 0; i < 60; ++i) {
            s.Frame();
            top = std::max(top, Sign().transform().localScale().x);
        }
        return top;
    }
};

TEST_F(BagFullTest, AFullBagShowsTheSignPulsingOnceUntilTheBagEmpties) {
    EXPECT_FALSE(Sign().activeSelf());
    EXPECT_FLOAT_EQ(sign->defaultScale.x, 1.5f);
    Fill();
    EXPECT_TRUE(Sign().activeSelf());
    // The tenth is added, not multiplied: 1.5 + 0.1 gives 1.6, while ten percent more would give
    // 1.65 and miss the tolerance.
    EXPECT_NEAR(PulseTop(), 1.6f, 0.01f);
    // No frame runs between this reading and the next one, so the two must match exactly. A
    // repeated event that started the pulse over from another size would show as a jump.
    const float now = Sign().transform().localScale().x;
    s.hub->OnGameEvent(GameEvents::BagFull);  // again, while it pulses
    EXPECT_FLOAT_EQ(Sign().transform().localScale().x, now);
    EXPECT_EQ(engine::Tween::IsTweening(Sign()), true);

    gc->trash -= 1;  // one piece unloaded
    // No event announces the unloading, so the sign has to notice the lower count during this
    // frame.
    s.Frame();
    EXPECT_FALSE(sign->isBagFull);
    EXPECT_FALSE(Sign().activeSelf());
    EXPECT_FALSE(engine::Tween::IsTweening(Sign()));
    EXPECT_FLOAT_EQ(Sign().transform().localScale().x, 1.5f);
}

TEST_F(BagFullTest, PanelsAndOffersPutTheSignAsideAndBringItBackPulsing) {
    Fill();
    // The pulse gets time to move the scale before the panel interrupts it.
    s.RunSeconds(0.3f);
    s.hub->OnShowUI(GameUI::StoreMetal, 0);
    EXPECT_FALSE(Sign().activeSelf());
    EXPECT_EQ(Sign().transform().localScale(), glm::vec3(1.0f)) << "a panel leaves it at 1, not at its size";
    s.hub->OnHideUI(GameUI::StoreMetal, 0);
    EXPECT_TRUE(Sign().activeSelf());
    EXPECT_NEAR(PulseTop(), 1.6f, 0.01f) << "the pulse still aims at its own size plus a tenth";

    s.hub->OnAccesoryOffered(Accesories::HatCowboy, nullptr);
    EXPECT_FALSE(Sign().activeSelf());
    // An offer differs from a panel here: it puts the sign back to its own 1.5, where a panel
    // leaves it at 1.
    EXPECT_FLOAT_EQ(Sign().transform().localScale().x, 1.5f);
    s.hub->OnAccesoryIsTaken(Accesories::HatCowboy, false);
    EXPECT_TRUE(Sign().activeSelf());
    EXPECT_TRUE(engine::Tween::IsTweening(Sign()));

    // Emptied while a panel is open: closing the panel then shows nothing.
    s.hub->OnShowUI(GameUI::MachineCoins, 0);
    gc->trash = 0;
    // The frame lets the sign see the empty bag while the panel still covers it. The frame after
    // the panel closes would reveal a sign that came back late.
    s.Frame();
    s.hub->OnHideUI(GameUI::MachineCoins, 0);
    s.Frame();
    EXPECT_FALSE(Sign().activeSelf());
}

// ---- the settings window ------------------------------------------------------

class FakeAds : public engine::Component, public IAdsManager {
public:
    std::string saveWhenShown;  // the save file as it was when the interstitial began
    int interstitials = 0;
    // Instance is inherited, not declared here. Setting it makes this fake the one that code going
    // through Instance will reach.
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        // Only its own registration is cleared, so a fake destroyed late cannot wipe out one that
        // registered after it.
        if (Instance == this) Instance = nullptr;
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsInterstitialReady() override { return true; }
    void ShowInterstitial() override {
        ++interstitials;
        // The file is read during the call itself, which lets a test prove that the save was
        // written before the ad and not just by the end of the frame.
        engine::DataFolder::ReadText("QXDataV3.dat", saveWhenShown);
    }
    bool IsRewardedReady() override { return false; }
    void ShowRewarded(std::string_view) override {}
};

// Registers itself the same way as the ads fake and counts the calls to ShowJoystick, the one
// effect of the joystick switch that can be seen from outside the settings.
class FakeJoystick : public engine::Component, public IJoystick {
public:
    int shows = 0;
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void ShowJoystick() override { ++shows; }
};

struct ConfigTest : ::testing::Test {
    SceneFixture s;
    GameController* gc = nullptr;
    FakeAds* ads = nullptr;
    FakeJoystick* stick = nullptr;
    // The audio source on the SFXManager object, where Clicks looks for playing clips.
    engine::AudioSource* oneShots = nullptr;
    std::vector<std::string> opened;

    ConfigTest() {
        engine::AudioSystem::SetHeadless(true);
        // A fixed screen size gives the window a known layout, from which Tap takes its screen
        // positions.
        engine::Canvas::SetScreenSize(1080, 1920);
        s.world.BeginBatch();
        gc = &testing_support::SpawnTownController(s.world);
        ads = &s.world.CreateGameObject("Ads").AddComponent<FakeAds>();
        stick = &s.world.CreateGameObject("Joystick").AddComponent<FakeJoystick>();
        engine::GameObject& sfx = content::MakeSFXManager(s.world.CreateGameObject("SFXManager"));
        oneShots = sfx.GetComponent<engine::AudioSource>();
        s.world.EndBatch();
        gc->tutorialStatus = -1;
        gc->isAdEnable = false;  // only the window's own closing may start an ad break
        // Addresses are collected instead of opened, and true reports success to the caller. The
        // lambda holds a pointer to this fixture, so it must not outlive it.
        engine::Browser::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Without this the static opener would keep pointing at a destroyed fixture, and a later test
    // that opened a link would call into it.
    ~ConfigTest() override { engine::Browser::SetOpener(nullptr); }

    // Settings a test wants to see on the switches have to be set before this call, since the
    // window is spawned and given its first frame here.
    UIConfig& Open() {
        UIConfig& c = *s.Spawn(content::SettingsWindow()).GetComponent<UIConfig>();
        s.Frame();
        return c;
    }
    // Taps through the event system at the centre of the control's rectangle, so the control must
    // really be reachable on screen. The assertion leaves only this helper when the path is
    // missing; the calling test carries on.
    void Tap(UIConfig& window, const char* path) {
        engine::Transform* t = window.transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        glm::vec2 at = t->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
        auto& input = s.world.GetSystem<engine::EventSystem>();
        input.PointerDown(1, at);
        input.PointerUp(1, at);
        s.Frame();
    }
    int Clicks() {
        // The count is taken before time moves on, while a click from the last tap is still
        // playing. The second that follows empties the source, so each call counts only its own
        // tap.
        int n = static_cast<int>(s.world.GetSystem<engine::AudioSystem>().PlayingClips(*oneShots).size());
        s.RunSeconds(1.0f);  // let it end before the next tap
        return n;
    }
    // A switch has no flag to ask; it counts as on when its image carries the window's own
    // switchOn sprite.
    static bool On(const engine::Ref<engine::Image>& img, const UIConfig& c) { return img->sprite == c.switchOn; }
};

TEST_F(ConfigTest, TheWindowShowsTheSettingsAndTheVersion) {
    // One setting is off and the others on, so a window that ignored the controller and drew all
    // switches alike would fail.
    gc->configHaptics = false;
    gc->configAntiAliasing = true;
    UIConfig& c = Open();
    EXPECT_EQ(c.textVersion->text(), std::string("v") + engine::Application::version);
    EXPECT_TRUE(On(c.btSound, c));
    EXPECT_FALSE(On(c.btHaptics, c));
    EXPECT_TRUE(On(c.btJoystick, c));
    EXPECT_TRUE(On(c.btAntiAliasing, c));
}

TEST_F(ConfigTest, EachSwitchFlipsItsSettingAtOnce) {
    UIConfig& c = Open();
    Tap(c, "Panel/SOUND/Switch");
    EXPECT_FALSE(gc->isSoundOn);
    EXPECT_FALSE(On(c.btSound, c));
    EXPECT_EQ(Clicks(), 0) << "no click on the way off";
    Tap(c, "Panel/SOUND/Switch");
    EXPECT_TRUE(gc->isSoundOn);
    EXPECT_EQ(Clicks(), 1) << "a click on the way on";

    // Cleared so that the count below covers just the next two taps. A result of 1 then also
    // proves that switching off does not buzz.
    engine::Haptics::ResetCounts();
    Tap(c, "Panel/HAPTICS/Switch");
    EXPECT_FALSE(gc->configHaptics);
    EXPECT_FALSE(engine::Haptics::Enabled());
    Tap(c, "Panel/HAPTICS/Switch");
    EXPECT_TRUE(engine::Haptics::Enabled());
    EXPECT_EQ(engine::Haptics::Count(engine::HapticKind::Medium), 1) << "one buzz to say it is back";

    // Only the difference matters, as the joystick may have been shown before the tap.
    const int shows = stick->shows;
    Tap(c, "Panel/JOYSTICK/Switch");
    EXPECT_FALSE(gc->configJoystick);
    EXPECT_EQ(stick->shows, shows + 1);
    EXPECT_FALSE(On(c.btJoystick, c));

    Tap(c, "Panel/ANTI-ALIASING/Switch");
    EXPECT_EQ(engine::Application::antiAliasing, 2);
    Tap(c, "Panel/ANTI-ALIASING/Switch");
    EXPECT_EQ(engine::Application::antiAliasing, 0);
}

TEST_F(ConfigTest, DoneSavesThenGivesTheAdCadenceItsChanceAndClosesAndSoDoesAnAdBreak) {
    // The fixture turned ads off, so this test turns them on before opening the window.
    gc->isAdEnable = true;
    UIConfig& c = Open();
    // Done destroys the window and leaves the plain reference dangling. The Ref can still be asked
    // whether its target lives, so only it is used after the tap.
    engine::Ref<UIConfig> window = &c;
    Tap(c, "Panel/SOUND/Switch");
    Tap(c, "Panel/Done");
    EXPECT_FALSE(window.IsValid());
    EXPECT_EQ(ads->interstitials, 1);
    EXPECT_NE(ads->saveWhenShown.find("\"isSoundOn\":false"), std::string::npos) << "saved before the ad";

    gc->isAdEnable = false;
    UIConfig& again = Open();
    engine::Ref<UIConfig> second = &again;
    s.hub->OnISPopupReady();
    s.hub->OnISPopupReady();  // twice in one frame: one close, one save
    s.Frame();
    EXPECT_FALSE(second.IsValid());
}

TEST_F(ConfigTest, TheLinksOpenTheirPagesInTheBrowser) {
    UIConfig& c = Open();
    Tap(c, "Panel/PRIVACY POLICY");
    Tap(c, "Panel/TERMS OF USE");
    // The comparison covers order and number too: one address for each tap, privacy first.
    EXPECT_EQ(opened, (std::vector<std::string>{content::kPrivacyPolicyUrl, content::kTermsOfUseUrl}));
    c.privacyPolicyUrl = "javascript:alert(1)";  // a bad setting never reaches the browser
    c.TapPrivacy();
    EXPECT_EQ(opened.size(), 2u);
}

// ---- BouncingUI ------------------------------------------------------------------

TEST(BouncingUI, ShrinksToFortyPercentAndBackForeverAfterATenth) {
    SceneFixture s;
    auto& obj = s.world.CreateGameObject("Badge");
    // Starting at 2 separates a relative shrink from a fixed one: forty percent of 2 is 0.8, while
    // a fixed target would be 0.4.
    obj.transform().SetLocalScale(glm::vec3(2.0f));
    obj.AddComponent<BouncingUI>();
    s.Frame();
    // With the frame before it, about 0.017 s at sixty frames a second, this makes roughly 0.097
    // s, just short of the tenth.
    s.RunSeconds(0.08f);
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, 2.0f) << "still during the delay";
    // Both limits start beyond what the badge can reach, so the first sample replaces them.
    float lo = 10.0f, hi = 0.0f;
    for (int i = 0; i < 60 * 4; ++i) {
        s.Frame();
        lo = std::min(lo, obj.transform().localScale().x);
        hi = std::max(hi, obj.transform().localScale().x);
    }
    EXPECT_NEAR(lo, 0.8f, 0.02f);
    EXPECT_NEAR(hi, 2.0f, 0.02f);
    // Still tweening after four more seconds, so the bounce repeats and does not stop after one
    // round.
    EXPECT_TRUE(engine::Tween::IsTweening(obj));
}

}  // namespace
