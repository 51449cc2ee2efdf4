// Calls the player back: when the game goes to the background it schedules
// two local notifications about rats in the town, and a game opened from one
// of them lets the rats loose (RatsContainer) and reports it to analytics.
#pragma once

#include <string>

#include "engine/core/World.h"

namespace game {

class NotificationsCtrl : public engine::Component {
public:
    engine::Ref<engine::GameObject> RatsContainer;  // every rat; inactive until released

    // The two calls back, the game's own texts and delays.
    static constexpr const char* kTitle = "Rubbleton";
    static constexpr const char* kRatsText = "Help us! We have a rats pest all over the place";
    static constexpr const char* kRatsText2 = "Rats are everywhere! Get them and earn easy coins!";
    static constexpr double kRatsDelay = 5.0 * 3600.0;   // seconds
    static constexpr double kRatsDelay2 = 8.0 * 3600.0;  // seconds
    static constexpr const char* kRatsId = "ratsPest";
    static constexpr const char* kRatsId2 = "ratsPest2";

    void OnEnable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void CheckOpeningNotification();
    void SendNotifications();
    void ReleaseRats();
    bool _enabledOnce = false;
};

}  // namespace game
