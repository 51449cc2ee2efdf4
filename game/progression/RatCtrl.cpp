/*
 * Drives one rat as a small state machine: the trigger handlers only set flags, the timer and the
 * agent, and Update acts on them each frame. A free rat flees through its NavAgent; once the
 * vacuum's countdown runs out, the agent is switched off and the rat is moved by hand toward the
 * intake point. Being pulled in and being touched are two separate endings, and both set _caught
 * first, which silences Update and the triggers so that a single prize is paid.
 */
#include "game/progression/RatCtrl.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/core/Collaborators.h"
#include "game/core/GameController.h"
#include "game/player/TrashCollaborators.h"

namespace game {

namespace {
constexpr float kScaleBackSeconds = 0.8f;
constexpr float kVanishSeconds = 0.4f;

engine::Transform* PlayerBody() {
    auto* p = IPlayerController::Instance;
    return p ? p->PlayerTransform() : nullptr;
}
bool PlayerMoving() {
    auto* motion = dynamic_cast<IPlayerMotion*>(IPlayerController::Instance);
    return motion && motion->IsMoving();
}
}  // namespace

void RatCtrl::Awake() {
    if (!agent) agent = GetComponent<engine::NavAgent>();
}

// Runs its body once per rat. A second pass would draw new random values and could take a
// half-shrunk scale for iniScale, the size that every bounce returns to.
void RatCtrl::OnEnable() {
    if (_started) return;
    _started = true;
    // The drawn value replaces the 6 metres of the field's default, so rats differ in how close
    // they let the player come.
    minDistance = engine::Random::Range(2.0f, 4.0f);
    if (auto* vp = world().FindWithTag("VacuumPoint")) point = vp;
    speed = 8.0f;
    iniScale = transform().localScale();
    transform().SetRotation(glm::angleAxis(glm::radians(engine::Random::Range(0.0f, 360.0f)), glm::vec3(0, 1, 0)));
    if (auto* a = agent.Get()) a->speed = engine::Random::Range(4.0f, 8.0f);
}

void RatCtrl::Update() {
    if (_caught) return;
    const float dt = engine::Time::deltaTime;
    // Only the frame that crosses zero gets inside the inner test; the timer then stays at or
    // below zero until OnTriggerExit refills it. The agent has to be off, or it would steer
    // against the positions set by the pull.
    if (ending && timerDelay > 0.0f) {
        timerDelay -= dt;
        if (timerDelay <= 0.0f) {
            onVacuum = true;
            if (auto* a = agent.Get()) a->SetEnabled(false);
        }
    }
    // A rat in the vacuum no longer flees. If the player stops walking, isMagnet makes the bounce
    // start on that one frame instead of restarting on every idle frame.
    if (onVacuum) {
        if (PlayerMoving()) {
            isMagnet = true;
            PullTowardTheVacuum(dt);
        } else if (isMagnet) {
            isMagnet = false;
            BounceBack();
        }
        return;
    }
    engine::Transform* player = PlayerBody();
    if (!player) return;
    // The destination mirrors the player through the rat: with the rat at x = 3 and the player at
    // x = 1, it heads for x = 5.
    const glm::vec3 at = transform().position(), from = player->position();
    if (glm::distance(at, from) < minDistance)
        if (auto* a = agent.Get()) a->SetDestination(at + (at - from));
}

// In the vacuum's reach while the player walks: drawn to the nozzle along the
// trash's curve, shrinking on the last stretch until it counts as caught.
void RatCtrl::PullTowardTheVacuum(float dt) {
    engine::GameObject* to = point.Get();
    if (!to) return;
    auto* gc = GameController::Instance;
    const glm::vec3 at = transform().position(), target = to->transform().position();
    // Measured on the ground plane, because the pull holds the rat at kPulledHeight and the
    // nozzle's height would otherwise keep d from reaching zero.
    const float d = glm::distance(glm::vec2(at.x, at.z), glm::vec2(target.x, target.z));
    if (d > 0.1f) {
        float curve = gc ? gc->GetTrashMoveCurve().Evaluate(std::min(1.0f, 1.0f - d / kPullReach)) : 1.0f;
        // A share of the remaining way, not a fixed step: a curve value of 0.5 with speed 8 and a
        // frame of 0.02 s moves it 8% closer. The clamp stops a long frame from carrying it past
        // the nozzle.
        float t = std::clamp(curve * speed * dt, 0.0f, 1.0f);
        glm::vec3 p = at + (target - at) * t;
        transform().SetPosition({p.x, kPulledHeight, p.z});
    }
    if (d < kShrinkReach) {
        float s = gc ? gc->GetTrashScaleCurve().Evaluate(1.0f - d / kShrinkReach) : 1.0f - d / kShrinkReach;
        // Scaled from iniScale and not from the current size, so the shrinking follows distance
        // alone and doesn't compound from frame to frame.
        transform().SetLocalScale(s * iniScale);
        if (transform().localScale().x < kCaughtScale) Caught();
    }
}

void RatCtrl::OnTriggerEnter(engine::Collider& other) {
    auto* gc = GameController::Instance;
    if (_caught || !gc || !gc->canVacuum) return;
    if (other.CompareTag("Vacuum") && !ending) {
        ending = true;
    } else if (other.CompareTag("Player")) {
        // Set before the vanishing tween, so nothing else can catch the rat during those 0.4
        // seconds. The prize is paid when the tween completes.
        _caught = true;
        if (gc->FXExplosion) world().Instantiate(gc->FXExplosion, transform().position());
        engine::Haptics::Medium();
        if (auto* a = agent.Get()) a->SetEnabled(false);
        // A bounce may still be running and would fight the vanishing tween over the scale.
        engine::Tween::Kill(transform());
        engine::Tween::Scale(transform(), glm::vec3(0.0f), kVanishSeconds)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([this] {
                if (auto* g = GameController::Instance) g->PrizeCatchRats();
                world().Destroy(&gameObject());
            });
    }
}

// Leaving the reach cancels all progress: a rat that had half a second left needs the full two
// seconds again.
void RatCtrl::OnTriggerExit(engine::Collider& other) {
    if (_caught || !other.CompareTag("Vacuum")) return;
    onVacuum = false;
    ending = false;
    timerDelay = kCaptureSeconds;
    if (auto* a = agent.Get()) a->SetEnabled(true);
    BounceBack();
}

void RatCtrl::BounceBack() {
    engine::Tween::Kill(transform());
    engine::Tween::Scale(transform(), iniScale, kScaleBackSeconds).SetEase(engine::Ease::OutElastic);
}

void RatCtrl::Caught() {
    _caught = true;
    if (auto* gc = GameController::Instance) gc->PrizeCatchRats();
    world().Destroy(&gameObject());
}

}  // namespace game
