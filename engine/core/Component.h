// A behaviour on a GameObject. The world calls its steps at fixed moments:
//   Awake       once, when its object is first active (after the whole template
//               or scene it came with is built)
//   OnEnable    after Awake and whenever it becomes active and enabled again
//   Start       once, before its first Update
//   Update      every frame, in creation order; LateUpdate after every Update
//   OnDisable   when it stops being active and enabled
//   OnDestroy   at the end of the frame in which it was destroyed
// Trigger callbacks come after the physics step; focus callbacks when the app
// gains or loses focus. Timed routines and delayed calls are kept by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;
    World& world() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // The type it was added as (1, 2, 3... in order of first use); lookups
    // compare it instead of casting.
    uint32_t typeId() const { return _typeId; }

    // Lifecycle steps. Public so the world and tests can reach them; game code
    // never calls them directly.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default Update and LateUpdate take the component off the per-frame
    // lists, so components that do not override them cost nothing per frame.
    virtual void Update() { _wantsUpdate = false; }
    virtual void LateUpdate() { _wantsLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

    // Timed routines by name: StopRoutine ends every running copy of that name
    // on this component. A routine started on an inactive object does not run.
    void StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Calls fn once after `delay` seconds of scaled time, kept under `name`.
    void Invoke(std::string name, float delay, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

protected:
    // A component with nothing to do for now may leave the Update walk instead
    // of being called to return, and come back when something gives it work
    // (an event, a call from another component). It keeps its place in the
    // walk: resumed before its turn in a frame, it is updated in that frame.
    void PauseUpdate();
    void ResumeUpdate();

private:
    friend class World;
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    uint32_t _typeId = 0;       // 0: made outside AddComponent; looked up by casting
    uint32_t _typeListPos = 0;  // index in the world's list of its type
    uint64_t _seq = 0;          // attach order, across the world
    uint32_t _updatePos = 0;    // index in the world's update and late-update lists
    uint32_t _latePos = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _updatePaused = false;
    bool _wantsUpdate = true;
    bool _wantsLateUpdate = true;
    bool _pendingStart = false;
};

}  // namespace engine

// GameObject completes the templates above.
#include "engine/core/GameObject.h"
