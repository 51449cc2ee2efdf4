#include "game/player/Joystick.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"
#include "game/player/PlayerController.h"

namespace game {

void Joystick::Awake() {
    if (Instance) return;  // the first joystick steers; later copies stay idle
    Instance = this;
    IJoystick::Instance = this;
    _audioSource = gameObject().GetComponent<engine::AudioSource>();
}

void Joystick::OnEnable() {
    if (Instance == this) world().GetSystem<engine::EventSystem>().AddWorldListener(*this);
}

void Joystick::Start() {
    if (Instance != this) return;
    if (EventsManager::Instance)
        EventsManager::Instance->ActionRVTimerPopupCompleted.Subscribe(this, &Joystick::OnRVTimerPopupCompleted);
}

void Joystick::OnDisable() {
    if (Instance != this) return;
    world().GetSystem<engine::EventSystem>().RemoveWorldListener(*this);
    // A finger lifted while we were away never reaches us: do not walk on alone.
    if (isPressing || tapId != -1) Release();
}

void Joystick::OnDestroy() {
    if (Instance != this) return;
    if (EventsManager::Instance)
        EventsManager::Instance->ActionRVTimerPopupCompleted.Unsubscribe(this, &Joystick::OnRVTimerPopupCompleted);
    Instance = nullptr;
    if (IJoystick::Instance == this) IJoystick::Instance = nullptr;
}

void Joystick::ShowJoystick() {
    GameController* gc = GameController::Instance;
    bool visible = !gc || gc->configJoystick;
    // Only the look: a hidden joystick still steers.
    if (canvasJoystick) canvasJoystick->alpha = visible ? 1.0f : 0.0f;
}

// ---- fingers ---------------------------------------------------------------

void Joystick::PointerDown(const engine::PointerEventData& e) {
    if (Instance != this) return;
    if (tapId != -1) return;  // another finger already holds it
    tapId = e.pointerId;
    clickPos = glm::vec3(e.position, kClickDepth);
    // The joystick canvas lies kClickDepth in front of the camera, so placing
    // the base under the finger on it is the camera's screen-to-world point.
    if (joystick) joystick->SetScreenPosition(e.position);
    pressScreen = {engine::Screen::width, engine::Screen::height};
    if (PlayerController* pc = PlayerController::Instance) pc->SetMovingCharacter(true);
    moveSpeed = RunSpeed();
    isPressing = true;
}

void Joystick::Drag(const engine::PointerEventData& e) {
    if (Instance != this || !pad) return;
    if (e.pointerId != tapId) return;  // only the finger that holds it steers
    // The window changed size under the finger: the base moved on the screen
    // with the layout, so put it back under the finger (less the knob's push).
    if (glm::ivec2 now{engine::Screen::width, engine::Screen::height}; now != pressScreen && joystick) {
        pressScreen = now;
        glm::vec3 knob = pad->transform().localPosition();
        float scale = engine::Canvas::ScaleFactorFor(now.x, now.y);
        joystick->SetScreenPosition(e.position - glm::vec2(knob.x, knob.y) * scale);
    }
    pad->SetScreenPosition(e.position);
    glm::vec3 local = pad->transform().localPosition();
    glm::vec2 knob(local.x, local.y);
    float r = joystick ? kTravel * joystick->rect().width : 0.0f;
    if (glm::dot(knob, knob) > r * r) {
        float len = glm::length(knob);
        knob = len > 0.0f ? knob * (r / len) : glm::vec2(0.0f);
    }
    pad->transform().SetLocalPosition(glm::vec3(knob, 0.0f));
    glm::vec3 dir(knob.x, 0.0f, knob.y);
    float len = glm::length(dir);
    move = len > 0.00001f ? dir / len : glm::vec3(0.0f);
}

void Joystick::PointerUp(const engine::PointerEventData& e) {
    if (Instance != this) return;
    if (e.pointerId != tapId) return;  // not the finger that holds it
    Release();
}

void Joystick::Release() {
    tapId = -1;
    if (pad) pad->transform().SetLocalPosition(glm::vec3(0.0f));
    move = glm::vec3(0.0f);
    vacuumDelay = 0.0f;
    isPressing = false;
    if (PlayerController* pc = PlayerController::Instance) {
        pc->isMoving = false;
        pc->SetMovingCharacter(false);
    }
}

// An ad break swallows the lift of the finger that held the joystick: let it
// go completely, or the character would stride on by itself after the break.
void Joystick::OnRVTimerPopupCompleted() { Release(); }

// ---- every frame -------------------------------------------------------------

void Joystick::Update() {
    if (!isPressing) return;
    float dt = engine::Time::deltaTime;
    moveSpeed = RunSpeed();  // an upgrade or a vehicle counts while walking
    _delayStepSFX -= dt;
    vacuumDelay += dt;
    PlayerController* pc = PlayerController::Instance;
    if (vacuumDelay > kMovingDelay) {
        if (pc) pc->isMoving = true;
        if (_delayStepSFX <= 0.0f) {
            _delayStepSFX = delayStep;
            PlayStep();
        }
    }
    if (pc) pc->SetMovingCharacter(true);  // also ends a dance

    engine::Transform* body = PlayerTransform();
    if (!body) return;
    body->Translate(move * moveSpeed * dt);
    if (glm::dot(move, move) >= 1e-10f) {
        glm::quat look = glm::quatLookAtLH(move, glm::vec3(0.0f, 1.0f, 0.0f));
        body->SetRotation(glm::slerp(body->rotation(), look, std::min(dt * kTurnRate, 1.0f)));
    }
}

void Joystick::PlayStep() {
    GameController* gc = GameController::Instance;
    if (!gc || !gc->isSoundOn || gc->playerVehicle != 0) return;  // no footsteps on a board
    if (SFXWalkSteps.empty()) return;
    if (_currentWalk >= static_cast<int>(SFXWalkSteps.size())) _currentWalk = 0;
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->pitch = engine::Random::Range(kStepPitchMin, kStepPitchMax);
        source->PlayOneShot(SFXWalkSteps[static_cast<size_t>(_currentWalk)]);
    }
    if (++_currentWalk >= static_cast<int>(SFXWalkSteps.size())) _currentWalk = 0;
}

float Joystick::RunSpeed() const {
    GameController* gc = GameController::Instance;
    PlayerController* pc = PlayerController::Instance;
    return _gameData.GetRunSpeed(gc ? gc->levelSpeed : 0) + (pc ? pc->extraSpeed : 0.0f);
}

engine::Transform* Joystick::PlayerTransform() const {
    if (engine::GameObject* p = player.Get()) return &p->transform();
    if (PlayerController* pc = PlayerController::Instance) return pc->PlayerTransform();
    return nullptr;
}

}  // namespace game
