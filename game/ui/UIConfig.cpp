/*
 * Shows the settings held by the game controller and flips them there directly, so this window
 * keeps no copy of its own. Each switch handler changes a field, redraws its image and passes the
 * change on where something else must react. TapDone saves and closes; it serves as the handler of
 * ActionISPopupReady too, so that event shuts the window just as a tap does.
 */
#include "game/ui/UIConfig.h"

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/services/Browser.h"
#include "engine/services/Haptics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Collaborators.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"
#include "game/ui/SFXManager.h"

namespace game {

namespace {
GameController* Game() { return GameController::Instance; }
void PlayButton() {
    if (auto* s = SFXManager::Instance) s->PlayButton();
}
}  // namespace

void UIConfig::Start() {
    if (auto* t = textVersion.Get()) t->SetText(std::string("v") + engine::Application::version);
    // Draws the switches from the stored settings, so the window opens showing their present
    // values.
    ShowSwitches();
    if (auto* hub = EventsManager::Instance) {
        hub->ActionISPopupReady.Subscribe(this, &UIConfig::TapDone);
        _subscribed = true;
    }
}

void UIConfig::OnDestroy() {
    if (_subscribed)
        if (auto* hub = EventsManager::Instance) hub->ActionISPopupReady.Unsubscribe(this, &UIConfig::TapDone);
}

void UIConfig::ShowSwitch(const engine::Ref<engine::Image>& image, bool on) const {
    if (auto* img = image.Get()) img->sprite = on ? switchOn : switchOff;
}

void UIConfig::ShowSwitches() const {
    GameController* gc = Game();
    // Without a controller the images keep whatever sprites they had.
    if (!gc) return;
    ShowSwitch(btHaptics, gc->configHaptics);
    ShowSwitch(btJoystick, gc->configJoystick);
    ShowSwitch(btAntiAliasing, gc->configAntiAliasing);
    ShowSwitch(btSound, gc->isSoundOn);
}

// The click plays after the flip: heard when sound comes on, not when it goes off.
void UIConfig::TapSound() {
    // Going from on to off, PlayButton already finds sound off and stays silent; from off to on,
    // it finds it on.
    if (GameController* gc = Game()) {
        gc->isSoundOn = !gc->isSoundOn;
        ShowSwitch(btSound, gc->isSoundOn);
    }
    PlayButton();
}

void UIConfig::TapHaptics() {
    PlayButton();
    GameController* gc = Game();
    if (!gc) return;
    gc->configHaptics = !gc->configHaptics;
    // Enabled before the pulse is asked for, so that switching haptics on can be felt at once.
    // Switching off gives no pulse.
    engine::Haptics::SetEnabled(gc->configHaptics);
    if (gc->configHaptics) engine::Haptics::Medium();
    ShowSwitch(btHaptics, gc->configHaptics);
}

void UIConfig::TapJoystick() {
    PlayButton();
    GameController* gc = Game();
    if (!gc) return;
    gc->configJoystick = !gc->configJoystick;
    // Called after the flip, so that anything it reads from the controller is the new setting.
    if (auto* j = IJoystick::Instance) j->ShowJoystick();
    ShowSwitch(btJoystick, gc->configJoystick);
}

void UIConfig::TapAntiAliasing() {
    PlayButton();
    GameController* gc = Game();
    if (!gc) return;
    gc->configAntiAliasing = !gc->configAntiAliasing;
    ShowSwitch(btAntiAliasing, gc->configAntiAliasing);
    // The field is changed first because this call takes no argument and has to find the choice in
    // the controller.
    gc->SetAntiAliasing();
}

void UIConfig::TapDone() {
    // Once: an ad break announced while the window closes finds it closing.
    if (_closing) return;
    // Raised before the calls below, so that a ready event fired from within them returns at once
    // and does not save or destroy a second time.
    _closing = true;
    if (auto* s = SFXManager::Instance) s->PlayClose();
    if (GameController* gc = Game()) {
        // The tap handlers do not ask for a save themselves; the changed settings are written
        // here, before the call to ShowIS.
        gc->SaveJsonData();
        gc->ShowIS();
    }
    world().Destroy(&gameObject());
}

void UIConfig::TapPrivacy() {
    PlayButton();
    engine::Browser::OpenURL(privacyPolicyUrl);
}

void UIConfig::TapTerms() {
    PlayButton();
    engine::Browser::OpenURL(termsOfUseUrl);
}

}  // namespace game
