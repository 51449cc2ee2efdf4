/*
 * Turns a held button into one camera step per frame. Press records the control's name, Update
 * looks it up and calls the matching method on DebugCreativeCam::Instance, and OnTapOut ends the
 * hold.
 */
#include "game/devtools/DebugPanelCreativeCam.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/devtools/DebugCreativeCam.h"

namespace game {

namespace {

using Control = void (DebugCreativeCam::*)();

// Maps a name to a member function, or to null when no row matches. The match is exact, case
// included, and a control added to kControls needs a row here too, or Press refuses it.
Control ControlNamed(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        Control control;
    } kTable[] = {
        {"TapUp", &DebugCreativeCam::TapUp},
        {"TapDown", &DebugCreativeCam::TapDown},
        {"TapRight", &DebugCreativeCam::TapRight},
        {"TapLeft", &DebugCreativeCam::TapLeft},
        {"TapRotateLeft", &DebugCreativeCam::TapRotateLeft},
        {"TapRotateRight", &DebugCreativeCam::TapRotateRight},
        {"TapLookUp", &DebugCreativeCam::TapLookUp},
        {"TapLookDown", &DebugCreativeCam::TapLookDown},
        {"TapZoomIn", &DebugCreativeCam::TapZoomIn},
        {"TapZoomOut", &DebugCreativeCam::TapZoomOut},
    };
    for (const auto& row : kTable)
        if (row.name == name) return row.control;
    return nullptr;
}

}  // namespace

void DebugPanelCreativeCam::Press(std::string_view control) {
    // The refusal comes before any state changes, so a bad name does not disturb a hold in
    // progress.
    if (!ControlNamed(control)) {
        engine::Log::Warn("[DebugPanelCreativeCam] no control \"" + std::string(control) + "\"");
        return;
    }
    isPressing = true;
    pressValue = std::string(control);
}

void DebugPanelCreativeCam::OnTapOut() { isPressing = false; }

void DebugPanelCreativeCam::Update() {
    if (!isPressing) return;
    // The camera is fetched anew each frame, so a hold does nothing while there is none and takes
    // effect once one appears.
    DebugCreativeCam* cam = DebugCreativeCam::Instance;
    if (Control c = ControlNamed(pressValue); cam && c) (cam->*c)();
}

void DebugPanelCreativeCam::TapReady() {
    if (DebugCreativeCam* cam = DebugCreativeCam::Instance) cam->TapReady();
    world().Destroy(&gameObject());
}

void DebugPanelCreativeCam::TapReset() {
    if (DebugCreativeCam* cam = DebugCreativeCam::Instance) cam->ResetCam();
}

}  // namespace game
