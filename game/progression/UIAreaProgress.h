// The HUD bar that counts the town's areas found so far, out of thirteen
// ("UNLOCKED 4/13").
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class UIAreaProgress : public engine::Component {
public:
    static constexpr int kAreaCount = 13;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> message;

    void OnEnable() override;
    void OnDestroy() override;

    void OnAreaFound();
    void UpdateBar();

private:
    bool _subscribed = false;
};

}  // namespace game
