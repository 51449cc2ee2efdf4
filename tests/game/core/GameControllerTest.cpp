// The game controller as the player and the save file see it: a new game,
// play time, lent vehicles, upgrades, cargo, the tutorial and the ladder.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <iterator>

#include <nlohmann/json.hpp>

#include "content/Town.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameController.h"
#include "game/core/SavedFields.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/StandInPlayer.h"
#include "tests/support/TownController.h"

using namespace game;
using testing_support::LogCapture;
using testing_support::SceneFixture;

namespace {

// The character, with a backpack the controller swells.
class FakePlayer : public testing_support::StandInPlayer {
public:
    void Awake() override {
        StandInPlayer::Awake();
        // A real child object, so that a test can read from its localScale what the controller did
        // to the bag.
        bagObj = &world().CreateGameObject("bag", &transform());
    }
};

class FakeRetakePopup : public engine::Component, public IAccesoryPopup {
public:
    // Static because the controller creates the popup from a template and the test never holds the
    // instance. It also outlasts each test, so a test that reads it has to clear it first.
    static inline std::vector<Accesories> offered;
    void SetAccesory(Accesories a) override { offered.push_back(a); }
};

class Events : public engine::Component {
public:
    // Kept in order of arrival, so that a test can compare the whole sequence of a tutorial.
    std::vector<GameEvents> seen;
    int arrows = 0;
    void OnGameEvent(GameEvents e) { seen.push_back(e); }
    void OnArrow(engine::Transform*) { ++arrows; }
};

// Each test gets its own world and data folder from s. Make builds the first controller, Restart a
// later one that reads what the first left on disk, and SaveFile gives the raw text of the save.
struct ControllerTest : ::testing::Test {
    SceneFixture s;
    FakePlayer* player = nullptr;
    Events* events = nullptr;

    // The play scene in miniature: tutorial points 0..3, the player, the controller.
    GameController& Make(bool start = true) {
        s.world.BeginBatch();
        player = &s.world.CreateGameObject("Player").AddComponent<FakePlayer>();
        engine::GameObject& points = s.world.CreateGameObject("TutorialPoints");
        for (int i = 0; i < 4; ++i) {
            auto& p = s.world.CreateGameObject("Point" + std::to_string(i), &points.transform());
            // All points start inactive, so one found active was switched on by the controller.
            p.SetActive(false);
        }
        auto& gc = testing_support::SpawnTownController(s.world);
        gc.TutorialPoints = &points;
        // The controller spawns this template when a lent vehicle runs out; the fake notes what is
        // offered and shows nothing.
        gc.UIAccesoryRetake =
            engine::Template{"Retake", [](engine::GameObject& r) { r.AddComponent<FakeRetakePopup>(); }};
        // The subscriptions are made before the first frame, because the controller already aims
        // the arrow during its start.
        events = &s.world.CreateGameObject("events").AddComponent<Events>();
        s.hub->ActionGameEvent.Subscribe(events, &Events::OnGameEvent);
        s.hub->ActionArrowTarget.Subscribe(events, &Events::OnArrow);
        s.world.EndBatch();
        // The first frame carries out the controller's start, which comes after the save has been
        // loaded.
        if (start) s.Frame();
        return gc;
    }

    // A new controller on the same data folder, as after quitting and starting again.
    GameController& Restart() {
        s.world.BeginBatch();
        // The old controller must have been destroyed, or the new one removes itself as a second
        // instance. No frame is run here, so a caller can look at the loaded values before the
        // start changes some of them.
        auto& gc = testing_support::SpawnTownController(s.world);
        s.world.EndBatch();
        return gc;
    }

    std::string SaveFile() {
        std::string text;
        engine::DataFolder::ReadText("QXDataV3.dat", text);
        return text;
    }
};

}  // namespace

