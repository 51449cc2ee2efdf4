// The burn machine's burner: every bag that arrives on the conveyor burns for
// five seconds, and while the fire burns a coin burst drops every 2.5 seconds
// at the drop points in turn. Burning time adds up bag by bag.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"

namespace game {

class BurnerCtrl : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particles;  // the fire
    engine::Ref<engine::GameObject> spawnCoinPos;                // its children are the drop points
    engine::Template coinsTemplate;                              // a coin burst
    std::vector<glm::vec3> listSpawnCoins;
    int coinPos = 0;
    float workingTimer = 0.0f;  // seconds of burning left
    float spawnCoinTimer = 0.0f;
    float spawnCoinSpeed = 2.5f;  // seconds between bursts

    static constexpr float kBurnPerBag = 5.0f;   // seconds
    static constexpr float kTimerSlack = 1e-3f;  // seconds

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SpawnCoins();
    void StopParticles();
};

}  // namespace game
