// The developer window that switches the recording cameras: the next fixed
// camera, or the free creative one.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class DebugWindowCams : public engine::Component {
public:
    engine::Ref<engine::Text> textCamera;

    void TapChangeCam();
    void TapCreativeCam();
    void TapClose();
};

}  // namespace game
