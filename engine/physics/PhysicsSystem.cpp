// [SECTION] registration
// [SECTION] bookkeeping
// [SECTION] step: integration, ground, push-out
// [SECTION] step: trigger contacts and dispatch
// [SECTION] queries
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <glm/geometric.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool InMask(const GameObject& obj, uint32_t mask) {
    return obj.layer >= 0 && obj.layer < 32 && ((mask >> obj.layer) & 1u) != 0;
}
}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : _world(world) {}

PhysicsSystem::~PhysicsSystem() {
    // The world unregisters everything before it drops its systems; this only
    // guards against a system dropped by hand.
    for (Proxy& p : _proxies)
        if (p.serial != 0) p.collider->_system = nullptr;
    for (Body& b : _bodies)
        if (b.rb) b.rb->_system = nullptr;
}

// ---- [SECTION] registration ------------------------------------------------

void PhysicsSystem::Register(Collider& c) {
    if (c._system) return;
    uint32_t id;
    if (!_freeProxies.empty()) {
        id = _freeProxies.back();
        _freeProxies.pop_back();
    } else {
        id = static_cast<uint32_t>(_proxies.size());
        _proxies.emplace_back();
        _hot.emplace_back();
    }
    if (++_serial == 0) ++_serial;  // 0 marks free slots
    Proxy& p = _proxies[id];
    p = Proxy{};
    Bounds& bounds = _hot[id].bounds;
    p.collider = &c;
    p.object = &c.gameObject();
    p.serial = _serial;
    uint32_t& head = ObjectHead(*p.object);
    p.nextOnObject = head;
    head = id;
    ++p.object->colliderCount;
    c._system = this;
    c._proxy = id;
    p.shape = c.ComputeShape(p.object->transform().localToWorldMatrix());
    bounds = p.shape.bounds();
    p.cells = _grid.Insert(id, bounds);
    LinkBody(id);
    if (p.body != kNone) Wake(p.body);
    WakeAround(bounds);
}

void PhysicsSystem::Unregister(Collider& c) {
    if (c._system != this) return;
    uint32_t id = c._proxy;
    Proxy& p = _proxies[id];
    SetBody(id, kNone);
    _grid.Remove(id, p.cells);
    for (uint32_t* link = &ObjectHead(*p.object); *link != kNone; link = &_proxies[*link].nextOnObject) {
        if (*link == id) {
            *link = p.nextOnObject;
            break;
        }
    }
    --p.object->colliderCount;
    // Contacts that name this serial are dropped silently at the next step.
    Unrest(id);
    p = Proxy{};
    _hot[id] = Hot{};
    _freeProxies.push_back(id);
    c._system = nullptr;
}

void PhysicsSystem::ShapeChanged(Collider& c) {
    if (c._system == this) Refresh(c._proxy);
}

void PhysicsSystem::Register(Rigidbody& rb) {
    if (rb._system) return;
    uint32_t slot;
    if (!_freeBodies.empty()) {
        slot = _freeBodies.back();
        _freeBodies.pop_back();
    } else {
        slot = static_cast<uint32_t>(_bodies.size());
        _bodies.emplace_back();
    }
    _bodies[slot] = Body{};
    _bodies[slot].rb = &rb;
    rb._system = this;
    rb._slot = slot;
    AddAwake(slot);
    RelinkSubtree(rb.transform());
}

void PhysicsSystem::Unregister(Rigidbody& rb) {
    if (rb._system != this) return;
    uint32_t slot = rb._slot;
    rb._system = nullptr;  // FindBody now looks past it
    rb._acceleration = glm::vec3(0.0f);
    // Its colliders fall to the next body up, or become static.
    std::vector<uint32_t> orphans = _bodies[slot].proxies;
    for (uint32_t p : orphans) LinkBody(p);
    Body& body = _bodies[slot];
    if (body.inAwake) _awake.erase(std::lower_bound(_awake.begin(), _awake.end(), slot));
    body.rb = nullptr;
    body.proxies.clear();
    body.inAwake = false;
    body.asleep = false;
    _freeBodies.push_back(slot);
}

