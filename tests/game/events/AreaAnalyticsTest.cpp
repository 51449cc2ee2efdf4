// Named areas and scene triggers as the player walks through them: the first
// entry announces a new area once, time spent is reported in whole seconds,
// and a trigger raises its game event once.
#include <gtest/gtest.h>

#include <climits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/SettingsStore.h"
#include "game/events/AreaAnalytics.h"
#include "game/events/TriggerGameEvent.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using testing_support::LogCapture;
using testing_support::SceneFixture;

namespace {

// Moves a player ball in and out of trigger boxes and listens on the hub for what the areas and
// triggers raise. Areas keep two settings under their name: the seconds spent, and a flag with
// "Found" appended. Tests write those settings before creating an area to imitate earlier runs,
// then compare the stored values and the recorded analytics events. Moving and running a frame go
// together, since an entry or exit is noticed only when the scene advances.
class Heard : public engine::Component {
public:
    int areasFound = 0;
    std::vector<GameEvents> events;
    void OnAreaFound() { ++areasFound; }
    void OnGameEvent(GameEvents e) { events.push_back(e); }
};

struct AreaTest : ::testing::Test {
    SceneFixture s;
    engine::Ref<engine::GameObject> player;
    Heard* heard = nullptr;

    AreaTest() {
        // Held through a Ref although the fixture returns a reference, so MoveTo works on the same
        // ball throughout a test.
        player = &s.PlayerBall();
        heard = &s.world.CreateGameObject("heard").AddComponent<Heard>();
        s.hub->ActionAreaFound.Subscribe(heard, &Heard::OnAreaFound);
        s.hub->ActionGameEvent.Subscribe(heard, &Heard::OnGameEvent);
    }

    // Builds the area inside a batch so its collider and name are in place before the batch
    // closes. The name is also the settings key, so two areas with one name share their time and
    // found flag.
    AreaAnalytics& Area(const std::string& name, glm::vec3 at) {
        s.world.BeginBatch();
        auto& obj = s.world.CreateGameObject(name);
        obj.transform().SetPosition(at);
        obj.AddComponent<engine::BoxCollider>(glm::vec3(6.0f), true);
        auto& area = obj.AddComponent<AreaAnalytics>();
        area.areaName = name;
        s.world.EndBatch();
        return area;
    }
    // Jumps straight to the point; the frame afterwards lets the overlap be noticed. The box is 6
    // units wide around its centre, so {100, 0, 100} lies well outside an area at the origin.
    void MoveTo(glm::vec3 at) {
        player->transform().SetPosition(at);
        s.Frame();
    }
};

}  // namespace

TEST_F(AreaTest, TheFirstEntryAnnouncesTheAreaOnceAcrossRuns) {
    AreaAnalytics* metal = &Area("MetalZone", {0, 0, 0});
    MoveTo({0, 0, 0});
    MoveTo({100, 0, 100});
    MoveTo({0, 0, 0});
    EXPECT_EQ(heard->areasFound, 1);
    EXPECT_EQ(engine::SettingsStore::GetInt("MetalZoneFound"), 1);

    // A later run reads the flag back and stays quiet.
    MoveTo({100, 0, 100});
    // The frame after Destroy lets the old area go before its namesake takes its place. The old
    // pointer must not be used from here on.
    s.world.Destroy(&metal->gameObject());
    s.Frame();
    metal = &Area("MetalZone", {0, 0, 0});
    MoveTo({0, 0, 0});
    EXPECT_EQ(heard->areasFound, 1);
}

