/*
 * Steers a holder object that carries the arrow model. The hub's callback stores the target and
 * shows the arrow, Update turns the holder toward it, LateUpdate moves the holder to the
 * character, and entering a tagged volume hides the arrow again. _lookTarget links these steps:
 * while it is false no turning happens, though the holder still follows.
 */
#include "game/player/GuideArrow.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/Collaborators.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"

namespace game {

void GuideArrow::Awake() {
    if (auto* a = arrow.Get()) a->SetActive(false);
    if (auto* hub = EventsManager::Instance) {
        // The hub must exist by the time this runs, since the subscription is not tried again
        // later.
        hub->ActionArrowTarget.Subscribe(this, &GuideArrow::OnArrowTarget);
        _subscribed = true;
    }
}

void GuideArrow::OnDestroy() {
    if (_subscribed)
        if (auto* hub = EventsManager::Instance) hub->ActionArrowTarget.Unsubscribe(this, &GuideArrow::OnArrowTarget);
}

engine::Transform* GuideArrow::TargetTransform() const {
    engine::GameObject* t = _target.Get();
    return t ? &t->transform() : nullptr;
}

void GuideArrow::OnArrowTarget(engine::Transform* target) {
    engine::Log::Info("onArrowTarget");
    if (!target) return;
    _target = &target->gameObject();
    // Kept beside the Ref so that a target destroyed later still leaves a place to point at.
    _targetPosition = target->position();
    _lookTarget = true;
    if (engine::GameObject* a = arrow.Get()) {
        a->SetActive(true);
        a->transform().SetLocalPosition(kArrowPosition);
        // Endless swing of local z between 0.9 and 1.5, 0.4 seconds each way, so OnTriggerEnter
        // has to kill it.
        engine::Tween::LocalMoveZ(*a, kBobToZ, kBobSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    }
    // Faces the new target at once instead of turning from the old heading.
    transform().SetRotation(LookRotation());
}

// Along the ground toward the target: the arrow stays level even where the
// target stands higher or lower than the character.
glm::quat GuideArrow::LookRotation() const {
    glm::vec3 d = _targetPosition - transform().position();
    d.y = 0.0f;
    // Normalizing a zero vector would give NaN; a target straight above or below also ends up
    // here, and the arrow then faces +z.
    if (glm::length(d) < kSameSpot) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::quatLookAtLH(glm::normalize(d), glm::vec3(0.0f, 1.0f, 0.0f));
}

void GuideArrow::Update() {
    if (!_lookTarget) return;
    if (engine::Transform* t = TargetTransform()) _targetPosition = t->position();
    // At 60 frames per second the product is 3 and clamps to 1, which reaches the heading in one
    // frame; at 360 it is 0.5, half the remaining turn. Unclamped, slerp would overshoot.
    const float k = std::min(engine::Time::deltaTime * kTurnRate, 1.0f);
    transform().SetRotation(glm::slerp(transform().rotation(), LookRotation(), k));
}

void GuideArrow::LateUpdate() {
    // Copies the position only, so the character's own turning does not swing the arrow.
    if (auto* player = IPlayerController::Instance)
        if (engine::Transform* body = player->PlayerTransform()) transform().SetPosition(body->position());
}

void GuideArrow::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("ArrowTarget")) return;
    GameController* gc = GameController::Instance;
    // Without a controller the step is -1, which cannot match the walking step below.
    const int step = gc ? gc->tutorialStatus : -1;
    engine::Log::Info(engine::Format("[ArrowTarget] {0} + {1}", {other.gameObject().name, std::to_string(step)}));
    // Each target is reached once: its volume goes off until someone names it again.
    other.SetEnabled(false);
    if (engine::GameObject* a = arrow.Get()) {
        engine::Tween::Kill(*a);
        a->SetActive(false);
    }
    // Stops the turning in Update and makes target() return null.
    _lookTarget = false;
    if (step == 3) {
        engine::Log::Info("[ArrowTarget] FIRE EVENT END");
        if (auto* hub = EventsManager::Instance) hub->OnGameEvent(GameEvents::FireTutoPresentMetalStore);
    }
}

}  // namespace game
