// The upgrades panels as the player sees them: which action each button
// offers, "MAX" at the top, buying and free levels from rewarded videos, and
// the frame that slides away with the whole panel.
#include <gtest/gtest.h>

#include <cmath>

#include "content/ProgressionTemplates.h"
#include "content/Town.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/progression/UIButtonUpdate.h"
#include "game/ui/UIPopupStore.h"
#include "tests/support/FakeAds.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

using namespace game;
using testing_support::SceneFixture;

namespace {

// Stands in for the ad manager: a video is ready when told so; shows are recorded.
using testing_support::FakeAds;

// Keeps each value ActionRVIsShowingState sends, in order, so a test can compare the whole
// sequence and not just the last value.
class ShowingState : public engine::Component {
public:
    std::vector<bool> seen;
    void OnRVIsShowingState(bool v) { seen.push_back(v); }
};

// Each test gets a new fixture. The usual path is to open a panel through the hub, find a button
// in it by type, change the controller or the ads directly, then raise a hub event so the button
// redraws. gc and showing point into the world inside s, so they must not outlive it.
struct UpgradeButtonTest : ::testing::Test {
    SceneFixture s;
    FakeAds ads;
    GameController* gc = nullptr;
    ShowingState* showing = nullptr;
    GameEconomy economy;

    UpgradeButtonTest() {
        // A static outlives the fixture, so it is put back to one known value or a test would
        // inherit the last asker of the test before.
        UIButtonUpdate::_whoCalledRv = UpdateType::PlayerVacuum;
        gc = &testing_support::SpawnTownController(s.world);
        gc->tutorialStatus = -1;
        gc->levelVacuum = 0;
        showing = &s.world.CreateGameObject("showing").AddComponent<ShowingState>();
        // Subscribed before a test can open a panel, so the first "true" of a video is not missed.
        s.hub->ActionRVIsShowingState.Subscribe(showing, &ShowingState::OnRVIsShowingState);
        s.Frame();
    }

    // Goes through the hub and lets one frame pass before reading currentOpenUI. The call must be
    // one that opens a panel, since the result is dereferenced at once. The reference dies with
    // the panel, so tests that wait for it to close hold a Ref instead.
    engine::GameObject& Open(GameUI ui, int id) {
        s.hub->OnShowUI(ui, id);
        s.Frame();
        return *gc->currentOpenUI.Get();
    }
    // ADD_FAILURE does not stop the test, so the first button found is returned to have something
    // to refer to; the panel needs at least one.
    static UIButtonUpdate& Button(engine::GameObject& panel, UpdateType type) {
        for (auto* b : panel.GetComponentsInChildren<UIButtonUpdate>(true))
            if (b->updateType == type) return *b;
        ADD_FAILURE() << "no button";
        return *panel.GetComponentInChildren<UIButtonUpdate>(true);
    }
    // Counts bars by exact match with the button's own green, which gives the level as drawn:
    // level 3 should give 3.
    static int GreenBars(const UIButtonUpdate& b) {
        int n = 0;
        for (auto& bar : b.levelBars) n += bar->color == b.greenColor ? 1 : 0;
        return n;
    }
};

// The three states exclude one another. A button at MAX hides all three objects, so it has no
// value here and must not be passed to ShownAction.
enum class Shown { Buy, Video, PriceOnly };

// The sum catches two objects on at once as well as none. The check does not abort, so after a
// failure the result is still picked in the order buy, video, price.
Shown ShownAction(const UIButtonUpdate& b) {
    bool buy = b.btBuy->activeSelf(), video = b.btWatchVideo->activeSelf(), price = b.costObject->activeSelf();
    EXPECT_EQ(int(buy) + int(video) + int(price), 1) << "exactly one action is on show";
    return buy ? Shown::Buy : video ? Shown::Video : Shown::PriceOnly;
}

}  // namespace

