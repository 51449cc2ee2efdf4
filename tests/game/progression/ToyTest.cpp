// A finished toy from touch to HUD: touching it offers it, the popup shows
// its options in turn, the answer gives one toy or three (also when the video
// fails), the icons fly to the counter, and every output of that toy clears.
#include <gtest/gtest.h>

#include "content/ToyTemplates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/player/TrashLoader.h"
#include "game/progression/ToyCollectible.h"
#include "game/progression/ToyToUIObject.h"
#include "game/progression/UIToyPopup.h"
#include "tests/game/economy/EconomyScene.h"
#include "tests/support/FakeAds.h"

using namespace game;
using economy_test::EconomyScene;

namespace {

// Scene for the toy tests. ads is declared before e, so it is built first and destroyed last and
// stays alive for as long as the scene does.
struct ToyTest : ::testing::Test {
    testing_support::FakeAds ads;
    EconomyScene e;
    engine::GameObject* counter = nullptr;

    ToyTest() {
        e.gc->UIToy = content::ToyPopup();
        e.gc->itemToyGroupTemplate = content::ToyIconGroup();
        counter = &e.s.world.CreateGameObject("RobotCounter");
        counter->transform().SetPosition({-30.0f, 10.0f, -30.0f});
        // Only the robot toy has a counter by default; a test that collects another kind has to
        // set that one itself, as the last test does for the cat.
        e.gc->uiToyRobotCont = counter;
    }
    // A machine whose toy is waiting, made the way a player makes it.
    TrashLoader& ReadyMachine(TrashType material, glm::vec3 at) {
        auto& m = *e.s.Spawn(content::ToyMachine(material), at).GetComponent<TrashLoader>();
        // A frame runs after the spawn and another after SpawnToy, so the machine and then its toy
        // have been through an update before a test touches them.
        e.s.Frame();
        m.toyCollectible->gameObject().SetActive(true);
        m.toyCollectible->SpawnToy();
        e.s.Frame();
        return m;
    }
    // Callers look for the popup straight after this, so MovePlayer has to deliver the touch
    // before it returns.
    void Touch(TrashLoader& m) { e.MovePlayer(m.toyCollectible->transform().position()); }
    // Destroy takes effect later, so objects already marked are skipped; otherwise a popup that
    // was just answered could still be counted. The pointers are good only until their objects are
    // destroyed.
    template <typename T>
    std::vector<T*> All() {
        std::vector<T*> out;
        for (auto& o : e.s.world.objects())
            if (!o->IsDestroying())
                if (auto* c = o->GetComponent<T>()) out.push_back(c);
        return out;
    }
    // With several popups open this returns the first in world order; with none, nullptr.
    UIToyPopup* Popup() {
        auto all = All<UIToyPopup>();
        return all.empty() ? nullptr : all.front();
    }
};

}  // namespace

TEST_F(ToyTest, TouchingOffersItAndTheOptionsComeInTurn) {
    // Set before the touch, because whether a video is ready decides if the triple button is
    // offered.
    ads.ready = true;
    TrashLoader& m = ReadyMachine(TrashType::Metal, {});
    Touch(m);
    UIToyPopup* p = Popup();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(m.toyCollectible->collider->enabled()) << "one offer per toy";
    EXPECT_EQ(p->toyName->text(), "Robot Toy");
    // One toy is worth 50 and the triple offer 3 x 50 = 150.
    EXPECT_EQ(p->textCollectValue->text(), "+50 coins value");
    EXPECT_EQ(p->textDoubleValue->text(), "+150 coins value");
    // Making the offer already logs Suggested, before the player has answered; comparing the whole
    // list shows that nothing else was sent.
    EXPECT_EQ(e.s.analytics->events, (std::vector<std::string>{"design Rewarded:ToyTriple:Robot:Suggested"}));

    EXPECT_EQ(p->container->alpha, 0.0f);
    // The popup fades in within about a second and shows only the triple button at first; the
    // plain collect button has joined it by 3.05 s.
    e.s.RunSeconds(1.05f);
    EXPECT_EQ(p->container->alpha, 1.0f);
    EXPECT_TRUE(p->btDouble->activeSelf());
    EXPECT_FALSE(p->btCollect->activeSelf());
    e.s.RunSeconds(2.0f);
    EXPECT_TRUE(p->btCollect->activeSelf());

    // Walking off and on again while the popup is open offers nothing more.
    e.LeaveZone();
    Touch(m);
    EXPECT_EQ(All<UIToyPopup>().size(), 1u);
}

