// Every text the game sends to the analytics service, built in one place so
// that a sender cannot misspell an event: the design-event strings, the
// rewarded placements they are made of, the play-time stages and the labels
// of the ad events.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/core/Vocabulary.h"

namespace game {

class AnalyticsEvents {
public:
    // ---- ad events ---------------------------------------------------------
    static constexpr std::string_view kAdNetwork = "VORN";
    static constexpr std::string_view kInterstitialPlacement = "IS_DEFAULT";
    static constexpr std::string_view kBannerPlacement = "DEFAULT";

    // ---- progression stages of the play-time ladder, in the order they complete
    static constexpr std::array<std::string_view, 22> kProgressionStages = {
        "2m",  "5m",  "10m", "15m", "20m",  "25m",  "30m",  "35m",  "40m",  "45m",  "50m",
        "60m", "70m", "80m", "90m", "100m", "120m", "140m", "160m", "180m", "210m", "240m"};

    // ---- rewarded placements (what a requester passes to ShowRewarded) -----
    // "rvUpgradeVacuum", "rvUpgradeRun", "rvUpgradeBackpack", "rvUpgradeCoinMachine{id}";
    // machineId only counts for PlayerMachine.
    static std::string UpgradePlacement(UpdateType type, int machineId = 0);
    static std::string AccesoryPlacement(Accesories accesory);  // the value's name
    static std::string ToyTriplePlacement(ToyType toyType);     // "ToyTriple:" + name
    static constexpr std::string_view kWorkerPlacement = "Worker";

    // ---- design events -----------------------------------------------------
    static std::string GameLaunched();
    // Leaving a named area; seconds are the whole seconds spent there over all runs.
    static std::string PlatformTime(std::string_view areaName, int seconds);
    static std::string NavigationBridge(std::string_view unlockableID);
    static std::string UnlockablesBridge(std::string_view unlockableID);
    // Any unlockable other than a bridge, by its scene object's name.
    static std::string Unlockable(std::string_view objectName);

    static std::string ToyTripleSuggested(ToyType toyType);
    static std::string ToyTripleClosed(ToyType toyType);
    static std::string AccesorySuggested(Accesories accesory);
    static std::string AccesoryTaken(Accesories accesory);
    // "Rewarded:" + placement + ":Taken" (the upgrade buttons) and
    // "Rewarded:" + placement + ":Opened" (the ad manager, for every placement).
    static std::string RewardedTaken(std::string_view placement);
    static std::string RewardedOpened(std::string_view placement);

    // The app was opened from a local notification. Known ids are "ratsPest"
    // and "ratsPest2"; any other id gives an empty string and nothing is sent.
    static std::string NotificationOpened(std::string_view notificationId);
};

}  // namespace game