TEST_F(UpgradeButtonTest, OffersBuyVideoOrPriceByPurseAndAds) {
    const int price = economy.GetPriceUpgradeRun(0);
    UIButtonUpdate& speed = Button(Open(GameUI::PlayerUI, 0), UpdateType::PlayerSpeed);
    struct Case {
        int coins;
        bool videoReady;
        Shown shown;
        engine::SpriteId coin;
    };
    // The edge is the exact price: a purse equal to it can buy, one coin less cannot. Buying wins
    // even with a video ready, and the coin greys out only when neither way is open.
    const Case cases[] = {{price, false, Shown::Buy, speed.spriteCoinOn},
                          {price, true, Shown::Buy, speed.spriteCoinOn},
                          {price - 1, true, Shown::Video, speed.spriteCoinOn},
                          {price - 1, false, Shown::PriceOnly, speed.spriteCoinOff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        ads.ready = c.videoReady;
        gc->coins = c.coins;
        // Coins and ads were changed behind the button's back, so it needs this event to look
        // again. The argument is 0 in each case, so the result has to come from gc->coins.
        s.hub->OnCashChanged(0);
        EXPECT_EQ(ShownAction(speed), c.shown);
        EXPECT_EQ(speed.coinIcon->sprite, c.coin);
        EXPECT_TRUE(speed.coinIcon->gameObject().activeSelf());
        EXPECT_EQ(speed.cost->text(), std::to_string(price));
        EXPECT_EQ(speed.costPriceText->text(), std::to_string(price));
        EXPECT_EQ(speed.description->text(), "SPEED <color=#32FF7E><size=23>+10%</size></color>");
    }
}

TEST_F(UpgradeButtonTest, EveryKindShowsMaxAtItsLastLevel) {
    // The vacuum's last level is 10, the others' is 9. Plenty of coins and a ready video make sure
    // the actions are hidden because of MAX and not for want of means.
    gc->levelSpeed = 9;
    gc->levelVacuum = 10;
    gc->levelBackpack = 9;
    gc->levelMachine[1] = 9;
    gc->coins = 1000000;
    ads.ready = true;
    auto expectMax = [&](const UIButtonUpdate& b) {
        SCOPED_TRACE(ToString(b.updateType));
        EXPECT_TRUE(b.isMaxUpgrade);
        EXPECT_EQ(b.description->text(), "MAX");
        EXPECT_EQ(b.cost->text(), "");
        EXPECT_FALSE(b.coinIcon->gameObject().activeSelf());
        EXPECT_FALSE(b.btBuy->activeSelf());
        EXPECT_FALSE(b.btWatchVideo->activeSelf());
        EXPECT_FALSE(b.costObject->activeSelf());
        // Even at the top there must be a bar for each level, so the vacuum needs ten.
        EXPECT_EQ(GreenBars(b), b.currentLevelNumber);
    };
    std::vector<UIButtonUpdate*> buttons = Open(GameUI::PlayerUI, 0).GetComponentsInChildren<UIButtonUpdate>(true);
    // Without this count an empty list would pass the loop below with nothing checked.
    ASSERT_EQ(buttons.size(), 3u);
    for (UIButtonUpdate* b : buttons) expectMax(*b);
    // One second outlasts the slide, so the player panel is gone before the machine panel is
    // opened and looked up.
    s.hub->OnHideUI(GameUI::PlayerUI, 0);
    s.RunSeconds(1.0f);
    expectMax(Button(Open(GameUI::MachineCoins, 1), UpdateType::PlayerMachine));
}

TEST_F(UpgradeButtonTest, TheThirdMachinesButtonShowsItsOwnLevelAndPlacement) {
    // Machine 2 takes its level from levelMachineC, whereas machine 1 in the MAX test takes it
    // from levelMachine[1].
    gc->levelMachineC = 3;
    GameData data;
    UIButtonUpdate& b = Button(Open(GameUI::MachineCoins, 2), UpdateType::PlayerMachine);
    EXPECT_EQ(b.idRewardedName, "rvUpgradeCoinMachine2");
    EXPECT_EQ(b.currentLevelNumber, 3);
    EXPECT_EQ(GreenBars(b), 3);
    // The price is looked up by the current level, 3, but the capacity in the text is that of the
    // level being bought, 4.
    EXPECT_EQ(b.nextLevelCost, economy.GetPriceUpgradeCoinMachine(3));
    EXPECT_EQ(b.description->text(), "CAPACITY <color=#32FF7E><size=23>" +
                                         std::to_string(data.GetCoinMachineGarbageLimit(4)) + "</size></color>");
}

TEST_F(UpgradeButtonTest, BuyingPaysAndEveryButtonRefreshes) {
    engine::GameObject& panel = Open(GameUI::PlayerUI, 0);
    UIButtonUpdate& bag = Button(panel, UpdateType::PlayerBackpack);
    const int price = economy.GetPriceUpgradeBag(0);
    // Exactly the price, so the purchase must leave 0 and no button can afford anything
    // afterwards.
    gc->coins = price;
    s.hub->OnCashChanged(0);
    ASSERT_EQ(ShownAction(bag), Shown::Buy);
    // Pressed through onClick rather than by calling the handler, so the wiring of the button is
    // tested too.
    bag.btBuy->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(gc->levelBackpack, 1);
    EXPECT_EQ(gc->coins, 0);
    EXPECT_EQ(GreenBars(bag), 1);
    EXPECT_EQ(bag.nextLevelCost, economy.GetPriceUpgradeBag(1));
    // The purse is empty and no video was made ready, which leaves the bare price.
    EXPECT_EQ(ShownAction(bag), Shown::PriceOnly);
    EXPECT_EQ(ShownAction(Button(panel, UpdateType::PlayerSpeed)), Shown::PriceOnly)
        << "the speed button saw the purse empty";
}

TEST_F(UpgradeButtonTest, ARewardedVideoGivesAFreeLevelToTheButtonThatAsked) {
    ads.ready = true;
    UIButtonUpdate& speed = Button(Open(GameUI::PlayerUI, 0), UpdateType::PlayerSpeed);
    ASSERT_EQ(ShownAction(speed), Shown::Video);
    speed.btWatchVideo->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"rvUpgradeRun"}));
    EXPECT_TRUE(speed.isWatchingRV);

    // Plays the part of the ad manager reporting a video watched to its end.
    s.hub->OnRewardedEnded(true);
    EXPECT_EQ(gc->levelSpeed, 1);
    EXPECT_EQ(gc->coins, 0);
    EXPECT_EQ(GreenBars(speed), 1) << "shown at once through the refresh";
    EXPECT_EQ(showing->seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.analytics->events, (std::vector<std::string>{"design Rewarded:rvUpgradeRun:Taken"}));
    // The watching flag outlives the reward for a moment: still up after 0.4 s, down by 0.6 s.
    // Once it is down, another end event finds nobody waiting.
    s.RunSeconds(0.4f);
    EXPECT_TRUE(speed.isWatchingRV);
    s.RunSeconds(0.2f);
    EXPECT_FALSE(speed.isWatchingRV);
    s.hub->OnRewardedEnded(true);
    EXPECT_EQ(gc->levelSpeed, 1) << "a second end of the same video gives nothing";
}

