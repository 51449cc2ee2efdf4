// The hub's dispatch rules: the list read at the start of a dispatch is the
// one walked, (object, handler) is the identity, and the dead are skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/events/EventsManager.h"

using namespace game;

namespace {

// Records handler calls as text in one shared list, so a single comparison covers who was called,
// with what value and in which order. Listeners subscribe to the hub's actions, the tests fire the
// hub's On methods, and some handlers change the subscriptions while a dispatch is running. The
// list is global and outlives a test, so the fixture empties it before creating the hub. Scene
// loading and a second hub check which objects survive.
std::vector<std::string> g_log;

class Listener : public engine::Component {
public:
    std::string name;
    int calls = 0;
    explicit Listener(std::string n = "l") : name(std::move(n)) {}
    // Writes name and value, so "b:3" means listener b received 3.
    void OnCash(int v) {
        ++calls;
        g_log.push_back(name + ":" + std::to_string(v));
    }
    // Takes the same argument as OnCash, so the two can be told apart by handler alone.
    void OnCashOther(int v) { g_log.push_back(name + " other:" + std::to_string(v)); }
    // Removes itself while the hub is still walking the list that contains it.
    void OnCashUnsubscribeSelf(int v) {
        g_log.push_back(name + " leaves:" + std::to_string(v));
        EventsManager::Instance->ActionCashChanged.Unsubscribe(this, &Listener::OnCashUnsubscribeSelf);
    }
    // Who gets subscribed when the next game event arrives; null means nobody.
    Listener* late = nullptr;
    void OnGameEventSubscribeLate(GameEvents e) {
        g_log.push_back(name + " event");
        if (late) EventsManager::Instance->ActionGameEvent.Subscribe(late, &Listener::OnGameEventPlain);
    }
    void OnGameEventPlain(GameEvents e) { g_log.push_back(name + " got " + ToString(e)); }
};

struct HubTest : ::testing::Test {
    engine::World world;
    EventsManager* hub = nullptr;
    void SetUp() override {
        g_log.clear();
        // Adding the component also sets EventsManager::Instance, which the handlers above rely
        // on.
        hub = &world.CreateGameObject("hub").AddComponent<EventsManager>();
    }
    Listener& Make(const std::string& n) { return world.CreateGameObject(n).AddComponent<Listener>(n); }
};

}  // namespace

