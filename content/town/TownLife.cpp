#include "content/town/TownLife.h"

#include <string>
#include <vector>

#include "content/TownLifeTemplates.h"
#include "content/TrashTemplates.h"
#include "content/town/TownLayout.h"
#include "engine/nav/NavAgent.h"
#include "game/core/GameController.h"
#include "game/economy/MachineA.h"
#include "game/economy/MachineIman.h"
#include "game/core/Materials.h"
#include "game/economy/StorePlayer.h"
#include "game/player/TrashLoader.h"
#include "game/progression/NotificationsCtrl.h"
#include "game/progression/WorkersController.h"
#include "game/progression/Workman.h"

namespace content {

namespace {

using engine::GameObject;
using engine::World;
using glm::vec3;
using L = TownLayout;

// Each workman: the area he serves, where his yard is (metres from the
// area's centre) and his shirt.
struct WorkmanPlace {
    const char* area;
    vec3 yard;
    vec3 shirt;
};
const WorkmanPlace kWorkmen[] = {
    {"ZoneA", {9.5f, 0.0f, 1.5f}, {0.98f, 0.55f, 0.1f}},
    {"ZoneC", {-9.5f, 0.0f, 1.0f}, {0.98f, 0.78f, 0.12f}},
    {"ZoneD", {9.5f, 0.0f, 1.0f}, {0.95f, 0.42f, 0.16f}},
    {"ZoneE", {-9.5f, 0.0f, 1.0f}, {0.98f, 0.6f, 0.25f}},
    {"ZoneH", {9.5f, 0.0f, 1.0f}, {0.9f, 0.5f, 0.2f}},
};

// The crane stands in a corner of ZoneB, clear of the bridge and the toy machine.
constexpr const char* kCraneArea = "ZoneB";
constexpr vec3 kCraneSpot{-7.5f, 0.0f, -9.5f};

// The hireable worker waits a few steps west of the first coin machine's hopper.
constexpr vec3 kHireableSpot{-9.5f, 0.0f, 2.0f};

struct Person {
    const char* area;
    vec3 at;
    PersonLook look;
    std::vector<std::string> lines;
};
std::vector<Person> Townspeople() {
    return {
        {"ZoneA", {3.5f, 0.0f, 8.5f}, {{0.85f, 0.3f, 0.45f}, {0.25f, 0.25f, 0.3f}, {0.15f, 0.1f, 0.08f}, {0.8f, 0.6f, 0.45f}},
         {"Morning! The gulls have been at the bins again.",
          "Every bag you bring to the machine turns into shiny coins.",
          "They say there's a whole island of junk past the bridge."}},
        {"ZoneB", {-3.0f, 0.0f, -7.5f}, {{0.3f, 0.6f, 0.9f}, {0.35f, 0.3f, 0.25f}, {0.8f, 0.8f, 0.78f}, {1.0f, 0.85f, 0.7f}},
         {"I ran the tin shop for forty years. Cans are worth keeping!",
          "Bring me your metal and I'll pay you for every piece.",
          "The crane does the heavy lifting round here. Lazy thing."}},
        {"ZoneC", {4.0f, 0.0f, -1.0f}, {{0.55f, 0.8f, 0.35f}, {0.2f, 0.3f, 0.5f}, {0.95f, 0.75f, 0.3f}, {0.95f, 0.78f, 0.62f}},
         {"Bottles, bottles everywhere, and not a drop to drink.",
          "A clean street is a happy street, my gran used to say.",
          "Have you seen the rats? No? Lucky you."}},
    };
}

// Rats run loose in ZoneA when a notification lets them out.
constexpr vec3 kRatSpots[] = {{-2.0f, 0, 1.0f}, {4.0f, 0, -1.0f}, {-8.0f, 0, 7.5f}, {6.5f, 0, 9.5f},
                              {-1.0f, 0, -10.0f}, {9.5f, 0, -3.0f}};

int AreaIndex(const char* name) { return L::Find(name); }

GameObject* Container(World& w, int area) { return w.Find(TrashContainerName(area)); }

void BuildWorkmen(World& w) {
    int n = 0;
    for (const WorkmanPlace& p : kWorkmen) {
        const int area = AreaIndex(p.area);
        GameObject* spots = area >= 0 && L::Area(area).built ? Container(w, area) : nullptr;
        if (!spots) continue;
        GameObject& yard = w.Instantiate(WorkerLoadZone(), L::At(area, p.yard));
        PersonLook look;
        look.shirt = p.shirt;
        GameObject& man = w.Instantiate(WorkmanTemplate(look), L::At(area, p.yard));
        man.name = "Workman " + std::to_string(++n);
        auto* workman = man.GetComponent<game::Workman>();
        workman->spawnGarbageContainer = spots;
        workman->loadZonePosition = &yard;
    }
}

void BuildHireableWorker(World& w) {
    game::MachineA* first = nullptr;
    for (auto* m : w.FindObjectsOfType<game::MachineA>(true))
        if (m->id == 0) first = m;
    GameObject& worker = w.Instantiate(HireableWorkerTemplate(), L::At(0, kHireableSpot));
    if (first) worker.GetComponent<game::WorkersController>()->coinMachines = {first};
}

void BuildCrane(World& w) {
    const int area = AreaIndex(kCraneArea);
    GameObject* spots = area >= 0 ? Container(w, area) : nullptr;
    if (!spots) return;
    GameObject& crane = w.Instantiate(GarbageCrane(spots->transform().childCount() + 1), L::At(area, kCraneSpot));
    crane.GetComponent<game::MachineIman>()->spawnGarbageContainer = spots;
}

void BuildTownspeople(World& w) {
    for (const Person& p : Townspeople()) {
        const int area = AreaIndex(p.area);
        if (area < 0) continue;
        TownspersonOptions o;
        o.look = p.look;
        o.dialogs = p.lines;
        o.avatars = std::vector<int>(p.lines.size(), 1);
        // Turned to face the way the player comes from (south).
        w.Instantiate(Townsperson(o), L::At(area, p.at), glm::angleAxis(glm::radians(180.0f), vec3(0, 1, 0)))
            .name = std::string("Townsperson ") + p.area;
    }
}

// Over every store and toy machine, hidden with it until it is bought.
void BuildPriceBubbles(World& w) {
    for (auto* store : w.FindObjectsOfType<game::StorePlayer>(true)) {
        if (!game::MaterialOfStore(store->playerUI)) continue;  // the upgrade stand sells nothing
        GameObject& bubble = w.Instantiate(InfoBubble(store->playerUI), &store->transform());
        bubble.transform().SetLocalPosition({0.0f, 4.2f, 0.0f});
    }
    for (auto* machine : w.FindObjectsOfType<game::TrashLoader>(true)) {
        const game::Material* row = game::MaterialOf(machine->garbageType);
        if (!row) continue;
        GameObject& bubble = w.Instantiate(InfoBubble(row->toyMachineDesc), &machine->transform());
        bubble.transform().SetLocalPosition({0.0f, 3.6f, 0.0f});
    }
}

void BuildSpawnersAndAreas(World& w) {
    // A trickle of fresh litter by the start and on the burn machine's island.
    TrashSpawnerSettings trickle;
    w.Instantiate(TrashSpawnerPoint(trickle), L::At(0, {-2.0f, 0.0f, -1.0f}));
    if (int h = AreaIndex("ZoneH"); h >= 0 && L::Area(h).built) w.Instantiate(TrashSpawnerPoint(trickle), L::At(h, {6.0f, 0, -6.0f}));
    // The plastic and organic areas tell the game when the player first walks in.
    struct Area {
        const char* name;
        game::GameEvents event;
    };
    for (Area a : {Area{"ZoneC", game::GameEvents::LuckyCatZoneFound}, Area{"ZoneD", game::GameEvents::CactusZoneFound}}) {
        const int i = AreaIndex(a.name);
        if (i < 0 || !L::Area(i).built) continue;
        GarbageAreaSettings s;
        s.nameId = a.name;
        s.eventToTrigger = a.event;
        w.Instantiate(GarbageArea(s), L::Centre(i));
    }
}

void BuildRats(World& w) {
    GameObject& rats = w.CreateGameObject("RatsContainer");
    for (vec3 at : kRatSpots) w.Instantiate(Rat(), L::At(0, at), glm::quat(1, 0, 0, 0), &rats.transform());
    rats.SetActive(false);
    auto& ctrl = w.CreateGameObject("NotificationsCtrl").AddComponent<game::NotificationsCtrl>();
    ctrl.RatsContainer = &rats;
    if (auto* gc = w.FindObjectOfType<game::GameController>()) gc->FXExplosion = CatchPuff();
}

}  // namespace

std::string TrashContainerName(int area) { return std::string(L::Area(area).name) + " Trash"; }

void BuildTownLife(World& world) {
    // Walkers keep clear of the player as of each other.
    if (GameObject* player = world.FindWithTag("Player")) player->AddComponent<engine::NavObstacle>().radius = 0.5f;
    BuildWorkmen(world);
    BuildHireableWorker(world);
    BuildCrane(world);
    BuildTownspeople(world);
    BuildPriceBubbles(world);
    BuildSpawnersAndAreas(world);
    BuildRats(world);
}

}  // namespace content
