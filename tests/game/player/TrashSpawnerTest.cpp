// Where the town's trash comes from: spawn points that fill at start, empty
// when the player walks through, refill on every third ad break; the simple
// spawner that keeps dropping groups; the trash-area triggers.
#include <gtest/gtest.h>

#include "content/Town.h"
#include "content/TrashTemplates.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameController.h"
#include "game/player/GarbageAreaGroup.h"
#include "game/player/GarbageParent.h"
#include "game/player/GarbageSpawner.h"  // the marker older scenes carry must keep compiling
#include "game/player/TrashController.h"
#include "game/player/TrashSpawner.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TownController.h"

using namespace game;
using content::GarbageSpawnPointSettings;
using testing_support::LogCapture;
using testing_support::SceneFixture;

namespace {

// Keeps raised events in arrival order. The area test compares the whole list, so a swapped or
// extra event fails it just as a missing one does.
class Events : public engine::Component {
public:
    std::vector<GameEvents> seen;
    void OnGameEvent(GameEvents e) { seen.push_back(e); }
};

// A controller with the town's piles and a bare body tagged "Player", far
// from everything until a test walks it somewhere.
struct SpawnScene : ::testing::Test {
    // One world shared by all the points a test spawns, and nothing clears it between steps. Piece
    // counts therefore add up within a test, while gtest builds a new fixture for the next one.
    SceneFixture s;
    GameController* gc = nullptr;
    engine::GameObject* player = nullptr;
    Events* events = nullptr;

    SpawnScene() {
        s.world.BeginBatch();
        player = &s.world.CreateGameObject("Player");
        player->tag = "Player";
        player->transform().SetPosition({50.0f, 0.0f, 50.0f});
        player->AddComponent<engine::Rigidbody>().isKinematic = true;
        player->AddComponent<engine::SphereCollider>(0.4f, true).SetCenter({0.0f, 0.5f, 0.0f});
        gc = &testing_support::SpawnTownController(s.world);
        events = &s.world.CreateGameObject("events").AddComponent<Events>();
        s.hub->ActionGameEvent.Subscribe(events, &Events::OnGameEvent);
        s.world.EndBatch();
        s.Frame();
        // Set after the first frame, so it overrides whatever the controller starts with. The area
        // test needs a value other than 4 here to show that the tutorial event stays silent.
        gc->tutorialStatus = -1;
    }

    // Only spawns the point. Filling at start happens in the next frame, so callers run s.Frame()
    // before they look at GetIsFilled() or count pieces.
    GarbageParent& Point(GarbageSpawnPointSettings settings, glm::vec3 at = {}) {
        return *s.Spawn(content::GarbageSpawnPoint(settings), at).GetComponent<GarbageParent>();
    }
    struct Counts {
        int normal = 0, items = 0;
    };
    // Counts the whole world and not one point, leaving puddles out. Pieces of a point that was
    // walked through still lie there and still count, which is why the tests expect growing
    // multiples of a pile or compare before and after.
    Counts Pieces() {
        Counts c;
        for (TrashController* t : s.world.FindObjectsOfType<TrashController>()) {
            if (t->liquid) continue;
            (t->trashType == TrashType::Normal ? c.normal : c.items) += 1;
        }
        return c;
    }
    int AllPieces() { return Pieces().normal + Pieces().items; }
    // Along the rim of the point's zone, clear of the pile's pieces (a body
    // that touches a piece picks it up).
    void WalkThrough(const GarbageParent& point) {
        // The first frame registers the entry. The trip back to the far corner and the second
        // frame end the contact, so a later call on the same point is a new entry and not a
        // continued stay.
        player->transform().SetPosition(point.transform().position() + glm::vec3(1.95f, 0.0f, 0.0f));
        s.Frame();
        player->transform().SetPosition({50.0f, 0.0f, 50.0f});
        s.Frame();
    }
    // Calls the hub directly and runs no frame. Refills happen inside this call, so a test can
    // count the new pieces straight after it.
    void AdBreaks(int n) {
        for (int i = 0; i < n; ++i) s.hub->OnRVTimerPopupCompleted();
    }
};

// One pile as AllPieces() counts it: plain pieces plus material items. Two filled points give 2 *
// kPile, and each refill adds one more.
constexpr int kPile = content::kPileNormalPieces + content::kPileMaterialItems;

}  // namespace

