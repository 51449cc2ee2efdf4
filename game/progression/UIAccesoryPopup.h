// The accessory offers. UIAccesoryPopup offers what the player touched in the
// town: its name, a line about it and the gift coins, taken by watching a
// video or declined with the lose-it button, which shows three seconds after
// the offer itself. UIAccesoryRetake offers a lent vehicle that ran out once
// more, for longer. Both close on the answer; a video that ends without a
// reward counts as declined.
#pragma once

#include <array>
#include <string>

#include "engine/core/World.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/core/Collaborators.h"
#include "game/core/Vocabulary.h"
#include "game/progression/AccesoryCatalogue.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

// What the two offers share: the group that fades in, the lose-it button, the
// gift line, the video and the answer.
class UIAccesoryOffer : public engine::Component, public IAccesoryPopup {
public:
    engine::Ref<engine::CanvasGroup> container;
    engine::Ref<engine::CanvasGroup> btLoseIt;
    engine::Ref<engine::Text> textGiftCoins;
    Accesories accesory = Accesories::OrangeHat;

    static constexpr float kBodyDelay = 1.0f;    // seconds before the body shows
    static constexpr float kLoseItDelay = 3.0f;  // seconds from the body to the lose-it button

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Set by the controller right after it opens the popup.
    void SetAccesory(Accesories value) override;
    void ClickCollect();
    void ClickLoseIt();
    // True once the player answered (or the video ended): later calls do nothing.
    bool answered() const { return _answered; }

protected:
    virtual const char* LogName() const = 0;
    virtual void Refresh();  // the texts and pictures for `accesory`
    virtual void OnOpened() {}
    virtual void OnClosed() {}

private:
    void OnRewardedEnded(bool isRewarded);
    void Answer(bool taken);
    engine::Routine ShowOptions();
    static void SetGroup(const engine::Ref<engine::CanvasGroup>& group, bool shown);

    bool _subscribed = false;
    bool _answered = false;
};

class UIAccesoryPopup : public UIAccesoryOffer {
public:
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::Text> textDesc;
    std::array<std::string, AccesoryCatalogue::kOffered> nameStrings;
    std::array<std::string, AccesoryCatalogue::kOffered> descStrings;

    UIAccesoryPopup();

protected:
    const char* LogName() const override { return "UIAccesoryPopup"; }
    void Refresh() override;
};

class UIAccesoryRetake : public UIAccesoryOffer {
public:
    engine::Ref<engine::Image> uiPreview;
    engine::SpriteId spriteSkate = engine::SpriteId::None;
    engine::SpriteId spriteScooter = engine::SpriteId::None;

    UIAccesoryRetake() { accesory = Accesories::SkateRetake; }

protected:
    const char* LogName() const override { return "UIAccesoryRetake"; }
    void Refresh() override;
    // Other windows make room while it is open (the bag-full sign hides).
    void OnOpened() override;
    void OnClosed() override;
};

}  // namespace game