TEST_F(ControllerTest, ANewGameStartsAsTheGameSaysAndSavesExactlyThisFile) {
    GameController& gc = Make();
    // The vacuum is the one level that does not begin at 0. The file cases further down depend on
    // this 5 to tell a new game from a save without the key.
    EXPECT_EQ(gc.levelVacuum, 5);
    EXPECT_EQ(gc.maxTrash, 80);
    EXPECT_EQ(gc.incrementalGiftCoins, 50);
    EXPECT_EQ(gc.tutorialStatus, 0);
    EXPECT_EQ(events->arrows, 1) << "step 0 points the arrow at the trash";
    EXPECT_TRUE(gc.TutorialPoints->transform().GetChild(0)->gameObject().activeSelf());

    // Losing the focus is what writes the save here; nothing calls SaveJsonData directly.
    s.world.SendApplicationFocus(false);
    // Compared as text, so key order, spacing and starting values all count. A field that is
    // added, renamed or moved changes this string.
    EXPECT_EQ(SaveFile(),
              "{\"coins\":0,\"levelSpeed\":0,\"levelVacuum\":5,\"levelBackpack\":0,\"levelIS\":0,"
              "\"levelMachine\":[0,0],\"levelMachineC\":0,\"levelBurnMachine\":0,\"trash\":0,\"metal\":0,"
              "\"papel\":0,\"plastico\":0,\"organico\":0,\"tutorialStatus\":0,\"incrementalGiftCoins\":50,"
              "\"playerHat\":0,\"playerBag\":0,\"playerGlass\":0,\"playerCloth\":0,\"playerHead\":0,"
              "\"playerBody\":0,\"playerVehicle\":0,\"staticUnlockIDCount\":0,\"playTime\":0,"
              "\"retentionPlayTime\":0,\"progressionEventState\":0,\"configHaptics\":true,"
              "\"configJoystick\":true,\"configAntiAliasing\":false,\"helperCoinMachineCont\":0,"
              "\"isSoundOn\":true,\"unlockeablesData\":[]}");
}

TEST_F(ControllerTest, ASecondControllerDestroysItself) {
    GameController& gc = Make();
    auto& second = s.world.CreateGameObject("second");
    engine::Ref<engine::GameObject> ref(&second);
    // The rejected controller must go without taking over or clearing Instance.
    second.AddComponent<GameController>();
    s.Frame();
    EXPECT_FALSE(ref.IsValid());
    EXPECT_EQ(GameController::Instance, &gc);
}

TEST_F(ControllerTest, PlayTimeCountsOneSecondAtMostPerFrame) {
    GameController& gc = Make();
    s.RunSeconds(3.1f);
    EXPECT_EQ(gc.playTime, 3);
    EXPECT_EQ(gc.sessionTime, 3);
    EXPECT_EQ(gc.retentionPlayTime, 3);
    // Update is called by hand because a normal frame would bring its own delta time.
    engine::Time::deltaTime = 2.5f;  // one long hitch
    gc.Update();
    EXPECT_EQ(gc.playTime, 4);
    // The counter held about 0.1, and 2.5 more makes 2.6. One second is counted, and what is
    // carried over is cut to 1.0 instead of 1.6, so a long hitch cannot be made up in full.
    EXPECT_FLOAT_EQ(gc.playTimeCounter, 1.0f);
}

TEST_F(ControllerTest, CountersAtTheEdgesOfTheirRangeStayInIt) {
    // What a hand-edited save and settings store can hold.
    engine::DataFolder::WriteTextAtomic(
        "QXDataV3.dat", "{\"playTime\":2147483647,\"retentionPlayTime\":2147483647,\"trash\":2147483002}");
    // A negative count is read as 0. It must be in the store before Make, since the controller
    // picks it up while loading.
    engine::SettingsStore::SetInt("_areaFoundCount", -4);
    GameController& gc = Make();
    EXPECT_EQ(gc.trash, gc.maxTrash) << "a load above the bag is cut to it";
    EXPECT_EQ(gc.GetAreaFoundCount(), 0);
    s.RunSeconds(2.0f);
    // Two more seconds would wrap a plain int to a negative number; the counters stay at the
    // maximum instead, and the save below holds the same value.
    EXPECT_EQ(gc.playTime, INT_MAX);
    EXPECT_EQ(gc.retentionPlayTime, INT_MAX);
    s.world.SendApplicationFocus(false);
    EXPECT_NE(SaveFile().find("\"playTime\":2147483647,"), std::string::npos);

    engine::SettingsStore::SetInt("_areaFoundCount", INT_MAX);
    // The running controller has its own count, so only a new one reads the value just stored.
    s.world.Destroy(&gc.gameObject());
    s.Frame();
    GameController& again = Restart();
    s.Frame();
    // One more area at the maximum must leave the count where it is.
    s.hub->OnAreaFound();
    EXPECT_EQ(again.GetAreaFoundCount(), INT_MAX);
}

