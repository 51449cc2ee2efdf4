// The town's sound-making objects wired to the synthesized clips: the sound
// manager with its three sources, the ambient flies and the vacuum's three
// sources. Each fills in an object the caller made (a scene object or a
// template's root).
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace content {

// The flies buzz round the trash piles: the ambient loop is full within kNear
// metres of the nearest pile that holds trash and fades out by kFar.
class FliesNearTrash : public engine::Component {
public:
    static constexpr float kNear = 3.0f;        // metres
    static constexpr float kFar = 16.0f;        // metres
    static constexpr float kLookEvery = 0.25f;  // seconds between looks for the nearest pile
    engine::Ref<engine::AudioSource> source;
    float fullVolume = 0.6f;

    void Update() override;
    // Share of the full volume at `distance` metres from the nearest pile.
    static float Falloff(float distance);

private:
    float _sinceLook = 0.0f, _target = 0.0f;
    bool _first = true;
};

// Sources [0] one-shots, [1] unloading loop, [2] unlock-counter loop, then the
// SFXManager with every clip set. Returns the object for chaining.
engine::GameObject& MakeSFXManager(engine::GameObject& obj);
// A looping, quiet flies source, the SFXFlies that follows the sound switch
// and the FliesNearTrash that sets its level by the nearest pile.
engine::GameObject& MakeFlies(engine::GameObject& obj);
// The vacuum's sources in the order the vacuum expects: [0] start, [1] running
// (looping), [2] stop.
engine::GameObject& AddVacuumSources(engine::GameObject& obj);

}  // namespace content
