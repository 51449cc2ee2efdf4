// The developer's general window: shows or hides the HUD for footage, keeps
// the debug ads flag, tints the sky and the ground with the console's colour
// picker, and opens every unlockable at once.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/services/DebugColorPicker.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class DebugWinGeneral : public engine::Component {
public:
    // The toggles are buttons whose captions say the state.
    engine::Ref<engine::Text> toggleUI;
    engine::Ref<engine::Text> toggleAds;
    engine::Ref<engine::CanvasGroup> canvasGroupMenu;
    engine::Ref<engine::CanvasGroup> canvasGroupColor;
    engine::Ref<engine::DebugColorPicker> picker;
    // The sky is the main camera's background; the ground is every floor piece.
    engine::Ref<engine::Camera> matBackground;
    std::vector<engine::Ref<engine::MeshRenderer>> matFloor;
    glm::vec4 defaultBackgroundColor{1.0f};
    glm::vec4 defaultFloorColor{1.0f};
    int showAds = 1;
    int showUI = 1;
    int colorOption = 0;  // 0 background, 1 floor

    void ChangeToggleUI(bool value);
    void ChangeToggleAds(bool value);
    void TapToggleUI() { ChangeToggleUI(showUI == 0); }
    void TapToggleAds() { ChangeToggleAds(showAds == 0); }
    void TapBackgroundColor();
    void TapFloorColor();
    void TapDefaultColor();
    void TapDoneColor();
    void TapUnlockAll();
    void TapDone();
    void ColorChangeListener(glm::vec4 color);

    void Start() override;

private:
    void UpdateAdsStatus();
    void UpdateUIStatus();
    void ShowPage(bool color);
    void OpenColorPage(int option);
};

}  // namespace game
