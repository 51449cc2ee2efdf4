// Keeps the world's tweens and advances them once per frame in the
// after-update phase. Tweens made before the walk (in Update, in a trigger
// callback, outside a frame) advance in it with the whole frame's time;
// tweens made during the walk (in another tween's callback) first advance on
// the next frame. Ended tweens are freed when the walk is over.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem : public WorldSystem {
public:
    explicit TweenSystem(World&) {}
    ~TweenSystem() override;

    Tween& Add(std::unique_ptr<TweenChannel> channel, float seconds);
    // Ends every live tween whose target is this id; see Tween::Kill.
    int Kill(ObjectId target, bool complete);
    void KillAll(bool complete);
    bool IsTweening(ObjectId target) const;
    // The live tween with this id, or null.
    Tween* Find(uint64_t id) const;
    size_t ActiveCount() const;

    void AfterUpdate(float dt, float unscaledDt) override;

private:
    void Prune();
    std::vector<std::unique_ptr<Tween>> _tweens;  // in creation order, so ids ascend
    // Ids are unique across worlds, so a handle from an old world never finds a tween of a new one.
    static inline uint64_t s_nextId = 1;
};

}  // namespace engine