void PhysicsSystem::BodyChanged(Rigidbody& rb) {
    if (rb._system != this) return;
    Body& body = _bodies[rb._slot];
    if (!body.asleep || body.changedAsleep) return;
    body.changedAsleep = true;
    _changedSleepers.push_back(rb._slot);
}

Rigidbody* PhysicsSystem::AttachedBody(const Collider& c) const {
    if (c._system != this) return FindBody(c.gameObject());
    uint32_t b = _proxies[c._proxy].body;
    return b == kNone ? nullptr : _bodies[b].rb;
}

Rigidbody* PhysicsSystem::FindBody(GameObject& obj) {
    for (Transform* t = &obj.transform(); t; t = t->parent())
        for (auto& comp : t->gameObject().components())
            if (auto* rb = ComponentCast<Rigidbody>(comp.get()); rb && rb->_system && !rb->IsDestroying()) return rb;
    return nullptr;
}

// ---- [SECTION] bookkeeping -------------------------------------------------

uint32_t& PhysicsSystem::ObjectHead(const GameObject& obj) {
    uint32_t index = obj.Id().index;
    if (index >= _objectHead.size()) _objectHead.resize(std::max<size_t>(index + 1, _objectHead.size() * 2), kNone);
    return _objectHead[index];
}

void PhysicsSystem::LinkBody(uint32_t p) {
    Rigidbody* rb = FindBody(*_proxies[p].object);
    if (rb && rb->_system != this) rb = nullptr;  // a body of another world cannot carry it
    SetBody(p, rb ? rb->_slot : kNone);
}

void PhysicsSystem::SetBody(uint32_t id, uint32_t body) {
    Proxy& p = _proxies[id];
    p.ownBody = body != kNone && &_bodies[body].rb->gameObject() == p.object;
    if (p.body == body) return;
    Unrest(id);
    if (p.body != kNone) {
        std::erase(_bodies[p.body].proxies, id);
        if (_bodies[p.body].inAwake) UnlistAwake(id);
    }
    if (p.bodyListPos != kNone) {
        uint32_t last = _bodyProxies.back();
        _bodyProxies[p.bodyListPos] = last;
        _proxies[last].bodyListPos = p.bodyListPos;
        _bodyProxies.pop_back();
        p.bodyListPos = kNone;
    }
    p.body = body;
    if (body != kNone) {
        _bodies[body].proxies.push_back(id);
        if (_bodies[body].inAwake) ListAwake(id);
        p.bodyListPos = static_cast<uint32_t>(_bodyProxies.size());
        _bodyProxies.push_back(id);
    }
}

void PhysicsSystem::RelinkSubtree(Transform& t) {
    GameObject& obj = t.gameObject();
    if (!obj.activeInHierarchy()) return;  // nothing below is registered
    if (obj.colliderCount > 0)
        for (uint32_t p = ObjectHead(obj); p != kNone; p = _proxies[p].nextOnObject) LinkBody(p);
    for (Transform* child : t.children()) RelinkSubtree(*child);
}

void PhysicsSystem::Refresh(uint32_t id) {
    Unrest(id);
    Proxy& p = _proxies[id];
    p.refreshedStep = _step;
    p.shape = p.collider->ComputeShape(p.object->transform().localToWorldMatrix());
    _hot[id].bounds = p.shape.bounds();
    p.cells = _grid.Update(id, p.cells, _hot[id].bounds);
}

void PhysicsSystem::TakeMoved(bool includeBodies) {
    for (GameObject* obj : _world.TakeChangedObjects()) {
        if (obj->colliderCount == 0) continue;
        for (uint32_t p = ObjectHead(*obj); p != kNone; p = _proxies[p].nextOnObject) {
            // A move may be a new parent, and with it another body (or none).
            if (!_proxies[p].ownBody) LinkBody(p);
            uint32_t body = _proxies[p].body;
            if (body == kNone) {
                Refresh(p);
                WakeAround(_hot[p].bounds);  // a zone moved over a sleeper
            } else {
                if (_bodies[body].asleep) Wake(body);  // refiled with the awake bodies below
                if (includeBodies) Refresh(p);
            }
        }
    }
}

void PhysicsSystem::SyncTransforms() { TakeMoved(true); }

