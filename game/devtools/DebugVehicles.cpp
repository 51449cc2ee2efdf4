/*
 * Steps the game controller's playerVehicle through the entries of nameList, has the player change
 * costume to match and shows the new name. Step serves both direction buttons, while Show only
 * reads the index.
 */
#include "game/devtools/DebugVehicles.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/Collaborators.h"
#include "game/core/GameController.h"

namespace game {

void DebugVehicles::Show() {
    GameController* gc = GameController::Instance;
    auto* label = desc.Get();
    if (!gc || !label) return;
    const int n = static_cast<int>(nameList.size());
    const int v = gc->playerVehicle;
    label->SetText(v >= 0 && v < n ? nameList[static_cast<size_t>(v)] : "?");
}

void DebugVehicles::Step(int by) {
    GameController* gc = GameController::Instance;
    if (!gc) return;
    const int n = static_cast<int>(nameList.size());
    // In C++ -1 % 5 is -1, so n is added and the remainder taken again: 0 stepped back gives 4,
    // and 4 stepped on gives 0.
    gc->playerVehicle = ((gc->playerVehicle + by) % n + n) % n;
    // ChangeCostume is given no index, so the new one is stored before the call.
    if (IPlayerController* player = IPlayerController::Instance) player->ChangeCostume();
    Show();
}

void DebugVehicles::TapBack() { Step(-1); }
void DebugVehicles::TapNext() { Step(+1); }
void DebugVehicles::TapDone() { world().Destroy(&gameObject()); }

void DebugABTests::TapClose() { world().Destroy(&gameObject()); }

}  // namespace game
