/*
 * Bags entering the trigger add burning time, and Update runs that time down while a second timer
 * spaces the coin bursts. Both timers rest at zero when the fire is out, and Update then returns
 * at once.
 */
#include "game/economy/BurnerCtrl.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"

namespace game {

void BurnerCtrl::Awake() {
    StopParticles();
    listSpawnCoins.clear();
    // The positions are copied once here, so moving the drop points later does not move the
    // bursts.
    if (auto* points = spawnCoinPos.Get())
        for (int i = 0; i < points->transform().childCount(); ++i)
            listSpawnCoins.push_back(points->transform().GetChild(i)->position());
}

void BurnerCtrl::Start() { StopParticles(); }

void BurnerCtrl::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("TrashMachine")) return;
    // Added, not set: a bag arriving with 3 seconds left makes it 8.
    workingTimer += kBurnPerBag;
    for (auto& p : particles)
        if (auto* ps = p.Get()) ps->Play();
}

void BurnerCtrl::Update() {
    if (workingTimer <= 0.0f) return;
    const float dt = engine::Time::deltaTime;
    spawnCoinTimer += dt;
    // Frame steps summed in single precision fall a hair short of 2.5 s; the
    // slack keeps a bag worth its two bursts.
    if (spawnCoinTimer >= spawnCoinSpeed - kTimerSlack) {
        spawnCoinTimer = 0.0f;
        SpawnCoins();
    }
    // Cut after the burst check, so a burst due in the frame that ends the fire still drops. With
    // steps of 0.5 s, one bag bursts on steps 5 and 10, and step 10 also stops the fire.
    workingTimer -= dt;
    if (workingTimer <= 0.0f) {
        StopParticles();
        workingTimer = 0.0f;
        // Part of an interval is not carried over to the next bag.
        spawnCoinTimer = 0.0f;
    }
}

void BurnerCtrl::SpawnCoins() {
    if (listSpawnCoins.empty() || !coinsTemplate) return;
    if (coinPos >= static_cast<int>(listSpawnCoins.size())) coinPos = 0;
    const float degrees = static_cast<float>(engine::Random::Range(0, 360));
    world().Instantiate(coinsTemplate, listSpawnCoins[static_cast<size_t>(coinPos)],
                        glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    coinPos = (coinPos + 1) % static_cast<int>(listSpawnCoins.size());
}

void BurnerCtrl::StopParticles() {
    for (auto& p : particles)
        if (auto* ps = p.Get()) ps->Stop();
}

}  // namespace game