TEST_F(HubTest, FiringWithNoSubscribersDoesNothing) {
    // One event with a value and one without, so both forms run with an empty list.
    hub->OnCashChanged(5);
    hub->OnRVTimerPopupCompleted();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(HubTest, CallsInSubscriptionOrderAndTwiceWhenSubscribedTwice) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    hub->ActionCashChanged.Subscribe(&a, &Listener::OnCash);
    hub->ActionCashChanged.Subscribe(&b, &Listener::OnCash);
    hub->ActionCashChanged.Subscribe(&a, &Listener::OnCash);
    hub->OnCashChanged(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:3", "b:3", "a:3"}));

    // One unsubscribe removes one (the last equal one), leaving order otherwise intact.
    g_log.clear();
    // The list is a, b, a. Dropping the last a leaves a, b; dropping the first would leave b, a
    // and swap the two log lines.
    hub->ActionCashChanged.Unsubscribe(&a, &Listener::OnCash);
    hub->OnCashChanged(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(HubTest, IdentityIsTheObjectAndTheHandler) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    hub->ActionCashChanged.Subscribe(&a, &Listener::OnCash);
    // One object with two handlers makes two separate entries.
    hub->ActionCashChanged.Subscribe(&a, &Listener::OnCashOther);
    // Never added: these leave the list unchanged.
    hub->ActionCashChanged.Unsubscribe(&b, &Listener::OnCash);
    // The object is known but this handler was never added, so matching by object alone would
    // wrongly remove an entry.
    hub->ActionCashChanged.Unsubscribe(&a, &Listener::OnCashUnsubscribeSelf);
    EXPECT_EQ(hub->ActionCashChanged.Count(), 2u);
    hub->ActionCashChanged.Unsubscribe(&a, &Listener::OnCash);
    hub->OnCashChanged(7);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a other:7"}));
}

TEST_F(HubTest, ChangesDuringADispatchApplyFromTheNextOne) {
    Listener& a = Make("a");
    Listener& b = Make("b");
    hub->ActionCashChanged.Subscribe(&a, &Listener::OnCashUnsubscribeSelf);
    hub->ActionCashChanged.Subscribe(&b, &Listener::OnCash);
    // The first listener leaves during this call, and b must still be reached. A walk over the
    // shrinking list could step past b.
    hub->OnCashChanged(1);
    hub->OnCashChanged(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a leaves:1", "b:1", "b:2"}));

    g_log.clear();
    Listener& popup = Make("popup");
    a.late = &popup;
    hub->ActionGameEvent.Subscribe(&a, &Listener::OnGameEventSubscribeLate);
    hub->OnGameEvent(GameEvents::BagFull);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a event"})) << "a subscriber added mid-dispatch waits for the next";
    g_log.clear();
    // Otherwise the second dispatch would subscribe popup once more.
    a.late = nullptr;
    hub->OnGameEvent(GameEvents::TutorialCompleted);
    EXPECT_EQ(g_log, (std::vector<std::string>{"a event", "popup got TutorialCompleted"}));
}

TEST_F(HubTest, DestroyedSubscribersAreNeverCalledAndTheHubOutlivesTheScene) {
    // Keeps the hub when scenes change, so its list still holds the first scene's listener after
    // the second load.
    world.DontDestroyOnLoad(hub->gameObject());
    world.RegisterScene(1, "Game", [](engine::World& w) {
        auto& l = w.CreateGameObject("left").AddComponent<Listener>("left");
        // Subscribes and never unsubscribes, like the game controller.
        EventsManager::Instance->ActionCashChanged.Subscribe(&l, &Listener::OnCash);
    });
    world.LoadScene(1);
    hub->OnCashChanged(1);
    world.LoadScene(1);  // the old listener is destroyed, a new one subscribes
    hub->OnCashChanged(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"left:1", "left:2"}));
    // Counts live subscribers, leaving open whether the entry of the destroyed listener is still
    // in the list.
    EXPECT_EQ(hub->ActionCashChanged.LiveCount(), 1u);
    EXPECT_EQ(EventsManager::Instance, hub);
}

TEST_F(HubTest, ASecondHubDestroysItself) {
    engine::GameObject& second = world.CreateGameObject("hub2");
    second.AddComponent<EventsManager>();
    // The plain reference dangles once the object is destroyed, so the check goes through a Ref.
    engine::Ref<engine::GameObject> ref(&second);
    // The extra hub disappears by the end of one step, while Instance keeps pointing at the first.
    world.Step(0.016f);
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(EventsManager::Instance, hub);
}

TEST_F(HubTest, EveryEventCarriesItsPayload) {
    // Turns each payload into text. The flag of the toy event becomes x3 or x1, so a lost or
    // flipped flag changes the string.
    struct Catch : engine::Component {
        std::vector<std::string> got;
        void Trash(TrashType t) { got.push_back(std::string("trash ") + ToString(t)); }
        void Show(GameUI u, int id) { got.push_back(std::string("show ") + ToString(u) + " " + std::to_string(id)); }
        void Toy(ToyType t, bool d) { got.push_back(std::string("toy ") + ToString(t) + (d ? " x3" : " x1")); }
        void Arrow(engine::Transform* t) { got.push_back("arrow " + t->gameObject().name); }
    };
    auto& c = world.CreateGameObject("catch").AddComponent<Catch>();
    hub->ActionTrashCollected.Subscribe(&c, &Catch::Trash);
    hub->ActionShowUI.Subscribe(&c, &Catch::Show);
    hub->ActionToyIsTaken.Subscribe(&c, &Catch::Toy);
    hub->ActionArrowTarget.Subscribe(&c, &Catch::Arrow);
    auto& point = world.CreateGameObject("point");
    // Payloads are picked to be telling, such as id 2 and a true flag, so a dropped argument would
    // not pass by matching a default.
    hub->OnTrashCollected(TrashType::Papel);
    hub->OnShowUI(GameUI::MachineCoins, 2);
    hub->OnToyIsTaken(ToyType::Dragon, true);
    hub->OnArrowTarget(&point.transform());
    EXPECT_EQ(c.got, (std::vector<std::string>{"trash Papel", "show MachineCoins 2", "toy Dragon x3", "arrow point"}));
}
