// Trigger contacts, bodies and queries of the physics layer, on small scenes
// stepped frame by frame. Components write down every contact they hear of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;
std::vector<std::string> g_log;

class Contacts : public Component {
public:
    void OnTriggerEnter(Collider& other) override {
        g_log.push_back(gameObject().name + "+" + other.gameObject().name);
    }
    void OnTriggerExit(Collider& other) override { g_log.push_back(gameObject().name + "-" + other.gameObject().name); }
};

// Destroys an object (its own by default) or disables a collider on its first contact.
class Spoiler : public Component {
public:
    GameObject* destroyTarget = nullptr;
    Collider* disableTarget = nullptr;
    void OnTriggerEnter(Collider& other) override {
        g_log.push_back(gameObject().name + " spoils");
        if (destroyTarget) world().Destroy(destroyTarget);
        if (disableTarget) disableTarget->SetEnabled(false);
        destroyTarget = nullptr;
        disableTarget = nullptr;
    }
};

struct PhysicsTest : ::testing::Test {
    void SetUp() override { g_log.clear(); }

    GameObject& Zone(const std::string& name, glm::vec3 pos, glm::vec3 size = glm::vec3(2.0f), bool trigger = true) {
        GameObject& o = world.CreateGameObject(name);
        o.transform().SetPosition(pos);
        o.AddComponent<BoxCollider>(size, trigger);
        o.AddComponent<Contacts>();
        return o;
    }
    // A kinematic walker with a solid ball, as the town's character is set up.
    GameObject& Walker(const std::string& name, glm::vec3 pos, bool trigger = false) {
        GameObject& o = world.CreateGameObject(name);
        o.transform().SetPosition(pos);
        o.AddComponent<SphereCollider>(0.5f, trigger);
        o.AddComponent<Rigidbody>().isKinematic = true;
        o.AddComponent<Contacts>();
        return o;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    PhysicsSystem& physics() { return world.GetSystem<PhysicsSystem>(); }

    World world;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(PhysicsTest, EnterAndExitReachBothObjectsOncePerContact) {
    Zone("zone", {0, 1, 0});
    GameObject& w = Walker("walker", {-5, 1, 0});
    Steps(2);
    EXPECT_TRUE(g_log.empty());

    w.transform().SetPosition({0, 1, 0});
    Steps(1);
    EXPECT_EQ(g_log, (Log{"zone+walker", "walker+zone"}));
    Steps(5);  // staying inside says nothing more
    EXPECT_EQ(g_log.size(), 2u);

    w.transform().SetPosition({5, 1, 0});
    Steps(1);
    EXPECT_EQ(g_log, (Log{"zone+walker", "walker+zone", "zone-walker", "walker-zone"}));
    EXPECT_EQ(physics().contactCount(), 0u);
}

TEST_F(PhysicsTest, APairNeedsATriggerAndABody) {
    struct Case {
        const char* what;
        bool aTrigger, aBody, bTrigger, bBody;
        bool bodyOnParent;  // b's body sits on a parent object instead of b itself
        bool pairs;
    };
    const Case cases[] = {
        {"two static triggers", true, false, true, false, false, false},
        {"static trigger and static solid", true, false, false, false, false, false},
        {"two solids, one with a body", false, true, false, false, false, false},
        {"trigger with a body and static solid", true, true, false, false, false, true},
        {"static trigger and solid with a body", true, false, false, true, false, true},
        {"static trigger and solid whose parent has the body", true, false, false, true, true, true},
        {"two triggers with kinematic bodies", true, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        g_log.clear();
        GameObject& a = w.CreateGameObject("a");
        a.AddComponent<SphereCollider>(1.0f, c.aTrigger);
        a.AddComponent<Contacts>();
        if (c.aBody) a.AddComponent<Rigidbody>().isKinematic = true;
        GameObject* holder = nullptr;
        if (c.bodyOnParent) holder = &w.CreateGameObject("holder");
        GameObject& b = w.CreateGameObject("b", holder ? &holder->transform() : nullptr);
        b.transform().SetPosition({0.5f, 0, 0});
        b.AddComponent<BoxCollider>(glm::vec3(1.0f), c.bTrigger);
        b.AddComponent<Contacts>();
        if (c.bBody) (holder ? *holder : b).AddComponent<Rigidbody>().isKinematic = true;
        w.Step(kDt);
        EXPECT_EQ(g_log.size(), c.pairs ? 2u : 0u);
    }
}

TEST_F(PhysicsTest, CollidersOfOneObjectOrOneBodyNeverMeet) {
    GameObject& player = Walker("player", {0, 1, 0});
    player.AddComponent<SphereCollider>(2.0f, true);  // the reach, on the same object
    GameObject& reach = world.CreateGameObject("reach", &player.transform());
    reach.AddComponent<SphereCollider>(3.0f, true);  // a child moved by the same body
    reach.AddComponent<Contacts>();
    Steps(2);
    EXPECT_TRUE(g_log.empty());

    Zone("zone", {0, 1, 2.5f});
    Steps(1);
    // The zone meets the reach child; it also meets the player's own trigger.
    EXPECT_EQ(g_log, (Log{"player+zone", "zone+player", "reach+zone", "zone+reach"}));
}

TEST_F(PhysicsTest, ExitsComeBeforeEntersInRegistrationOrder) {
    Zone("a", {0, 1, 0});
    Zone("b", {3, 1, 0});
    Zone("c", {3, 1, 0.5f});
    GameObject& w = Walker("w", {0, 1, 0});
    Steps(1);
    g_log.clear();
    w.transform().SetPosition({3, 1, 0});  // leaves a, enters b and c at once
    Steps(1);
    EXPECT_EQ(g_log, (Log{"a-w", "w-a", "b+w", "w+b", "c+w", "w+c"}));
}

TEST_F(PhysicsTest, DisablingEndsTheContactSilentlyAndEnablingStartsANewOne) {
    GameObject& zone = Zone("zone", {0, 1, 0});
    GameObject& w = Walker("w", {0, 1, 0});
    Steps(1);
    ASSERT_EQ(g_log.size(), 2u);
    g_log.clear();

    auto* box = zone.GetComponent<BoxCollider>();
    box->SetEnabled(false);
    Steps(3);
    EXPECT_TRUE(g_log.empty());
    box->SetEnabled(true);
    Steps(1);
    // Enabled again, the zone counts as joining after the walker.
    EXPECT_EQ(g_log, (Log{"w+zone", "zone+w"}));
    g_log.clear();

    // Deactivating the walker's object works the same way.
    w.SetActive(false);
    Steps(1);
    EXPECT_TRUE(g_log.empty());
    w.SetActive(true);
    Steps(1);
    EXPECT_EQ(g_log, (Log{"zone+w", "w+zone"}));
    g_log.clear();

    world.Destroy(&w);
    Steps(2);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(zone.colliderCount, 1);
}

TEST_F(PhysicsTest, AHandlerThatDestroysOrDisablesStopsTheCallsOfThatContact) {
    // The trash's own handler destroys it: the handler after it, the zones'
    // side and the trash's second contact must not hear of it, and nothing exits later.
    GameObject& trash = Walker("trash", {0, 1, 0});
    trash.AddComponent<Spoiler>().destroyTarget = &trash;
    Ref<GameObject> trashRef(trash);
    trash.AddComponent<Contacts>();
    GameObject& zoneA = Zone("zoneA", {0, 1, 0});
    GameObject& zoneB = Zone("zoneB", {0.5f, 1, 0});
    // zoneA turns zoneB's collider off on its first contact, before zoneB's contacts are told.
    zoneA.AddComponent<Spoiler>().disableTarget = zoneB.GetComponent<BoxCollider>();
    GameObject& other = Walker("other", {10, 1, 0});
    Steps(1);
    EXPECT_FALSE(trashRef.IsValid());
    EXPECT_EQ(g_log, (Log{"trash+zoneA", "trash spoils"}));

    g_log.clear();
    other.transform().SetPosition({0.25f, 1, 0});
    Steps(1);
    EXPECT_EQ(g_log, (Log{"zoneA+other", "zoneA spoils", "other+zoneA"}));
    Steps(5);
    EXPECT_EQ(g_log.size(), 3u);
    EXPECT_EQ(physics().contactCount(), 1u);
}

TEST_F(PhysicsTest, DynamicBodiesFallToTheGroundAndKinematicOnesStay) {
    struct Case {
        const char* what;
        bool box, kinematic, gravity;
        float startY, expectY;
    };
    const float halfDiagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {"ball rests on its lowest point", false, false, true, 10.0f, 0.5f},
        {"turned box rests on its corner", true, false, true, 10.0f, halfDiagonal},
        {"ball below the ground is lifted", false, false, true, -3.0f, 0.5f},
        {"kinematic body does not fall", false, true, true, 10.0f, 10.0f},
        {"body without gravity floats", false, false, false, 10.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        GameObject& o = w.CreateGameObject("o");
        o.transform().SetPosition({0, c.startY, 0});
        o.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
        if (c.box)
            o.AddComponent<BoxCollider>(glm::vec3(1.0f));
        else
            o.AddComponent<SphereCollider>(0.5f);
        auto& rb = o.AddComponent<Rigidbody>();
        rb.isKinematic = c.kinematic;
        rb.useGravity = c.gravity;
        for (int i = 0; i < 180; ++i) w.Step(kDt);
        EXPECT_NEAR(o.transform().position().y, c.expectY, 1e-4f);
        EXPECT_EQ(rb.velocity.y, 0.0f);
    }
}

TEST_F(PhysicsTest, DynamicBodyIsStoppedBySolidsButNotByTriggers) {
    Zone("wall", {3, 1, 0}, {1, 4, 10}, /*trigger=*/false);
    Zone("zone", {-3, 1, 0}, {1, 4, 10}, /*trigger=*/true);
    GameObject& ball = world.CreateGameObject("ball");
    ball.transform().SetPosition({0, 0.5f, 0});
    ball.AddComponent<SphereCollider>(0.5f);
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.velocity = {6, 0, 0};
    Steps(60);
    EXPECT_NEAR(ball.transform().position().x, 2.0f, 1e-3f);  // face of the wall minus the radius
    EXPECT_EQ(rb.velocity.x, 0.0f);

    rb.velocity = {-6, 0, 0};
    Steps(120);
    EXPECT_LT(ball.transform().position().x, -4.0f);
}

TEST_F(PhysicsTest, TurnedBoxesAreTestedAsTheyAreNotAsTheirBounds) {
    GameObject& box = Zone("box", {0, 0, 0}, glm::vec3(2.0f));
    box.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    // A corner of the box's bounds (|x| = |z| = 1.414) is outside the turned box.
    EXPECT_TRUE(Physics::OverlapSphere({1.3f, 0, 1.3f}, 0.1f).empty());
    EXPECT_EQ(Physics::OverlapSphere({1.3f, 0, 0}, 0.1f).size(), 1u);  // along a diagonal of the box

    // Box against box: a walker box beside the corner's bounds does not enter until it reaches the box.
    GameObject& w = world.CreateGameObject("w");
    w.AddComponent<BoxCollider>(glm::vec3(0.5f));
    w.AddComponent<Rigidbody>().isKinematic = true;
    w.AddComponent<Contacts>();
    w.transform().SetPosition({1.2f, 0, 1.2f});
    Steps(1);
    EXPECT_TRUE(g_log.empty());
    w.transform().SetPosition({0.9f, 0, 0.9f});
    Steps(1);
    EXPECT_EQ(g_log, (Log{"box+w", "w+box"}));
}

TEST_F(PhysicsTest, RaycastFindsTheNearestHitOnTheAskedLayers) {
    auto wall = [&](const char* name, float x, int layer, bool trigger = false) -> GameObject& {
        GameObject& o = Zone(name, {x, 0, 0}, glm::vec3(1.0f), trigger);
        o.layer = layer;
        return o;
    };
    wall("far", 300.0f, 0);  // many cells away
    wall("near", 5.0f, 3);
    wall("mid", 10.0f, 0);
    wall("ghost", 2.0f, 0, /*trigger=*/true);
    struct Case {
        const char* what;
        glm::vec3 origin, dir;
        float maxDistance;
        uint32_t mask;
        bool triggers;
        const char* expect;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {"nearest solid", {0, 0, 0}, {1, 0, 0}, INFINITY, Physics::AllLayers, false, "near", 4.5f},
        {"mask skips layer 3", {0, 0, 0}, {1, 0, 0}, INFINITY, ~(1u << 3), false, "mid", 9.5f},
        {"triggers when asked", {0, 0, 0}, {2, 0, 0}, INFINITY, Physics::AllLayers, true, "ghost", 1.5f},
        {"too short", {0, 0, 0}, {1, 0, 0}, 4.0f, Physics::AllLayers, false, nullptr, 0},
        {"from the other side", {400, 0, 0}, {-1, 0, 0}, INFINITY, Physics::AllLayers, false, "far", 99.5f},
        {"far across empty cells", {20, 0, 0}, {1, 0, 0}, 1000.0f, Physics::AllLayers, false, "far", 279.5f},
        {"starting inside skips that one", {5, 0, 0}, {1, 0, 0}, INFINITY, Physics::AllLayers, false, "mid", 4.5f},
        {"pointing away", {0, 0, 0}, {-1, 0, 0}, INFINITY, Physics::AllLayers, false, nullptr, 0},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, INFINITY, Physics::AllLayers, false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.dir, c.maxDistance, c.mask, hit, c.triggers);
        ASSERT_EQ(got, c.expect != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.collider->gameObject().name, c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-5f);
        EXPECT_LT(glm::dot(hit.normal, c.dir), 0.0f);
    }

    // A long turned wall is filed in the first cell the ray crosses, but the
    // ray meets it only beyond a post that lies in a later cell.
    GameObject& diagonal = Zone("diagonal", {6.5f, 0, 102}, {12.5f, 1, 0.5f}, false);
    diagonal.transform().SetRotation(glm::angleAxis(glm::radians(28.6f), glm::vec3(0, 1, 0)));
    Zone("post", {6, 0, 100}, glm::vec3(1.0f), false);
    RaycastHit first;
    ASSERT_TRUE(Physics::Raycast({0, 0, 100}, {1, 0, 0}, INFINITY, Physics::AllLayers, first));
    EXPECT_EQ(first.collider->gameObject().name, "post");

    // A collider too big for the cells (the ground) is still hit, from above.
    GameObject& ground = Zone("ground", {0, -1, 0}, {2000, 1, 2000}, false);
    ground.layer = 8;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({50, 20, 50}, {0, -1, 0}, INFINITY, 1u << 8, hit));
    EXPECT_EQ(hit.collider, ground.GetComponent<Collider>());
    EXPECT_NEAR(hit.point.y, -0.5f, 1e-4f);
}

TEST_F(PhysicsTest, AStaticColliderThatMovesIsFoundAtItsNewPlace) {
    GameObject& holder = world.CreateGameObject("holder");  // no collider, no body
    GameObject& zone = Zone("zone", {0, 0, 0});
    zone.transform().SetParent(&holder.transform());
    Walker("w", {40, 0, 0});
    Steps(2);
    ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f).size(), 1u);

    holder.transform().SetPosition({40, 0, 0});  // moved through its parent
    Steps(1);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.5f).empty());
    EXPECT_EQ(Physics::OverlapSphere({40, 0, 0}, 0.5f).size(), 2u);
    EXPECT_EQ(g_log, (Log{"zone+w", "w+zone"}));
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({40, 10, 0}, {0, -1, 0}, INFINITY, Physics::AllLayers, hit, true));

    // Growing a resting collider counts as a move too.
    g_log.clear();
    GameObject& area = world.CreateGameObject("area");
    area.transform().SetPosition({43, 0, 0});
    auto& sphere = area.AddComponent<SphereCollider>(1.0f, true);
    area.AddComponent<Contacts>();
    Steps(1);
    EXPECT_TRUE(g_log.empty());
    sphere.SetRadius(3.0f);
    Steps(1);
    EXPECT_EQ(g_log, (Log{"w+area", "area+w"}));
}

