#include "content/DevTools.h"

#include <string>

#include <glm/vec3.hpp>

#include "content/DevWindows.h"
#include "content/town/TownLayout.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/devtools/DebugCreativeCam.h"
#include "game/devtools/ParamsDebugger.h"

namespace content {

namespace {

using glm::vec3;
using L = TownLayout;

// Fixed shots for footage: the start island from high over the sea, low along
// the street, and across the first bridge toward the next island.
struct Shot {
    int area;
    vec3 from;  // from the area's centre
    vec3 at;
    float fov;
};
constexpr Shot kShots[] = {
    {0, {0.0f, 26.0f, -24.0f}, {0.0f, 0.0f, 0.0f}, 50.0f},
    {0, {-9.0f, 2.2f, -9.0f}, {2.0f, 1.0f, 3.0f}, 45.0f},
    {1, {6.0f, 12.0f, -20.0f}, {0.0f, 0.0f, 0.0f}, 48.0f},
};

}  // namespace

void BuildDevTools(engine::World& world, engine::GameObject& player, engine::GameObject& hud) {
    engine::GameObject& obj = world.CreateGameObject("ParamsDebugger");
    auto& debugger = obj.AddComponent<game::ParamsDebugger>();
    debugger.canvasCameraOption = CameraWindow();
    debugger.canvasCreativeCam = CreativeCamPanel();
    debugger.canvasUpgrades = UpgradesWindow();
    debugger.canvasCustomize = CustomizeWindow();
    debugger.canvasGeneralSettings = GeneralWindow();
    debugger.canvasGarbage = GarbageWindow();
    debugger.canvasVehicles = VehiclesWindow();
    debugger.canvasABTest = ABTestWindow();

    int n = 0;
    for (const Shot& s : kShots) {
        engine::GameObject& o = world.CreateGameObject("CM Record " + std::to_string(n++));
        auto& cam = o.AddComponent<engine::VirtualCamera>();
        cam.priority = 0;
        cam.fieldOfView = s.fov;
        o.transform().SetPosition(L::At(s.area, s.from));
        o.transform().LookAt(L::At(s.area, s.at));
        debugger.cameras.emplace_back(&cam);
    }
    // The first change of camera shows camera 0.
    debugger.currentCam = static_cast<int>(debugger.cameras.size()) - 1;

    engine::GameObject& creative = world.CreateGameObject("CM Creative");
    auto& vcam = creative.AddComponent<engine::VirtualCamera>();
    vcam.priority = 0;
    vcam.follow = &player;
    vcam.lookAt = &player;
    vcam.followOffset = game::DebugCreativeCam::kDefaultFollow;
    vcam.aimOffset = vec3(0.0f);
    vcam.fieldOfView = 45.0f;
    creative.AddComponent<game::DebugCreativeCam>();
    debugger.cameraCreative = &vcam;

    // A group of its own, so hiding the HUD for footage never fights the fades
    // of the HUD's own group.
    debugger.canvasUI = &hud.AddComponent<engine::CanvasGroup>();
}

}  // namespace content
