// The offer of a finished toy: take the one toy, or watch a rewarded video and
// take three. The body fades in after a second; the triple button shows then
// (when a video is ready), the take-one button two seconds later. Whatever
// the answer, the toys are taken and the popup closes.
#pragma once

#include "engine/core/World.h"
#include "game/core/Collaborators.h"
#include "game/core/GameData.h"
#include "game/core/Vocabulary.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace game {

class UIToyPopup : public engine::Component, public IToyOfferPopup {
public:
    engine::Ref<engine::CanvasGroup> container;
    engine::Ref<engine::GameObject> btDouble;
    engine::Ref<engine::Text> textDoubleValue;
    engine::Ref<engine::GameObject> btCollect;
    engine::Ref<engine::Text> textCollectValue;
    engine::Ref<engine::Text> toyName;
    ToyType toyType = ToyType::Robot;
    GameData _gameData;

    static constexpr float kBodyDelay = 1.0f;     // seconds before the body shows
    static constexpr float kCollectDelay = 2.0f;  // seconds from the triple button to take-one
    static constexpr int kTriple = 3;

    void Awake() override;
    void OnDestroy() override;

    void InitOffer(ToyType toy) override;
    void ClickDoubleIt();
    void ClickCollect();

    // The name and coin value shown for a toy.
    static const char* DisplayName(ToyType toy);
    int Value(ToyType toy) const;

private:
    void OnRewardedEnded(bool isRewarded);
    engine::Routine ShowOptions();

    bool _subscribed = false;
    bool _answered = false;  // a choice was made: later clicks do nothing
};

}  // namespace game
