#include "engine/routine/RoutineSystem.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// "MachineA on 'CoinMachine 0'": the component's class and its object's name.
std::string OwnerLabel(ObjectId owner) {
    auto* c = dynamic_cast<Component*>(Object::Find(owner));
    if (!c) return "a destroyed component";
    const char* mangled = typeid(*c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string type = status == 0 && plain ? plain.get() : mangled;
    return type + " on '" + c->gameObject().name + "'";
}

// A routine that ended by throwing says which one it was and whose.
void ReportFailure(const Routine& r, ObjectId owner, const std::string& name) {
    if (r.Error().empty()) return;
    Log::Error(Format("routine {0} of {1} stopped on an error: {2}", {name, OwnerLabel(owner), r.Error()}));
}

}  // namespace

void RoutineSystem::Start(Component& owner, std::string name, Routine routine) {
    if (!routine.Valid()) return;
    if (!owner.gameObject().activeInHierarchy() || owner.IsDestroying()) return;
    ObjectId ownerId = owner.Id();
    // The first step runs now, in the caller's frame; only what is left is kept.
    // It is stored first so that a StopRoutine inside that first step finds it.
    _entries.push_back(Entry{ownerId, std::move(name), std::move(routine)});
    size_t index = _entries.size() - 1;
    int outer = _running;
    _running = static_cast<int>(index);
    // Entries may move while the routine runs (it may start others): re-find by position.
    Routine r = std::move(_entries[index].routine);
    bool more = r.Resume();
    _running = outer;
    Entry& e = _entries[index];
    if (!more) ReportFailure(r, ownerId, e.name);
    if (!more || e.stopped || !Object::IsAlive(ownerId)) {
        e.stopped = true;
    } else {
        e.routine = std::move(r);
    }
    if (!_walking) Prune();
}

void RoutineSystem::Stop(const Component& owner, std::string_view name) {
    for (auto& e : _entries)
        if (e.owner == owner.Id() && e.name == name) e.stopped = true;
    if (!_walking && _running < 0) Prune();
}

void RoutineSystem::StopAll(const Component& owner) {
    for (auto& e : _entries)
        if (e.owner == owner.Id()) e.stopped = true;
    if (!_walking && _running < 0) Prune();
}

bool RoutineSystem::IsRunning(const Component& owner, std::string_view name) const {
    for (auto& e : _entries)
        if (!e.stopped && e.owner == owner.Id() && e.name == name) return true;
    return false;
}

void RoutineSystem::Invoke(Component& owner, std::string name, float delay, std::function<void()> fn) {
    _calls.push_back(Call{owner.Id(), std::move(name), delay, std::move(fn)});
}

void RoutineSystem::CancelInvoke(const Component& owner, std::string_view name) {
    for (auto& c : _calls)
        if (c.owner == owner.Id() && c.name == name) c.cancelled = true;
}

void RoutineSystem::CancelAllInvokes(const Component& owner) {
    for (auto& c : _calls)
        if (c.owner == owner.Id()) c.cancelled = true;
}

bool RoutineSystem::IsInvoking(const Component& owner, std::string_view name) const {
    for (auto& c : _calls)
        if (!c.cancelled && c.owner == owner.Id() && c.name == name) return true;
    return false;
}

size_t RoutineSystem::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineSystem::AfterUpdate(float dt, float unscaledDt) {
    _walking = true;
    // Routines started during this walk already ran their first step: leave them for the next frame.
    size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].stopped) continue;
        if (!Object::IsAlive(_entries[i].owner)) {
            _entries[i].stopped = true;
            continue;
        }
        _running = static_cast<int>(i);
        Routine r = std::move(_entries[i].routine);
        bool more = r.Tick(dt, unscaledDt);
        _running = -1;
        if (!more) ReportFailure(r, _entries[i].owner, _entries[i].name);
        if (!more || _entries[i].stopped)
            _entries[i].stopped = true;
        else
            _entries[i].routine = std::move(r);
    }
    size_t callCount = _calls.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (_calls[i].cancelled) continue;
        if (!Object::IsAlive(_calls[i].owner)) {
            _calls[i].cancelled = true;
            continue;
        }
        _calls[i].remaining -= dt;
        if (_calls[i].remaining > 0.0f) continue;
        _calls[i].cancelled = true;
        auto fn = std::move(_calls[i].fn);
        fn();  // may add calls: _calls may grow, so index again after it
    }
    _walking = false;
    Prune();
}

void RoutineSystem::Prune() {
    std::erase_if(_entries, [](const Entry& e) { return e.stopped; });
    std::erase_if(_calls, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
