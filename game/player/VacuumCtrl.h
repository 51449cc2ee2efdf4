// The vacuum's motor: start sound, running loop and stop sound, and the
// suction effect on the character. Every piece being pulled switches it on for
// another half second; it winds down half a second after the last pull.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/player/TrashCollaborators.h"

namespace game {

class VacuumCtrl : public engine::Component, public IVacuumMotor {
public:
    static inline VacuumCtrl* Instance = nullptr;

    // Seconds the vacuum keeps running after a pull.
    static constexpr float kOffDelay = 0.5f;
    enum State { Off = 0, Starting = 1, Running = 2 };

private:
    // The sources of the vacuum's object: [0] start, [1] running (looping), [2] stop.
    std::vector<engine::Ref<engine::AudioSource>> _audioSources;

public:
    float delayOff = 0.0f;
    int isActive = Off;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Called every frame by each piece that is being pulled.
    void ActivateVacuum() override;

private:
    engine::AudioSource* Source(size_t index) const;
};

}  // namespace game
