// The bag filling up, told at the character as well as on the HUD: a red
// "BAG FULL!" sign springs up over the character's head, bobs there a moment
// and fades, while the bag on its back swells and settles. Sits on the
// character (made by AddBagFullMoment) and plays on the game's BagFull event.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {
enum class GameEvents : int32_t;
}

namespace content {

class BagFullMoment : public engine::Component {
public:
    engine::Ref<engine::GameObject> sign;        // world-space, hidden until the bag fills
    engine::Ref<engine::CanvasGroup> signGroup;  // its opacity
    engine::Ref<engine::GameObject> bagHolder;   // swells with the moment

    static constexpr float kSeconds = 1.8f;     // the sign's whole show
    static constexpr float kSignHeight = 2.9f;  // metres over the feet, clear of every hat

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;
    bool showing() const { return _time >= 0.0f; }

private:
    void OnGameEvent(game::GameEvents e);
    float _time = -1.0f;  // seconds into the show; below 0 when none runs
};

// Builds the sign over `player` and the moment that plays it.
BagFullMoment& AddBagFullMoment(engine::GameObject& player, engine::GameObject& bagHolder);

}  // namespace content
