/*
 * Awake reads the stored count and decides; Start counts this run, shows the children and leaves
 * the write to a delayed routine.
 */
#include "game/player/DestroyOnCount.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"

namespace game {

void DestroyOnCount::Awake() {
    cont = engine::SettingsStore::GetInt(id, 0);
    // With maxCont 2, stored counts 0 and 1 show the hint and 2 removes it.
    if (cont >= maxCont) {
        _spent = true;
        world().Destroy(&gameObject());
    }
}

void DestroyOnCount::Start() {
    // Keeps a spent hint from being counted or shown should Start still run after Destroy.
    if (_spent) return;
    ++cont;
    StartRoutine("SaveDelay", SaveDelay());
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(true);
}

engine::Routine DestroyOnCount::SaveDelay() {
    co_await engine::WaitForSeconds(kSaveDelay);
    engine::SettingsStore::SetInt(id, cont);
}

}  // namespace game
