// One collectable piece of trash lying in the town. It does its own pulling:
// inside the vacuum's reach a normal piece glides to the nozzle while the
// character walks, a sorted material item flies to the character and on up
// to its HUD box; on arrival it reports itself through the hub and goes away.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/GameData.h"
#include "game/core/Vocabulary.h"

namespace engine {
class GameObject;
class Rigidbody;
class Collider;
}  // namespace engine

namespace game {

class TrashController : public engine::Component {
public:
    using TrashType = game::TrashType;

    TrashType trashType = TrashType::Normal;
    bool liquid = false;                          // a puddle: shrinks away where it lies and adds nothing
    float speed = 8.0f;                           // pull factor; a material item's grows while it is pulled
    engine::Ref<engine::GameObject> point;        // the nozzle ("VacuumPoint")
    bool onVacuum = false;                        // normal piece inside the reach, may be pulled
    bool ending = false;                          // normal piece has registered its entry into the reach
    bool isMagnet = false;                        // being pulled this moment
    bool isDissapearing = false;                  // material item on its way to the HUD
    engine::Ref<engine::GameObject> pointPlayer;  // the character ("Player")
    float upSpeed = 1.0f;                         // HUD flight factor, grows by 20 per second
    engine::Ref<engine::GameObject> materialUI;   // HUD box of the item's material
    float iniDistance = 0.0f;                     // distance to the HUD box when the flight began
    float minScale = 1.0f;                        // smallest scale on the HUD flight
    glm::vec3 offset{-0.32f, 0.0f, -0.12f};       // aim of the HUD flight, from the box
    glm::vec3 iniScale{1.0f};
    engine::Ref<engine::Rigidbody> rigidbody;
    engine::Ref<engine::Collider> collider;
    GameData _gameData;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    TrashType GetTrashType() const { return trashType; }
    // Sends a material item on its flight to the HUD; only the first call counts.
    void Dissapear();

    // Glide height of a pulled normal piece, metres above the ground.
    static constexpr float kGlideHeight = 0.25f;

private:
    void AnimateAbsortion();
    void UpdateNormal();
    void UpdateMaterial();
    // Gravity back on: the piece falls where it is and waits for the reach to touch it again.
    void Drop();
    void SpringBack();
    void Collect(TrashType counted, bool special);
    void SetGravity(bool on);
    void KeepVacuumRunning();
    void FindVacuum(engine::GameObject* hint);
    static bool IsBagFull();
    static bool CanVacuum();

    engine::Ref<engine::Component> _vacuum;  // an IVacuumMotor
    // Where the piece sat in its pile when it was made, for a pile that pops in
    // from zero scale (see Start).
    glm::vec3 _bornParentScale{1.0f};
    glm::vec3 _bornOffset{0.0f};
    glm::vec3 _bornScale{1.0f};
    bool _collected = false;
};

}  // namespace game
