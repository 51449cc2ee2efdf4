// A UI callback list (a button's onClick, a slider's onValueChanged...).
// A listener added with an owner is dropped, never called, once that owner is
// destroyed; listeners may add or remove listeners, or destroy the widget,
// while the event runs.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <typename... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;

    // Called until RemoveAllListeners; for listeners that outlive the widget.
    void AddListener(Fn fn) { _listeners.push_back({ObjectId{}, false, std::move(fn)}); }
    // Called while `owner` lives.
    void AddListener(const Object& owner, Fn fn) { _listeners.push_back({owner.Id(), true, std::move(fn)}); }
    void RemoveListeners(const Object& owner) {
        std::erase_if(_listeners, [&](const Entry& e) { return e.owned && e.owner == owner.Id(); });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    size_t listenerCount() const { return _listeners.size(); }

    void Invoke(Args... args) {
        std::erase_if(_listeners, [](const Entry& e) { return e.owned && !Object::IsAlive(e.owner); });
        auto copy = _listeners;
        for (auto& e : copy) {
            if (e.owned && !Object::IsAlive(e.owner)) continue;
            if (e.fn) e.fn(args...);
        }
    }

private:
    struct Entry {
        ObjectId owner;
        bool owned;
        Fn fn;
    };
    std::vector<Entry> _listeners;
};

}  // namespace engine