TEST_F(SpawnScene, APointFillsAtStartWithOnePileThatSpreadsAroundIt) {
    // The point is asked for GarbageType::Organic, while its items report TrashType::Organico.
    // Plain pieces in the same pile stay Normal, so the type check below skips them.
    GarbageParent& point = Point({.typeOfGarbage = {GarbageType::Organic}}, {10.0f, 0.0f, 0.0f});
    s.Frame();
    EXPECT_TRUE(point.GetIsFilled());
    EXPECT_EQ(Pieces().normal, content::kPileNormalPieces);
    EXPECT_EQ(Pieces().items, content::kPileMaterialItems);
    for (TrashController* t : s.world.FindObjectsOfType<TrashController>()) {
        EXPECT_EQ(t->transform().parent(), nullptr) << "pieces live on their own once started";
        EXPECT_LT(glm::distance(t->transform().position(), point.transform().position()), 2.0f);
        if (t->trashType != TrashType::Normal) { EXPECT_EQ(t->trashType, TrashType::Organico); }
    }

    // Twenty metres from the first point, so neither pile can be mistaken for the other. The total
    // staying at one kPile shows that this point added nothing.
    Point({.typeOfGarbage = {GarbageType::Paper}, .initWithGarbage = false}, {-10.0f, 0.0f, 0.0f});
    s.Frame();
    EXPECT_EQ(AllPieces(), kPile) << "a point set not to fill at start stays empty";
}

TEST_F(SpawnScene, WithoutSpecialsOnlyAMetalPileLosesItsItems) {
    struct Case {
        GarbageType kind;
        int items;
    };
    const Case cases[] = {{GarbageType::Metal, 0},
                          {GarbageType::Plastic, content::kPileMaterialItems},
                          {GarbageType::Organic, content::kPileMaterialItems},
                          {GarbageType::Paper, content::kPileMaterialItems}};
    float x = 0.0f;
    for (const Case& c : cases) {
        // Earlier piles stay in the world, so each case is measured as a difference. By the third
        // case two piles already lie around, and the raw totals would say nothing about the new
        // one.
        int before = Pieces().items, beforeNormal = Pieces().normal;
        // The x += 8 runs once per case and puts the points at 8, 16, 24 and 32, well apart from
        // each other.
        Point({.typeOfGarbage = {c.kind}, .spawnSpecial = false}, {x += 8.0f, 0.0f, -20.0f});
        s.Frame();
        EXPECT_EQ(Pieces().items - before, c.items) << ToString(c.kind);
        EXPECT_EQ(Pieces().normal - beforeNormal, content::kPileNormalPieces) << ToString(c.kind);
    }
}

TEST_F(SpawnScene, WalkingThroughEmptiesAPointOnlyWithRoomInTheBag) {
    GarbageParent& point = Point({.typeOfGarbage = {GarbageType::Metal}}, {10.0f, 0.0f, 0.0f});
    s.Frame();
    // The full bag has to come first: the walk with room empties the point, and nothing in this
    // test would fill it again for the other half.
    gc->trash = gc->maxTrash;
    WalkThrough(point);
    EXPECT_TRUE(point.GetIsFilled());
    gc->trash = 0;
    WalkThrough(point);
    EXPECT_FALSE(point.GetIsFilled());
}