uint32_t PhysicsSystem::NextStamp() {
    if (++_stamp == 0) {
        for (Hot& h : _hot) h.stamp = 0;
        _stamp = 1;
    }
    return _stamp;
}

bool PhysicsSystem::Gone(const Proxy& p) const { return p.collider->IsDestroying() || p.object->IsDestroying(); }

bool PhysicsSystem::Alive(uint32_t proxy, uint32_t serial) const {
    return proxy < _proxies.size() && _proxies[proxy].serial == serial && !Gone(_proxies[proxy]);
}

// ---- [SECTION] step: integration, ground, push-out ----------------------------

void PhysicsSystem::Wake(uint32_t body) {
    Body& b = _bodies[body];
    if (b.asleep)
        for (uint32_t p : b.proxies) Unrest(p);
    b.asleep = false;
    b.stillSteps = 0;
    if (!b.inAwake) AddAwake(body);
}

void PhysicsSystem::ListAwake(uint32_t proxy) {
    _proxies[proxy].awakeListPos = static_cast<uint32_t>(_awakeProxies.size());
    _awakeProxies.push_back(proxy);
}

void PhysicsSystem::UnlistAwake(uint32_t proxy) {
    uint32_t pos = _proxies[proxy].awakeListPos;
    uint32_t last = _awakeProxies.back();
    _awakeProxies[pos] = last;
    _proxies[last].awakeListPos = pos;
    _awakeProxies.pop_back();
    _proxies[proxy].awakeListPos = kNone;
}

void PhysicsSystem::AddAwake(uint32_t body) {
    _bodies[body].inAwake = true;
    for (uint32_t p : _bodies[body].proxies) ListAwake(p);
    auto at = std::lower_bound(_awake.begin(), _awake.end(), body);
    size_t index = static_cast<size_t>(at - _awake.begin());
    _awake.insert(at, body);
    // Woken during the walk: one behind the walk (or the body being walked)
    // shifts it on; one ahead is walked in its turn.
    if (_inPass && (index < _passNext || (index == _passNext && body <= _passSlot))) ++_passNext;
}

// Bodies that fell asleep in this step leave the awake list.
void PhysicsSystem::DropSleepers() {
    std::erase_if(_awake, [&](uint32_t slot) {
        Body& b = _bodies[slot];
        if (!b.asleep) return false;
        b.inAwake = false;
        for (uint32_t p : b.proxies) UnlistAwake(p);
        return true;
    });
}

void PhysicsSystem::WakeAround(const Bounds& bounds) {
    _grid.Query(bounds, [&](uint32_t q) {
        uint32_t body = _proxies[q].body;
        if (Asleep(body) && _hot[q].bounds.Intersects(bounds)) Wake(body);
    });
}

void PhysicsSystem::Physics(float dt) {
    ++_step;
    TakeMoved(false);
    for (uint32_t p : _awakeProxies) Refresh(p);
    Integrate(dt);
    FindContacts();
    for (const Event& e : _events) Dispatch(e);
    _events.clear();
}

// Walks the awake bodies and the sleepers whose settings were written, merged
// in slot order, which is the order pushes between bodies are settled in.
void PhysicsSystem::Integrate(float dt) {
    std::sort(_changedSleepers.begin(), _changedSleepers.end());
    bool moved = false;
    size_t k = 0;
    _inPass = true;
    _passNext = 0;
    for (;;) {
        bool awakeLeft = _passNext < _awake.size();
        bool changedLeft = k < _changedSleepers.size();
        if (!awakeLeft && !changedLeft) break;
        uint32_t slot;
        if (changedLeft && (!awakeLeft || _changedSleepers[k] < _awake[_passNext])) {
            slot = _changedSleepers[k++];
            Body& body = _bodies[slot];
            body.changedAsleep = false;
            if (!body.rb || !body.asleep) continue;  // woken meanwhile: walked from _awake
        } else {
            slot = _awake[_passNext++];
        }
        _passSlot = slot;
        moved = IntegrateBody(slot, dt) || moved;
    }
    _inPass = false;
    _changedSleepers.clear();
    if (moved) {
        for (uint32_t slot : _awake) {
            Body& body = _bodies[slot];
            if (body.pending == glm::vec3(0.0f)) continue;
            Transform& t = body.rb->transform();
            t.SetPosition(t.position() + body.pending);
            body.pending = glm::vec3(0.0f);
            for (uint32_t p : body.proxies) _proxies[p].cells = _grid.Update(p, _proxies[p].cells, _hot[p].bounds);
        }
    }
    DropSleepers();
}

