/*
 * Fills a finished town with its people, helpers, price bubbles, litter spawners and rats. The
 * tables name an area and an offset from its centre; the name is looked up in the layout, the
 * index and offset give a world position, and a template is instantiated there. Workmen and the
 * crane are then handed the trash container of their area, found in the world by name, so the
 * containers must exist first. An entry whose area or container is not found is passed over
 * quietly. The builders share nothing but the world and the constant tables.
 */
#include "content/town/TownLife.h"

#include <string>
#include <vector>

#include "content/TownLifeTemplates.h"
#include "content/TrashTemplates.h"
#include "content/town/TownLayout.h"
#include "engine/nav/NavAgent.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/economy/MachineA.h"
#include "game/economy/MachineIman.h"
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
// area's centre; off the middle of each shore, where bridge pads stand) and
// his shirt. ZoneB has the crane instead.
struct WorkmanPlace {
    const char* area;
    vec3 yard;
    vec3 shirt;
};
// An island reaches 12 m from its centre, so a yard 9.5 m out stands 2.5 m inside the shore, and z
// 3.2 moves it off the bridge line. ZoneC, for example, is centred on (32, 0, 32), so its west
// yard is at (22.5, 0, 35.2).
constexpr vec3 kYardWest{-9.5f, 0.0f, 3.2f}, kYardEast{9.5f, 0.0f, 3.2f};
const WorkmanPlace kWorkmen[] = {
    {"ZoneA", kYardEast, {0.98f, 0.55f, 0.1f}},  {"ZoneC", kYardWest, {0.98f, 0.78f, 0.12f}},
    {"ZoneD", kYardEast, {0.95f, 0.42f, 0.16f}}, {"ZoneE", kYardWest, {0.98f, 0.6f, 0.25f}},
    {"ZoneF", kYardEast, {0.9f, 0.62f, 0.12f}},  {"ZoneG", kYardWest, {0.96f, 0.5f, 0.22f}},
    {"ZoneH", kYardEast, {0.9f, 0.5f, 0.2f}},    {"ZoneI", kYardWest, {0.98f, 0.7f, 0.2f}},
    {"ZoneJ", kYardEast, {0.94f, 0.46f, 0.12f}}, {"ZoneK", kYardWest, {0.99f, 0.58f, 0.18f}},
    {"ZoneL", kYardEast, {0.92f, 0.66f, 0.1f}},  {"ZoneM", kYardWest, {0.97f, 0.52f, 0.26f}},
    {"ZoneN", kYardEast, {0.93f, 0.44f, 0.2f}},
};

// The crane stands in a corner of ZoneB, clear of the bridge and the toy machine.
constexpr const char* kCraneArea = "ZoneB";
constexpr vec3 kCraneSpot{-7.5f, 0.0f, -9.5f};

// The hireable worker waits a few steps west of the first coin machine's
// hopper, south of its description pad.
constexpr vec3 kHireableSpot{-9.8f, 0.0f, 1.0f};

