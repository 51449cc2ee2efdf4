/*
 * Builds event and placement names by joining fixed prefixes, a variable part and a suffix, with
 * no state kept between calls. Placements serve as building blocks: the toy events wrap
 * ToyTriplePlacement, and the rewarded events wrap whatever placement they are given. A changed
 * placement therefore changes the events made from it too.
 */
#include "game/events/AnalyticsEvents.h"

namespace game {

namespace {
std::string Join(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string s;
    // Reserving the full length first lets the three appends run without growing the string again.
    s.reserve(a.size() + b.size() + c.size());
    s.append(a).append(b).append(c);
    return s;
}
}  // namespace

std::string AnalyticsEvents::UpgradePlacement(UpdateType type, int machineId) {
    switch (type) {
        case UpdateType::PlayerVacuum: return "rvUpgradeVacuum";
        case UpdateType::PlayerSpeed: return "rvUpgradeRun";
        case UpdateType::PlayerBackpack: return "rvUpgradeBackpack";
        // Only this case uses the id: machine 3 gives "rvUpgradeCoinMachine3".
        case UpdateType::PlayerMachine: return "rvUpgradeCoinMachine" + std::to_string(machineId);
    }
    // A type cast from a damaged setting: still a readable placement.
    return "rvUpgradeUnknown";
}

std::string AnalyticsEvents::AccesoryPlacement(Accesories accesory) { return ToString(accesory); }

std::string AnalyticsEvents::ToyTriplePlacement(ToyType toyType) { return Join("ToyTriple:", ToString(toyType)); }

std::string AnalyticsEvents::GameLaunched() { return "GameLaunched"; }

std::string AnalyticsEvents::PlatformTime(std::string_view areaName, int seconds) {
    // The temporary string lives until Join returns, so its view stays valid. ZoneA with 75
    // seconds gives "Navigation:PlatformTime:ZoneA:75".
    return Join("Navigation:PlatformTime:", areaName, ":" + std::to_string(seconds));
}

std::string AnalyticsEvents::NavigationBridge(std::string_view unlockableID) {
    return Join("Navigation:Bridge:", unlockableID);
}

std::string AnalyticsEvents::UnlockablesBridge(std::string_view unlockableID) {
    return Join("Unlockables:Bridge:", unlockableID);
}

std::string AnalyticsEvents::Unlockable(std::string_view objectName) { return Join("Unlockables:", objectName); }

std::string AnalyticsEvents::ToyTripleSuggested(ToyType toyType) {
    // Nests the placement, giving "Rewarded:ToyTriple:" + name + ":Suggested"; accessories have no
    // such middle part.
    return Join("Rewarded:", ToyTriplePlacement(toyType), ":Suggested");
}

std::string AnalyticsEvents::ToyTripleClosed(ToyType toyType) {
    return Join("Rewarded:", ToyTriplePlacement(toyType), ":Closed");
}

std::string AnalyticsEvents::AccesorySuggested(Accesories accesory) {
    return Join("Rewarded:", ToString(accesory), ":Suggested");
}

std::string AnalyticsEvents::AccesoryTaken(Accesories accesory) {
    return Join("Rewarded:", ToString(accesory), ":Taken");
}

std::string AnalyticsEvents::RewardedTaken(std::string_view placement) {
    return Join("Rewarded:", placement, ":Taken");
}

std::string AnalyticsEvents::RewardedOpened(std::string_view placement) {
    return Join("Rewarded:", placement, ":Opened");
}

std::string AnalyticsEvents::NotificationOpened(std::string_view notificationId) {
    // The match is exact and case-sensitive, and the event's spelling differs from the id's.
    if (notificationId == "ratsPest") return "Notifications:RatsPest";
    if (notificationId == "ratsPest2") return "Notifications:RatsPest2";
    return {};
}

}  // namespace game
