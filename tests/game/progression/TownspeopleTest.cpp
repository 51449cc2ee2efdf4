// People of the town: townspeople and the hireable worker chat line by line
// with a rest between chats, the worker waits for the end of the tutorial,
// follows once hired and carries a full bag to the coin machine; the price
// bubbles over stores and toy machines pop up with their numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/EconomyTemplates.h"
#include "content/TownLifeTemplates.h"
#include "engine/nav/NavSystem.h"
#include "game/core/Collaborators.h"
#include "game/economy/MachineA.h"
#include "game/progression/DialogInfo.h"
#include "game/progression/NPCController.h"
#include "game/progression/WorkersController.h"
#include "tests/game/economy/EconomyScene.h"

using namespace game;
using economy_test::EconomyScene;

namespace {

// Records what a chat asked of its popup and closes on ChatZoneLeaved.
struct Said {
    std::string text;
    int avatar, background;
    bool withWorker;
};
// One entry per popup opened, in opening order; entries outlive their popup. These are globals
// because the game creates the probes from a template, so a test never holds a pointer to one.
std::vector<Said> g_said;
int g_open = 0;

class PopupProbe : public engine::Component, public IMessagePopup {
public:
    void InitPopup(int avatar, int background, std::string_view text, PopupType, float, GameEvents destroyEvent, float,
                   engine::Component* worker) override {
        g_said.push_back({std::string(text), avatar, background, worker != nullptr});
        ++g_open;
        EventsManager::Instance->ActionGameEvent.Subscribe(this, &PopupProbe::OnGameEvent);
        // The closing event is the one the caller passed in, so the probe also checks that a chat
        // hands its popup the right event: with the wrong one, g_open would stay above zero after
        // the player leaves.
        _event = destroyEvent;
    }
    void OnGameEvent(GameEvents e) {
        if (e != _event || _closed) return;
        // Set before anything else, so a repeat of the event cannot lower g_open twice for one
        // popup.
        _closed = true;
        --g_open;
        EventsManager::Instance->ActionGameEvent.Unsubscribe(this, &PopupProbe::OnGameEvent);
        world().Destroy(&gameObject());
    }

private:
    GameEvents _event = GameEvents::NotImportant;
    bool _closed = false;
};

engine::Template Probe() {
    return {"Probe", [](engine::GameObject& o) { o.AddComponent<PopupProbe>(); }};
}

struct People {
    EconomyScene e;
    // The globals live as long as the process, so each test has to start from an empty log;
    // otherwise the size checks would count the chats of earlier tests.
    People() {
        g_said.clear();
        g_open = 0;
        // Both slots get the same probe, so a test tells a worker's chat by withWorker and not by
        // the kind of popup.
        e.gc->UIMessage = Probe();
        e.gc->UIMessageWorker = Probe();
    }
    // Walks into the chat volume at `at` and out again after `stay` seconds.
    void Visit(glm::vec3 at, float stay = 0.5f) {
        // Enters 0.8 to the side of the character, not on top of it.
        e.MovePlayer(at + glm::vec3(0.8f, 0, 0));
        e.s.RunSeconds(stay);
        e.LeaveZone();
    }
};

}  // namespace