// One row of the townspeople table. The area is a layout name, looked up when the person is
// placed, and the position is in metres from that area's centre.
struct Person {
    const char* area;
    vec3 at;
    PersonLook look;
    // What the person says, one entry for each dialog; the avatar list is sized from it.
    std::vector<std::string> lines;
};
// Where the others stand on their islands: south-west of the middle, on the
// way in from the bridge and clear of the piles.
constexpr vec3 kPersonSpot{-3.0f, 0.0f, -5.5f};
// Builds the whole table anew on each call and returns it by value, one person for each of the
// fourteen areas. The first three have their own spots and the rest share kPersonSpot.
std::vector<Person> Townspeople() {
    return {
        {"ZoneA",
         {3.5f, 0.0f, 8.5f},
         {{0.85f, 0.3f, 0.45f}, {0.25f, 0.25f, 0.3f}, {0.15f, 0.1f, 0.08f}, {0.8f, 0.6f, 0.45f}},
         {"Morning! The gulls have been at the bins again.",
          "Every bag you bring to the machine turns into shiny coins.",
          "They say there's a whole island of junk past the bridge."}},
        {"ZoneB",
         {-3.0f, 0.0f, -7.5f},
         {{0.3f, 0.6f, 0.9f}, {0.35f, 0.3f, 0.25f}, {0.8f, 0.8f, 0.78f}, {1.0f, 0.85f, 0.7f}},
         {"I ran the tin shop for forty years. Cans are worth keeping!",
          "Bring me your metal and I'll pay you for every piece.",
          "The crane does the heavy lifting round here. Lazy thing."}},
        {"ZoneC",
         {4.0f, 0.0f, -1.0f},
         {{0.55f, 0.8f, 0.35f}, {0.2f, 0.3f, 0.5f}, {0.95f, 0.75f, 0.3f}, {0.95f, 0.78f, 0.62f}},
         {"Bottles, bottles everywhere, and not a drop to drink.",
          "A clean street is a happy street, my gran used to say.", "Have you seen the rats? No? Lucky you."}},
        {"ZoneD",
         kPersonSpot,
         {{0.95f, 0.75f, 0.2f}, {0.3f, 0.45f, 0.25f}, {0.35f, 0.2f, 0.1f}, {0.9f, 0.7f, 0.55f}},
         {"Banana skins on every path! Somebody will slip.",
          "Peels make cactus food, did you know? The machine knows."}},
        {"ZoneE",
         kPersonSpot,
         {{0.7f, 0.45f, 0.85f}, {0.25f, 0.25f, 0.35f}, {0.1f, 0.1f, 0.1f}, {0.85f, 0.65f, 0.5f}},
         {"All these boxes... the whole town got a parcel at once.",
          "Forty boxes in the machine and out comes a dragon. Madness!"}},
        {"ZoneF",
         kPersonSpot,
         {{0.25f, 0.75f, 0.8f}, {0.2f, 0.2f, 0.25f}, {0.9f, 0.9f, 0.88f}, {1.0f, 0.84f, 0.72f}},
         {"A second coin machine! Now we're getting somewhere.", "Upgrade it at its panel and it swallows more."}},
        {"ZoneG",
         kPersonSpot,
         {{0.85f, 0.25f, 0.25f}, {0.3f, 0.25f, 0.2f}, {0.55f, 0.3f, 0.15f}, {0.75f, 0.55f, 0.4f}},
         {"The orchard drops its fruit and the wind drops the rest.",
          "Three coin machines in one town. Grandpa would be proud."}},
        {"ZoneH",
         kPersonSpot,
         {{0.4f, 0.4f, 0.45f}, {0.2f, 0.2f, 0.2f}, {0.9f, 0.55f, 0.2f}, {0.95f, 0.78f, 0.62f}},
         {"The furnace takes a mountain of bags. Feed it!", "Hot work, but the coins keep dropping by the burner."}},
        {"ZoneI",
         kPersonSpot,
         {{0.95f, 0.55f, 0.6f}, {0.35f, 0.3f, 0.3f}, {0.6f, 0.4f, 0.2f}, {0.9f, 0.72f, 0.58f}},
         {"Market day leaves a mess. That bin is overflowing again.",
          "Fresh fruit, rotten fruit... it all ends up in the big can."}},
        {"ZoneJ",
         kPersonSpot,
         {{0.3f, 0.5f, 0.3f}, {0.25f, 0.2f, 0.15f}, {0.2f, 0.15f, 0.1f}, {0.85f, 0.66f, 0.5f}},
         {"The truck tipped its whole load right here. Typical.",
          "Old papers everywhere. I'd read them if they weren't soggy."}},
        {"ZoneK",
         kPersonSpot,
         {{0.2f, 0.6f, 0.95f}, {0.9f, 0.85f, 0.7f}, {0.95f, 0.8f, 0.35f}, {1.0f, 0.86f, 0.74f}},
         {"The beach would be lovely without the bottles.", "Each bottle is worth four coins at the plastic shop!"}},
        {"ZoneL",
         kPersonSpot,
         {{0.6f, 0.35f, 0.2f}, {0.3f, 0.3f, 0.35f}, {0.8f, 0.8f, 0.8f}, {0.8f, 0.62f, 0.48f}},
         {"Scrap metal, old cans, a bicycle... the truck brought it all.",
          "The crane picks it up faster than I can count."}},
        {"ZoneM",
         kPersonSpot,
         {{0.9f, 0.8f, 0.3f}, {0.2f, 0.25f, 0.45f}, {0.3f, 0.2f, 0.12f}, {0.92f, 0.74f, 0.6f}},
         {"You came all this way? The cans out here are the shiniest.",
          "From here you can see the whole town. Cleaner every day."}},
        {"ZoneN",
         kPersonSpot,
         {{0.5f, 0.85f, 0.75f}, {0.35f, 0.25f, 0.4f}, {0.1f, 0.08f, 0.06f}, {0.78f, 0.58f, 0.44f}},
         {"The last island! Not a soul comes out here but you.",
          "When this truck is empty the town is clean. Almost."}},
    };
}