TEST_F(AreaTest, StoredCountersAtTheEdgesNeitherWrapNorGoNegative) {
    struct Case {
        int stored;
        const char* reported;
    };
    // Two whole seconds are added in both cases. INT_MAX stays at INT_MAX, and -9 counts as 0,
    // giving 2 rather than -7.
    const Case cases[] = {{INT_MAX, "design Navigation:PlatformTime:Edge:2147483647"},
                          {-9, "design Navigation:PlatformTime:Edge:2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both settings are written before the area exists, as if an earlier run had left them.
        engine::SettingsStore::SetInt("Edge", c.stored);
        engine::SettingsStore::SetInt("EdgeFound", -1);  // any value but 0 is found
        // The rounds share one fixture, so records of the previous round would otherwise fail the
        // comparison.
        s.analytics->events.clear();
        heard->areasFound = 0;
        AreaAnalytics& area = Area("Edge", {0, 0, 0});
        MoveTo({0, 0, 0});
        s.RunSeconds(2.5f);
        MoveTo({100, 0, 100});
        EXPECT_EQ(s.analytics->events, std::vector<std::string>{c.reported});
        EXPECT_EQ(heard->areasFound, 0);
        // The next round creates an area with the same name at the same place, so this one has to
        // go first.
        s.world.Destroy(&area.gameObject());
        s.Frame();
    }
}

TEST_F(AreaTest, TheStartingIslandIsMarkedFoundWithoutAnAnnouncement) {
    Area("ZoneA", {0, 0, 0});
    MoveTo({0, 0, 0});
    EXPECT_EQ(heard->areasFound, 0);
    // The flag is still stored, so the silence on entry does not come from the entry being missed.
    EXPECT_EQ(engine::SettingsStore::GetInt("ZoneAFound"), 1);
}

TEST_F(AreaTest, TimeIsReportedInWholeSecondsAndTheRestCarriesOver) {
    engine::SettingsStore::SetInt("PaperZone", 10);  // from earlier runs
    AreaAnalytics& paper = Area("PaperZone", {0, 0, 0});
    MoveTo({0, 0, 0});
    // 2.5 s adds 2 whole seconds to the stored 10, giving 12, and keeps half a second for the next
    // visit.
    s.RunSeconds(2.5f);
    MoveTo({100, 0, 100});
    EXPECT_EQ(s.analytics->events, (std::vector<std::string>{"design Navigation:PlatformTime:PaperZone:12"}));
    EXPECT_EQ(engine::SettingsStore::GetInt("PaperZone"), 12);

    s.RunSeconds(3.0f);
    EXPECT_EQ(paper.areaCounter(), 12) << "nothing counts while away";
    MoveTo({0, 0, 0});
    // 0.6 s alone would add nothing. With the half second kept from before it makes 1.1 s, so the
    // total goes from 12 to 13.
    s.RunSeconds(0.6f);
    MoveTo({100, 0, 100});
    EXPECT_EQ(s.analytics->events.back(), "design Navigation:PlatformTime:PaperZone:13")
        << "the half second of the first visit counts toward the second";
}

TEST_F(AreaTest, ATriggerRaisesItsEventOnceAtStartOrOnEntry) {
    LogCapture log;
    // Event and trigger type are set inside the batch, before a start trigger gets the frame in
    // which it fires.
    s.world.BeginBatch();
    auto& atStart = s.world.CreateGameObject("AtStart");
    auto& t0 = atStart.AddComponent<TriggerGameEvent>();
    t0.gameEvent = GameEvents::FireTutoPresentMetalStore;
    t0.triggerType = TriggerType::OnStart;
    auto& onEntry = s.world.CreateGameObject("OnEntry");
    onEntry.AddComponent<engine::BoxCollider>(glm::vec3(4.0f), true);
    auto& t1 = onEntry.AddComponent<TriggerGameEvent>();
    t1.gameEvent = GameEvents::CactusZoneFound;
    t1.triggerType = TriggerType::OnEnterVolume;
    s.world.EndBatch();
    s.Frame();
    EXPECT_EQ(heard->events, (std::vector<GameEvents>{GameEvents::FireTutoPresentMetalStore}));
    // A trigger that has fired switches its object off, which is how it stays quiet afterwards.
    EXPECT_FALSE(atStart.activeSelf());
    EXPECT_TRUE(onEntry.activeSelf()) << "an entry trigger waits for the player";

    // Enters, leaves and enters again; the second entry must add neither an event nor a log line.
    MoveTo({0, 0, 0});
    MoveTo({100, 0, 100});
    MoveTo({0, 0, 0});
    EXPECT_EQ(heard->events,
              (std::vector<GameEvents>{GameEvents::FireTutoPresentMetalStore, GameEvents::CactusZoneFound}));
    EXPECT_FALSE(onEntry.activeSelf());
    EXPECT_EQ(log.Count("[TriggerGameEvent] CactusZoneFound"), 1);
}
