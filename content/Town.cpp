#include "content/Town.h"

#include "content/EconomyTemplates.h"
#include "content/SplashLook.h"
#include "content/TrashTemplates.h"
#include "content/audio/SoundObjects.h"
#include "game/ads/AdsManager.h"
#include "game/core/Splash.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"

namespace content {

namespace {

std::vector<game::Upgrades> UpgradeLine(const char* name, int levels) {
    std::vector<game::Upgrades> line;
    for (int i = 0; i < levels; ++i)
        line.push_back(game::Upgrades{std::string(name) + " " + std::to_string(i + 1), name, name});
    return line;
}

}  // namespace

void BuildSplashScene(engine::World& world, const SceneOptions& options) {
    engine::GameObject& hub = world.CreateGameObject("EventsManager");
    hub.AddComponent<game::EventsManager>();
    world.CreateGameObject("AdsManager").AddComponent<game::AdsManager>();
    auto& splash = world.CreateGameObject("Splash").AddComponent<game::Splash>();
    splash.clearData = options.clearData;
    BuildSplashLook(world);
}

void BuildPlayScene(engine::World& world) {
    engine::GameObject& gc = world.CreateGameObject("GameController");
    auto& controller = gc.AddComponent<game::GameController>();
    // Ten levels a line; the vacuum has a model for each level from 0 to 10.
    controller.upgradeDataRun = UpgradeLine("SPEED", 10);
    controller.upgradeDataBackpack = UpgradeLine("BACKPACK", 10);
    controller.upgradeDataVacuum = UpgradeLine("VACUUM", 11);
    controller.upgradeDataCoinMachine = UpgradeLine("MACHINE", 10);

    AssignTrashTemplates(controller);
    // Coins given by a routine are paid by the routine: the burst is only a show.
    controller.itemCoinTemplate = CoinBurst({.showOnly = true});

    MakeSFXManager(world.CreateGameObject("SFXManager"));
    MakeFlies(world.CreateGameObject("SFXFlies"));
}

}  // namespace content
