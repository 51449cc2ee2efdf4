// An ad manager for tests: says whether a rewarded video is ready and records
// the placements asked for; the test then raises the video's end on the hub.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/Collaborators.h"

namespace testing_support {

class FakeAds : public game::IAdsManager {
public:
    bool ready = false;
    bool interstitialReady = false;
    int interstitials = 0;
    std::vector<std::string> shown;
    FakeAds() { Instance = this; }
    ~FakeAds() override {
        if (Instance == this) Instance = nullptr;
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override { ++interstitials; }
    bool IsRewardedReady() override { return ready; }
    void ShowRewarded(std::string_view placement) override { shown.emplace_back(placement); }
};

}  // namespace testing_support
