/*
 * Owns the scene's objects and runs their life cycle: creation, Awake, OnEnable, Start, updates,
 * OnDisable, OnDestroy and freeing. Step fixes the order within a frame, with starts before
 * physics, then updates, late updates and destruction. Components sit as raw pointers in per-type
 * and update lists, so removal first marks, then blanks or compacts the lists, and only then frees
 * memory. Batches hold back Awake until a whole template or scene is built. Destruction and scene
 * loads asked for during a frame wait until its walks are over.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineSystem.h"

namespace engine {

World::World() {
    s_current = this;
    Time::Reset();
}

World::~World() {
    // Keeps a Destroy call made inside a callback from starting a nested flush; the loop in
    // FlushDestroys picks up what it queues.
    _tearingDown = true;
    // Everything goes, persistent objects too, children before parents' memory.
    for (auto& o : _objects)
        if (!o->IsDestroying()) MarkDestroy(o.get());
    FlushDestroys();
    // Systems go after the objects, because DetachObject still reports each freed object to them.
    _systems.clear();
    // A newer world may have made itself current by now, and must stay so.
    if (s_current == this) s_current = nullptr;
}

RoutineSystem& World::Routines() { return GetSystem<RoutineSystem>(); }

// ---- objects -------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
    _objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *_objects.back();
    // Objects and components draw from one counter, so the numbers give creation order across
    // both.
    obj._seq = ++_nextSeq;
    // Passing false keeps the fresh local values, so the object starts at its parent's origin with
    // no offset.
    if (parent) obj.transform().SetParent(parent, false);
    return obj;
}

GameObject& World::Instantiate(const Template& t, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    // Components added by the build function wait for EndBatch, so their Awake finds the object
    // complete and in place.
    BeginBatch();
    GameObject& root = CreateGameObject(t.name);
    if (parent) root.transform().SetParent(parent, false);
    // Set after parenting, so the given position and rotation are world values even under a moved
    // parent.
    root.transform().SetPosition(position);
    root.transform().SetRotation(rotation);
    if (t.build) t.build(root);
    EndBatch();
    return root;
}

GameObject* World::InstantiateIfGiven(const Template& t, std::string_view what, const glm::vec3& position,
                                      const glm::quat& rotation, Transform* parent) {
    if (t) return &Instantiate(t, position, rotation, parent);
    // The insert succeeds only for a name not seen before, so each one is warned about once.
    if (_missingTemplates.emplace(what).second)
        Log::Warn(Format("[World] {0} has no template: nothing is made", {std::string(what)}));
    return nullptr;
}

GameObject& World::Instantiate(const Template& t, Transform* parent) {
    BeginBatch();
    GameObject& root = CreateGameObject(t.name);
    if (parent) root.transform().SetParent(parent, false);
    if (t.build) t.build(root);
    EndBatch();
    return root;
}

void World::Awaken(Component& c) {
    if (c._awoken || c.IsDestroying()) return;
    // Set before the call, so an Awake that leads back here does not run twice.
    c._awoken = true;
    // While the depth is above zero, Destroy only queues, so the component cannot be freed under
    // its own callback.
    ++_callbackDepth;
    c.Awake();
    --_callbackDepth;
}

void World::ComponentAttached(Component& c) {
    c._seq = ++_nextSeq;
    if (c._typeId >= _byType.size()) _byType.resize(c._typeId + 1);
    TypeList& list = _byType[c._typeId];
    uint64_t objectSeq = c.gameObject()._seq;
    // A component added to object 3 after object 7 already has one of that type breaks the order,
    // and the flag records it.
    if (objectSeq < list.lastObjectSeq) list.inObjectOrder = false;
    list.lastObjectSeq = std::max(list.lastObjectSeq, objectSeq);
    c._typeListPos = static_cast<uint32_t>(list.items.size());
    list.items.push_back(&c);
    c._updatePos = static_cast<uint32_t>(_updateList.size());
    _updateList.push_back(&c);
    // This byte array runs parallel to the list, so the update walk can skip idle entries without
    // touching the component. Both must change together.
    _updateLive.push_back(0);
    c._latePos = static_cast<uint32_t>(_lateUpdateList.size());
    _lateUpdateList.push_back(&c);
    _lateLive.push_back(0);
    if (!c.gameObject().activeInHierarchy()) return;  // wakes when its object is first active
    if (_batchDepth > 0) {
        _pendingAwake.push_back(&c);
        return;
    }
    ComponentActiveChanged(c);
}

// Nested batches only lower the count; the outermost one wakes everything.
void World::EndBatch() {
    if (--_batchDepth > 0) return;
    // Awake of the whole batch first, then OnEnable, in creation order.
    auto batch = std::move(_pendingAwake);
    // The queue is emptied before any callback, because an Awake may instantiate a template and
    // fill it again through a batch of its own.
    _pendingAwake.clear();
    // Held across both loops, so a Destroy in one Awake cannot free a component that the batch
    // still points to.
    ++_callbackDepth;
    for (Component* c : batch)
        if (c->gameObject().activeInHierarchy()) Awaken(*c);
    for (Component* c : batch) ComponentActiveChanged(*c);
    --_callbackDepth;
}

void World::SetEnableCalled(Component& c, bool on) {
    c._enableCalled = on;
    RefreshLive(c);
}

void World::SetUpdatePaused(Component& c, bool paused) {
    c._updatePaused = paused;
    RefreshLive(c);
}

void World::RefreshLive(Component& c) {
    // The stored position counts only if the entry is still this component: it may have been
    // blanked, and compaction may have given the place to another.
    if (c._updatePos < _updateList.size() && _updateList[c._updatePos] == &c)
        _updateLive[c._updatePos] = c._enableCalled && !c._updatePaused;
    // Pausing leaves LateUpdate running; only Update stops.
    if (c._latePos < _lateUpdateList.size() && _lateUpdateList[c._latePos] == &c)
        _lateLive[c._latePos] = c._enableCalled;
}

// Compares the state the component should have with the callbacks it has already had, and makes up
// the difference. Repeated calls with nothing changed therefore send no second OnEnable or
// OnDisable.
void World::ComponentActiveChanged(Component& c) {
    if (c.IsDestroying()) return;
    if (_batchDepth > 0 && !c._awoken) {
        // Toggling an object several times within a batch must not queue its component twice.
        if (std::find(_pendingAwake.begin(), _pendingAwake.end(), &c) == _pendingAwake.end())
            _pendingAwake.push_back(&c);
        return;
    }
    bool active = c.gameObject().activeInHierarchy();
    if (active && !c._awoken) Awaken(c);
    // Read after Awake, so a component that clears its enabled flag there gets no OnEnable. Awake
    // itself runs even on a disabled component if its object is active.
    bool want = active && c._enabled;
    if (want && !c._enableCalled && c._awoken && !c.IsDestroying()) {
        SetEnableCalled(c, true);
        ++_callbackDepth;
        c.OnEnable();
        --_callbackDepth;
        // Start happens once in a lifetime, on a later RunStarts pass, so enabling again after it
        // does not queue it.
        if (!c._started && !c._pendingStart) {
            c._pendingStart = true;
            _pendingStart.push_back(&c);
        }
    } else if (!want && c._enableCalled) {
        SetEnableCalled(c, false);
        c.OnDisable();
    }
    // Routines stop with their object; a disabled component keeps its own.
    if (!active) Routines().StopAll(c);
}

void World::Destroy(GameObject* obj, float delay) {
    if (!obj || obj->IsDestroying()) return;
    if (delay > 0.0f) {
        // The id is stored, not the pointer, since the object may be gone by then. At time 10 a
        // delay of 2 comes due at 12 in scaled time, so a pause holds it back.
        _delayed.push_back({obj->Id(), Time::time + delay});
        return;
    }
    MarkDestroy(obj);
    // Outside frames, callbacks and batches nothing is walking the lists, so the object can go at
    // once. Otherwise it stays in memory until a later flush.
    if (!_inFrame && !_tearingDown && _callbackDepth == 0 && _batchDepth == 0) FlushDestroys();
}

void World::Destroy(Component* c) {
    if (!c || c->IsDestroying()) return;
    c->_destroying = true;
    _componentsToDestroy.push_back(c);
    if (!_inFrame && !_tearingDown && _callbackDepth == 0 && _batchDepth == 0) FlushDestroys();
}

void World::MarkDestroy(GameObject* obj) {
    if (obj->IsDestroying()) return;
    obj->_destroying = true;
    // Queued before its children, which gives the parents-first order that DestroyQueuedObjects
    // reverses for detaching.
    _toDestroy.push_back(obj);
    for (Transform* child : obj->transform().children()) MarkDestroy(&child->gameObject());
}

void World::FlushDestroys() {
    // Destroying can destroy more (OnDestroy handlers): loop until quiet.
    while (!_toDestroy.empty() || !_componentsToDestroy.empty()) {
        DestroyQueuedComponents();
        DestroyQueuedObjects();
    }
    CompactLists();
}

// Components destroyed on their own, while their object stays.
void World::DestroyQueuedComponents() {
    // Taken out first, so whatever OnDestroy queues lands in a fresh list for the next round.
    auto comps = std::move(_componentsToDestroy);
    _componentsToDestroy.clear();
    for (Component* c : comps) {
        GameObject& owner = c->gameObject();
        if (owner.IsDestroying()) continue;  // goes with its object
        if (c->_enableCalled) {
            SetEnableCalled(*c, false);
            c->OnDisable();
        }
        if (c->_awoken) c->OnDestroy();
        auto& list = owner._components;
        auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
        if (it != list.end()) {
            Unlist(**it);
            // Kept in memory because the update lists still hold raw pointers to it until
            // CompactLists drops them.
            _deadComponents.push_back(std::move(*it));
            list.erase(it);
        }
    }
}

// Every queued object's components are disabled, then every one is told it is
// destroyed, then the objects go, children first. Parents were queued before
// their children: the first two steps run in that order.
void World::DestroyQueuedObjects() {
    auto objs = std::move(_toDestroy);
    _toDestroy.clear();
    for (GameObject* o : objs)
        for (auto& c : o->_components) {
            if (c->_enableCalled) {
                SetEnableCalled(*c, false);
                c->OnDisable();
            }
            // CompactLists later uses this mark to drop the component from the update and pending
            // lists.
            c->_destroying = true;
        }
    for (GameObject* o : objs)
        for (auto& c : o->_components)
            if (c->_awoken) c->OnDestroy();
    for (auto it = objs.rbegin(); it != objs.rend(); ++it) DetachObject(*it);
    _objectsFreed = true;
    _listsDirty = true;
}

void World::DetachObject(GameObject* obj) {
    for (auto& s : _systems) s->ObjectFreed(*obj);
    // Blanked, as the pointer would dangle once the object is freed; TakeChangedObjects skips the
    // nulls.
    if (obj->_inChangedList) std::replace(_changed.begin(), _changed.end(), obj, static_cast<GameObject*>(nullptr));
    Transform& t = obj->transform();
    if (Transform* p = t.parent()) std::erase(p->_children, &t);
    // Matters when a child was queued before its parent: the reverse walk then reaches the parent
    // first, and the child must not follow a link to it.
    for (Transform* child : t._children) child->_parent = nullptr;  // destroyed with it
    t._children.clear();
}

void World::Unlist(Component& c) {
    if (c._typeId >= _byType.size()) return;
    TypeList& list = _byType[c._typeId];
    // Makes a second call harmless: the entry is already null or belongs to another component.
    if (c._typeListPos >= list.items.size() || list.items[c._typeListPos] != &c) return;
    list.items[c._typeListPos] = nullptr;
    // Holes are closed only once there are 64 and they fill half the list: 100 entries shrink to
    // 36 at the 64th hole, while 200 entries wait for the 100th.
    if (++list.holes < 64 || list.holes * 2 < list.items.size()) return;
    std::erase(list.items, nullptr);
    list.holes = 0;
    for (size_t i = 0; i < list.items.size(); ++i) list.items[i]->_typeListPos = static_cast<uint32_t>(i);
}

void World::SortByObjectOrder(std::vector<Component*>& components) {
    std::sort(components.begin(), components.end(), [](const Component* a, const Component* b) {
        uint64_t oa = a->gameObject()._seq, ob = b->gameObject()._seq;
        return oa != ob ? oa < ob : a->_seq < b->_seq;
    });
}

void World::CompactLists() {
    if (!_listsDirty) return;
    _listsDirty = false;
    // Dead components are still in memory here (the graveyard), so their flags can be read.
    auto gone = [](Component* c) { return c == nullptr || c->IsDestroying(); };
    // Closes gaps in place and keeps the order, moving each live byte with its entry. From A,
    // null, C it makes A, C, and C's stored position goes from 2 to 1.
    auto compact = [&](std::vector<Component*>& list, std::vector<uint8_t>& live, uint32_t Component::*pos) {
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (gone(c)) continue;
            list[kept] = c;
            live[kept] = live[i];
            c->*pos = static_cast<uint32_t>(kept++);
        }
        list.resize(kept);
        live.resize(kept);
    };
    compact(_updateList, _updateLive, &Component::_updatePos);
    compact(_lateUpdateList, _lateLive, &Component::_latePos);
    std::erase_if(_pendingStart, gone);
    std::erase_if(_pendingAwake, gone);
    if (_objectsFreed) {
        _objectsFreed = false;
        // Objects are moved here first, so no destructor runs while _objects is being rearranged.
        std::vector<std::unique_ptr<GameObject>> graveyard;
        std::erase_if(_objects, [&](std::unique_ptr<GameObject>& o) {
            if (!o->IsDestroying()) return false;
            // The type lists hold raw pointers, so these entries must go before the memory does.
            for (auto& c : o->_components) Unlist(*c);
            graveyard.push_back(std::move(o));
            return true;
        });
        graveyard.clear();  // frees them: their Refs read empty from here on
    }
    _deadComponents.clear();
}

GameObject* World::Find(std::string_view name) const {
    // Objects stay in creation order, so the oldest active match wins.
    for (auto& o : _objects)
        if (!o->IsDestroying() && o->activeInHierarchy() && o->name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : _objects)
        if (!o->IsDestroying() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    return out;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (auto& o : _objects)
        if (!o->IsDestroying() && o->activeInHierarchy() && o->tag == tag) return o.get();
    return nullptr;
}

void World::TransformChanged(GameObject& obj) { _changed.push_back(&obj); }

std::vector<GameObject*> World::TakeChangedObjects() {
    std::vector<GameObject*> out;
    out.swap(_changed);
    // Clearing the flag lets an object that moves again enter the new list.
    for (GameObject* o : out)
        if (o) o->_inChangedList = false;
    std::erase(out, nullptr);
    return out;
}

// ---- frame ---------------------------------------------------------------

void World::RunStarts() {
    // Components enabled by another's Start start in this same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        Component* c = _pendingStart[i];
        if (!c) continue;
        // Cleared before Start runs. The walk goes by index because Start can append to this list
        // and move its storage.
        _pendingStart[i] = nullptr;
        c->_pendingStart = false;
        if (c->_started || c->IsDestroying()) continue;
        // Its pending flag is already down, so the next enable queues it again.
        if (!c->isActiveAndEnabled()) continue;  // starts when enabled again
        c->_started = true;
        c->Start();
    }
    _pendingStart.clear();
}

void World::Step(float dt) {
    // A NaN, infinite or negative step would spoil the running clocks for good, so it counts as no
    // time.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;
    dt = std::min(dt, Time::maximumDeltaTime);
    _inFrame = true;
    Time::unscaledDeltaTime = dt;
    // A step of 0.02 at timeScale 0.5 gives 0.01 here, while unscaledDeltaTime stays 0.02. A
    // negative scale counts as 0.
    Time::deltaTime = Time::heldByOverlay ? 0.0f : dt * std::max(Time::timeScale, 0.0f);
    Time::time += Time::deltaTime;
    Time::unscaledTime += dt;

    // Due objects are only marked here; the flush at the end of the frame removes them.
    QueueDueDestroys();
    RunStarts();
    // The size is read on each pass, so a system appended by a callback is reached too, and growth
    // does not break the walk.
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->Physics(Time::deltaTime);
    RunUpdates();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->AfterUpdate(Time::deltaTime, Time::unscaledDeltaTime);
    RunLateUpdates();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->EndOfFrame();
    FlushDestroys();
    CompactLists();
    _inFrame = false;
    ++Time::frameCount;
    if (_pendingScene >= 0) {
        int index = _pendingScene;
        // Loaded after the frame has closed, so no walk is under way when the old scene's objects
        // are freed. The request is cleared first so that it runs once.
        _pendingScene = -1;
        DoLoadScene(index);
    }
}

// Objects whose Destroy(obj, delay) comes due this frame join the queue.
void World::QueueDueDestroys() {
    if (_delayed.empty()) return;
    std::vector<Delayed> due;
    std::erase_if(_delayed, [&](const Delayed& d) {
        if (d.at > Time::time) return false;
        due.push_back(d);
        return true;
    });
    for (auto& d : due)
        if (auto* o = static_cast<GameObject*>(Object::Find(d.id))) MarkDestroy(o);
}

// Components added during the walk wait for the next frame: only the first n run.
void World::RunUpdates() {
    // The list can grow during the walk but not shrink, since Destroy only queues within a frame.
    // Index i thus stays valid.
    const size_t n = _updateList.size();
    for (size_t i = 0; i < n; ++i) {
        if (!_updateLive[i]) continue;
        Component* c = _updateList[i];
        // A component first enabled during this walk has had no Start yet, so it waits for the
        // next RunStarts.
        if (!c || !c->_started || !c->_enableCalled || c->IsDestroying()) continue;
        c->Update();
        // Memory stays valid until the end of the frame even if it destroyed itself.
        if (!c->_wantsUpdate) {
            // Blanked, not erased, so the entries behind it keep their index until CompactLists
            // closes the gap.
            _updateList[i] = nullptr;
            _updateLive[i] = 0;
            _listsDirty = true;
        }
    }
}

void World::RunLateUpdates() {
    const size_t n = _lateUpdateList.size();
    for (size_t i = 0; i < n; ++i) {
        if (!_lateLive[i]) continue;
        Component* c = _lateUpdateList[i];
        if (!c || !c->_started || !c->_enableCalled || c->IsDestroying()) continue;
        c->LateUpdate();
        // Checked separately from _wantsUpdate, so a component can leave one walk and stay in the
        // other.
        if (!c->_wantsLateUpdate) {
            _lateUpdateList[i] = nullptr;
            _lateLive[i] = 0;
            _listsDirty = true;
        }
    }
}

void World::SendApplicationFocus(bool hasFocus) {
    _hasFocus = hasFocus;
    // Ids are gathered first because a handler may create or destroy objects, which would upset a
    // walk over the live lists. Each id is looked up again before its call.
    std::vector<ObjectId> ids;
    for (auto& o : _objects)
        if (o->activeInHierarchy() && !o->IsDestroying())
            for (auto& c : o->_components) ids.push_back(c->Id());
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(Object::Find(id)); c && c->isActiveAndEnabled() && c->_awoken)
            c->OnApplicationFocus(hasFocus);
}

// Components hear of quitting as a loss of focus, through the same callback.
void World::SendApplicationQuit() { SendApplicationFocus(false); }

// ---- scenes --------------------------------------------------------------

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    _scenes[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

void World::LoadScene(int buildIndex) {
    // Checked before anything is destroyed, so a wrong index leaves the current scene running.
    if (!_scenes.count(buildIndex)) {
        Log::Error(Format("Scene with build index {0} is not in the build", {std::to_string(buildIndex)}));
        return;
    }
    if (_inFrame)
        _pendingScene = buildIndex;
    else
        DoLoadScene(buildIndex);
}

std::string World::activeSceneName() const {
    auto it = _scenes.find(_activeScene);
    return it == _scenes.end() ? std::string() : it->second.name;
}

void World::DontDestroyOnLoad(GameObject& obj) {
    // The mark goes on the root, and DoLoadScene asks each object's root, so the whole tree
    // survives.
    Transform* root = obj.transform().root();
    root->gameObject()._persistent = true;
}

void World::DoLoadScene(int buildIndex) {
    for (auto& o : _objects)
        if (!o->_persistent && !o->transform().root()->gameObject()._persistent) MarkDestroy(o.get());
    _delayed.clear();
    FlushDestroys();
    // Changed after the flush, so OnDestroy handlers still see the old scene's name.
    _activeScene = buildIndex;
    // The whole scene is one batch, so an Awake can find objects the builder made later.
    BeginBatch();
    _scenes[buildIndex].builder(*this);
    EndBatch();
}

}  // namespace engine
