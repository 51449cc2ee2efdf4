// The start-up screen's behaviour: sets the frame rate, optionally wipes the
// stored progress, starts analytics and, once the ad network reports that it
// is ready, announces the launch and opens the town a second later. A phone
// without network still plays: after kSdkReadyTimeout the town opens anyway.
#pragma once

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace game {

class Splash : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    static constexpr int kPlaySceneIndex = 1;
    static constexpr float kLaunchDelay = 1.0f;      // seconds from the ready signal to the town
    static constexpr float kSdkReadyTimeout = 5.0f;  // real seconds the ad network is waited for

    // Developer switch (the command line's --clear-data): wipe every
    // settings-store key and the save file before anything reads them.
    bool clearData = false;

    void Start() override;
    void OnDestroy() override;

    // The hub's ActionMaxSdkReady.
    void OnMaxSdkReady();

private:
    engine::Routine StartGame();
    engine::Routine WaitForSdkReady();

    bool _launching = false;  // StartGame runs once, whichever of ready or timeout comes first
    bool _subscribed = false;
};

}  // namespace game
