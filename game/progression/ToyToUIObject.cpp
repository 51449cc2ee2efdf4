/*
 * Flies one toy icon to its counter in two phases. Initialize picks the model and the target and
 * starts the CollectToy routine, which leaves the body to physics and then calls StartHoming; from
 * there Update moves the icon until it arrives and destroys it.
 */
#include "game/progression/ToyToUIObject.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Assert.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"

namespace game {

namespace {

engine::GameObject* CounterOf(ToyType toy) {
    GameController* gc = GameController::Instance;
    return gc ? (gc->*(MaterialOf(toy).toyBox)).Get() : nullptr;
}

}  // namespace

// Hides every model, so that Initialize has to show just the one for its toy.
void ToyToUIObject::Awake() {
    for (auto& m : toyObject)
        if (auto* o = m.Get()) o->SetActive(false);
}

void ToyToUIObject::Initialize(ToyType toy) {
    toyType = toy;
    toyUI = CounterOf(toy);
    const auto index = static_cast<size_t>(toy);
    // The test after the assert still protects the array: a value out of range flies without a
    // model.
    RB_ASSERT(index < toyObject.size(), "pass a ToyType the enum names; the flying toy has a model for each");
    if (index < toyObject.size())
        if (auto* model = toyObject[index].Get()) model->SetActive(true);
    StartRoutine("CollectToy", CollectToy());
}

void ToyToUIObject::StartHoming() {
    if (isDissapearing) return;
    if (auto* body = rb.Get()) {
        // Physics must let go here, since Update sets the position itself from now on.
        body->isKinematic = true;
        body->useGravity = false;
    }
    isDissapearing = true;
    engine::GameObject* target = toyUI.Get();
    iniDistance = target ? glm::distance(transform().position(), target->transform().position()) : 0.0f;
}

void ToyToUIObject::Update() {
    if (!isDissapearing) return;
    engine::GameObject* target = toyUI.Get();
    // The counter is gone (the HUD was rebuilt): the count is kept by the
    // controller, so the icon simply ends.
    const float d = target ? glm::distance(transform().position(), target->transform().position()) : 0.0f;
    if (d <= kReach) {
        world().Destroy(&gameObject());
        isDissapearing = false;
        return;
    }
    const float dt = engine::Time::deltaTime;
    // A start of 2 has grown to 12 after one second; at 0.02 s a frame that covers 24% of the
    // remaining way.
    upSpeed += dt * kSpeedGrowth;
    engine::Transform& self = transform();
    self.SetPosition(glm::mix(self.position(), target->transform().position(), std::clamp(dt * upSpeed, 0.0f, 1.0f)));
    // The scale follows the distance left, down to a floor: 8 of 10 units gives 0.8, while 6 of 10
    // gives 0.7 and not 0.6.
    const float s = iniDistance > 0.0f ? std::max(d / iniDistance, kSmallestScale) : 1.0f;
    self.SetLocalScale(glm::vec3(s));
}

engine::Routine ToyToUIObject::CollectToy() {
    co_await engine::WaitForSeconds(kTumbleSeconds);
    upSpeed = engine::Random::Range(kUpSpeedMin, kUpSpeedMax);
    StartHoming();
}

}  // namespace game