// One body's step: forces, gravity, drag, the ground and push-outs; then it
// may fall asleep. Returns whether it was moved.
bool PhysicsSystem::IntegrateBody(uint32_t slot, float dt) {
    Body& body = _bodies[slot];
    Rigidbody* rb = body.rb;
    if (!rb) return false;
    glm::vec3 acc = rb->_acceleration;
    rb->_acceleration = glm::vec3(0.0f);
    if (rb->isKinematic || rb->IsDestroying() || rb->gameObject().IsDestroying()) {
        Wake(slot);
        return false;
    }
    if (body.asleep) {
        if (rb->velocity == glm::vec3(0.0f) && acc == glm::vec3(0.0f) && rb->useGravity == body.sleptWithGravity)
            return false;
        Wake(slot);
        for (uint32_t p : body.proxies) Refresh(p);
    }
    glm::vec3 v = rb->velocity;
    if (rb->useGravity) acc += gravity;
    v += acc * dt;
    if (rb->drag > 0.0f) v *= std::max(0.0f, 1.0f - rb->drag * dt);
    if (!Finite(v)) {
        Log::Warn(Format("[Physics] {0} had a velocity that is not a number; stopped", {rb->gameObject().name}));
        v = glm::vec3(0.0f);
    }
    MoveBody(body, v * dt);
    Ground(body, v);
    PushOut(slot, v);
    Ground(body, v);
    bool still = glm::dot(v, v) < 1e-8f && glm::dot(body.pending, body.pending) < 1e-10f;
    body.stillSteps = still ? body.stillSteps + 1 : 0;
    if (body.stillSteps >= kStepsToSleep) {
        rb->velocity = glm::vec3(0.0f);
        body.asleep = true;
        body.sleptWithGravity = rb->useGravity;
    } else {
        rb->velocity = v;
    }
    return true;
}

// Moves the body's shapes now and its transform at the end of the integration.
void PhysicsSystem::MoveBody(Body& body, const glm::vec3& d) {
    if (d == glm::vec3(0.0f)) return;
    body.pending += d;
    for (uint32_t id : body.proxies) {
        Proxy& p = _proxies[id];
        p.shape.Translate(d);
        _hot[id].bounds.min += d;
        _hot[id].bounds.max += d;
    }
}

void PhysicsSystem::Ground(Body& body, glm::vec3& v) {
    float lowest = INFINITY;
    for (uint32_t id : body.proxies)
        if (!_proxies[id].collider->isTrigger) lowest = std::min(lowest, _hot[id].bounds.min.y);
    if (lowest == INFINITY) lowest = body.rb->transform().position().y + body.pending.y;
    if (!(lowest < groundHeight)) return;
    MoveBody(body, glm::vec3(0.0f, groundHeight - lowest, 0.0f));
    if (v.y < 0.0f) v.y = 0.0f;
}

void PhysicsSystem::PushOut(uint32_t slot, glm::vec3& v) {
    Body& body = _bodies[slot];
    // Two passes settle a body wedged between two colliders (a corner).
    for (int pass = 0; pass < 2; ++pass) {
        bool any = false;
        for (size_t k = 0; k < body.proxies.size(); ++k) {
            uint32_t self = body.proxies[k];
            if (_proxies[self].collider->isTrigger) continue;
            uint32_t stamp = NextStamp();
            _grid.Query(_hot[self].bounds, [&](uint32_t q) {
                Hot& o = _hot[q];
                if (o.stamp == stamp) return;
                o.stamp = stamp;
                if (PushApart(slot, self, q, v)) any = true;
            });
        }
        if (!any) break;
    }
}

