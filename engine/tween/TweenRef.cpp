/*
 * Looks the tween up by its stored id in the current world's TweenSystem on every call, so no
 * pointer is kept that could go stale.
 */
#include "engine/tween/TweenRef.h"

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenRef::TweenRef(const Tween& tween) : _id(tween.id()) {}

Tween* TweenRef::Get() const {
    // Tween ids start at 1, so 0 means empty.
    if (_id == 0) return nullptr;
    World* world = World::Current();
    TweenSystem* tweens = world ? world->FindSystem<TweenSystem>() : nullptr;
    return tweens ? tweens->Find(_id) : nullptr;
}

void TweenRef::Kill(bool complete) {
    if (Tween* t = Get()) t->Kill(complete);
}

}  // namespace engine
