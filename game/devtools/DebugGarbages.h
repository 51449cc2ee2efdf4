// The garbage placer: while it is open the vacuum is off, and every tap on
// the ground (outside the window's own buttons) drops the chosen kind of
// trash there, turned at random. Taps on the sky, the sea or anything that is
// not the floor place nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace game {

class DebugGarbages : public engine::Component {
public:
    static constexpr float kRayLength = 999.0f;  // world units

    std::vector<engine::Template> listGarbages;
    std::vector<std::string> listNames;
    engine::Ref<engine::Text> textGarbageType;
    uint32_t layerMask = ~0u;
    int currentGarbage = 0;
    // Objects that live only while the window is open (the floor the taps hit).
    std::vector<engine::Ref<engine::GameObject>> ownedObjects;

    void TapLeft();
    void TapRight();
    void TapClose();
    // What a press at `screen` does: the object placed, or null.
    engine::GameObject* PlaceAt(glm::vec2 screen);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show();
    bool _wasDown = false;  // a finger was on the screen last frame
};

}  // namespace game
