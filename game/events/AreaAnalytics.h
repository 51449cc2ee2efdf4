// Times the player's stay in one named area of the town and tells the hub the
// first time the player walks into it. Both the found flag and the seconds
// live in the settings store, so they outlast the save file.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

class AreaAnalytics : public engine::Component {
public:
    std::string areaName;  // also its settings-store key

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    int areaCounter() const { return _areaCounter; }
    bool isPlayerHere() const { return _isPlayerHere; }
    bool areaFound() const { return _areaFound != 0; }

private:
    bool _isPlayerHere = false;
    int _areaCounter = 0;  // whole seconds inside, over all runs
    float _timer = 0.0f;   // toward the next whole second; kept between visits
    int _areaFound = 0;
};

}  // namespace game