TEST(NPCController, ShowsItsLinesInTurnAndRestsASecondBetweenChats) {
    People p;
    content::TownspersonOptions o;
    o.dialogs = {"one", "two", "three"};
    o.avatars = {4, 5, 6};
    auto* npc = p.e.s.Spawn(content::Townsperson(o), {10, 0, 10}).GetComponent<NPCController>();
    p.e.s.Frame();
    EXPECT_EQ(npc->canvasGroup->alpha, 1.0f) << "townspeople talk from the start";
    // Four visits over three lines: the index runs 0, 1, 2 and wraps to 0, so the fourth entry is
    // "one" again. The 1.1 s wait outlasts the rest, so no visit is swallowed.
    for (int i = 0; i < 4; ++i) {
        p.Visit({10, 0, 10});
        EXPECT_EQ(g_open, 0) << "leaving closes the popup";
        p.e.s.RunSeconds(1.1f);
    }
    ASSERT_EQ(g_said.size(), 4u);
    EXPECT_EQ(g_said[0].text, "one");
    EXPECT_EQ(g_said[2].text, "three");
    EXPECT_EQ(g_said[3].text, "one");
    EXPECT_EQ(g_said[1].avatar, 5);
    EXPECT_EQ(g_said[0].background, NPCController::kBackground);
    EXPECT_FALSE(g_said[0].withWorker);
    // Back within the second of rest: nothing; after it, the next line.
    p.Visit({10, 0, 10});
    // The loop ended on a full rest, so the first visit of this pair opens chat five. This one
    // follows at once and opens nothing, hence 5 and not 6.
    p.Visit({10, 0, 10});
    EXPECT_EQ(g_said.size(), 5u);
    p.e.s.RunSeconds(1.1f);
    p.Visit({10, 0, 10});
    EXPECT_EQ(g_said.size(), 6u);
}

TEST(WorkersController, KeepsQuietUntilTheTutorialEndsThenChatsAtOnce) {
    People p;
    // Set before the worker is spawned, so he finds a running tutorial from his first frame.
    p.e.gc->tutorialStatus = 2;
    auto* w = p.e.s.Spawn(content::HireableWorkerTemplate(), {10, 0, 10}).GetComponent<WorkersController>();
    p.e.s.Frame();
    EXPECT_EQ(w->canvasGroup->alpha, 0.0f);
    p.Visit({10, 0, 10});
    EXPECT_TRUE(g_said.empty());
    // The alpha is read right after this call with no frame in between, so the worker has to react
    // inside the event handler and not in a later update.
    p.e.s.hub->OnGameEvent(GameEvents::TutorialCompleted);
    EXPECT_EQ(w->canvasGroup->alpha, 1.0f);
    p.Visit({10, 0, 10});
    ASSERT_EQ(g_said.size(), 1u);
    EXPECT_TRUE(g_said[0].withWorker) << "the popup's button can hire him";
    EXPECT_EQ(g_said[0].background, WorkersController::kBackground);
    EXPECT_EQ(w->currentChat, 1);
}

TEST(WorkersController, HiredHeFollowsRefusesTheBagWhileWalkingAndTipsItIntoTheCoinMachineOnce) {
    People p;
    // One open rectangle from -60 to 60 on both axes takes in the worker, the player and the
    // machine, so every walk in the test has ground to plan on.
    engine::NavSystem::Of(p.e.s.world).mesh.Build({{{-60, -60}, {60, 60}}});
    auto* machine = p.e.s.Spawn(content::CoinMachine({.id = 0}), {0, 0, 20}).GetComponent<MachineA>();
    auto* w = p.e.s.Spawn(content::HireableWorkerTemplate(), {10, 0, 10}).GetComponent<WorkersController>();
    // The list is filled by hand, which makes the machine at z = 20 his only target.
    w->coinMachines = {machine};
    p.e.s.Frame();
    // About 22.4 units from the worker at (10, 10). That is far enough for him to be still walking
    // half a second after being hired, which the refusal below depends on.
    p.e.MovePlayer({-10, 0, 0});
    w->HireWorker();
    w->HireWorker();  // once is enough
    EXPECT_TRUE(w->IsAvailable());
    p.e.gc->trash = p.e.gc->maxTrash;
    p.e.s.RunSeconds(0.5f);
    ASSERT_TRUE(w->isMoving);
    w->GiveBag();
    EXPECT_EQ(p.e.gc->trash, p.e.gc->maxTrash) << "refused while walking: the bag stays with the player";
    EXPECT_EQ(w->workingStatus, 1);
    // With the half second above he has 6.5 s to close from 22.4 to under 2.2 units, so he needs a
    // little over 3 units per second; a slower worker would fail here.
    p.e.s.RunSeconds(6.0f);
    ASSERT_FALSE(w->isMoving) << "caught up and stood still";
    EXPECT_LT(glm::distance(w->transform().position(), p.e.player->transform().position()), 2.2f);
    w->GiveBag();
    EXPECT_EQ(p.e.gc->trash, 0);
    EXPECT_EQ(w->trashQuantity, 80);
    // The status goes from 1 to 2 only when a bag is accepted; the refused call above left it at
    // 1.
    EXPECT_EQ(w->workingStatus, 2);
    EXPECT_TRUE(w->bagObject->activeSelf());
    // The player's bag is filled again so that a second handover has something to take; an
    // unchanged count then proves the refusal.
    p.e.gc->trash = p.e.gc->maxTrash;
    w->GiveBag();
    EXPECT_EQ(p.e.gc->trash, p.e.gc->maxTrash) << "later bags are not his";
    p.e.s.RunSeconds(20.0f);
    EXPECT_EQ(w->trashQuantity, 0) << "tipped into the hopper";
    EXPECT_FALSE(w->bagObject->activeSelf());
    // At this moment the trash may sit in the counter or in listTrash, so the two are added and
    // only a positive total is asked for.
    EXPECT_GT(machine->trashCount + static_cast<int>(machine->listTrash.size()), 0);
}

