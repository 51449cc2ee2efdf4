// A scene piece with two labels, points and money, that analytics scenes
// carry. It has no behaviour of its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class EventListener : public engine::Component {
public:
    engine::Ref<engine::Text> points;
    engine::Ref<engine::Text> money;
};

}  // namespace game
