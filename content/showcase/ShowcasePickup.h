// Something on the showcase street the character collects by walking over
// it: a coin or a piece of litter. Coins spin and bob while they wait.
#pragma once

#include "engine/core/Component.h"

namespace content {

class ShowcasePickup : public engine::Component {
public:
    enum class Kind { Coin, Litter };
    Kind kind = Kind::Litter;
    float reach = 0.75f;  // metres from the character's feet

    explicit ShowcasePickup(Kind kind = Kind::Litter) : kind(kind) {}
    void Start() override;
    void Update() override;

private:
    float _phase = 0.0f;
    float _baseY = 0.0f;
};

}  // namespace content
