// The buzz of flies around the town's trash: an ambient loop that follows the
// player's sound switch by itself, falling silent within a frame of it going
// off and coming back when it goes on again.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class SFXFlies : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;  // carries the looping ambient clip
    bool isPlaying = false;

    void Start() override;
    void Update() override;
};

}  // namespace game
