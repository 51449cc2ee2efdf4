// A burst of coins dropped by a machine or shown with a payment: it lets its
// coins go into the world, plays the burst and landing sounds and removes
// itself; the coins stay where they fell.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game {

class CoinGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> coins;
    engine::Ref<engine::AudioSource> _audioSource;  // its own clip is the burst sound
    engine::AudioClipPtr sfxCoinLand;

    // Seconds from the burst to the landing sound, and from there to the group's end.
    static constexpr float kLandDelay = 0.5f;
    static constexpr float kEndDelay = 1.0f;

    void Awake() override;
    void Start() override;

private:
    engine::Routine AutoDestroy();
};

}  // namespace game
