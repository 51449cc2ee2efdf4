/*
 * Owns the tweens in one vector sorted by id, which Find searches by halving. The kill calls leave
 * ended entries in place; these leave the vector only in Prune, after AfterUpdate has walked it,
 * so the index loops stay valid while callbacks add or kill tweens.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

namespace engine {

TweenSystem::~TweenSystem() = default;

Tween& TweenSystem::Add(std::unique_ptr<TweenChannel> channel, float seconds) {
    _tweens.push_back(std::unique_ptr<Tween>(new Tween(s_nextId++, std::move(channel), seconds)));
    return *_tweens.back();
}

int TweenSystem::Kill(ObjectId target, bool complete) {
    if (!target) return 0;
    int count = 0;
    // Completion callbacks may make new tweens on the same target: those stay.
    size_t n = _tweens.size();
    for (size_t i = 0; i < n; ++i) {
        // Refers to the heap object, not to the vector slot, so it survives a reallocation when a
        // callback calls Add.
        Tween& t = *_tweens[i];
        if (t._target != target || !t.IsActive()) continue;
        t.Kill(complete);
        ++count;
    }
    return count;
}

void TweenSystem::KillAll(bool complete) {
    size_t n = _tweens.size();
    for (size_t i = 0; i < n; ++i) _tweens[i]->Kill(complete);
}

bool TweenSystem::IsTweening(ObjectId target) const {
    if (!target) return false;
    return std::any_of(_tweens.begin(), _tweens.end(),
                       [&](const std::unique_ptr<Tween>& t) { return t->_target == target && t->IsActive(); });
}

Tween* TweenSystem::Find(uint64_t id) const {
    // Lands on the first id not below the asked one: with ids 3, 5 and 9, asking for 6 lands on 9,
    // and the id test below turns that into null.
    auto it = std::lower_bound(_tweens.begin(), _tweens.end(), id,
                               [](const std::unique_ptr<Tween>& t, uint64_t v) { return t->_id < v; });
    if (it == _tweens.end() || (*it)->_id != id || !(*it)->IsActive()) return nullptr;
    return it->get();
}

size_t TweenSystem::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const std::unique_ptr<Tween>& t) { return t->IsActive(); }));
}

void TweenSystem::AfterUpdate(float dt, float unscaledDt) {
    size_t n = _tweens.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *_tweens[i];
        t.Advance(t._unscaled ? unscaledDt : dt);
    }
    Prune();
}

void TweenSystem::Prune() {
    // Erasing keeps the order of the rest, which the binary search in Find depends on.
    std::erase_if(_tweens, [](const std::unique_ptr<Tween>& t) { return t->_ended || !t->OwnersAlive(); });
}

}  // namespace engine
