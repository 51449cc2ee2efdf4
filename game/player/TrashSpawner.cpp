/*
 * Creates one of several trash groups and swaps it once it is used up. Start and the delayed call
 * share InstantiateTrash; Update polls the child count. Between removal and replacement, available
 * is true, which keeps Update from destroying or scheduling twice.
 */
#include "game/player/TrashSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

namespace game {

void TrashSpawner::Start() { InstantiateTrash(); }

void TrashSpawner::Update() {
    engine::GameObject* group = t.Get();
    if (!group || available || group->IsDestroying() || group->transform().childCount() > kChildrenLeft) return;
    world().Destroy(group);
    available = true;
    Invoke("InstantiateTrash", secondsToSpawn, [this] { InstantiateTrash(); });
}

void TrashSpawner::InstantiateTrash() {
    // With available false nothing is drawn, and a group already set in t just gets the pop-in.
    if (available) {
        if (trash.empty()) {
            engine::Log::Warn(engine::Format("[TrashSpawner] {0} has no trash groups", {gameObject().name}));
            return;
        }
        const engine::Template& pick =
            trash[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(trash.size())))];
        t = &world().Instantiate(pick, transform().position(), glm::quat(1, 0, 0, 0), &transform());
    }
    available = false;
    engine::GameObject* group = t.Get();
    if (!group) return;
    // Ends tweens still on the group, so none competes with the new scaling.
    engine::Tween::Kill(*group);
    group->transform().SetLocalScale(glm::vec3(0.0f));
    engine::Tween::Scale(*group, glm::vec3(1.0f), 1.0f).SetEase(engine::Ease::InBounce);
}

}  // namespace game