TEST_F(UpgradeButtonTest, OfTwoMachineButtonsOnlyTheOneWatchingReacts) {
    ads.ready = true;
    UIButtonUpdate& one = Button(Open(GameUI::MachineCoins, 1), UpdateType::PlayerMachine);
    // Built directly beside the open panel so that both machine buttons are alive together. They
    // share one update type, so only the watching state can tell which of them asked.
    engine::GameObject& second = s.world.Instantiate(content::CoinMachinePanel(2));
    s.Frame();
    UIButtonUpdate& two = Button(second, UpdateType::PlayerMachine);
    two.ClickWatchVideo();
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"rvUpgradeCoinMachine2"}));
    s.hub->OnRewardedEnded(true);
    EXPECT_EQ(gc->GetLevelMachine(1), 0);
    EXPECT_EQ(gc->GetLevelMachine(2), 1);
    EXPECT_FALSE(one.isWatchingRV);
}

TEST_F(UpgradeButtonTest, NoVideoOrNoRewardGivesNothing) {
    UIButtonUpdate& vacuum = Button(Open(GameUI::PlayerUI, 0), UpdateType::PlayerVacuum);
    // With no video ready the click must not raise the flag, or the end of some other video could
    // reward this button.
    vacuum.ClickWatchVideo();
    EXPECT_TRUE(ads.shown.empty());
    EXPECT_FALSE(vacuum.isWatchingRV);

    ads.ready = true;
    vacuum.ClickWatchVideo();
    s.hub->OnRewardedEnded(false);
    EXPECT_EQ(gc->levelVacuum, 0);
    EXPECT_TRUE(s.analytics->events.empty());
    // An unrewarded end has to release the flag as well, within the same delay as a rewarded one.
    s.RunSeconds(0.6f);
    EXPECT_FALSE(vacuum.isWatchingRV);
}

