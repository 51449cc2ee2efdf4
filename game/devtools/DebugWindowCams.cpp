/*
 * Button handlers that pass camera switches to the registered ParamsDebugger and do nothing when
 * there is none. The label is written after the switch, since the switch moves currentCam; it
 * counts from zero.
 */
#include "game/devtools/DebugWindowCams.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/devtools/ParamsDebugger.h"

namespace game {

void DebugWindowCams::TapChangeCam() {
    ParamsDebugger* debugger = ParamsDebugger::Instance;
    if (!debugger) return;
    debugger->ChangeNormalCameras();
    if (auto* t = textCamera.Get()) t->SetText("Cam " + std::to_string(debugger->currentCam));
}

void DebugWindowCams::TapCreativeCam() {
    if (ParamsDebugger* debugger = ParamsDebugger::Instance) debugger->ChangeToCreativeCam();
}

void DebugWindowCams::TapClose() { world().Destroy(&gameObject()); }

}  // namespace game