TEST_F(ControllerTest, ALentSkateboardIsOfferedAgainOnceThenEndsSilently) {
    // The list is static and may still hold offers from an earlier test.
    FakeRetakePopup::offered.clear();
    GameController& gc = Make();
    gc.OnAccesoryIsTaken(Accesories::Skate, true);
    EXPECT_EQ(gc.playerVehicle, 1);
    // The first loan lasts 40 seconds: the skateboard is still there at 39.5 and gone at 40.5.
    s.RunSeconds(39.5f);
    EXPECT_EQ(gc.playerVehicle, 1);
    s.RunSeconds(1.0f);
    EXPECT_EQ(gc.playerVehicle, 0);
    // The offer names SkateRetake, not Skate. That separate value is how the controller can tell a
    // second loan from a first one and end it without another offer.
    EXPECT_EQ(FakeRetakePopup::offered, (std::vector<Accesories>{Accesories::SkateRetake}));

    gc.OnAccesoryIsTaken(Accesories::SkateRetake, true);
    // The second loan lasts 120 seconds, checked at 119 and at 120.5.
    s.RunSeconds(119.0f);
    EXPECT_EQ(gc.playerVehicle, 1);
    s.RunSeconds(1.5f);
    EXPECT_EQ(gc.playerVehicle, 0);
    EXPECT_EQ(FakeRetakePopup::offered.size(), 1u) << "the retake vehicle is not offered again";
}

TEST_F(ControllerTest, AVehicleDoesNotSurviveARestart) {
    GameController& gc = Make();
    gc.OnAccesoryIsTaken(Accesories::Scooter, true);
    // Saves while the scooter is still in use, so the file holds vehicle 2.
    s.world.SendApplicationFocus(false);
    s.world.Destroy(&gc.gameObject());

    GameController& again = Restart();
    EXPECT_EQ(again.playerVehicle, 2) << "loaded from the save";
    s.Frame();
    EXPECT_EQ(again.playerVehicle, 0) << "cleared at start";
}

TEST_F(ControllerTest, MachineLevelsByIdAndUnknownIdsOnlyLog) {
    GameController& gc = Make();
    LogCapture log;
    // Ids 0 and 1 are entries of levelMachine and id 2 is levelMachineC. Any other id must not
    // reach the array: raising it only logs, and reading it gives 0.
    gc.IncLevelMachine(1);
    gc.IncLevelMachine(2);
    gc.IncLevelMachine(5);
    EXPECT_EQ(gc.GetLevelMachine(0), 0);
    EXPECT_EQ(gc.GetLevelMachine(1), 1);
    EXPECT_EQ(gc.GetLevelMachine(2), 1);
    EXPECT_EQ(gc.GetLevelMachine(5), 0);
    EXPECT_TRUE(log.Has("[INC LEVEL MACHINE] 5"));
}

TEST_F(ControllerTest, BuyingTheBackpackPaysRaisesCapacityAndRefreshes) {
    GameController& gc = Make();
    gc.coins = 200;
    std::vector<int> cash;
    struct Cash : engine::Component {
        // Points at the test's own list, which must be set before the first event arrives.
        std::vector<int>* out;
        void On(int v) { out->push_back(v); }
    };
    auto& c = s.world.CreateGameObject("cash").AddComponent<Cash>();
    c.out = &cash;
    s.hub->ActionCashChanged.Subscribe(&c, &Cash::On);

    gc.BuyUpgradeBackpack(false);
    EXPECT_EQ(gc.coins, 140);
    EXPECT_EQ(gc.levelBackpack, 1);
    EXPECT_EQ(gc.maxTrash, 100);
    // The price of 60 goes out as a negative change, 200 - 60 = 140, and is followed by a change
    // of 0 that makes listeners refresh once the new level is in place.
    EXPECT_EQ(cash, (std::vector<int>{-60, 0}));
    // The price is looked up with the level already reached, so this is what the second upgrade
    // would cost.
    EXPECT_EQ(gc._gameEconomy.GetPriceUpgradeBag(gc.levelBackpack), 80);
    EXPECT_EQ(player->upgrades, 1);

    // Free: the purse stays, listeners still refresh.
    cash.clear();
    gc.BuyUpgradeBackpack(true);
    EXPECT_EQ(gc.coins, 140);
    EXPECT_EQ(gc.levelBackpack, 2);
    // Without a payment only the refreshing 0 is sent.
    EXPECT_EQ(cash, (std::vector<int>{0}));
    // The count rises with each upgrade obtained, the free one included.
    EXPECT_EQ(gc.staticUnlockIDCount, 2);
}