TEST_F(UpgradeButtonTest, APanelSlidesAwayOnlyForItsOwnWindow) {
    // A Ref can still be asked IsValid after the panel is destroyed; a plain reference could not.
    engine::Ref<engine::GameObject> machine = &Open(GameUI::MachineCoins, 1);
    s.RunSeconds(0.6f);
    auto* frame = machine->GetComponentInChildren<UIPopupStore>();
    EXPECT_NEAR(frame->_frameRect->anchoredPosition().y, frame->targetY, 0.01f);
    // Two near misses, the right window with the wrong id and then the wrong window with the right
    // id. Neither may start the slide.
    s.hub->OnHideUI(GameUI::MachineCoins, 2);
    s.hub->OnHideUI(GameUI::PlayerUI, 1);
    s.RunSeconds(1.0f);
    ASSERT_TRUE(machine.IsValid());
    s.hub->OnHideUI(GameUI::MachineCoins, 1);
    // Brackets the slide: the panel is alive 0.5 s after the hide and destroyed by 0.7 s.
    s.RunSeconds(0.5f);
    EXPECT_TRUE(machine.IsValid()) << "still sliding out";
    s.RunSeconds(0.2f);
    EXPECT_FALSE(machine.IsValid());

    engine::Ref<engine::GameObject> player = &Open(GameUI::PlayerUI, 0);
    s.hub->OnHideUI(GameUI::PlayerUI, 7);
    s.RunSeconds(0.7f);
    EXPECT_FALSE(player.IsValid()) << "a player panel closes whatever the value";
}

TEST_F(UpgradeButtonTest, CloseTwiceStartsOneSlideAndAnAdBreakClosesToo) {
    engine::Ref<engine::GameObject> panel = &Open(GameUI::PlayerUI, 0);
    auto* frame = panel->GetComponentInChildren<UIPopupStore>();
    frame->ClickClose();
    // Waits into the slide, so a restart would show as a jump back up. It would also leave the
    // panel alive below, since only about 0.42 s follow the second press and a full slide takes
    // over 0.5 s.
    s.RunSeconds(0.3f);
    float midway = frame->_frameRect->anchoredPosition().y;
    frame->ClickClose();
    s.Frame();
    EXPECT_LE(frame->_frameRect->anchoredPosition().y, midway) << "the second press did not restart the slide";
    s.RunSeconds(0.4f);
    EXPECT_FALSE(panel.IsValid());

    engine::Ref<engine::GameObject> again = &Open(GameUI::PlayerUI, 0);
    // No hide event is sent here; the ad break alone has to close the panel.
    s.hub->OnISPopupReady();
    s.RunSeconds(0.7f);
    EXPECT_FALSE(again.IsValid());
}
