// Keeps the running timed routines and delayed calls of every component and
// advances them once per frame, after Update. Entries whose component is gone
// are dropped without being resumed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace engine {

class RoutineSystem : public WorldSystem {
public:
    explicit RoutineSystem(World&) {}

    void Start(Component& owner, std::string name, Routine routine);
    void Stop(const Component& owner, std::string_view name);
    void StopAll(const Component& owner);
    bool IsRunning(const Component& owner, std::string_view name) const;

    void Invoke(Component& owner, std::string name, float delay, std::function<void()> fn);
    void CancelInvoke(const Component& owner, std::string_view name);
    void CancelAllInvokes(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    size_t RunningCount() const;
    void AfterUpdate(float dt, float unscaledDt) override;

private:
    struct Entry {
        ObjectId owner;
        std::string name;
        Routine routine;
        bool stopped = false;
    };
    struct Call {
        ObjectId owner;
        std::string name;
        float remaining;
        std::function<void()> fn;
        bool cancelled = false;
    };
    void Prune();
    std::vector<Entry> _entries;
    std::vector<Call> _calls;
    int _running = -1;  // index of the entry being resumed, -1 when none
    bool _walking = false;
};

}  // namespace engine
