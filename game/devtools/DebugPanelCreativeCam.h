// The creative camera's control panel: while one of its ten arrows is held,
// the camera moves that way every frame; "Ready" keeps the framing in the
// settings store and closes the panel, "Reset" puts the camera back behind
// the player.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class DebugPanelCreativeCam : public engine::Component {
public:
    bool isPressing = false;
    std::string pressValue;

    // The names of the ten controls, as the press handlers record them.
    static constexpr std::string_view kControls[] = {"TapUp",         "TapDown",        "TapRight",  "TapLeft",
                                                     "TapRotateLeft", "TapRotateRight", "TapLookUp", "TapLookDown",
                                                     "TapZoomIn",     "TapZoomOut"};

    // A control's press handler; an unknown name is refused.
    void Press(std::string_view control);
    void OnTapOut();
    void TapReady();
    void TapReset();

    void Update() override;
};

}  // namespace game
