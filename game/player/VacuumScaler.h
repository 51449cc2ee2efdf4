// Shows the vacuum model of the current vacuum level. It looks again whenever
// coins change, which includes the refresh change that follows every upgrade.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace game {

class VacuumScaler : public engine::Component {
public:
    static inline VacuumScaler* Instance = nullptr;

    std::vector<engine::Ref<engine::GameObject>> vacuumSizes;  // one model per level, index = level

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void CheckSize(int value);  // `value` (the coin change) is not needed

    bool _warned = false;
};

}  // namespace game