// Moves body `slot` (its collider `self`) out of solid collider `q`, sharing
// the push by mass when `q` belongs to a dynamic body, and takes from both
// velocities what still points into the other. True when it moved anything.
bool PhysicsSystem::PushApart(uint32_t slot, uint32_t self, uint32_t q, glm::vec3& v) {
    Proxy& o = _proxies[q];
    Proxy& s = _proxies[self];
    if (o.body == slot || !_hot[self].bounds.Intersects(_hot[q].bounds)) return false;
    if (o.object == s.object || o.collider->isTrigger || Gone(o)) return false;
    glm::vec3 push;
    if (!s.shape.Penetration(o.shape, push)) return false;
    float len = glm::length(push);
    if (len < 1e-6f) return false;
    glm::vec3 n = push / len;
    Body& body = _bodies[slot];
    float share = 1.0f;
    Rigidbody* other = o.body == kNone ? nullptr : _bodies[o.body].rb;
    if (other && !other->isKinematic) {
        Wake(o.body);
        float massA = std::max(body.rb->mass, 0.0f);
        float massB = std::max(other->mass, 0.0f);
        share = massA + massB > 0.0f ? massB / (massA + massB) : 0.5f;
        MoveBody(_bodies[o.body], -push * (1.0f - share));
        float into = glm::dot(other->velocity, -n);
        if (into < 0.0f) other->velocity -= into * -n;
    }
    MoveBody(body, push * share);
    float into = glm::dot(v, n);
    if (into < 0.0f) v -= into * n;
    return true;
}

// ---- [SECTION] step: trigger contacts and dispatch -----------------------------

namespace {
// Merges the sorted runs [0, mid) and [mid, end) of `pairs` through `scratch`
// (kept by the caller, so no step allocates).
template <typename P>
void MergeRuns(std::vector<P>& pairs, size_t mid, std::vector<P>& scratch) {
    if (mid == 0 || mid == pairs.size()) return;
    scratch.clear();
    size_t i = 0, j = mid;
    while (i < mid && j < pairs.size()) scratch.push_back(pairs[j].key() < pairs[i].key() ? pairs[j++] : pairs[i++]);
    scratch.insert(scratch.end(), pairs.begin() + static_cast<std::ptrdiff_t>(i),
                   pairs.begin() + static_cast<std::ptrdiff_t>(mid));
    scratch.insert(scratch.end(), pairs.begin() + static_cast<std::ptrdiff_t>(j), pairs.end());
    pairs.swap(scratch);
}
}  // namespace

void PhysicsSystem::Rest(const Pair& pair) {
    uint32_t n;
    if (!_freeResting.empty()) {
        n = _freeResting.back();
        _freeResting.pop_back();
    } else {
        n = static_cast<uint32_t>(_resting.size());
        _resting.emplace_back();
    }
    Resting& r = _resting[n];
    r.pair = pair;
    const uint32_t owners[2] = {pair.proxyA, pair.proxyB};
    for (int side = 0; side < 2; ++side) {
        uint32_t& head = _proxies[owners[side]].restingHead;
        r.prev[side] = kNone;
        r.next[side] = head;
        if (head != kNone) _resting[head].prev[_resting[head].pair.proxyA == owners[side] ? 0 : 1] = n;
        head = n;
    }
    ++_restingCount;
}

// Hands every resting contact of the collider back to the next contact search.
void PhysicsSystem::Unrest(uint32_t proxy) {
    while (_proxies[proxy].restingHead != kNone) {
        uint32_t n = _proxies[proxy].restingHead;
        Resting& r = _resting[n];
        const uint32_t owners[2] = {r.pair.proxyA, r.pair.proxyB};
        for (int side = 0; side < 2; ++side) {
            uint32_t prev = r.prev[side], next = r.next[side];
            if (prev != kNone)
                _resting[prev].next[_resting[prev].pair.proxyA == owners[side] ? 0 : 1] = next;
            else
                _proxies[owners[side]].restingHead = next;
            if (next != kNone) _resting[next].prev[_resting[next].pair.proxyA == owners[side] ? 0 : 1] = prev;
        }
        _unrested.push_back(r.pair);
        _freeResting.push_back(n);
        --_restingCount;
    }
}

