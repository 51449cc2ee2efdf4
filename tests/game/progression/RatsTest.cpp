// Rats and the local notifications that release them: what is scheduled when
// the game goes to the background and how it is kept, what opening the game
// from a notification does, and catching rats with the body or the vacuum.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/TownLifeTemplates.h"
#include "content/TrashTemplates.h"
#include "engine/services/LocalNotifications.h"
#include "engine/storage/DataFolder.h"
#include "game/player/TrashCollaborators.h"
#include "game/progression/NotificationsCtrl.h"
#include "game/progression/RatCtrl.h"
#include "tests/game/economy/EconomyScene.h"

using namespace game;
using economy_test::EconomyScene;
using engine::LocalNotifications;
using testing_support::LogCapture;

namespace {

int64_t g_now = 1'000'000;

struct NotificationScene {
    EconomyScene e;
    engine::GameObject* rats = nullptr;
    NotificationsCtrl* ctrl = nullptr;

    NotificationScene() {
        LocalNotifications::SetClock([] { return g_now; });
    }
    ~NotificationScene() { LocalNotifications::SetClock(nullptr); }
    void Build() {
        rats = &e.s.world.CreateGameObject("Rats");
        rats->SetActive(false);
        auto& o = e.s.world.CreateGameObject("Notifications");
        o.SetActive(false);
        ctrl = &o.AddComponent<NotificationsCtrl>();
        ctrl->RatsContainer = rats;
        o.SetActive(true);
    }
    int Events(const std::string& e2) const {
        int n = 0;
        for (auto& ev : e.s.analytics->events) n += ev == "design " + e2 ? 1 : 0;
        return n;
    }
};

// The player's body, moving or not as the test says.
class Mover : public economy_test::FakePlayer, public IPlayerMotion {
public:
    bool moving = false;
    bool IsMoving() const override { return moving; }
};

}  // namespace

TEST(Notifications, GoingToTheBackgroundSchedulesBothCallsBackAndTheFileKeepsThem) {
    NotificationScene n;
    n.Build();
    n.e.s.world.SendApplicationFocus(false);
    n.e.s.world.SendApplicationFocus(true);
    n.e.s.world.SendApplicationFocus(false);
    const auto& pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 4u);
    EXPECT_EQ(pending[0].customData, "ratsPest");
    EXPECT_EQ(pending[0].delaySeconds, 5 * 3600.0);
    EXPECT_EQ(pending[0].text, "Help us! We have a rats pest all over the place");
    EXPECT_EQ(pending[1].customData, "ratsPest2");
    EXPECT_EQ(pending[1].delaySeconds, 8 * 3600.0);
    EXPECT_EQ(pending[1].title, "Rubbleton");
    EXPECT_EQ(pending[1].smallIcon, "icon_1");
    EXPECT_EQ(pending[1].largeIcon, "icon_0");
    EXPECT_EQ(pending[1].scheduledAt, g_now);

    // A later start reads the record back and drops what has gone off since.
    LocalNotifications::ResetForTests();
    LocalNotifications::SetClock([] { return g_now + 6 * 3600; });
    LocalNotifications::Initialize();
    ASSERT_EQ(LocalNotifications::Pending().size(), 2u);
    EXPECT_EQ(LocalNotifications::Pending()[0].customData, "ratsPest2");
    LocalNotifications::ResetForTests();
    LocalNotifications::SetClock([] { return g_now + 6 * 3600; });
    EXPECT_EQ(LocalNotifications::Pending().size(), 2u) << "the file was rewritten without the expired ones";
}

TEST(Notifications, ADamagedRecordIsMovedAsideWithOneLineAndANewOneStarts) {
    NotificationScene n;
    ASSERT_TRUE(engine::DataFolder::WriteTextAtomic("notifications.json", "{\"notifications\": [ {\"title\": 3,"));
    LogCapture log;
    n.Build();
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    EXPECT_TRUE(engine::DataFolder::Exists("notifications.json.damaged-1"));
    int lines = 0;
    for (auto& l : log.lines) lines += l.find("notifications.json") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
    n.e.s.world.SendApplicationFocus(false);
    std::string text;
    ASSERT_TRUE(engine::DataFolder::ReadText("notifications.json", text));
    EXPECT_NE(text.find("ratsPest2"), std::string::npos);

    // A second damaged record never takes the first one's place.
    ASSERT_TRUE(engine::DataFolder::WriteTextAtomic("notifications.json", "[]"));
    LocalNotifications::ResetForTests();
    EXPECT_TRUE(LocalNotifications::Pending().empty());
    EXPECT_TRUE(engine::DataFolder::Exists("notifications.json.damaged-1"));
    EXPECT_TRUE(engine::DataFolder::Exists("notifications.json.damaged-2"));
}