TEST_F(PhysicsTest, ABodyAddedOrRemovedLaterChangesWhichCollidersMove) {
    Zone("a", {0, 0, 0});
    GameObject& b = Zone("b", {1, 0, 0});
    Steps(1);
    EXPECT_TRUE(g_log.empty());  // two static triggers

    auto& rb = b.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    EXPECT_EQ(b.GetComponent<Collider>()->attachedRigidbody(), &rb);
    Steps(1);
    EXPECT_EQ(g_log, (Log{"a+b", "b+a"}));
    EXPECT_EQ(physics().movingColliderCount(), 1u);

    world.Destroy(&rb);
    EXPECT_EQ(b.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(physics().movingColliderCount(), 0u);
    Steps(1);
    // Without a body the pair is no contact any more, and both still exist: they hear it end.
    EXPECT_EQ(g_log, (Log{"a+b", "b+a", "a-b", "b-a"}));
}

// Pieces lying in the town sleep: a sleeper keeps its contacts without exits,
// and wakes for a moving zone, a zone switched on over it, a push or a move.
TEST_F(PhysicsTest, RestingBodiesSleepAndWakeForWhatConcernsThem) {
    GameObject& piece = world.CreateGameObject("piece");
    piece.transform().SetPosition({3, 0.3f, 0});
    piece.AddComponent<SphereCollider>(0.25f, true);
    Rigidbody& rb = piece.AddComponent<Rigidbody>();
    piece.AddComponent<Contacts>();
    GameObject& zone = Zone("zone", {3, 1, 0});
    auto sorted = [] {
        Log l = g_log;
        std::sort(l.begin(), l.end());
        return l;
    };
    Steps(90);  // lands, lies still, sleeps
    EXPECT_EQ(sorted(), (Log{"piece+zone", "zone+piece"}));
    float rest = piece.transform().position().y;
    EXPECT_LT(rest, 0.3f) << "it fell to the ground";
    g_log.clear();
    Steps(60);
    EXPECT_TRUE(g_log.empty()) << "sleeping keeps the contact: no exit, no second enter";

    // A kinematic walker (the character's reach) still meets the sleeper.
    GameObject& w = Walker("walker", {-5, 0.5f, 0}, true);
    Steps(1);
    g_log.clear();
    w.transform().SetPosition({3.0f, 0.5f, 0.3f});
    Steps(1);
    EXPECT_EQ(sorted(), (Log{"piece+walker", "walker+piece", "walker+zone", "zone+walker"}));
    w.transform().SetPosition({-5, 0.5f, 0});
    Steps(1);
    g_log.clear();

    // A zone switched on over the sleeper is entered.
    g_log.clear();
    GameObject& late = Zone("late", {3, 0.5f, 0});
    (void)late;
    Steps(1);
    EXPECT_EQ(sorted(), (Log{"late+piece", "piece+late"}));

    // Moving the static zone away ends the carried contact.
    g_log.clear();
    Steps(60);
    zone.transform().SetPosition({20, 1, 0});
    Steps(1);
    EXPECT_EQ(sorted(), (Log{"piece-zone", "zone-piece"}));

    // A velocity wakes it: it flies off and falls again.
    rb.velocity = {0, 5, 0};
    Steps(10);
    EXPECT_GT(piece.transform().position().y, rest + 0.2f);
    Steps(120);
    EXPECT_NEAR(piece.transform().position().y, rest, 1e-3f);
}

// Two pieces asleep against each other keep their contact at rest, and every
// change that could end it is still heard: a wake, a lost collider or body.
TEST_F(PhysicsTest, AContactBetweenSleepersEndsAsAnyOtherWould) {
    struct Case {
        const char* what;
        void (*poke)(World& w, GameObject& a, GameObject& b);
        Log log;          // contacts heard in the steps after the poke
        size_t contacts;  // contacts left then
    };
    const Case cases[] = {
        {"left alone", [](World&, GameObject&, GameObject&) {}, {}, 1},
        {"one pushed away",
         [](World&, GameObject& a, GameObject&) {
             a.GetComponent<Rigidbody>()->velocity = {-20, 0, 0};
         },
         {"a-b", "b-a"},
         0},
        {"one woken but staying",
         [](World&, GameObject& a, GameObject&) { a.GetComponent<Rigidbody>()->useGravity = false; },
         {},
         1},
        {"a collider disabled",
         [](World&, GameObject& a, GameObject&) { a.GetComponent<Collider>()->SetEnabled(false); },
         {},
         0},
        {"an object destroyed", [](World& w, GameObject& a, GameObject&) { w.Destroy(&a); }, {}, 0},
        {"one body removed",
         [](World& w, GameObject& a, GameObject&) { w.Destroy(a.GetComponent<Rigidbody>()); },
         {},
         1},
        {"both bodies removed",
         [](World& w, GameObject& a, GameObject& b) {
             w.Destroy(a.GetComponent<Rigidbody>());
             w.Destroy(b.GetComponent<Rigidbody>());
         },
         {"a-b", "b-a"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        auto piece = [&](const char* name, float x) -> GameObject& {
            GameObject& o = w.CreateGameObject(name);
            o.transform().SetPosition({x, 0, 0});
            o.AddComponent<SphereCollider>(0.25f, true);
            o.AddComponent<Rigidbody>();
            o.AddComponent<Contacts>();
            return o;
        };
        GameObject& a = piece("a", 0.0f);
        GameObject& b = piece("b", 0.3f);
        PhysicsSystem& ps = w.GetSystem<PhysicsSystem>();
        for (int i = 0; i < 60; ++i) w.Step(kDt);
        ASSERT_EQ(ps.awakeBodyCount(), 0u);
        ASSERT_EQ(ps.contactCount(), 1u);
        g_log.clear();
        c.poke(w, a, b);
        for (int i = 0; i < 5; ++i) w.Step(kDt);
        EXPECT_EQ(g_log, c.log);
        EXPECT_EQ(ps.contactCount(), c.contacts);
    }
}

// A sleeper is out of the step's lists (the awake count shows it) and each
// cause that wakes it brings it back; writing a value that changes nothing
// (a zero velocity, the gravity it slept with) leaves it asleep.
TEST_F(PhysicsTest, ASleeperLeavesTheStepAndComesBackForEachCause) {
    struct Case {
        const char* what;
        void (*poke)(Rigidbody& rb);
        bool wakes;
        float dy;  // how far up it has gone ten steps later (about)
    };
    const Case cases[] = {
        {"velocity up",
         [](Rigidbody& rb) {
             rb.velocity = {0, 4, 0};
         },
         true, 0.5f},
        {"impulse up",
         [](Rigidbody& rb) {
             rb.AddForce({0, 4, 0}, ForceMode::Impulse);
         },
         true, 0.5f},
        {"force up",
         [](Rigidbody& rb) {
             rb.AddForce({0, 600, 0});
         },
         true, 1.5f},
        {"gravity off", [](Rigidbody& rb) { rb.useGravity = false; }, true, 0.0f},
        {"made kinematic", [](Rigidbody& rb) { rb.isKinematic = true; }, true, 0.0f},
        {"moved by its transform", [](Rigidbody& rb) { rb.MovePosition(rb.position() + glm::vec3(1, 0, 0)); }, true,
         0.0f},
        {"zero velocity", [](Rigidbody& rb) { rb.velocity = glm::vec3(0.0f); }, false, 0.0f},
        {"the same gravity", [](Rigidbody& rb) { rb.useGravity = true; }, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        GameObject& o = w.CreateGameObject("piece");
        o.transform().SetPosition({0, 0.25f, 0});
        o.AddComponent<SphereCollider>(0.25f, true);
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        PhysicsSystem& ps = w.GetSystem<PhysicsSystem>();
        for (int i = 0; i < 90; ++i) w.Step(kDt);  // it drops to the ground, lies still, sleeps
        ASSERT_EQ(ps.awakeBodyCount(), 0u);
        float y = o.transform().position().y;
        c.poke(rb);
        w.Step(kDt);
        EXPECT_EQ(ps.awakeBodyCount(), c.wakes ? 1u : 0u);
        for (int i = 0; i < 9; ++i) w.Step(kDt);
        EXPECT_NEAR(o.transform().position().y - y, c.dy, 0.2f);
    }
}
