#include "engine/anim/AnimatorSystem.h"

#include "engine/anim/Animator.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) { _animators.emplace_back(&animator); }

void AnimatorSystem::AfterUpdate(float dt, float) {
    bool stale = false;
    // By index: an animator made by a clip callback joins the list meanwhile.
    for (size_t k = 0; k < _animators.size(); ++k) {
        Animator* a = _animators[k].Get();
        if (!a || a->IsDestroying()) {
            stale = stale || !a;
            continue;
        }
        if (a->isActiveAndEnabled()) a->Evaluate(dt);
    }
    if (stale) std::erase_if(_animators, [](const Ref<Animator>& r) { return !r.IsValid(); });
}

}  // namespace engine
