/*
 * Attaches components to their object and carries active-state changes down the hierarchy,
 * reporting each affected component to the World.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

uint32_t detail::NewComponentTypeId() {
    static uint32_t next = 0;
    // Counts from 1, which leaves 0 to mark a component made outside AddComponent.
    return ++next;
}

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), _world(&world), _transform(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The owner must be set before the world hears of the component, since world() and transform()
    // go through it.
    c->_gameObject = this;
    Component& ref = *c;
    _components.push_back(std::move(c));
    _world->ComponentAttached(ref);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    Transform* p = _transform.parent();
    // A root counts as having an active parent.
    UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    bool now = parentActive && _activeSelf;
    // An unchanged state ends the walk here: children of an object that is itself switched off are
    // not visited.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    // Components of this object first, then the children, as a depth-first walk.
    for (size_t i = 0; i < _components.size(); ++i) _world->ComponentActiveChanged(*_components[i]);
    auto kids = _transform.children();  // a handler may re-parent: walk a copy
    for (Transform* child : kids) child->gameObject().UpdateActiveInHierarchy(now);
}

}  // namespace engine
