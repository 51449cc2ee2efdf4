// A trash spawn point: fills its spot with one pile from the game controller's
// trash templates, counts as emptied once the player walks through it with
// room in the backpack, and refills on the third ad break while empty (or
// when a worker or the garbage crane calls SpawnGarbage).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/core/Vocabulary.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class GarbageParent : public engine::Component {
public:
    bool initWithGarbage = true;
    std::vector<GarbageType> typeOfGarbage;  // one is drawn for every fill
    bool spawnSpecial = true;                // false: a metal pile comes without its cans
    bool spawnTuto = false;                  // refill after every ad break, not every third
    bool isFilled = false;
    int contToSpawn = 0;  // ad breaks counted while empty

    // Ad breaks an empty point waits before it refills itself.
    static constexpr int kAdBreaksToRefill = 3;

    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Adds a pile at the point, whether or not one is still there. Returns the
    // new pile, or null when there was nothing to spawn.
    engine::GameObject* SpawnGarbage();
    bool GetIsFilled() const { return isFilled; }

private:
    void OnRVTimerPopupCompleted();
    bool _subscribed = false;
};

}  // namespace game
