// The running game: every live GameObject, the frame loop and scene loading.
// One world is current at a time (World::Current()); tests make their own.
//
// One frame (Step):
//   1. time advances (scaled by timeScale; one step is cut at maximumDeltaTime)
//   2. delayed destroys whose time has come are queued
//   3. Start of every component that has not started yet
//   4. systems' physics phase (trigger enter/exit are dispatched after it)
//   5. Update of every component, in creation order
//   6. systems' after-update phase: timed routines, delayed calls, tweens
//   7. LateUpdate of every component
//   8. queued destroys: OnDisable, OnDestroy, then the objects are freed
//   9. a requested scene load replaces every object not marked persistent
// Objects created during a frame run Awake at once and join the next frame's
// Start and Update.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// A template (prefab): a name and a function that fills in a fresh root object.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

// A service that takes part in the frame (physics, routines, tweens, audio...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void Physics(float dt) {}
    virtual void AfterUpdate(float dt, float unscaledDt) {}
    virtual void EndOfFrame() {}
    // An object is about to be freed (its components already had OnDestroy).
    virtual void ObjectFreed(GameObject& obj) {}
};

class RoutineSystem;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return s_current; }
    void MakeCurrent() { s_current = this; }

    // ---- objects ---------------------------------------------------------
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    GameObject& Instantiate(const Template& t, const glm::vec3& position = {},
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
    GameObject& Instantiate(const Template& t, Transform* parent);
    // The one rule for a template content did not give (bad data, not a
    // crash): nothing is made, and `what` (owner and field, such as
    // "GameController.UIToy") is logged once per world as a warning.
    GameObject* InstantiateIfGiven(const Template& t, std::string_view what, const glm::vec3& position = {},
                                   const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
    // Deferred to the end of the frame, or after `delay` seconds of scaled time.
    // Outside a frame it happens at once, except when asked from inside Awake
    // or OnEnable (or while a template is built): then it waits for the end
    // of the next frame, so no caller is left holding a freed object.
    void Destroy(GameObject* obj, float delay = 0.0f);
    void Destroy(Component* c);
    // Builds several objects as one: their Awake and OnEnable run when the
    // outermost batch ends, so components see their siblings in Awake.
    void BeginBatch() { ++_batchDepth; }
    void EndBatch();

    GameObject* Find(std::string_view name) const;  // first active root-or-child with that name
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    GameObject* FindWithTag(std::string_view tag) const;
    // In object creation order, then component order. They read the lists of
    // components the world keeps by type, not every object.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        std::vector<Component*> found;
        CollectOfType<T>(found, includeInactive);
        return found.empty() ? nullptr : ComponentCast<T>(found.front());
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<Component*> found;
        CollectOfType<T>(found, includeInactive);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(ComponentCast<T>(c));
        return out;
    }
    size_t ObjectCount() const { return _objects.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }

    // ---- frame -----------------------------------------------------------
    void Step(float dt);
    bool InFrame() const { return _inFrame; }
    // Sent to every component of every active object.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationQuit();
    bool hasFocus() const { return _hasFocus; }

    // ---- scenes ----------------------------------------------------------
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Replaces every non-persistent object at the end of the frame (at once
    // when called outside a frame).
    void LoadScene(int buildIndex);
    int activeSceneIndex() const { return _activeScene; }
    std::string activeSceneName() const;
    void DontDestroyOnLoad(GameObject& obj);

    // ---- systems ---------------------------------------------------------
    template <typename T>
    T& GetSystem() {
        auto key = std::type_index(typeid(T));
        auto it = _systemIndex.find(key);
        if (it != _systemIndex.end()) return static_cast<T&>(*_systems[it->second]);
        _systems.push_back(std::make_unique<T>(*this));
        _systemIndex.emplace(key, _systems.size() - 1);
        return static_cast<T&>(*_systems.back());
    }
    template <typename T>
    T* FindSystem() {
        auto it = _systemIndex.find(std::type_index(typeid(T)));
        return it == _systemIndex.end() ? nullptr : static_cast<T*>(_systems[it->second].get());
    }
    RoutineSystem& Routines();

    // Hooks for the component and transform code.
    void ComponentAttached(Component& c);
    void ComponentActiveChanged(Component& c);
    void SetUpdatePaused(Component& c, bool paused);
    void TransformChanged(GameObject& obj);
    // Objects with colliders whose transform changed since the last call; each
    // object appears once (null entries are objects freed meanwhile).
    std::vector<GameObject*> TakeChangedObjects();

private:
    // The attached components of one type id, in attach order; null where one
    // was freed (compacted once holes are many).
    struct TypeList {
        std::vector<Component*> items;
        size_t holes = 0;
        uint64_t lastObjectSeq = 0;
        bool inObjectOrder = true;  // no component was added to an object older than the last one's
    };
    template <typename T>
    void CollectOfType(std::vector<Component*>& out, bool includeInactive) const {
        size_t lists = 0;
        bool ordered = true;
        auto wanted = [&](Component* c) {
            return c && !c->IsDestroying() && !c->gameObject().IsDestroying() &&
                   (includeInactive || c->gameObject().activeInHierarchy());
        };
        for (size_t type = 0; type < _byType.size(); ++type) {
            const TypeList& list = _byType[type];
            if (list.items.size() == list.holes) continue;
            if (type == 0) {  // made outside AddComponent: each one asked
                for (Component* c : list.items)
                    if (wanted(c) && ComponentCast<T>(c)) out.push_back(c);
                ++lists;
                continue;
            }
            Component* sample = nullptr;
            for (Component* c : list.items)
                if (c) {
                    sample = c;
                    break;
                }
            if (!ComponentCast<T>(sample)) continue;
            ++lists;
            ordered = ordered && list.inObjectOrder;
            for (Component* c : list.items)
                if (wanted(c)) out.push_back(c);
        }
        if (lists > 1 || !ordered) SortByObjectOrder(out);
    }
    static void SortByObjectOrder(std::vector<Component*>& components);
    void Unlist(Component& c);

    std::set<std::string, std::less<>> _missingTemplates;  // already logged by InstantiateIfGiven
    void RunStarts();
    void QueueDueDestroys();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();
    void DestroyQueuedComponents();
    void DestroyQueuedObjects();
    void DetachObject(GameObject* obj);
    void MarkDestroy(GameObject* obj);
    void DoLoadScene(int buildIndex);
    void CompactLists();
    void Awaken(Component& c);

    static inline World* s_current = nullptr;
    std::vector<std::unique_ptr<GameObject>> _objects;  // creation order
    std::vector<TypeList> _byType;                      // by component type id
    uint64_t _nextSeq = 0;
    std::vector<Component*> _updateList;  // creation order; null entries are compacted
    std::vector<Component*> _lateUpdateList;
    // Beside each list: 1 where the component is enabled (OnEnable ran), so
    // the walk passes over disabled and inactive ones without reading them.
    std::vector<uint8_t> _updateLive;
    std::vector<uint8_t> _lateLive;
    void SetEnableCalled(Component& c, bool on);
    void RefreshLive(Component& c);
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _pendingAwake;  // inside a batch
    std::vector<GameObject*> _toDestroy;
    std::vector<Component*> _componentsToDestroy;
    std::vector<std::unique_ptr<Component>> _deadComponents;  // freed at the next compaction
    bool _objectsFreed = false;
    struct Delayed {
        ObjectId id;
        double at;
    };
    std::vector<Delayed> _delayed;
    std::vector<GameObject*> _changed;
    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::map<std::type_index, size_t> _systemIndex;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::map<int, SceneEntry> _scenes;
    int _activeScene = -1;
    int _pendingScene = -1;
    int _batchDepth = 0;
    int _callbackDepth = 0;  // inside Awake / OnEnable of a component
    bool _inFrame = false;
    bool _hasFocus = true;
    bool _listsDirty = false;
    bool _tearingDown = false;
};

// Shorthands on the current world.
inline GameObject& Instantiate(const Template& t, const glm::vec3& position = {},
                               const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr) {
    return World::Current()->Instantiate(t, position, rotation, parent);
}
inline GameObject& Instantiate(const Template& t, Transform* parent) {
    return World::Current()->Instantiate(t, parent);
}
inline void Destroy(GameObject* obj, float delay = 0.0f) {
    if (obj) World::Current()->Destroy(obj, delay);
}
inline void Destroy(GameObject& obj, float delay = 0.0f) { World::Current()->Destroy(&obj, delay); }
inline void Destroy(Component* c) {
    if (c) World::Current()->Destroy(c);
}

}  // namespace engine
