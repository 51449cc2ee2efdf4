/*
 * Start fills two option containers in the debug console; a press on a window button goes through
 * LaunchFromConsole to Launch, which keeps the open window of each label in _windows so that a
 * label has one window at a time. Camera switches work by priority alone: the recording cameras
 * are set to 0, then the chosen one is raised to kLivePriority. The same Launch serves the
 * creative camera's window, which opens along with the switch to that camera.
 */
#include "game/devtools/ParamsDebugger.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/DebugConsole.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameController.h"
#include "game/devtools/DebugCreativeCam.h"

namespace game {

namespace {
constexpr const char* kCategory = "Default";
constexpr int kPriority = 0;
}  // namespace

void ParamsDebugger::Awake() {
    // The first component to wake keeps the slot; a later one leaves it alone, and OnDestroy
    // clears it only for its holder.
    if (!Instance) Instance = this;
}

void ParamsDebugger::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ParamsDebugger::Start() {
    auto& console = world().GetSystem<engine::DebugConsole>();
    auto windows = std::make_shared<engine::DebugOptions>();
    // A member pointer is kept instead of the template, so the template is read from this
    // component at the moment of the press. The label is kept as a bare pointer, so callers must
    // pass text that outlives the button, such as a literal.
    auto add = [&](const char* label, engine::Template ParamsDebugger::*window) {
        windows->AddButton(label, kCategory, kPriority,
                           [this, label, window] { LaunchFromConsole(label, this->*window); });
    };
    add("Upgrades & Economy", &ParamsDebugger::canvasUpgrades);
    add("Character Customization", &ParamsDebugger::canvasCustomize);
    add("General Settings", &ParamsDebugger::canvasGeneralSettings);
    add("Cameras", &ParamsDebugger::canvasCameraOption);
    add("Garbages", &ParamsDebugger::canvasGarbage);
    windows->AddButton("Reset ALL Data", kCategory, kPriority, [] {
        if (GameController* gc = GameController::Instance)
            gc->DebugDeleteFile();
        else
            engine::Log::Warn("[ParamsDebugger] Reset ALL Data refused: no game controller in this scene");
    });
    add("A/B Test Params", &ParamsDebugger::canvasABTest);
    add("Vehicles", &ParamsDebugger::canvasVehicles);
    console.AddOptionContainer(*this, windows);

    auto time = std::make_shared<engine::DebugOptions>();
    time->AddButton("Pause", kCategory, kPriority, [this] { Pause(); });
    time->AddButton("Resume", kCategory, kPriority, [this] { Resume(); });
    console.AddOptionContainer(*this, time);

    showAds = engine::SettingsStore::GetInt("showAds", 1);
    showUI = engine::SettingsStore::GetInt("showUI", 1);
    // The stored showUI value is applied by this routine, so the HUD keeps its own alpha until the
    // delay has passed.
    StartRoutine("DelayedUIStatus", DelayedUIStatus());
}

engine::Routine ParamsDebugger::DelayedUIStatus() {
    co_await engine::WaitForSeconds(kUIStatusDelay);
    UpdateUIStatus();
}

void ParamsDebugger::UpdateUIStatus() {
    // Any value but 0 shows the HUD.
    if (showUI != 0)
        UIShow();
    else
        UIHide();
}

void ParamsDebugger::UIShow() {
    if (auto* g = canvasUI.Get()) g->alpha = 1.0f;
}

void ParamsDebugger::UIHide() {
    if (auto* g = canvasUI.Get()) g->alpha = 0.0f;
}

void ParamsDebugger::Pause() { engine::Time::timeScale = 0.0f; }
// Goes to normal speed, not to whatever scale was set before Pause.
void ParamsDebugger::Resume() { engine::Time::timeScale = 1.0f; }

void ParamsDebugger::ChangeNormalCameras() {
    const int n = static_cast<int>(cameras.size());
    if (n == 0) {
        engine::Log::Warn("[ParamsDebugger] no recording cameras in this scene");
        return;
    }
    // Steps round the ring: with three cameras 0, 1, 2, then 0 again. An index out of range,
    // negative or too large, also restarts at 0.
    currentCam = currentCam + 1 >= n || currentCam < 0 ? 0 : currentCam + 1;
    for (auto& c : cameras)
        if (auto* cam = c.Get()) cam->priority = 0;
    // The creative camera has to drop as well, or it would stay level with the new live camera at
    // kLivePriority.
    if (auto* creative = cameraCreative.Get()) creative->priority = 0;
    if (auto* live = cameras[static_cast<size_t>(currentCam)].Get()) live->priority = kLivePriority;
}

void ParamsDebugger::ChangeToCreativeCam() {
    if (currentCam == static_cast<int>(cameras.size())) currentCam = 0;
    for (auto& c : cameras)
        if (auto* cam = c.Get()) cam->priority = 0;
    // currentCam keeps its place in the ring meanwhile, so after camera 1 of three the next normal
    // switch goes to camera 2.
    if (auto* creative = cameraCreative.Get()) creative->priority = kLivePriority;
    if (DebugCreativeCam* cam = DebugCreativeCam::Instance) cam->EnableCamera();
    LaunchCreativeCamWindows();
}

void ParamsDebugger::LaunchCreativeCamWindows() { Launch("Creative Camera", canvasCreativeCam); }
void ParamsDebugger::LaunchCameraOptionWindows() { Launch("Cameras", canvasCameraOption); }

engine::GameObject* ParamsDebugger::OpenWindow(std::string_view button) const {
    auto it = _windows.find(button);
    if (it == _windows.end()) return nullptr;
    engine::GameObject* w = it->second.Get();
    // A window already on its way out counts as closed, so a press in that moment can open a new
    // one.
    return w && !w->IsDestroying() ? w : nullptr;
}

engine::GameObject* ParamsDebugger::Launch(std::string_view button, const engine::Template& window) {
    // Checked before the template, so an open window is returned even if its template is empty.
    if (engine::GameObject* open = OpenWindow(button)) {
        engine::Log::Info("[ParamsDebugger] \"" + std::string(button) + "\" is already open");
        return open;
    }
    if (!window) {
        engine::Log::Warn("[ParamsDebugger] \"" + std::string(button) + "\" has no window in this scene");
        return nullptr;
    }
    engine::GameObject& w = world().Instantiate(window);
    // Replaces the entry left by an earlier window of the same label that has since closed.
    _windows[std::string(button)] = &w;
    return &w;
}

void ParamsDebugger::LaunchFromConsole(std::string_view button, const engine::Template& window) {
    Launch(button, window);
    // The panel hides even when no window could be opened; the log then holds the reason.
    world().GetSystem<engine::DebugConsole>().HidePanel();
}

}  // namespace game
