/*
 * Turns a fresh press on the screen into a piece of trash on the floor. Update finds the press,
 * and PlaceAt casts a ray from the camera through it and creates the entry of listGarbages that
 * currentGarbage selects. TapLeft and TapRight move that index and Show captions it. Start
 * switches canVacuum off on the game controller and OnDestroy switches it on again.
 */
#include "game/devtools/DebugGarbages.h"

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"

namespace game {

void DebugGarbages::Start() {
    if (GameController* gc = GameController::Instance) gc->canVacuum = false;
    Show();
}

void DebugGarbages::OnDestroy() {
    // However the window goes, the vacuum comes back and its floor goes.
    if (GameController* gc = GameController::Instance) gc->canVacuum = true;
    // A reference whose object is already gone gives null and is skipped.
    for (auto& o : ownedObjects)
        if (auto* obj = o.Get()) world().Destroy(obj);
}

void DebugGarbages::Show() {
    auto* t = textGarbageType.Get();
    if (!t) return;
    // The index wraps by the length of listGarbages, not of listNames, so a kind without a name
    // shows an empty caption.
    const bool valid = currentGarbage >= 0 && currentGarbage < static_cast<int>(listNames.size());
    t->SetText(valid ? listNames[static_cast<size_t>(currentGarbage)] : "");
}

void DebugGarbages::TapLeft() {
    const int n = static_cast<int>(listGarbages.size());
    if (n == 0) return;
    // Adding n before the remainder keeps it from going negative: with 3 kinds, 0 steps back to (0
    // - 1 + 3) % 3 = 2.
    currentGarbage = (currentGarbage - 1 + n) % n;
    Show();
}

void DebugGarbages::TapRight() {
    const int n = static_cast<int>(listGarbages.size());
    if (n == 0) return;
    currentGarbage = (currentGarbage + 1) % n;
    Show();
}

void DebugGarbages::TapClose() {
    if (GameController* gc = GameController::Instance) gc->canVacuum = true;
    world().Destroy(&gameObject());
}

void DebugGarbages::Update() {
    auto& events = world().GetSystem<engine::EventSystem>();
    // The primary finger is the one that comes down while no other is on the
    // screen: the mouse on a desktop, the first finger on a touch screen
    // (whatever number the platform gives it). Fingers that join it place
    // nothing.
    const std::vector<engine::EventSystem::PointerState> fingers = events.PointerStates();
    // Compared with last frame before _wasDown is overwritten; the other way round no press would
    // ever be seen.
    const bool pressed = !fingers.empty() && !_wasDown;
    _wasDown = !fingers.empty();
    if (!pressed) return;
    const auto& f = fingers.front();
    if (!events.IsPointerOverUI(f.pressPosition)) PlaceAt(f.pressPosition);
}

engine::GameObject* DebugGarbages::PlaceAt(glm::vec2 screen) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    const engine::Ray ray = cam->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, kRayLength, layerMask, hit)) {
        engine::Log::Info("[DebugGarbages] nothing under the finger: nothing placed");
        return nullptr;
    }
    const std::string& name = hit.collider->gameObject().name;
    engine::Log::Info(name);
    // The object's name decides, so a piece of ground called anything else takes no trash.
    if (name != "floor") return nullptr;
    // The list can be empty, and TapLeft and TapRight leave the index alone then.
    if (currentGarbage < 0 || currentGarbage >= static_cast<int>(listGarbages.size())) return nullptr;
    const float yaw = engine::Random::Range(0.0f, 360.0f);
    const glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    return &world().Instantiate(listGarbages[static_cast<size_t>(currentGarbage)], hit.point, turn);
}

}  // namespace game
