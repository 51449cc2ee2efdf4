#include "game/ui/UIPopupMessage.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"

namespace game {

namespace {

EventsManager* Hub() { return EventsManager::Instance; }

// Bytes of the UTF-8 sequence that starts with `lead`.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Length of the rich tag at `at` ("<color=#FF0000>", "</size>"), or 0 when
// there is none. Tags are typed whole, so half a tag never shows.
size_t TagLength(std::string_view text, size_t at) {
    if (text[at] != '<' || at + 2 >= text.size()) return 0;
    const char first = text[at + 1];
    if (first != '/' && !std::isalpha(static_cast<unsigned char>(first))) return 0;
    size_t end = text.find('>', at + 1);
    if (end == std::string_view::npos) return 0;
    if (text.find('<', at + 1) < end) return 0;
    return end - at + 1;
}

bool IsSpriteTag(std::string_view tag) {
    return tag.size() > 8 && (tag.substr(1, 7) == "sprite=" || tag.substr(1, 7) == "SPRITE=");
}

}  // namespace

void UIPopupMessage::Awake() {
    // The popup draws with the game's own camera, like the rest of the HUD.
    if (auto* canvas = gameObject().GetComponent<engine::Canvas>())
        if (GameController* gc = GameController::Instance) canvas->worldCamera = gc->mainCamera;
    // Out of sight until its slide begins.
    if (auto* bubble = bubbleRect.Get()) {
        bubble->SetAnchoredPosition({bubble->anchoredPosition().x, kHiddenY});
        bubble->gameObject().SetActive(false);
    }
}

void UIPopupMessage::Start() {
    if (auto* hub = Hub()) {
        hub->ActionISPopupReady.Subscribe(this, &UIPopupMessage::HidePopup);
        _adBreakSubscribed = true;
    }
}

void UIPopupMessage::OnDestroy() {
    EventsManager* hub = Hub();
    if (!hub) return;
    if (_eventSubscribed) hub->ActionGameEvent.Unsubscribe(this, &UIPopupMessage::OnGameEvent);
    if (_adBreakSubscribed) hub->ActionISPopupReady.Unsubscribe(this, &UIPopupMessage::HidePopup);
    if (_rewardSubscribed) hub->ActionRewardedEnded.Unsubscribe(this, &UIPopupMessage::OnRewardedEnded);
}

void UIPopupMessage::InitPopup(int avatarNumber, int backgroundColor, std::string_view message, PopupType popupType,
                               float duration, GameEvents eventToDestroy, float delay,
                               engine::Component* workersController) {
    // An index outside the pictures is the caller's mistake: say so, show the first.
    auto pick = [](int index, size_t count, const char* what) {
        if (index >= 0 && static_cast<size_t>(index) < count) return static_cast<size_t>(index);
        engine::Log::Warn(engine::Format("Message popup: no {0} {1}", {what, std::to_string(index)}));
        return size_t{0};
    };
    if (auto* img = avatar.Get(); img && !listAvatars.empty())
        img->sprite = listAvatars[pick(avatarNumber, listAvatars.size(), "avatar")];
    if (auto* img = background.Get(); img && !listBackgrounds.empty())
        img->color = listBackgrounds[pick(backgroundColor, listBackgrounds.size(), "background")];

    _popupType = popupType;
    _duration = duration;
    _eventToDestroy = eventToDestroy;
    _typed.clear();
    ShowTyped();

    EventsManager* hub = Hub();
    if (_popupType == PopupType::EventDestroy) {
        if (hub && !_eventSubscribed) {
            hub->ActionGameEvent.Subscribe(this, &UIPopupMessage::OnGameEvent);
            _eventSubscribed = true;
        }
    } else {
        StartRoutine("AutoDestroyTimer", AutoDestroyTimer());
    }

    if (engine::RectTransform* bubble = bubbleRect.Get()) {
        engine::Ref<engine::RectTransform> ref = bubble;
        std::string text(message);
        engine::Tween::AnchorMoveY(*bubble, kShownY, kSlideSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(delay)
            .SetUpdate(true)
            .SetLink(*this)
            .OnStart([ref] {
                if (ref) ref->gameObject().SetActive(true);
            })
            .OnComplete([this, text] { StartRoutine("WriteText", WriteText(text)); });
    } else {
        StartRoutine("WriteText", WriteText(std::string(message)));
    }

    if (isWorkerRV) {
        _workersController = workersController;
        if (hub && !_rewardSubscribed) {
            hub->ActionRewardedEnded.Subscribe(this, &UIPopupMessage::OnRewardedEnded);
            _rewardSubscribed = true;
        }
    }
}

void UIPopupMessage::HidePopup() {
    engine::RectTransform* bubble = bubbleRect.Get();
    if (!bubble) {
        world().Destroy(&gameObject());
        return;
    }
    // A second dismissal starts the same slide again; whichever slide ends
    // first takes the popup away.
    engine::Tween::Kill(*bubble);
    bubble->gameObject().SetActive(true);
    engine::Tween::AnchorMoveY(*bubble, kHiddenY, kSlideSeconds)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .SetLink(*this)
        .OnComplete([this] { world().Destroy(&gameObject()); });
}

void UIPopupMessage::OnTapHireMe() {
    IAdsManager* ads = IAdsManager::Instance;
    if (auto* hub = Hub()) hub->OnRVIsShowingState(true);
    // With no video loaded nothing more happens and the offer stays.
    if (ads) ads->ShowRewarded(kWorkerPlacement);
}

void UIPopupMessage::OnGameEvent(GameEvents eventToDestroy) {
    if (eventToDestroy == _eventToDestroy) HidePopup();
}

void UIPopupMessage::OnRewardedEnded(bool isRewarded) {
    if (isRewarded) {
        if (auto* worker = dynamic_cast<IHireableWorker*>(_workersController.Get())) worker->HireWorker();
        if (auto* hub = Hub()) hub->OnGameEvent(GameEvents::ChatZoneLeaved);
    }
    world().Destroy(&gameObject());
}

engine::Routine UIPopupMessage::AutoDestroyTimer() {
    co_await engine::WaitForSeconds(_duration);
    HidePopup();
}

engine::Routine UIPopupMessage::WriteText(std::string text) {
    _typed.clear();
    ShowTyped();
    size_t at = 0;
    // Tags take no time, except an inline sprite, which types like a letter.
    auto takeTags = [&] {
        while (at < text.size()) {
            size_t tag = TagLength(text, at);
            if (!tag || IsSpriteTag(std::string_view(text).substr(at, tag))) return;
            _typed.append(text, at, tag);
            at += tag;
        }
    };
    takeTags();
    // Letters come at a steady pace of real time: a frame longer than one
    // letter's time types several, so the pace does not follow the frame rate.
    double clock = 0.0;
    int units = 0;
    while (at < text.size()) {
        co_await engine::NextFrame();
        clock += engine::Time::unscaledDeltaTime;
        const int due = static_cast<int>(clock / kLetterSeconds + 1e-4);
        while (units < due && at < text.size()) {
            size_t n = TagLength(text, at);
            if (!n) n = std::min(Utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
            _typed.append(text, at, n);
            at += n;
            ++units;
            takeTags();
        }
        ShowTyped();
    }
}

void UIPopupMessage::ShowTyped() {
    if (auto* label = textMessage.Get()) label->SetText(_typed);
}

}  // namespace game
