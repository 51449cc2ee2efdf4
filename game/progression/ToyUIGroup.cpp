/*
 * Releases the icons in an order that lets them survive their group: all are detached before the
 * group's delayed destruction is requested.
 */
#include "game/progression/ToyUIGroup.h"

#include "game/progression/ToyToUIObject.h"

namespace game {

void ToyUIGroup::Awake() {
    for (auto& t : toys)
        if (auto* o = t.Get()) o->SetActive(false);
}

void ToyUIGroup::Initialize(int quantity, ToyType toyType) {
    _toyType = toyType;
    auto release = [&](engine::GameObject& o) {
        o.SetActive(true);
        if (auto* icon = o.GetComponent<ToyToUIObject>()) icon->Initialize(toyType);
    };
    if (auto* first = toys[0].Get()) release(*first);
    // Detached, they keep their place in the world and outlive the group.
    for (auto& t : toys)
        if (auto* o = t.Get()) o->transform().SetParent(nullptr, true);
    // A quantity of 1 destroys the spare icons; any other value releases every one, so the array's
    // size and not quantity sets the number.
    for (size_t i = 1; i < toys.size(); ++i) {
        engine::GameObject* o = toys[i].Get();
        if (!o) continue;
        if (quantity == 1)
            world().Destroy(o);
        else
            release(*o);
    }
    world().Destroy(&gameObject(), kGroupLifetime);
}

}  // namespace game
