// The developer window that puts the character on each vehicle in turn.
#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class DebugVehicles : public engine::Component {
public:
    // Indexed by the game controller's playerVehicle.
    std::array<std::string, 5> nameList{"Walk", "Skate", "Scooter", "Truck", "Hoverboard"};
    engine::Ref<engine::Text> desc;

    void TapBack();
    void TapNext();
    void TapDone();

    void Start() override { Show(); }

private:
    void Step(int by);
    void Show();
};

// The empty A/B test window: nothing to tune yet, only a way out.
class DebugABTests : public engine::Component {
public:
    engine::Ref<engine::Text> textIS;
    void TapClose();
};

}  // namespace game
