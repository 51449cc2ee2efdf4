// The backing image of the banner area at the bottom of the screen. It goes
// away for good when the banner is hidden, so no empty strip is left behind.
#pragma once

#include "engine/core/Component.h"

namespace game {

class BannerBg : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;

    void OnHideBanner();
};

}  // namespace game
