// The speech bubble of the game: an avatar, a tinted background and a text
// that types itself in letter by letter. Tutorial hints, townspeople's chat
// and the workers' offers all use it. Its creator calls InitPopup once with
// what to show and how it goes away (after a time, or when a game event is
// raised); it slides up, types, and slides down and removes itself when
// dismissed. Every request makes a popup of its own, so several may show at
// once. The worker variant (isWorkerRV) carries a hire button that asks for
// the "Worker" rewarded video and hires the worker when it pays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/core/Collaborators.h"
#include "game/core/Vocabulary.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class UIPopupMessage : public engine::Component, public IMessagePopup {
public:
    using PopupType = game::PopupType;

    // Where the bubble rests, in units of the popup's canvas, and how its
    // slides and typing go; the numbers are the game's own.
    static constexpr float kShownY = 200.0f;
    static constexpr float kHiddenY = -150.0f;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kLetterSeconds = 0.02f;  // real time, so typing goes on through a pause
    static constexpr const char* kWorkerPlacement = "Worker";

    engine::Ref<engine::RectTransform> bubbleRect;  // slides; its anchored y is tweened
    engine::Ref<engine::Text> textMessage;
    std::vector<engine::SpriteId> listAvatars;
    std::vector<glm::vec4> listBackgrounds;
    engine::Ref<engine::Image> avatar;
    engine::Ref<engine::Image> background;
    PopupType _popupType = PopupType::AutoDestroy;
    float _duration = 0.0f;  // seconds of game time from InitPopup (AutoDestroy)
    GameEvents _eventToDestroy = GameEvents::NotImportant;
    bool isWorkerRV = false;
    engine::Ref<engine::Component> _workersController;  // an IHireableWorker

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitPopup(int avatarNumber, int backgroundColor, std::string_view message, PopupType popupType, float duration,
                   GameEvents eventToDestroy, float delay, engine::Component* workersController = nullptr) override;
    void HidePopup();
    void OnTapHireMe();

    // The part of the message typed so far.
    const std::string& typed() const { return _typed; }

private:
    void OnGameEvent(GameEvents eventToDestroy);
    void OnRewardedEnded(bool isRewarded);
    engine::Routine AutoDestroyTimer();
    engine::Routine WriteText(std::string text);
    void ShowTyped();

    std::string _typed;
    bool _eventSubscribed = false;
    bool _rewardSubscribed = false;
    bool _adBreakSubscribed = false;
};

}  // namespace game