// Rats run loose in ZoneA when a notification lets them out.
constexpr vec3 kRatSpots[] = {{-2.0f, 0, 1.0f}, {4.0f, 0, -1.0f},   {-8.0f, 0, 7.5f},
                              {6.5f, 0, 9.5f},  {-1.0f, 0, -10.0f}, {9.5f, 0, -3.0f}};

// Gives -1 for a name the layout does not have. Test for that before passing the result on,
// because the layout indexes its table without a range check.
int AreaIndex(const char* name) { return L::Find(name); }

// The area must be a valid index, since its name is read from the table. The result can be null,
// and callers test it before use.
GameObject* Container(World& w, int area) { return w.Find(TrashContainerName(area)); }

// Gives each workman a load zone and a body at the same yard, then links the two and the area's
// trash container through the Workman component.
void BuildWorkmen(World& w) {
    // Counts only the workmen really placed, so their numbers run on without a gap when an entry
    // is skipped.
    int n = 0;
    for (const WorkmanPlace& p : kWorkmen) {
        const int area = AreaIndex(p.area);
        GameObject* spots = area >= 0 ? Container(w, area) : nullptr;
        // Tested before anything is instantiated, so a skipped entry leaves no load zone behind
        // without a workman.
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

// Places the worker in ZoneA whether or not the first coin machine is found; without it, the
// machine list stays as the template made it.
void BuildHireableWorker(World& w) {
    game::MachineA* first = nullptr;
    for (auto* m : w.FindObjectsOfType<game::MachineA>(true))
        if (m->id == 0) first = m;
    GameObject& worker = w.Instantiate(HireableWorkerTemplate(), L::At(0, kHireableSpot));
    // Replaces the whole list, leaving the worker this one machine.
    if (first) worker.GetComponent<game::WorkersController>()->coinMachines = {first};
}

void BuildCrane(World& w) {
    const int area = AreaIndex(kCraneArea);
    GameObject* spots = area >= 0 ? Container(w, area) : nullptr;
    if (!spots) return;
    // The crane gets one more than the container's child count, so four spawn points give 5. The
    // count is read here once, which is why the points must already be in the container; points
    // added later do not change it.
    GameObject& crane = w.Instantiate(GarbageCrane(spots->transform().childCount() + 1), L::At(area, kCraneSpot));
    crane.GetComponent<game::MachineIman>()->spawnGarbageContainer = spots;
}

// Copies each row into the template's options, then names the object after its area, as in
// "Townsperson ZoneC".
void BuildTownspeople(World& w) {
    for (const Person& p : Townspeople()) {
        const int area = AreaIndex(p.area);
        if (area < 0) continue;
        TownspersonOptions o;
        o.look = p.look;
        o.dialogs = p.lines;
        // One avatar entry for each line, all set to 1, so both lists stay the same length: three
        // lines give {1, 1, 1}.
        o.avatars = std::vector<int>(p.lines.size(), 1);
        // Turned to face the way the player comes from (south).
        w.Instantiate(Townsperson(o), L::At(area, p.at), glm::angleAxis(glm::radians(180.0f), vec3(0, 1, 0))).name =
            std::string("Townsperson ") + p.area;
    }
}

// Over every store and toy machine, hidden with it until it is bought.
void BuildPriceBubbles(World& w) {
    for (auto* store : w.FindObjectsOfType<game::StorePlayer>(true)) {
        if (!game::MaterialOfStore(store->playerUI)) continue;  // the upgrade stand sells nothing
        // The store becomes the bubble's parent, so the height set next is measured from the store
        // and not from the ground.
        GameObject& bubble = w.Instantiate(InfoBubble(store->playerUI), &store->transform());
        bubble.transform().SetLocalPosition({0.0f, 4.2f, 0.0f});
    }
    for (auto* machine : w.FindObjectsOfType<game::TrashLoader>(true)) {
        // Null when the loader's trash type has no material row, and then there is no toy
        // description to show.
        const game::Material* row = game::MaterialOf(machine->garbageType);
        if (!row) continue;
        GameObject& bubble = w.Instantiate(InfoBubble(row->toyMachineDesc), &machine->transform());
        bubble.transform().SetLocalPosition({0.0f, 3.6f, 0.0f});
    }
}

void BuildSpawnersAndAreas(World& w) {
    // A trickle of fresh litter by the start and on the burn machine's island,
    // each new handful only once the player has come by for the last.
    TrashSpawnerSettings trickle;
    // Both spawners below are built from these settings, so changing a group changes ZoneA and
    // ZoneH alike.
    trickle.groups = {TrashSpawnerGroup(4, true), TrashSpawnerGroup(5, true), TrashSpawnerGroup(6, true)};
    w.Instantiate(TrashSpawnerPoint(trickle), L::At(0, {-2.0f, 0.0f, -1.0f}));
    if (int h = AreaIndex("ZoneH"); h >= 0) w.Instantiate(TrashSpawnerPoint(trickle), L::At(h, {6.0f, 0, -6.0f}));
    // The plastic and organic areas tell the game when the player first walks in.
    struct Area {
        // Used both to find the island and as the trigger's nameId, so it has to match the
        // layout's spelling.
        const char* name;
        game::GameEvents event;
    };
    // ZoneC carries plastic and raises the lucky cat event; ZoneD carries organic trash and raises
    // the cactus event.
    for (Area a :
         {Area{"ZoneC", game::GameEvents::LuckyCatZoneFound}, Area{"ZoneD", game::GameEvents::CactusZoneFound}}) {
        const int i = AreaIndex(a.name);
        if (i < 0) continue;
        GarbageAreaSettings s;
        s.nameId = a.name;
        s.eventToTrigger = a.event;
        w.Instantiate(GarbageArea(s), L::Centre(i));
    }
}

// Puts the rats under one container that starts switched off, so activating that single object
// brings them all out.
void BuildRats(World& w) {
    GameObject& rats = w.CreateGameObject("RatsContainer");
    for (vec3 at : kRatSpots) w.Instantiate(Rat(), L::At(0, at), glm::quat(1, 0, 0, 0), &rats.transform());
    rats.SetActive(false);
    auto& ctrl = w.CreateGameObject("NotificationsCtrl").AddComponent<game::NotificationsCtrl>();
    // The controller keeps a pointer to the container, so the container must outlive its use
    // there.
    ctrl.RatsContainer = &rats;
    // The puff is set on the game controller, not on the notifications one, and is left out when
    // the world has no game controller.
    if (auto* gc = w.FindObjectOfType<game::GameController>()) gc->FXExplosion = CatchPuff();
}

}  // namespace

// Area 1 gives "ZoneB Trash". Whoever creates the containers must name them the same way, or the
// lookup by name finds none and that area gets no workman or crane. The index must be in range.
std::string TrashContainerName(int area) { return std::string(L::Area(area).name) + " Trash"; }

// Call it once for a world: nothing here checks for earlier results, so a second call would place
// everybody again and add a second bubble to each store.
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