// What the record may hold is bounded by what the game could have scheduled:
// a due time that has passed, or lies beyond the longest delay from now
// (damage, a clock set far back, a number too large for a double), is
// dropped; so is everything past the newest kMaxPending. The rest reads back.
TEST(Notifications, OnlyWhatTheGameCouldHaveScheduledStaysPending) {
    NotificationScene n;
    const auto now = std::to_string(g_now);
    struct Case {
        const char* what;
        std::string entry;
        bool kept;
    } cases[] = {
        {"due in an hour", R"({"delaySeconds": 3600, "scheduledAt": )" + now + "}", true},
        {"due now", R"({"delaySeconds": 0, "scheduledAt": )" + now + "}", false},
        {"due in thirty days", R"({"delaySeconds": 2592000, "scheduledAt": )" + now + "}", true},
        {"due a second later", R"({"delaySeconds": 2592001, "scheduledAt": )" + now + "}", false},
        {"scheduled in the far future", R"({"delaySeconds": 1, "scheduledAt": 9223372036854775807})", false},
        {"a delay too large for a double", R"({"delaySeconds": 1e999, "scheduledAt": )" + now + "}", false},
        {"a negative infinite delay", R"({"delaySeconds": -1e999, "scheduledAt": )" + now + "}", false},
        {"an unsigned time past int64", R"({"delaySeconds": 1, "scheduledAt": 18446744073709551615})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(
            engine::DataFolder::WriteTextAtomic("notifications.json", R"({"notifications": [)" + c.entry + "]}"));
        LocalNotifications::ResetForTests();
        LocalNotifications::SetClock([] { return g_now; });
        EXPECT_EQ(LocalNotifications::Pending().size(), c.kept ? 1u : 0u);
    }

    std::string many = R"({"notifications": [)";
    for (int i = 0; i < 100; ++i) {
        if (i) many += ",";
        many += R"({"customData": "n)" + std::to_string(i) + R"(", "delaySeconds": 3600, "scheduledAt": )" + now + "}";
    }
    ASSERT_TRUE(engine::DataFolder::WriteTextAtomic("notifications.json", many + "]}"));
    LocalNotifications::ResetForTests();
    LocalNotifications::SetClock([] { return g_now; });
    ASSERT_EQ(LocalNotifications::Pending().size(), LocalNotifications::kMaxPending);
    EXPECT_EQ(LocalNotifications::Pending().front().customData, "n36");
    EXPECT_EQ(LocalNotifications::Pending().back().customData, "n99");

    // Asking for a delay out of range schedules nothing and says so.
    LogCapture log;
    for (double delay : {-1.0, LocalNotifications::kMaxDelaySeconds + 1, std::nan("")}) {
        engine::LocalNotification bad;
        bad.customData = "bad";
        bad.delaySeconds = delay;
        LocalNotifications::Send(bad);
    }
    EXPECT_EQ(LocalNotifications::Pending().back().customData, "n99");
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(Notifications, OpeningFromANotificationReleasesTheRatsOnceAndOnlyForItsId) {
    struct Case {
        const char* id;
        bool accepted;
        int rats, rats2;
        bool released;
    };
    const std::string tooLong(500, 'r');
    const Case cases[] = {
        {"ratsPest", true, 1, 0, true},
        {"ratsPest2", true, 0, 1, true},
        {"ratsPest3", true, 0, 0, false},       // unknown: nothing waits for it
        {"", false, 0, 0, false},               // refused with a line
        {tooLong.c_str(), false, 0, 0, false},  // refused with a line
        {"rats\nPest", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id).substr(0, 12));
        NotificationScene n;
        LogCapture log;
        EXPECT_EQ(LocalNotifications::SetOpenedWith(c.id), c.accepted);
        n.Build();
        EXPECT_EQ(n.Events("Notifications:RatsPest"), c.rats);
        EXPECT_EQ(n.Events("Notifications:RatsPest2"), c.rats2);
        EXPECT_EQ(n.rats->activeSelf(), c.released);
        EXPECT_EQ(log.lines.empty(), c.rats + c.rats2 == 1) << "a line for everything refused or ignored";
        // Coming back to the front later does not count as opening again.
        n.e.s.world.SendApplicationFocus(false);
        n.e.s.world.SendApplicationFocus(true);
        EXPECT_EQ(n.Events("Notifications:RatsPest") + n.Events("Notifications:RatsPest2"), c.rats + c.rats2);
    }
}

