// The HUD's bag-full sign: it pulses while the backpack is full and steps
// aside while a panel or an accessory offer has the screen, coming back
// pulsing when that closes. It ends only when the bag is no longer full.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/core/Vocabulary.h"

namespace game {

class UIBagFull : public engine::Component {
public:
    static constexpr float kPulseGrowth = 0.1f;   // added to the resting scale at the top of a pulse
    static constexpr float kPulseSeconds = 0.5f;  // one way

    engine::Ref<engine::GameObject> container;  // the sign that shows, hides and pulses
    bool isBagFull = false;
    glm::vec3 defaultScale{1.0f};  // the sign's scale as found at start

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnGameEvent(GameEvents gameEvents);
    void OnAccesory(Accesories accesory, engine::Transform* trans);
    void OnIsTaken(Accesories accesory, bool taken);
    void OnShowUI(GameUI ui, int val);
    void OnHideUI(GameUI ui, int val);

private:
    void Show(bool shown);
    void StartPulse();
    void StopPulse(const glm::vec3& scale);
    bool _subscribed = false;
};

}  // namespace game
