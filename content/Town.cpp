#include "content/Town.h"

#include "content/audio/SoundObjects.h"
#include "game/core/GameController.h"
#include "game/events/EventsManager.h"

namespace content {

namespace {

// Until the start-up screen exists, the splash scene goes straight on to the
// play scene on its first frame.
class StartUp : public engine::Component {
public:
    void Update() override { world().LoadScene(1); }
};

std::vector<game::Upgrades> UpgradeLine(const char* name, int levels) {
    std::vector<game::Upgrades> line;
    for (int i = 0; i < levels; ++i)
        line.push_back(game::Upgrades{std::string(name) + " " + std::to_string(i + 1), name, name});
    return line;
}

}  // namespace

void BuildSplashScene(engine::World& world) {
    engine::GameObject& hub = world.CreateGameObject("EventsManager");
    hub.AddComponent<game::EventsManager>();
    world.CreateGameObject("Splash").AddComponent<StartUp>();
}

void BuildPlayScene(engine::World& world) {
    engine::GameObject& gc = world.CreateGameObject("GameController");
    auto& controller = gc.AddComponent<game::GameController>();
    // Ten levels a line; the vacuum has a model for each level from 0 to 10.
    controller.upgradeDataRun = UpgradeLine("SPEED", 10);
    controller.upgradeDataBackpack = UpgradeLine("BACKPACK", 10);
    controller.upgradeDataVacuum = UpgradeLine("VACUUM", 11);
    controller.upgradeDataCoinMachine = UpgradeLine("MACHINE", 10);

    MakeSFXManager(world.CreateGameObject("SFXManager"));
    MakeFlies(world.CreateGameObject("SFXFlies"));
}

}  // namespace content