TEST_F(SpawnScene, AnEmptyPointRefillsOnTheThirdAdBreakAndATutorialPointOnEveryOne) {
    GarbageParent& point = Point({.typeOfGarbage = {GarbageType::Metal}}, {10.0f, 0.0f, 0.0f});
    GarbageParent& tuto = Point({.typeOfGarbage = {GarbageType::Paper}, .spawnTuto = true}, {-10.0f, 0.0f, 0.0f});
    s.Frame();
    // Three breaks would be enough to refill an empty point. Both are filled, so no count is kept
    // and no pile is added.
    AdBreaks(3);
    EXPECT_EQ(point.contToSpawn, 0) << "a filled point does not count ad breaks";
    EXPECT_EQ(AllPieces(), 2 * kPile);

    // Walking through clears the filled flag but leaves the pieces lying, so two piles remain. The
    // first break refills the tutorial point (three piles) and puts the other at 1, the second
    // puts it at 2, and the third refills it (four piles) and returns its count to 0.
    WalkThrough(point);
    WalkThrough(tuto);
    AdBreaks(1);
    EXPECT_EQ(AllPieces(), 3 * kPile) << "the tutorial point came back at once";
    EXPECT_TRUE(tuto.GetIsFilled());
    AdBreaks(1);
    EXPECT_FALSE(point.GetIsFilled());
    EXPECT_EQ(point.contToSpawn, 2);
    AdBreaks(1);
    EXPECT_TRUE(point.GetIsFilled());
    EXPECT_EQ(point.contToSpawn, 0);
    EXPECT_EQ(AllPieces(), 4 * kPile);
}

TEST_F(SpawnScene, ARefillByAWorkerKeepsTheAdBreakCountAndAddsASecondPile) {
    GarbageParent& point = Point({.typeOfGarbage = {GarbageType::Plastic}}, {10.0f, 0.0f, 0.0f});
    s.Frame();
    WalkThrough(point);
    // Leaves the count at 2, one short of a refill. SpawnGarbage() fills the point without
    // touching that number, so after the next walk a single break makes 3. Had the worker's pile
    // reset it, the point would stand at 1 and stay empty.
    AdBreaks(2);
    point.SpawnGarbage();  // a worker brought a pile
    s.Frame();
    EXPECT_EQ(AllPieces(), 2 * kPile);
    point.SpawnGarbage();  // nothing stops a second call on a filled point
    s.Frame();
    EXPECT_EQ(AllPieces(), 3 * kPile);
    WalkThrough(point);
    AdBreaks(1);
    EXPECT_TRUE(point.GetIsFilled()) << "two breaks counted before the worker came";
}

