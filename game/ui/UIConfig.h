// The settings window: four switches (sound, haptics, the on-screen
// joystick, anti-aliasing), the app's version, and links to the privacy
// policy and the terms of use. Switches take effect at once; closing the
// window saves the game and gives the ad cadence its chance. An ad break's
// announcement closes it the same way.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/SpriteRegistry.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UIConfig : public engine::Component {
public:
    engine::Ref<engine::Text> textVersion;
    engine::SpriteId switchOn = engine::SpriteId::None;
    engine::SpriteId switchOff = engine::SpriteId::None;
    engine::Ref<engine::Image> btHaptics, btJoystick, btAntiAliasing, btSound;
    // Where the two links go: settings of the game, set with the window.
    std::string privacyPolicyUrl;
    std::string termsOfUseUrl;

    void Start() override;
    void OnDestroy() override;

    void TapSound();
    void TapHaptics();
    void TapJoystick();
    void TapAntiAliasing();
    void TapDone();
    void TapPrivacy();
    void TapTerms();

private:
    void ShowSwitch(const engine::Ref<engine::Image>& image, bool on) const;
    void ShowSwitches() const;
    bool _subscribed = false;
    bool _closing = false;
};

}  // namespace game
