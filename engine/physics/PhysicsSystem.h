// Physics of the world: colliders, trigger contacts, bodies with gravity, ray
// casts, over a uniform-grid broadphase.
//
// Owns: the registered colliders (one proxy each: world shape, bounds, grid
// cells), the registered bodies, and the set of trigger contacts of the last
// step. Colliders and bodies join in their OnEnable and leave in OnDisable.
//
// Runs in the physics phase of the frame (after Start, before Update):
//   1. colliders of objects the world reports as moved are refiled
//      (World::TakeChangedObjects); static colliders are touched only then
//   2. every collider with a body is refiled from its transform
//   3. dynamic bodies: gravity and forces, drag, the ground plane, then push-out
//      from the solid colliders they overlap
//   4. trigger contacts are found from the colliders with bodies and compared
//      with the last step's; contacts where neither side is looking (between
//      sleepers, or a sleeper and a static zone) rest in a set of their own
//      that no step walks, until one of their colliders wakes, moves, changes
//      body or leaves
//   5. exits, then enters, are dispatched in a fixed order (by the colliders'
//      registration order), each call made only while both colliders are still
//      registered and neither they nor their objects are being destroyed
// So a frame costs in proportion to the colliders with bodies, not the town.
//
// Rules:
//   - A collider's body is the nearest enabled Rigidbody on its object or an
//     ancestor; colliders of one body move together and never meet each other.
//   - A trigger contact is a pair of colliders of different objects (and not of
//     one body) of which at least one is a trigger and at least one has a body.
//     Both objects' components get OnTriggerEnter(other) when it begins and
//     OnTriggerExit(other) when it ends; disabled components are called too, so
//     a sleeping behaviour can wake on contact.
//   - Disabling a collider, deactivating or destroying its object ends its
//     contacts with no exit call; enabling it again where it overlaps gives a
//     fresh enter.
//   - Dynamic bodies rest on the plane y = groundHeight (their lowest solid
//     collider point, or their origin when they have no solid collider) and are
//     moved out of solid colliders along the shortest way; two dynamic bodies
//     share the move by mass. Kinematic bodies and static colliders never move.
// Depends on engine/core only.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsGrid.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsSystem : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s²
    float groundHeight = 0.0f;              // y of the ground plane

    void Physics(float dt) override;

    // ---- queries (any time; moved colliders are brought up to date first) --
    // Nearest collider hit by the ray within maxDistance whose object's layer
    // is in layerMask (bit 1 << layer). A ray that starts inside a collider
    // does not hit that collider.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit, bool hitTriggers);
    // Colliders overlapping the sphere, in registration order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, bool hitTriggers);
    // Refiles the colliders of objects moved since the last look.
    void SyncTransforms();

    // ---- registration (Collider and Rigidbody call these) ----------------
    void Register(Collider& c);
    void Unregister(Collider& c);
    void ShapeChanged(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    // A setting that may wake it (velocity, gravity, kinematic, a force) was written.
    void BodyChanged(Rigidbody& rb);
    Rigidbody* AttachedBody(const Collider& c) const;
    // Nearest registered body on obj or an ancestor.
    static Rigidbody* FindBody(GameObject& obj);

    // ---- numbers for tests, benchmarks and the debug windows --------------
    size_t colliderCount() const { return _proxies.size() - _freeProxies.size(); }
    size_t movingColliderCount() const { return _bodyProxies.size(); }
    size_t contactCount() const { return _pairs.size() + _restingCount; }
    size_t awakeBodyCount() const { return _awake.size(); }
    const PhysicsGrid& grid() const { return _grid; }

private:
    static constexpr uint32_t kNone = ~0u;

    // What a query reads of every candidate, kept apart from the rest of the
    // proxy (same index) so that most candidates are turned down from a small
    // array that stays in cache.
    struct Hot {
        Bounds bounds;
        uint32_t stamp = 0;  // last query that looked at it
    };
    struct Proxy {
        uint32_t serial = 0;    // registration number; 0 marks a free slot
        uint32_t body = kNone;  // slot in _bodies
        GameObject* object = nullptr;
        Collider* collider = nullptr;
        uint32_t bodyListPos = kNone;   // index in _bodyProxies
        uint32_t awakeListPos = kNone;  // index in _awakeProxies
        uint32_t nextOnObject = kNone;
        bool ownBody = false;          // its body sits on its own object
        uint32_t refreshedStep = 0;    // last step whose shape update touched it
        uint32_t restingHead = kNone;  // first of its resting contacts in _resting
        ColliderShape shape;
        GridCells cells;
    };
    struct Body {
        Rigidbody* rb = nullptr;
        std::vector<uint32_t> proxies;
        glm::vec3 pending{0.0f};  // move gathered during this step
        // A body that has lain still for a while sleeps: it is neither moved
        // nor refiled nor queried until something wakes it (a velocity, a
        // force, a move of its transform, a change of gravity, a collider
        // appearing or moving over it). Its contacts carry over meanwhile.
        // Sleepers are kept out of _awake, so no step loop visits them; a
        // write to one of their settings puts them on _changedSleepers.
        bool asleep = false;
        bool sleptWithGravity = true;
        bool inAwake = false;        // listed in _awake
        bool changedAsleep = false;  // listed in _changedSleepers
        int stillSteps = 0;
    };
    static constexpr int kStepsToSleep = 30;
    uint32_t _step = 1;  // counts physics steps
    bool Asleep(uint32_t body) const { return body != kNone && _bodies[body].asleep; }
    bool QueriesNow(uint32_t proxy) const { return _proxies[proxy].body != kNone && !Asleep(_proxies[proxy].body); }
    void Wake(uint32_t body);
    void WakeAround(const Bounds& bounds);
    void AddAwake(uint32_t body);
    void ListAwake(uint32_t proxy);
    void UnlistAwake(uint32_t proxy);
    void DropSleepers();
    struct Pair {
        uint32_t serialA, serialB;  // serialA < serialB
        uint32_t proxyA, proxyB;
        uint64_t key() const { return (uint64_t(serialA) << 32) | serialB; }
    };
    struct Event {
        Pair pair;
        bool enter;
    };
    // A contact at rest, on the lists of both its colliders: side 0 is the
    // list of pair.proxyA, side 1 that of pair.proxyB.
    struct Resting {
        Pair pair;
        uint32_t next[2] = {kNone, kNone};
        uint32_t prev[2] = {kNone, kNone};
    };
    void Rest(const Pair& pair);
    void Unrest(uint32_t proxy);

    // [SECTION] bookkeeping
    uint32_t& ObjectHead(const GameObject& obj);
    void LinkBody(uint32_t p);
    void SetBody(uint32_t p, uint32_t body);
    void RelinkSubtree(Transform& t);
    void Refresh(uint32_t p);
    void TakeMoved(bool includeBodies);
    uint32_t NextStamp();
    bool Alive(uint32_t proxy, uint32_t serial) const;
    bool Gone(const Proxy& p) const;
    // [SECTION] step
    void Integrate(float dt);
    bool IntegrateBody(uint32_t slot, float dt);
    void MoveBody(Body& body, const glm::vec3& d);
    void Ground(Body& body, glm::vec3& v);
    void PushOut(uint32_t bodySlot, glm::vec3& v);
    bool PushApart(uint32_t bodySlot, uint32_t self, uint32_t other, glm::vec3& v);
    void FindContacts();
    void CarryOverResting();
    void CollectEnded();
    void CollectBegun();
    void FindContactsOf(uint32_t proxy);
    void Dispatch(const Event& e);
    bool CallSide(uint32_t self, uint32_t selfSerial, uint32_t other, uint32_t otherSerial, bool enter);

    World& _world;
    PhysicsGrid _grid;
    std::vector<Proxy> _proxies;
    std::vector<Hot> _hot;  // by proxy index
    std::vector<uint32_t> _freeProxies;
    std::vector<uint32_t> _objectHead;  // by ObjectId index: first proxy of that object
    std::vector<uint32_t> _bodyProxies;
    std::vector<Body> _bodies;
    std::vector<uint32_t> _freeBodies;
    std::vector<uint32_t> _awake;            // slots of bodies not asleep, ascending
    std::vector<uint32_t> _awakeProxies;     // colliders of the bodies in _awake, one array to walk
    std::vector<uint32_t> _changedSleepers;  // sleepers whose settings were written since the last step
    // While Integrate walks _awake: the next index it reads and the body it is
    // on, so that a body woken meanwhile is walked in slot order too.
    bool _inPass = false;
    size_t _passNext = 0;
    uint32_t _passSlot = 0;
    std::vector<Pair> _pairs;  // contacts of the last step with a side that looks, sorted by key
    // Contacts of the last step where neither side looked. Each stays here,
    // untouched, as long as a step would carry it over unchanged; anything
    // that could end it (a wake, a refile, a new body, unregistering) moves it
    // to _unrested, and the next step looks at it with the others.
    std::vector<Resting> _resting;
    std::vector<uint32_t> _freeResting;
    size_t _restingCount = 0;
    std::vector<Pair> _unrested;
    std::vector<Pair> _newPairs;
    std::vector<Pair> _mergeScratch;
    std::vector<Event> _events;
    std::vector<ObjectId> _callIds;  // CallSide's list of the components to call
    uint32_t _serial = 0;
    uint32_t _stamp = 0;
};

}  // namespace engine