TEST_F(ToyTest, EachAnswerGivesItsToysAndTheIconsFlyToTheCounter) {
    struct Case {
        const char* what;
        bool videoReady;
        int answer;  // 0 take one, 1 video rewarded, 2 video closed early, 3 video failed to open
        int toys, icons;
    };
    // Only a rewarded video gives three toys. A video that ends any other way falls back to one,
    // so the player never loses the toy, and one icon flies per toy.
    const Case cases[] = {
        {"take one", false, 0, 1, 1},
        {"triple, rewarded", true, 1, 3, 3},
        {"triple, closed early", true, 2, 1, 1},
        {"triple, failed to open", true, 3, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ads.ready = c.videoReady;
        // All cases share one scene, so the ads log, the analytics and the toy count are reset by
        // hand; otherwise the exact checks below would see the previous case.
        ads.shown.clear();
        e.s.analytics->events.clear();
        e.gc->toyRobot = 0;
        TrashLoader& m = ReadyMachine(TrashType::Metal, {20.0f, 0.0f, 20.0f});
        Touch(m);
        // Longer than the 3.05 s after which the collect button is known to be up, so either
        // answer could be clicked.
        e.s.RunSeconds(3.1f);
        UIToyPopup* p = Popup();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->btDouble->activeSelf(), c.videoReady) << "no video, no triple button";
        if (c.answer == 0) {
            p->ClickCollect();
        } else {
            p->ClickDoubleIt();
            EXPECT_EQ(ads.shown, (std::vector<std::string>{"ToyTriple:Robot"}));
            // Only answer 1 reports true; closed early and failed to open both arrive as false.
            e.s.hub->OnRewardedEnded(c.answer == 1);
        }
        e.s.Frame();
        EXPECT_EQ(Popup(), nullptr);
        EXPECT_EQ(static_cast<int>(All<ToyToUIObject>().size()), c.icons);
        // The icons are already flying but the toy is not yet counted; the 1.2 s that follow cover
        // the one second delay.
        EXPECT_EQ(e.gc->toyRobot, 0) << "the count arrives a second later";
        e.s.RunSeconds(1.2f);
        EXPECT_EQ(e.gc->toyRobot, c.toys);
        EXPECT_FALSE(m.HasToyWaiting());
        if (c.answer != 0) { EXPECT_EQ(e.s.analytics->events.back(), "design Rewarded:ToyTriple:Robot:Closed"); }
        // Homing ends at the counter; nothing is left flying.
        e.s.RunSeconds(4.0f);
        EXPECT_TRUE(All<ToyToUIObject>().empty());
        // The player leaves before the machine goes, so the next case, at the same spot, starts
        // with a real entry.
        e.LeaveZone();
        e.s.world.Destroy(&m.gameObject());
        e.s.Frame();
    }
}

TEST_F(ToyTest, TakingAToyClearsEveryOutputOfThatToyOnly) {
    // Two machines of the same material and one of another, 20 units or more apart so that one
    // touch reaches one toy. Taking a's toy also clears b, because both make the robot; the cat
    // keeps its toy and its collider.
    TrashLoader& a = ReadyMachine(TrashType::Metal, {0, 0, 0});
    TrashLoader& b = ReadyMachine(TrashType::Metal, {20, 0, 0});
    TrashLoader& cat = ReadyMachine(TrashType::Plastico, {0, 0, 20});
    Touch(a);
    ASSERT_NE(Popup(), nullptr);
    Popup()->ClickCollect();
    e.s.Frame();
    EXPECT_FALSE(a.HasToyWaiting());
    EXPECT_FALSE(b.HasToyWaiting());
    EXPECT_TRUE(cat.HasToyWaiting());
    EXPECT_TRUE(cat.toyCollectible->collider->enabled());
}

TEST_F(ToyTest, AtTutorialStepSevenTheTouchTellsTheTutorialOnce) {
    e.gc->tutorialStatus = 7;
    std::vector<GameEvents> raised;
    struct Log : engine::Component {
        std::vector<GameEvents>* out;
        void On(GameEvents g) { out->push_back(g); }
    };
    auto& log = e.s.world.CreateGameObject("Log").AddComponent<Log>();
    // Has to be set before Subscribe, because On writes through the pointer without checking it.
    log.out = &raised;
    e.s.hub->ActionGameEvent.Subscribe(&log, &Log::On);
    TrashLoader& m = ReadyMachine(TrashType::Metal, {});
    Touch(m);
    e.LeaveZone();
    Touch(m);
    // Counts this one event instead of comparing the whole list, since other events may be raised
    // along the way.
    EXPECT_EQ(std::count(raised.begin(), raised.end(), GameEvents::TutoToyMachineTouched), 1);
}

TEST_F(ToyTest, AToyOfferedWhileAnotherPopupIsOpenStillGivesTheToy) {
    // Another offer's popup is open (a second toy, the upgrades panel would do
    // the same): both stand, and each answer is kept.
    TrashLoader& robot = ReadyMachine(TrashType::Metal, {0, 0, 0});
    TrashLoader& cat = ReadyMachine(TrashType::Plastico, {20, 0, 0});
    // The cat's icons are sent to the same object as the robot's; the two counts are still
    // separate fields.
    e.gc->uiToyCatCont = counter;
    Touch(robot);
    Touch(cat);
    auto popups = All<UIToyPopup>();
    ASSERT_EQ(popups.size(), 2u);
    popups[0]->ClickCollect();
    e.s.Frame();
    ASSERT_EQ(All<UIToyPopup>().size(), 1u);
    // Looked up again, because the first click destroyed its popup and the old vector still holds
    // that pointer.
    All<UIToyPopup>()[0]->ClickCollect();
    e.s.RunSeconds(1.5f);
    EXPECT_EQ(e.gc->toyRobot, 1);
    EXPECT_EQ(e.gc->toyCat, 1);
}