namespace {

struct RatScene {
    EconomyScene e{4.0f};  // a wide reach, so a pulled rat stays clear of the body a while
    Mover* mover = nullptr;
    RatCtrl* rat = nullptr;

    RatScene() {
        // A moving stand-in for the character in place of the still one.
        engine::GameObject& body = e.player->gameObject();
        e.s.world.Destroy(e.player);
        e.s.Frame();
        mover = &body.AddComponent<Mover>();
        mover->Awake();
        e.player = mover;
        e.gc->trashMoveCurve = content::TrashMoveCurve();
        e.gc->trashScaleCurve = content::TrashScaleCurve();
        e.gc->itemCoinTemplate = engine::Template{"Coin", [](engine::GameObject&) {}};
        engine::GameObject& point = e.s.world.CreateGameObject("Nozzle", &body.transform());
        point.tag = "VacuumPoint";
        point.transform().SetLocalPosition({0, 0.3f, 0.6f});
        rat = e.s.Spawn(content::Rat(), {10, 0, 10}).GetComponent<RatCtrl>();
        e.s.Frame();
    }
};

}  // namespace

TEST(Rats, RunningIntoARatPaysFiveCoinsOnceAndTheRatIsGone) {
    RatScene r;
    const engine::ObjectId id = r.rat->gameObject().Id();
    r.e.MovePlayer({10, 0, 10});
    r.e.MovePlayer({10.2f, 0, 10});  // in and out and in again: still one prize
    r.e.MovePlayer({10, 0, 10});
    r.e.s.RunSeconds(2.0f);
    EXPECT_FALSE(engine::Object::IsAlive(id));
    EXPECT_EQ(r.e.gc->ratsCaught, 1);
    EXPECT_EQ(r.e.gc->coins, 5);
}

TEST(Rats, TheVacuumHoldsARatTwoSecondsThenPullsItInOnlyWhileThePlayerWalks) {
    RatScene r;
    r.rat->agent->SetEnabled(false);  // it stays put for the test
    const glm::vec3 full = r.rat->iniScale;
    // In the reach for a second, then out: full size, running again.
    r.e.MovePlayer({6.7f, 0, 10});
    r.e.s.RunSeconds(1.0f);
    r.e.MovePlayer({0, 0, 0});
    r.e.s.RunSeconds(1.0f);
    EXPECT_FALSE(r.rat->ending);
    EXPECT_EQ(r.rat->timerDelay, 2.0f);
    EXPECT_TRUE(r.rat->agent->enabled());
    EXPECT_NEAR(r.rat->transform().localScale().x, full.x, 1e-3f);
    r.rat->agent->SetEnabled(false);

    // In for two seconds with the player still: caught but not pulled.
    r.e.MovePlayer(r.rat->transform().position() - glm::vec3(3.4f, 0, 0));
    r.e.s.RunSeconds(2.2f);
    EXPECT_TRUE(r.rat->onVacuum);
    const glm::vec3 held = r.rat->transform().position();
    EXPECT_EQ(r.e.gc->ratsCaught, 0);
    // Walking pulls it in; stopping midway lets it bounce back to full size where it is.
    r.mover->moving = true;
    r.e.s.RunSeconds(0.15f);
    EXPECT_LT(r.rat->transform().localScale().x, full.x) << "shrinking on the way in";
    r.mover->moving = false;
    r.e.s.RunSeconds(1.0f);
    const glm::vec3 stopped = r.rat->transform().position();
    EXPECT_NE(stopped, held);
    EXPECT_NEAR(r.rat->transform().localScale().x, full.x, 1e-2f);
    r.e.s.RunSeconds(1.0f);
    EXPECT_EQ(r.rat->transform().position(), stopped);
    r.mover->moving = true;
    r.e.s.RunSeconds(3.0f);
    EXPECT_EQ(r.e.gc->ratsCaught, 1);
}