TEST_F(SpawnScene, APointWithNothingToSpawnSaysSoAndStaysEmpty) {
    // Created before the points so that it catches what they log while starting. Two lines in
    // total are expected for the two points.
    LogCapture log;
    // Makes the second kind of empty point: its list names Paper, but the controller has no paper
    // pile to give. The first point fails earlier, having no kind to choose from.
    gc->garbagePaperTemplates.clear();
    GarbageParent& noKinds = Point({.typeOfGarbage = {}}, {10.0f, 0.0f, 0.0f});
    GarbageParent& noPiles = Point({.typeOfGarbage = {GarbageType::Paper}}, {-10.0f, 0.0f, 0.0f});
    s.Frame();
    EXPECT_FALSE(noKinds.GetIsFilled());
    EXPECT_FALSE(noPiles.GetIsFilled());
    EXPECT_EQ(AllPieces(), 0);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(SpawnScene, TheSpawnerDropsAFreshGroupEverySecondsToSpawnAndItsPiecesKeepTheirSize) {
    auto& root =
        s.Spawn(content::TrashSpawnerPoint({.groups = {content::TrashSpawnerGroup(5)}, .secondsToSpawn = 2.0f}),
                {0.0f, 0.0f, 10.0f});
    TrashSpawner& spawner = *root.GetComponent<TrashSpawner>();
    // The spawner drops its first group; its pieces start at once, leave the
    // group while it is still at zero scale, and the emptied group goes.
    s.Frame();
    s.Frame();
    // The reference to the dropped group is empty again because the group went once its pieces
    // left it. That frees the spawner for the next drop without anyone collecting the five pieces.
    EXPECT_FALSE(spawner.t);
    EXPECT_TRUE(spawner.available);
    EXPECT_EQ(AllPieces(), 5);
    for (TrashController* t : s.world.FindObjectsOfType<TrashController>()) {
        EXPECT_EQ(t->iniScale, glm::vec3(1.0f)) << "pieces of a group that pops in from zero are full size";
        EXPECT_LT(glm::distance(t->transform().position(), root.transform().position()), 1.5f);
    }
    // 1.9 seconds stay short of the 2.0 second interval and the next 0.2 cross it. Nobody picks up
    // the first five, so the second group brings the total to ten.
    s.RunSeconds(1.9f);
    EXPECT_EQ(AllPieces(), 5);
    s.RunSeconds(0.2f);
    EXPECT_EQ(AllPieces(), 10);
}

// The town's trickle: a group under smells stays until the vacuum has been
// through them, so litter does not pile up while the player is away.
TEST_F(SpawnScene, AGroupUnderSmellsWaitsForTheVacuumBeforeTheNextDrops) {
    auto& root =
        s.Spawn(content::TrashSpawnerPoint({.groups = {content::TrashSpawnerGroup(5, true)}, .secondsToSpawn = 2.0f}),
                {0.0f, 0.0f, 10.0f});
    TrashSpawner& spawner = *root.GetComponent<TrashSpawner>();
    // Ten times the interval, so a spawner that ignored the waiting group would have dropped many
    // more than five pieces by now.
    s.RunSeconds(20.0f);
    EXPECT_EQ(AllPieces(), 5) << "one handful, however long nobody comes";
    ASSERT_TRUE(spawner.t);
    // The id is kept because spawner.t will point to the new group later. A non-empty reference
    // alone could not tell the old group from a fresh one.
    const engine::ObjectId first = spawner.t->Id();
    // The vacuum's reach sweeps over the spot.
    engine::GameObject& vacuum = s.world.CreateGameObject("Vacuum");
    vacuum.tag = "Vacuum";
    vacuum.AddComponent<engine::Rigidbody>().isKinematic = true;
    vacuum.AddComponent<engine::SphereCollider>(1.5f, true);
    vacuum.transform().SetPosition(root.transform().position());
    s.RunSeconds(0.5f);
    // Moved away so that the next group is not swept as well. The four seconds leave time for the
    // smell to fade, the old group to go and the two second interval to pass.
    vacuum.transform().SetPosition({50.0f, 0.0f, -50.0f});
    s.RunSeconds(4.0f);
    ASSERT_TRUE(spawner.t);
    EXPECT_FALSE(spawner.t->Id() == first) << "a fresh handful after the player came by";
    EXPECT_GE(AllPieces(), 10);
}

TEST_F(SpawnScene, AnAreaRaisesItsEventOnEveryEntryAndTheRobotAreaFindsTheToyMachineInTheTutorial) {
    auto& robot =
        s.Spawn(content::GarbageArea({.nameId = "areaGroupRobot", .eventToTrigger = GameEvents::CactusZoneFound}),
                {20.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(robot.GetComponent<GarbageAreaGroup>()->_sphereCollider->radius(), 1.0f);
    auto& plain = s.Spawn(content::GarbageArea({.nameId = "other"}), {-20.0f, 0.0f, 0.0f});
    // Puts the player on the area's centre for one frame and takes it away for another, so that a
    // second visit to the same area counts as a new entry.
    auto enter = [&](engine::GameObject& area) {
        player->transform().SetPosition(area.transform().position());
        s.Frame();
        player->transform().SetPosition({50.0f, 0.0f, 50.0f});
        s.Frame();
    };
    // At step 4 the robot area raises the tutorial event first and its own event after it. At -1
    // only its own follows, and the plain area, which has no event set, adds nothing: three
    // entries after three visits.
    gc->tutorialStatus = 4;
    enter(robot);
    EXPECT_EQ(events->seen, (std::vector<GameEvents>{GameEvents::TutoToyMachineFound, GameEvents::CactusZoneFound}));
    gc->tutorialStatus = -1;
    enter(robot);
    enter(plain);
    EXPECT_EQ(events->seen, (std::vector<GameEvents>{GameEvents::TutoToyMachineFound, GameEvents::CactusZoneFound,
                                                     GameEvents::CactusZoneFound}));
}