void PhysicsSystem::FindContacts() {
    auto byKey = [](const Pair& a, const Pair& b) { return a.key() < b.key(); };
    if (!_unrested.empty()) {
        std::sort(_unrested.begin(), _unrested.end(), byKey);
        size_t mid = _pairs.size();
        _pairs.insert(_pairs.end(), _unrested.begin(), _unrested.end());
        _unrested.clear();
        MergeRuns(_pairs, mid, _newPairs);
    }
    _newPairs.clear();
    CarryOverResting();
    const size_t carried = _newPairs.size();  // in key order already, as _pairs is
    for (uint32_t self : _awakeProxies) FindContactsOf(self);
    std::sort(_newPairs.begin() + static_cast<std::ptrdiff_t>(carried), _newPairs.end(), byKey);
    MergeRuns(_newPairs, carried, _mergeScratch);
    // Ended contacts first, so that a step from one zone into the next reads
    // as leaving the old one, then entering the new one.
    _events.clear();
    CollectEnded();
    CollectBegun();
    _pairs.swap(_newPairs);
    // Contacts that no side will look at next step go to rest.
    std::erase_if(_pairs, [&](const Pair& p) {
        if (QueriesNow(p.proxyA) || QueriesNow(p.proxyB)) return false;
        Rest(p);
        return true;
    });
}

// Contacts where neither side looks this step (sleepers, and zones that
// touch only sleepers) carry over while they still overlap.
void PhysicsSystem::CarryOverResting() {
    for (const Pair& old : _pairs) {
        if (QueriesNow(old.proxyA) || QueriesNow(old.proxyB)) continue;
        if (!Alive(old.proxyA, old.serialA) || !Alive(old.proxyB, old.serialB)) continue;
        const Proxy& a = _proxies[old.proxyA];
        const Proxy& b = _proxies[old.proxyB];
        if (a.body == kNone && b.body == kNone) continue;
        if (a.body == b.body || (!a.collider->isTrigger && !b.collider->isTrigger)) continue;
        bool unchanged = a.refreshedStep != _step && b.refreshedStep != _step;
        if (unchanged || (_hot[old.proxyA].bounds.Intersects(_hot[old.proxyB].bounds) && a.shape.Overlaps(b.shape)))
            _newPairs.push_back(old);
    }
}