TEST_F(ControllerTest, ShortOfCoinsOrAtTheTopNothingIsBought) {
    GameController& gc = Make();
    // Too little for the first speed upgrade, so neither the level nor the purse may change.
    gc.coins = 59;
    gc.BuyUpgradeSpeed(false);
    EXPECT_EQ(gc.levelSpeed, 0);
    EXPECT_EQ(gc.coins, 59);
    // The town's ten entries: the line stops at level 9.
    gc.levelSpeed = 9;
    // Plenty of coins, so that the top level alone is what refuses the purchase.
    gc.coins = 100000;
    gc.BuyUpgradeSpeed(false);
    EXPECT_EQ(gc.levelSpeed, 9);
    EXPECT_EQ(gc.coins, 100000);
    // Coin machines share one table and pay their own price.
    gc.BuyUpgradeMachine(2, false);
    EXPECT_EQ(gc.levelMachineC, 1);
    EXPECT_EQ(gc.coins, 100000 - 100);
}

TEST_F(ControllerTest, TheEightiethPieceFillsTheBagOnce) {
    GameController& gc = Make();
    // With the tutorial marked as completed, collecting does not also move it forward and add its
    // events to the list.
    gc.tutorialStatus = -1;
    // A new game's bag holds 80, so 79 pieces leave room for exactly one.
    for (int i = 0; i < 79; ++i) gc.OnTrashCollected(TrashType::Normal);
    EXPECT_FALSE(gc.IsBagFull());
    gc.OnTrashCollected(TrashType::Normal);
    EXPECT_TRUE(gc.IsBagFull());
    EXPECT_TRUE(gc.isScaling);
    EXPECT_EQ(player->bagFull, 1);
    // The size is worked out again while the bag is still full. BagFull belongs to the moment of
    // filling and must not be repeated.
    gc.UpdateBagSize();
    gc.UpdateBagSize();
    EXPECT_EQ(std::count(events->seen.begin(), events->seen.end(), GameEvents::BagFull), 1);
    // Materials never fill it.
    gc.OnTrashCollected(TrashType::Metal);
    EXPECT_EQ(gc.metal, 1);
    // Unloading one piece ends the pulse and sizes the bag for the new count.
    gc.UnloadTrash(TrashType::Normal, -1);
    EXPECT_FALSE(gc.isScaling);
    // The scale is one plus a sixtieth for each piece: 79 / 60 + 1, about 2.32. The can of metal
    // taken above is not part of the 79.
    float s = 79.0f / 60.0f + 1.0f;
    EXPECT_FLOAT_EQ(player->bag()->transform().localScale().x, s);
}

