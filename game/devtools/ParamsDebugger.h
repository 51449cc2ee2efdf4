// The game's own buttons in the debug console: one per developer window, a
// full data reset, and pause and resume. Also switches the recording cameras
// (a ring of fixed cameras, or the free creative one) and shows or hides the
// HUD for footage through the "showUI" setting. Lives with the play scene.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

class ParamsDebugger : public engine::Component {
public:
    static inline ParamsDebugger* Instance = nullptr;

    // The priority that makes a recording camera live over every game camera.
    static constexpr int kLivePriority = 50;
    static constexpr float kUIStatusDelay = 0.5f;  // seconds after start

    std::vector<engine::Ref<engine::VirtualCamera>> cameras;
    engine::Ref<engine::VirtualCamera> cameraCreative;
    int currentCam = 0;
    engine::Ref<engine::CanvasGroup> canvasUI;
    engine::Template canvasCameraOption;
    engine::Template canvasCreativeCam;
    engine::Template canvasCustomize;
    engine::Template canvasUpgrades;
    engine::Template canvasGeneralSettings;
    engine::Template canvasGarbage;
    engine::Template canvasABTest;
    engine::Template canvasVehicles;
    int showAds = 1;
    int showUI = 1;

    void ChangeNormalCameras();
    void ChangeToCreativeCam();
    void LaunchCreativeCamWindows();
    void LaunchCameraOptionWindows();
    void UpdateUIStatus();
    void UIShow();
    void UIHide();
    // The ads flag is only stored; nothing in the game reads it.
    void UpdateAdsStatus() {}
    // Everything on scaled time stops (routines, delayed calls, tweens, the
    // ad timers, physics); the console and the creative camera keep working.
    void Pause();
    void Resume();

    // The open window a button created, while it lives.
    engine::GameObject* OpenWindow(std::string_view button) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Creates the window once; a second press while it is open brings no copy.
    engine::GameObject* Launch(std::string_view button, const engine::Template& window);
    void LaunchFromConsole(std::string_view button, const engine::Template& window);
    engine::Routine DelayedUIStatus();

    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> _windows;
};

}  // namespace game
