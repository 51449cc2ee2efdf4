// One coin lying in the street: the vacuum's reach pulls it to the character,
// then it flies up to the HUD coin icon, shrinking, and pays one coin when it
// gets there. Show-only coins (autoDestroy) fly up by themselves and pay nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class Coins : public engine::Component {
public:
    engine::Ref<engine::GameObject> coinObject;  // the visible model, spun about its forward axis
    engine::Ref<engine::Rigidbody> rb;
    bool autoDestroy = false;
    bool isMagnet = false;                   // pulled toward the character
    bool isDissapearing = false;             // flying to the HUD icon
    engine::Ref<engine::GameObject> point;   // the character
    float speed = 6.0f;                      // share of the way per second while pulled
    engine::Ref<engine::GameObject> coinUI;  // the HUD coin icon
    float upSpeed = 1.0f;                    // share of the way per second to the HUD; grows by 10 per second
    float iniDistance = 0.0f;                // to the HUD icon when the flight began

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Dissapear();
    engine::Routine CollectCoin();
    engine::GameObject* Character();
    engine::GameObject* Icon();
    void MagnetOn();
};

}  // namespace game