TEST_F(ControllerTest, TheTutorialRunsFromCollectingToCompletion) {
    GameController& gc = Make();
    // The fiftieth piece completes the collecting step; the one after it must not move the
    // tutorial again.
    for (int i = 0; i < 50; ++i) gc.OnTrashCollected(TrashType::Normal);
    EXPECT_EQ(gc.tutorialStatus, 1);
    gc.OnTrashCollected(TrashType::Normal);
    EXPECT_EQ(gc.tutorialStatus, 1);
    gc.UnloadTrash(TrashType::Metal, 0);
    EXPECT_EQ(gc.tutorialStatus, 1) << "cans at a store do not count";
    // Amounts unloaded are negative. This empties the bag of all 51 pieces and completes the
    // disposal step.
    gc.UnloadTrash(TrashType::Normal, -51);
    EXPECT_EQ(gc.tutorialStatus, 2);
    // Coins coming in complete the third step, reported here directly instead of through a sale.
    gc.OnCashChanged(15);
    EXPECT_EQ(gc.tutorialStatus, 3);
    s.hub->OnGameEvent(GameEvents::FireTutoPresentMetalStore);
    EXPECT_EQ(gc.tutorialStatus, -1);
    // The fourth entry is the test's own event, seen by the listener too; the controller answers
    // it with TutorialCompleted.
    EXPECT_EQ(events->seen, (std::vector<GameEvents>{GameEvents::TutoGarbageCollect, GameEvents::TutoDisposeGarbage,
                                                     GameEvents::TutoCoinCollect, GameEvents::FireTutoPresentMetalStore,
                                                     GameEvents::TutorialCompleted}));
    EXPECT_NE(SaveFile().find("\"tutorialStatus\":-1"), std::string::npos) << "completing saves";
}

TEST_F(ControllerTest, TheRetentionLadderPassesEveryStageThatIsDueInOneCall) {
    GameController& gc = Make();
    s.analytics->events.clear();
    // State 1 means that the two-minute stage has been started but not completed.
    gc.progressionEventState = 1;
    // 1000 seconds is 16 minutes 40: past the stages at 120, 300, 600 and 900 seconds, but short
    // of 1200. One call therefore completes four stages and leaves the twenty-minute one started,
    // which is state 20.
    gc.retentionPlayTime = 1000;
    gc.CheckRetentionTime();
    EXPECT_EQ(gc.progressionEventState, 20);
    EXPECT_EQ(s.analytics->events,
              (std::vector<std::string>{"progression complete 2m", "progression start 5m", "progression complete 5m",
                                        "progression start 10m", "progression complete 10m", "progression start 15m",
                                        "progression complete 15m", "progression start 20m"}));
}

TEST_F(ControllerTest, ANewInstallStartsTheLadderAfterOneSecond) {
    Make();
    // Just over a second, so that one whole second of play is counted and the ladder is checked
    // once.
    s.RunSeconds(1.05f);
    EXPECT_EQ(s.analytics->events, (std::vector<std::string>{"progression start 2m"}));
    // The step is also written to disk, so the next start does not report it again.
    EXPECT_FALSE(SaveFile().empty());
}

TEST_F(ControllerTest, ALateLadderNeverStarts) {
    GameController& gc = Make();
    s.analytics->events.clear();
    // The state is still 0, but 130 seconds already lie past the first stage at 120. The ladder is
    // then left alone instead of being entered in the middle.
    gc.retentionPlayTime = 130;
    gc.CheckRetentionTime();
    EXPECT_EQ(gc.progressionEventState, 0);
    EXPECT_TRUE(s.analytics->events.empty());
}

TEST_F(ControllerTest, AreasFoundAreKeptInTheSettingsStore) {
    GameController& gc = Make();
    s.hub->OnAreaFound();
    s.hub->OnAreaFound();
    EXPECT_EQ(gc.GetAreaFoundCount(), 2);
    // The count goes into the settings store with each area found, without waiting for a save of
    // the game.
    EXPECT_EQ(engine::SettingsStore::GetInt("_areaFoundCount"), 2);
}

TEST_F(ControllerTest, GiftCoinsRiseByTwentyUpToOneHundredFifty) {
    GameController& gc = Make();
    std::vector<int> gifts;
    for (int i = 0; i < 7; ++i) {
        // The amount is read before the gift is taken, because taking it raises the next one: 130
        // becomes 150, and 150 stays.
        gifts.push_back(gc.incrementalGiftCoins);
        gc.OnAccesoryIsTaken(Accesories::OrangeHat, true);
    }
    EXPECT_EQ(gifts, (std::vector<int>{50, 70, 90, 110, 130, 150, 150}));
    // No frame has run since the gifts were taken, so none of them has reached the purse yet.
    int before = gc.coins;
    // The false marks a declined offer.
    gc.OnAccesoryIsTaken(Accesories::PinkTrashBag, false);
    s.RunSeconds(2.0f);
    // Seven gifts were pending; a decline adds none.
    EXPECT_EQ(gc.coins - before, 50 + 70 + 90 + 110 + 130 + 150 + 150);
    EXPECT_EQ(gc.playerHat, 1);
}