TEST(DialogInfo, ShowsItsNumbersAndPopsOnlyForItsOwnWindow) {
    struct Case {
        GameUI ui;
        // Expected price texts; toy is empty for the four toy machines and is compared only when
        // the bubble has a priceToy.
        std::string basic, toy;
    };
    for (Case c : {Case{GameUI::StoreMetal, "2", "50"}, Case{GameUI::StorePlastic, "4", "250"},
                   Case{GameUI::StoreOrganic, "3", "150"}, Case{GameUI::StorePaper, "5", "400"},
                   Case{GameUI::ToyRobotMachineDesc, "10", ""}, Case{GameUI::ToyCactusMachineDesc, "20", ""},
                   Case{GameUI::ToyDragonMachineDesc, "40", ""}, Case{GameUI::ToyLuckyCatMachineDesc, "30", ""}}) {
        SCOPED_TRACE(static_cast<int>(c.ui));
        // A fresh scene for each case, so only one bubble is there to hear the events.
        testing_support::SceneFixture s;
        auto& bubble = s.Spawn(content::InfoBubble(c.ui));
        s.Frame();
        auto* info = bubble.GetComponentInChildren<DialogInfo>();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->priceBasic->text(), c.basic);
        if (info->priceToy) { EXPECT_EQ(info->priceToy->text(), c.toy); }
        EXPECT_EQ(info->transform().localScale().x, 0.0f);
        // MachineCoins is in none of the cases, so every bubble has to ignore it; the 1.2 s gives
        // a wrongly started pop time to show.
        s.hub->OnShowUI(GameUI::MachineCoins, 0);
        s.RunSeconds(1.2f);
        EXPECT_EQ(info->transform().localScale().x, 0.0f) << "another window's event";
        // Shown with 7 here and hidden with 0 below: the bubble has to go by the window, not by
        // the second argument.
        s.hub->OnShowUI(c.ui, 7);
        s.RunSeconds(0.3f);
        const float midway = info->transform().localScale().x;
        EXPECT_GT(midway, 0.0f);
        s.hub->OnHideUI(c.ui, 0);
        s.Frame();
        // Guards against a jump to full size before shrinking: with midway at 0.5, a scale of up
        // to 0.7 passes and 1.0 fails.
        EXPECT_LE(info->transform().localScale().x, midway + 0.2f) << "shrinks from where the pop had got to";
        s.RunSeconds(0.5f);
        EXPECT_EQ(info->transform().localScale().x, 0.0f);
    }
}
