/*
 * Walks from a transform up to the root and combines the enabled groups it meets: alphas multiply,
 * so 0.5 inside 0.5 gives 0.25, while a single non-interactable group settles the answer.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

float CanvasGroup::AlphaAt(const Transform& t) {
    float a = 1.0f;
    for (const Transform* p = &t; p; p = p->parent())
        for (auto* g : p->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

bool CanvasGroup::InteractableAt(const Transform& t) {
    for (const Transform* p = &t; p; p = p->parent())
        for (auto* g : p->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

}  // namespace engine
