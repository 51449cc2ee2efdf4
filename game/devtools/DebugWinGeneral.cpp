/*
 * Holds two stored on/off flags and a colour page with two targets. Start loads the flags and the
 * toggles save them; both then go through UpdateAdsStatus and UpdateUIStatus, which set the
 * captions and, for the HUD, drive ParamsDebugger. OpenColorPage records in colorOption what is
 * being tinted, and both the picker's listener and TapDefaultColor go by it.
 */
#include "game/devtools/DebugWinGeneral.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameController.h"
#include "game/devtools/ParamsDebugger.h"

namespace game {

namespace {
const char* OnOff(int v) { return v ? "On" : "Off"; }
}  // namespace

void DebugWinGeneral::Start() {
    // A flag that was never saved counts as on.
    showAds = engine::SettingsStore::GetInt("showAds", 1);
    showUI = engine::SettingsStore::GetInt("showUI", 1);
    UpdateAdsStatus();
    UpdateUIStatus();
    ShowPage(false);
}

// Within this window the ads flag reaches only the log, the caption and, from ChangeToggleAds, the
// store.
void DebugWinGeneral::UpdateAdsStatus() {
    engine::Log::Info("[WinGeneral] showAds: " + std::to_string(showAds));
    if (auto* t = toggleAds.Get()) t->SetText(std::string("Ads: ") + OnOff(showAds));
}

void DebugWinGeneral::UpdateUIStatus() {
    // The caption is set before the debugger check, so it follows the flag even when there is no
    // debugger to act on it.
    if (auto* t = toggleUI.Get()) t->SetText(std::string("HUD: ") + OnOff(showUI));
    ParamsDebugger* debugger = ParamsDebugger::Instance;
    if (!debugger) return;
    debugger->showUI = showUI;
    if (showUI)
        debugger->UIShow();
    else
        debugger->UIHide();
}

void DebugWinGeneral::ChangeToggleUI(bool value) {
    showUI = value ? 1 : 0;
    engine::SettingsStore::SetInt("showUI", showUI);
    UpdateUIStatus();
}

void DebugWinGeneral::ChangeToggleAds(bool value) {
    showAds = value ? 1 : 0;
    engine::SettingsStore::SetInt("showAds", showAds);
    UpdateAdsStatus();
}

void DebugWinGeneral::ShowPage(bool color) {
    auto show = [](engine::Ref<engine::CanvasGroup>& g, bool on) {
        if (auto* group = g.Get()) {
            group->alpha = on ? 1.0f : 0.0f;
            group->blocksRaycasts = on;
        }
    };
    show(canvasGroupMenu, !color);
    show(canvasGroupColor, color);
}

void DebugWinGeneral::OpenColorPage(int option) {
    // Set before subscribing, as the listener uses it to choose between background and floor.
    colorOption = option;
    if (auto* p = picker.Get()) {
        // Subscribed once however often the page is opened.
        p->onColorChanged.RemoveListeners(*this);
        p->onColorChanged.AddListener(*this, [this](glm::vec4 c) { ColorChangeListener(c); });
    }
    ShowPage(true);
}

void DebugWinGeneral::TapBackgroundColor() { OpenColorPage(0); }
void DebugWinGeneral::TapFloorColor() { OpenColorPage(1); }

void DebugWinGeneral::ColorChangeListener(glm::vec4 color) {
    // Only 0 means the background; any other value tints the floor pieces.
    if (colorOption == 0) {
        if (auto* cam = matBackground.Get()) cam->backgroundColor = color;
        return;
    }
    for (auto& r : matFloor)
        if (auto* renderer = r.Get()) renderer->material.baseColor = color;
}

void DebugWinGeneral::TapDefaultColor() {
    ColorChangeListener(colorOption == 0 ? defaultBackgroundColor : defaultFloorColor);
}

void DebugWinGeneral::TapDoneColor() {
    // Without this the picker could go on tinting after the menu returns.
    if (auto* p = picker.Get()) p->onColorChanged.RemoveListeners(*this);
    ShowPage(false);
}

void DebugWinGeneral::TapUnlockAll() {
    if (GameController* gc = GameController::Instance) gc->DebugUnlockAll();
}

void DebugWinGeneral::TapDone() { world().Destroy(&gameObject()); }

}  // namespace game
