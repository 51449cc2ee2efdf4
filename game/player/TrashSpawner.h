// Keeps one trash group present at its spot: when the group is down to two
// children it is removed, and a fresh one pops in secondsToSpawn seconds later.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

class TrashSpawner : public engine::Component {
public:
    std::vector<engine::Template> trash;  // group templates; one is drawn each time
    float secondsToSpawn = 0.0f;
    engine::Ref<engine::GameObject> t;  // the current group
    bool available = true;              // a new group may be created

    // A group with this many children or fewer counts as used up.
    static constexpr int kChildrenLeft = 2;

    void Start() override;
    void Update() override;

private:
    void InstantiateTrash();
};

}  // namespace game