TEST_F(ControllerTest, EverySavedFieldIsWrittenUnderItsOwnKeyAndReadBack) {
    GameController& gc = Make();
    // A different in-range value in every field, so a row wired to the wrong
    // field or key shows.
    int next = 1;
    // Works for every row of the field table: live is a pointer to the controller's member, and
    // the type of that member selects how it is filled. Booleans alternate, integers count
    // upwards, and a list gets a new number for each entry.
    auto fill = [&](const auto& f) {
        auto& v = gc.*f.live;
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, bool>)
            v = next++ % 2 == 0;
        else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>)
            v = next++;
        else
            for (int& level : v) level = next++;
        // Runs the field's own limit, where it has one, before saving. Otherwise loading would cut
        // the value and the comparison after the restart would fail for a correct row.
        if (f.clamp) f.clamp(gc, v);
    };
    saved::ForEachField(fill);
    gc.SaveJsonData();
    auto file = nlohmann::json::parse(SaveFile());
    // First the file is checked against the live fields, then the new controller against the file,
    // so an error in writing is told apart from one in reading.
    saved::ForEachField([&](const auto& f) { EXPECT_EQ(file[f.key], nlohmann::json(gc.*f.live)) << f.key; });
    s.world.Destroy(&gc.gameObject());
    s.Frame();
    GameController& again = Restart();
    // Compared before any frame has run, because the start clears the vehicle that was loaded.
    saved::ForEachField([&](const auto& f) { EXPECT_EQ(nlohmann::json(again.*f.live), file[f.key]) << f.key; });
}

TEST_F(ControllerTest, DamagedSavesNeverCrashAndOutOfRangeValuesComeIntoRange) {
    struct Case {
        const char* name;
        std::string file;
        int levelVacuum, levelSpeed, coins, tutorialStatus;
    };
    // Text that is no record at all gives a new game with vacuum level 5. A record that parses
    // gives 0 for a missing or mistyped level, while values out of range go to the nearest limit:
    // -4 to 0 and 99999 to 9. An unknown tutorial step counts as completed, -1.
    const std::vector<Case> cases = {
        {"not json", "this is not a save", 5, 0, 0, 0},
        {"empty", "", 5, 0, 0, 0},
        {"missing levelVacuum loads the new-record 0", "{\"coins\":7}", 0, 0, 7, 0},
        {"negative and huge levels", "{\"levelVacuum\":-4,\"levelSpeed\":99999,\"coins\":-50}", 0, 9, 0, 0},
        {"wrong types keep defaults", "{\"levelSpeed\":\"fast\",\"coins\":[1]}", 0, 0, 0, 0},
        {"short levelMachine", "{\"levelMachine\":[3]}", 0, 0, 0, 0},
        {"odd tutorial step", "{\"tutorialStatus\":42}", 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DataFolder::WriteTextAtomic("QXDataV3.dat", c.file);
        GameController& gc = Restart();
        // The start has to cope with the repaired values as well as the load.
        s.Frame();
        EXPECT_EQ(gc.levelVacuum, c.levelVacuum);
        EXPECT_EQ(gc.levelSpeed, c.levelSpeed);
        EXPECT_EQ(gc.coins, c.coins);
        EXPECT_EQ(gc.tutorialStatus, c.tutorialStatus);
        // Read in each case, but meant for the array with one entry, which must still leave a
        // first element to look at.
        EXPECT_GE(gc.levelMachine[0], 0);
        s.world.Destroy(&gc.gameObject());
    }
}

TEST_F(ControllerTest, ASaveThatCannotBeReadLoadsTheBackupAndIsKeptAside) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        int coins;  // 20 the save itself, 10 its backup
    };
    // The first damage swaps a comma for a semicolon and keeps the length. The second leaves valid
    // JSON but adds 5 MiB of spaces, so only its size rules it out. The third is still accepted,
    // hence 20.
    const std::vector<Case> cases = {
        {"one byte changed", [](std::string t) { return t.replace(t.find("\"coins\":20,"), 11, "\"coins\":20;"); }, 10},
        {"padded past the size limit", [](std::string t) { return t + std::string(5u << 20, ' '); }, 10},
        // Bad UTF-8 in a member the game does not know costs nothing.
        {"bad utf-8 in an old member", [](std::string t) { return t.insert(1, "\"old\":\"\xC3\","); }, 20},
    };
    // A pointer, since each case ends with a new controller that the next one goes on using.
    GameController* gc = &Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two saves in a row: writing 20 leaves the file with 10 as the backup, so the coins found
        // later tell which of the two was loaded.
        gc->coins = 10;
        gc->SaveJsonData();
        gc->coins = 20;
        gc->SaveJsonData();
        std::string damaged = c.damage(SaveFile());
        { std::ofstream(s.dir.path() / "QXDataV3.dat", std::ios::binary) << damaged; }
        s.world.Destroy(&gc->gameObject());
        s.Frame();
        // Capturing starts after the damage is done, so it holds only what the new controller says
        // while loading.
        testing_support::LogCapture log;
        gc = &Restart();
        s.Frame();
        EXPECT_EQ(gc->coins, c.coins);
        if (c.coins == 10) {
            // Moved aside under a new name, never overwritten by the next save.
            std::vector<std::string> said;
            for (auto& l : log.lines)
                if (l.find("QXDataV3.dat") != std::string::npos) said.push_back(l);
            ASSERT_EQ(said.size(), 2u);
            EXPECT_NE(said[1].find("loaded the backup"), std::string::npos) << said[1];
            // The first message ends with the new file name, so the text after its last space is
            // that name.
            std::string aside = said[0].substr(said[0].rfind(' ') + 1);
            EXPECT_EQ(aside.rfind("QXDataV3.dat.damaged-", 0), 0u) << said[0];
            // Saves again before the file is read, to show that the copy set aside still has every
            // damaged byte.
            gc->SaveJsonData();
            std::ifstream in(s.dir.path() / aside, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
        }
    }
}

