/*
 * Finds the bare top-level object that loses its last live child when the given object leaves.
 */
#include "game/player/PileRoot.h"

#include "engine/core/GameObject.h"

namespace game {

engine::GameObject* BarePileRootLeftBy(engine::GameObject& leaving) {
    // Has to be asked before the piece is detached, because the search starts from its current
    // parent.
    engine::Transform* parent = leaving.transform().parent();
    if (!parent || parent->parent()) return nullptr;
    engine::GameObject& root = parent->gameObject();
    if (root.IsDestroying() || !root.components().empty()) return nullptr;
    for (engine::Transform* child : parent->children())
        if (&child->gameObject() != &leaving && !child->gameObject().IsDestroying()) return nullptr;
    return &root;
}

}  // namespace game
