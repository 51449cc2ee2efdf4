// The UI shell around play: the settings window with its four switches and
// links, the gear button that opens it from the HUD, and the bag-full sign.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {
class CanvasGroup;
}

namespace content {

// Where the settings window's two links go.
constexpr const char* kPrivacyPolicyUrl = "https://rubbleton.example/privacy";
constexpr const char* kTermsOfUseUrl = "https://rubbleton.example/terms";

// The window made by the gear button (the controller's UIConfig template).
engine::Template SettingsWindow();
// The gear at the HUD's top right. It sits on a canvas of its own, since the
// HUD lets every finger through to the joystick, and fades with `hud`.
engine::Template SettingsButton(engine::Ref<engine::CanvasGroup> hud);
// The pulsing "BAG FULL!" sign, for the HUD canvas.
engine::Template BagFullSign();

}  // namespace content