TEST_F(ControllerTest, TheSettingsReachTheDiskWithTheSave) {
    Make();
    s.hub->OnAreaFound();
    engine::SettingsStore::SetInt("ZoneBFound", 1);
    // This save must write the settings store to disk along with the game's own file.
    s.world.SendApplicationFocus(false);
    // As after a kill: nothing but what is on disk.
    engine::SettingsStore::ResetForTests();
    EXPECT_EQ(engine::SettingsStore::GetInt("_areaFoundCount"), 1);
    EXPECT_EQ(engine::SettingsStore::GetInt("ZoneBFound"), 1);
}

TEST_F(ControllerTest, DeleteFileResetsAndReloadsThePlayScene) {
    // Loading a scene removes the objects of the old one; the hub has to survive, because the
    // rebuilt controller uses it.
    s.world.DontDestroyOnLoad(s.hub->gameObject());
    int builds = 0;
    // The builder counts its calls: one for the first load and one for the reload make the 2
    // expected below.
    s.world.RegisterScene(1, "Game", [&](engine::World& w) {
        ++builds;
        w.CreateGameObject("GameController").AddComponent<GameController>();
    });
    s.world.LoadScene(1);
    s.Frame();
    GameController::Instance->coins = 10;
    GameController::Instance->SaveJsonData();
    EXPECT_TRUE(engine::DataFolder::Exists("QXDataV3.dat"));
    // A developer's button press: during a frame, so the reload waits for its end.
    struct Press : engine::Component {
        void Update() override {
            GameController::Instance->DebugDeleteFile();
            // Removes itself, so that the file is deleted only once.
            world().Destroy(&gameObject());
        }
    };
    s.world.CreateGameObject("press").AddComponent<Press>();
    // The first frame carries the press and the second gives the reloaded scene its turn.
    s.Frame();
    s.Frame();
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(engine::DataFolder::Exists("QXDataV3.dat"));
    // Instance is looked up anew, since the controller that held the 10 coins went with the old
    // scene.
    EXPECT_EQ(GameController::Instance->coins, 0);
}
