// The floating joystick: a finger that lands on the open street places the
// joystick under it and steers the character in world axes (screen up is +z,
// screen right is +x) at the running speed of the current level. Holding it
// for a quarter of a second makes the character count as moving, which is
// what lets the vacuum pull trash, and starts the footsteps.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WorldPointerListener.h"
#include "game/core/Collaborators.h"
#include "game/core/GameData.h"

namespace game {

// Takes fingers both as a world listener (presses that meet no UI) and as a
// pointer handler, so content may also give it a touch area of its own.
class Joystick : public engine::Component,
                 public IJoystick,
                 public engine::WorldPointerListener,
                 public engine::PointerHandler {
public:
    static inline Joystick* Instance = nullptr;

    // Seconds the finger must be held before the character counts as moving.
    static constexpr float kMovingDelay = 0.25f;
    // Depth of the joystick plane in front of the camera, world units.
    static constexpr float kClickDepth = 5.0f;
    // Knob travel as a share of the base's width.
    static constexpr float kTravel = 0.75f;
    static constexpr float kTurnRate = 15.0f;  // slerp factor per second
    static constexpr float kStepPitchMin = 0.18f, kStepPitchMax = 0.21f;

    engine::Ref<engine::RectTransform> joystick;  // the base, jumps under the finger
    engine::Ref<engine::RectTransform> pad;       // the knob, a child of the base
    engine::Ref<engine::GameObject> player;       // empty: the player controller's character
    engine::Ref<engine::CanvasGroup> canvasJoystick;
    std::vector<engine::AudioClipPtr> SFXWalkSteps;
    float delayStep = 0.3f;  // seconds between two footsteps

private:
    int _currentWalk = 0;
    engine::Ref<engine::AudioSource> _audioSource;
    float _delayStepSFX = 0.0f;  // runs only while held; kept across presses

public:
    glm::vec3 move{0.0f};  // unit vector in the ground plane, or zero
    float moveSpeed = 0.0f;

private:
    GameData _gameData;

public:
    int tapId = -1;             // the finger holding the joystick; -1 when none
    glm::vec3 clickPos{0.0f};   // where it touched down, with the plane depth as z
    glm::ivec2 pressScreen{0};  // the screen's size in pixels when it touched down
    float vacuumDelay = 0.0f;   // seconds it has been held
    bool isPressing = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowJoystick() override;

    void OnWorldPointerDown(const engine::PointerEventData& e) override { PointerDown(e); }
    void OnWorldDrag(const engine::PointerEventData& e) override { Drag(e); }
    void OnWorldPointerUp(const engine::PointerEventData& e) override { PointerUp(e); }
    void OnPointerDown(const engine::PointerEventData& e) override { PointerDown(e); }
    void OnDrag(const engine::PointerEventData& e) override { Drag(e); }
    void OnPointerUp(const engine::PointerEventData& e) override { PointerUp(e); }

    void PointerDown(const engine::PointerEventData& e);
    // Drags are not filtered by finger: any finger that drags moves the knob.
    void Drag(const engine::PointerEventData& e);
    void PointerUp(const engine::PointerEventData& e);

private:
    void OnRVTimerPopupCompleted();
    void Release();
    float RunSpeed() const;
    engine::Transform* PlayerTransform() const;
    void PlayStep();
};

}  // namespace game