// An exit for every old pair missing from the new ones (both lists are in key
// order), unless one side is gone: a destroyed or disabled collider ends its
// contacts without one.
void PhysicsSystem::CollectEnded() {
    size_t i = 0, j = 0;
    while (i < _pairs.size()) {
        if (j == _newPairs.size() || _pairs[i].key() < _newPairs[j].key()) {
            const Pair& old = _pairs[i++];
            if (Alive(old.proxyA, old.serialA) && Alive(old.proxyB, old.serialB)) _events.push_back({old, false});
        } else if (_newPairs[j].key() < _pairs[i].key()) {
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
}

// An enter for every new pair missing from the old ones.
void PhysicsSystem::CollectBegun() {
    size_t i = 0, j = 0;
    while (j < _newPairs.size()) {
        if (i < _pairs.size() && _pairs[i].key() < _newPairs[j].key()) {
            ++i;
        } else if (i < _pairs.size() && _pairs[i].key() == _newPairs[j].key()) {
            ++i;
            ++j;
        } else {
            _events.push_back({_newPairs[j++], true});
        }
    }
}

// New contacts of one collider of an awake body.
void PhysicsSystem::FindContactsOf(uint32_t self) {
    const Proxy& s = _proxies[self];
    if (Gone(s)) return;
    bool selfTrigger = s.collider->isTrigger;
    uint32_t stamp = NextStamp();
    const Bounds bounds = _hot[self].bounds;
    // An awake collider was filed where its bounds are at this step's refresh
    // or at the end of the integration: its own cells are the ones to search.
    RB_ASSERT(s.cells == _grid.CellsOf(bounds), "refile a collider whenever its bounds change");
    _grid.QueryCells(s.cells, [&](uint32_t q) {
        if (q == self) return;
        Hot& h = _hot[q];
        if (h.stamp == stamp) return;
        h.stamp = stamp;
        // Bounds first: they turn down most candidates without reading the proxy.
        if (!bounds.Intersects(h.bounds)) return;
        const Proxy& o = _proxies[q];
        if (o.object == s.object) return;
        if (o.body != kNone) {
            if (o.body == s.body) return;
            if (o.serial < s.serial && !Asleep(o.body)) return;  // found from the other side
        }
        if (!selfTrigger && !o.collider->isTrigger) return;
        if (Gone(o) || !s.shape.Overlaps(o.shape)) return;
        if (s.serial < o.serial)
            _newPairs.push_back({s.serial, o.serial, self, q});
        else
            _newPairs.push_back({o.serial, s.serial, q, self});
    });
}

void PhysicsSystem::Dispatch(const Event& e) {
    const Pair& p = e.pair;
    if (CallSide(p.proxyA, p.serialA, p.proxyB, p.serialB, e.enter))
        CallSide(p.proxyB, p.serialB, p.proxyA, p.serialA, e.enter);
}

// Calls every component of `self`'s object about `other`; stops as soon as a
// handler has ended the contact. Returns false when the contact is over.
bool PhysicsSystem::CallSide(uint32_t self, uint32_t selfSerial, uint32_t other, uint32_t otherSerial, bool enter) {
    if (!Alive(self, selfSerial) || !Alive(other, otherSerial)) return false;
    // Ids, not pointers: a handler may add or destroy components. Handlers
    // never dispatch contacts themselves, so one buffer serves every call.
    std::vector<ObjectId>& ids = _callIds;
    ids.clear();
    for (auto& c : _proxies[self].object->components()) ids.push_back(c->Id());
    for (ObjectId id : ids) {
        if (!Alive(self, selfSerial) || !Alive(other, otherSerial)) return false;
        auto* c = static_cast<Component*>(Object::Find(id));
        if (!c || c->IsDestroying()) continue;
        Collider& o = *_proxies[other].collider;
        if (enter)
            c->OnTriggerEnter(o);
        else
            c->OnTriggerExit(o);
    }
    return Alive(self, selfSerial) && Alive(other, otherSerial);
}

// ---- [SECTION] queries -------------------------------------------------------

bool PhysicsSystem::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                            RaycastHit& hit, bool hitTriggers) {
    float dirLen = glm::length(direction);
    if (!Finite(origin) || !(dirLen > 1e-12f) || !std::isfinite(dirLen) || !(maxDistance >= 0.0f)) return false;
    SyncTransforms();
    glm::vec3 dir = direction / dirLen;
    float best = maxDistance;
    uint32_t found = kNone;
    glm::vec3 bestNormal{0.0f};
    uint32_t stamp = NextStamp();
    auto test = [&](uint32_t q) {
        if (_hot[q].stamp == stamp) return;
        _hot[q].stamp = stamp;
        Proxy& o = _proxies[q];
        if ((!hitTriggers && o.collider->isTrigger) || !InMask(*o.object, layerMask) || Gone(o)) return;
        float t;
        glm::vec3 n;
        if (!o.shape.Raycast(origin, dir, best, t, n)) return;
        if (found != kNone && !(t < best)) return;
        best = t;
        found = q;
        bestNormal = n;
    };
    for (uint32_t q : _grid.large()) test(q);

    _grid.WalkRay(origin, dir, maxDistance, [&](std::span<const uint32_t> ids, float exit) {
        for (uint32_t q : ids) test(q);
        return found != kNone && best <= exit;
    });
    if (found == kNone) return false;
    hit.collider = _proxies[found].collider;
    hit.distance = best;
    hit.point = origin + dir * best;
    hit.normal = bestNormal;
    return true;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                                    bool hitTriggers) {
    std::vector<Collider*> out;
    if (!Finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return out;
    SyncTransforms();
    std::vector<uint32_t> ids;
    uint32_t stamp = NextStamp();
    _grid.Query(Bounds{center - radius, center + radius}, [&](uint32_t q) {
        if (_hot[q].stamp == stamp) return;
        _hot[q].stamp = stamp;
        Proxy& o = _proxies[q];
        if ((!hitTriggers && o.collider->isTrigger) || !InMask(*o.object, layerMask) || Gone(o)) return;
        if (o.shape.OverlapsSphere(center, radius)) ids.push_back(q);
    });
    std::sort(ids.begin(), ids.end(), [&](uint32_t a, uint32_t b) { return _proxies[a].serial < _proxies[b].serial; });
    for (uint32_t q : ids) out.push_back(_proxies[q].collider);
    return out;
}

}  // namespace engine
