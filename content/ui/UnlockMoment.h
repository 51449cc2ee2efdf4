// The moment a piece of the town is bought: the camera swings round to the
// piece while it builds itself, a burst of confetti goes up over it, and its
// name comes up on the screen. Sits on an unlockable pad beside its
// game::Unlockeable and plays once, the frame the piece turns unlocked; a
// piece loaded already unlocked, or unlocked while another moment plays (the
// developer's unlock-all), stays quiet.
#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {
class Unlockeable;
}

namespace content {

class UnlockMoment : public engine::Component {
public:
    std::string title;  // the area's name, "ZONE B", "METAL STORE"; empty shows none

    // Above the gameplay (1) and upgrades (20) cameras, below an offer (150).
    static constexpr int kCameraPriority = 120;
    static constexpr float kCameraSeconds = 2.6f;  // looking at the piece, blends included
    static constexpr float kTitleSeconds = 2.4f;   // the name on screen, fade included
    static constexpr int kConfettiPerColour = 28;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Where the camera looks: the middle of what the piece builds.
    glm::vec3 focus() const { return _focus; }
    bool playing() const { return _playing; }
    // True while some piece's moment plays (one at a time).
    static bool AnyPlaying() { return s_playing > 0; }

private:
    void Play();
    void Finish();

    engine::Ref<game::Unlockeable> _piece;
    bool _wasUnlocked = false;
    bool _playing = false;
    float _time = 0.0f;
    glm::vec3 _focus{0.0f};
    engine::Ref<engine::GameObject> _camera, _confetti, _title;
    engine::Ref<engine::CanvasGroup> _titleGroup;
    engine::Ref<engine::RectTransform> _titleRect;
    static int s_playing;
};

}  // namespace content
