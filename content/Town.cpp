#include "content/Town.h"

#include <algorithm>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "content/AccesoryTemplates.h"
#include "content/BigPieceTemplates.h"
#include "content/ControllerTemplate.h"
#include "content/DevTools.h"
#include "content/EconomyTemplates.h"
#include "content/Look.h"
#include "content/MaterialLooks.h"
#include "content/PlayerTemplate.h"
#include "content/ProgressionTemplates.h"
#include "content/SplashLook.h"
#include "content/TownLifeTemplates.h"
#include "content/ToyTemplates.h"
#include "content/TrashTemplates.h"
#include "content/audio/SoundObjects.h"
#include "content/audio/Sounds.h"
#include "content/town/Guidance.h"
#include "content/town/Hud.h"
#include "content/town/TownLayout.h"
#include "content/town/TownLife.h"
#include "content/town/TownScenery.h"
#include "content/ui/MessagePopups.h"
#include "content/ui/ShellTemplates.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/nav/Ground.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/DebugConsole.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/core/Splash.h"
#include "game/events/AreaAnalytics.h"
#include "game/events/EventsManager.h"
#include "game/progression/Unlockeable.h"

namespace content {

namespace {

using engine::GameObject;
using engine::World;
using glm::vec3;
using L = TownLayout;

std::vector<game::Upgrades> UpgradeLine(const char* name, int levels) {
    std::vector<game::Upgrades> line;
    for (int i = 0; i < levels; ++i)
        line.push_back(game::Upgrades{std::string(name) + " " + std::to_string(i + 1), name, name});
    return line;
}

// ZoneA's pieces, in metres from its centre. The camera looks north (+z)
// from the south, so machines and stores face south.
constexpr vec3 kPlayerStart{0.0f, 0.0f, -3.0f};
constexpr vec3 kCoinMachine{-5.5f, 0.0f, 5.0f};
constexpr vec3 kUpgradeStand{5.5f, 0.0f, -3.5f};
// Spread over the south half, where the first steps go; seven piles of
// twelve mixed pieces each, more than the tutorial's fifty.
constexpr vec3 kZoneASpawns[] = {{3.0f, 0, -7.5f},  {-3.5f, 0, -6.5f}, {-7.5f, 0, -2.5f}, {9.0f, 0, -6.0f},
                                 {-7.5f, 0, -9.5f}, {7.5f, 0, -9.5f},  {8.0f, 0, 6.5f}};
// Every other built area: its store a little north of the middle, its piles
// in the four quarters.
constexpr vec3 kStoreSpot{0.0f, 0.0f, 3.0f};
// An area's own piles, in its four quarters, and on the islands further out a
// fifth by the landing of the bridge in.
constexpr vec3 kAreaSpawns[] = {
    {-7.0f, 0, -5.0f}, {8.0f, 0, -9.0f}, {-7.0f, 0, 6.5f}, {7.0f, 0, 7.0f}, {-3.5f, 0, -9.0f}};
// A store's toy machine, from the store: in front and to the right, its belt
// running east to the output spot, clear of the bridges and the piles.
constexpr vec3 kToyMachineFromStore{4.0f, 0.0f, -6.0f};
// Where the metal store's area keeps its toy machine.
constexpr vec3 kToyMachineSpot = kStoreSpot + kToyMachineFromStore;
// The burn machine's island: the furnace west of the middle, its belt east.
constexpr vec3 kBurnMachineSpot{-4.0f, 0.0f, 3.0f};
// A coin machine's island: the hopper west of the middle, the shredder east.
constexpr vec3 kCoinMachineSpot{-2.0f, 0.0f, 3.0f};

engine::VirtualCamera& MakeVirtualCamera(World& w, const char* name, GameObject* follow, vec3 offset, int priority,
                                         float fov) {
    GameObject& o = w.CreateGameObject(name);
    auto& cam = o.AddComponent<engine::VirtualCamera>();
    cam.follow = follow;
    cam.lookAt = follow;
    cam.followOffset = offset;
    cam.aimOffset = {0.0f, 0.9f, 0.0f};
    cam.priority = priority;
    cam.fieldOfView = fov;
    return cam;
}

// A bridge's deck on the ground plane, walkable once its bridge is bought.
struct BridgeDeck {
    engine::nav::GroundRect deck;
    engine::Ref<game::Unlockeable> bridge;
};

struct AreaPieces {
    game::Unlockeable* bridge = nullptr;
    game::Unlockeable* store = nullptr;
};

// Grouped under one container per area, the spots its workman or crane serves.
void SpawnPoints(World& w, int area, const vec3* spots, size_t count, bool tutorial) {
    const TownArea& a = L::Area(area);
    GameObject& group = w.CreateGameObject(TrashContainerName(area));
    for (size_t i = 0; i < count; ++i) {
        GarbageSpawnPointSettings s;
        s.typeOfGarbage = {a.trash};
        s.spawnTuto = tutorial;
        GameObject& p =
            w.Instantiate(GarbageSpawnPoint(s), L::At(area, spots[i]), glm::quat(1, 0, 0, 0), &group.transform());
        p.name = std::string(a.name) + " Trash " + std::to_string(i);
    }
}

constexpr vec3 kGameplayCameraOffset{0.0f, 19.0f, -14.0f};
// The gameplay camera lies above the idle cameras (0) and below every camera
// the game raises: the ad break (2), the upgrades panel (20) and the offers (150).
constexpr int kGameplayCameraPriority = 1;

engine::Camera& BuildGameplayCamera(World& world, vec3 start) {
    engine::Camera& camera = BuildMainCamera(world, 200.0f);
    camera.transform().SetPosition(start + kGameplayCameraOffset);
    camera.transform().LookAt(start + vec3(0.0f, 0.9f, 0.0f));
    return camera;
}

// Turned three quarters toward the camera, so the face shows at the start.
GameObject& SpawnPlayer(World& world, vec3 start) {
    GameObject& player =
        world.Instantiate(PlayerTemplate(), start, glm::angleAxis(glm::radians(200.0f), vec3(0.0f, 1.0f, 0.0f)));
    world.Instantiate(JoystickTemplate());
    return player;
}

struct OfferCameras {
    engine::VirtualCamera* upgrades;
    engine::VirtualCamera* offer;
    engine::VirtualCamera* adBreak;
};

OfferCameras BuildVirtualCameras(World& world, GameObject& player) {
    MakeVirtualCamera(world, "CM Gameplay", &player, kGameplayCameraOffset, kGameplayCameraPriority, 42.0f);
    OfferCameras cams{};
    cams.upgrades = &MakeVirtualCamera(world, "CM Upgrades", &player, {0.0f, 7.5f, -7.0f}, 0, 40.0f);
    cams.offer = &MakeVirtualCamera(world, "CM Accesory", &player, {0.0f, 3.6f, -8.0f}, 0, 38.0f);
    cams.offer->aimOffset = {0.0f, -1.3f, 0.0f};
    // The ad break looks over the whole starting island from high up.
    cams.adBreak = &MakeVirtualCamera(world, "CM RV", nullptr, {}, 0, 50.0f);
    cams.adBreak->lookAt = nullptr;
    cams.adBreak->transform().SetPosition(L::Centre(0) + vec3(0.0f, 30.0f, -22.0f));
    cams.adBreak->transform().LookAt(L::Centre(0));
    return cams;
}

// "ZoneB" as the player reads it: "ZONE B".
std::string AreaTitle(const std::string& name) {
    std::string title;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0 && c >= 'A' && c <= 'Z') title += ' ';
        title += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return title;
}

std::string StoreTitle(game::TrashType material) {
    const MaterialLook* look = LookOf(material);
    return look ? look->storeTitle : "STORE";
}

// The pad of an area's bridge, and the deck that runs from it over the water
// onto the next island.
game::Unlockeable* BuildBridge(World& world, int area, std::vector<BridgeDeck>& decks) {
    const TownArea& a = L::Area(area);
    UnlockablePadOptions bridge;
    bridge.name = std::string("Bridge_") + a.name;
    bridge.unlockableName = game::UnlockableNames::Bridge_Unlocked;
    bridge.unlockableID = a.name;
    bridge.itemNumber = a.bridgeNumber;
    bridge.isHidden = a.bridgeNumber != 0;
    bridge.momentTitle = AreaTitle(a.name);
    bridge.padSize = {3.0f, 1.2f, L::kPadDepth};
    bridge.bridgeLength = L::kBridgeLength;
    const vec3 padAt = L::BridgePadPosition(area);
    const glm::quat turn = L::BridgeRotation(area);
    GameObject& b = world.Instantiate(UnlockablePad(bridge), padAt, turn);
    auto* pad = b.GetComponent<game::Unlockeable>();
    const vec3 far = padAt + turn * vec3(0.0f, 0.0f, L::kPadDepth * 0.5f + L::kBridgeLength + 0.5f);
    const vec3 side = turn * vec3(1.4f, 0.0f, 0.0f);
    const vec3 p0 = padAt - side, p1 = far + side;
    decks.push_back({{glm::min(glm::vec2(p0.x, p0.z), glm::vec2(p1.x, p1.z)),
                      glm::max(glm::vec2(p0.x, p0.z), glm::vec2(p1.x, p1.z))},
                     pad});
    return pad;
}

// What a bought store puts up: its stall and the toy machine of its material.
engine::Template StoreAndToyMachine(const game::Material& sold) {
    return {std::string("StoreAndToyMachine") + sold.storeName, [&sold](GameObject& root) {
                root.world().Instantiate(Store({.playerUI = sold.store}), &root.transform());
                GameObject& machine = root.world().Instantiate(ToyMachine(sold.trash), &root.transform());
                machine.transform().SetLocalPosition(kToyMachineFromStore);
            }};
}

const game::Material* MaterialOfStorePad(game::UnlockableNames piece) {
    for (const game::Material& m : game::Materials())
        if (m.storeUnlock == piece) return &m;
    return nullptr;
}

// What an area's pad builds once bought, under the name the save file knows
// it by.
struct PieceBuild {
    std::string name;
    engine::Template built;
    vec3 at;
    std::string title;  // what the moment of buying it calls it
};
PieceBuild PieceOf(const TownArea& a) {
    using U = game::UnlockableNames;
    switch (a.piece) {
        case U::Burn_Machine_Unlocked: return {"BurnMachine", BurnMachine(), kBurnMachineSpot, "BURN MACHINE"};
        case U::Coin_Machine_Unlocked:
            return {"Coin_Machine_" + std::to_string(a.machineId),
                    CoinMachine({.id = a.machineId, .descriptionZone = true}), kCoinMachineSpot, "COIN MACHINE"};
        case U::Big_Trash_Can_Unlocked:
            return {std::string("Big_Trash_Can_") + a.name, BigTrashCan({.kind = a.trash}), kStoreSpot,
                    "BIG TRASH CAN"};
        case U::Big_Truck_Unlocked:
            return {std::string("Big_Truck_") + a.name, BigTruck({.kind = a.trash}), kStoreSpot, "BIG TRUCK"};
        default: break;
    }
    if (const game::Material* sold = MaterialOfStorePad(a.piece))
        return {sold->storeName, StoreAndToyMachine(*sold), kStoreSpot, StoreTitle(sold->trash)};
    return {};
}

game::Unlockeable* BuildPiece(World& world, int area) {
    const TownArea& a = L::Area(area);
    PieceBuild piece = PieceOf(a);
    if (piece.name.empty()) return nullptr;
    UnlockablePadOptions pad;
    pad.name = piece.name;
    pad.unlockableName = a.piece;
    pad.itemNumber = a.pieceNumber;
    pad.isHidden = true;
    pad.askRating = a.pieceNumber == 0;
    pad.built = piece.built;
    pad.momentTitle = piece.title;
    GameObject& s = world.Instantiate(UnlockablePad(pad), L::At(area, piece.at));
    return s.GetComponent<game::Unlockeable>();
}

// Bought bridge: its store shows. Bought store: the bridges leaving its area
// (an area without a store passes its own bridge on; ZoneA, which has
// neither, opens its later bridges with the first one).
void LinkUnlockables(std::vector<AreaPieces>& pieces) {
    for (int i = 1; i < L::kAreas; ++i) {
        AreaPieces& p = pieces[static_cast<size_t>(i)];
        if (p.bridge && p.store) Link(*p.bridge, *p.store);
        if (!p.bridge || L::Area(i).bridgeNumber == 0) continue;
        AreaPieces& parent = pieces[static_cast<size_t>(L::Area(i).from)];
        game::Unlockeable* opener = parent.store ? parent.store : parent.bridge ? parent.bridge : pieces[1].bridge;
        if (opener && opener != p.bridge) Link(*opener, *p.bridge);
    }
}

// Every built area's bridge and store; gives back the bridge decks.
std::vector<BridgeDeck> BuildUnlockables(World& world) {
    std::vector<AreaPieces> pieces(L::kAreas);
    std::vector<BridgeDeck> decks;
    for (int i = 1; i < L::kAreas; ++i) {
        pieces[static_cast<size_t>(i)].bridge = BuildBridge(world, i, decks);
        pieces[static_cast<size_t>(i)].store = BuildPiece(world, i);
    }
    LinkUnlockables(pieces);
    return decks;
}

game::GameController& BuildGameController(World& world, engine::Camera& camera, const OfferCameras& cams) {
    auto& controller = *world.Instantiate(GameControllerTemplate()).GetComponent<game::GameController>();
    controller.vCamUpgrades = cams.upgrades;
    controller.vCamAccesory = cams.offer;
    controller.vCamRV = cams.adBreak;
    GameObject& hud = BuildHud(world, camera, controller);
    world.Instantiate(MoveHint(), &hud.transform());
    world.Instantiate(BagFullSign(), &hud.transform());
    world.Instantiate(SettingsButton(controller.UIIngame));
    return controller;
}

void BuildZoneAPieces(World& world) {
    world.Instantiate(CoinMachine({.id = 0, .descriptionZone = true}), L::At(0, kCoinMachine));
    world.Instantiate(UpgradeStand(), L::At(0, kUpgradeStand));
    world.Instantiate(UpgradeStandArrow(), L::At(0, kUpgradeStand));
}

void BuildSpawnPoints(World& world) {
    SpawnPoints(world, 0, kZoneASpawns, std::size(kZoneASpawns), true);
    for (int i = 1; i < L::kAreas; ++i)
        SpawnPoints(world, i, kAreaSpawns, std::min(std::size(kAreaSpawns), static_cast<size_t>(L::Area(i).spots)),
                    false);
}

// Accessories to find: a hat off the first loop's path, the skateboard and
// the scooter (lent, so they come back) past the first bridges, and one more
// on every island, each in its south-west corner, clear of bridges and piles.
void BuildAccesoryPickups(World& world) {
    struct Pickup {
        const char* area;
        vec3 at;
        game::Accesories accesory;
        bool respawns;
    };
    using A = game::Accesories;
    constexpr vec3 kCorner{-9.0f, 0, -9.0f};
    const Pickup pickups[] = {
        {"ZoneA", {-9.5f, 0, 9.0f}, A::HatCowboy, false},
        {"ZoneB", kCorner, A::Skate, true},
        {"ZoneC", kCorner, A::GlassDealWithIt, false},
        {"ZoneD", kCorner, A::TurtleBackpack, false},
        {"ZoneE", kCorner, A::GlassPaperToilet, false},
        {"ZoneF", kCorner, A::Scooter, true},
        {"ZoneG", kCorner, A::HatDino, false},
        {"ZoneH", kCorner, A::HatBomber, false},
        {"ZoneI", kCorner, A::HatSanta, false},
        {"ZoneJ", kCorner, A::VestYellow, false},
        {"ZoneK", kCorner, A::HatWizard, false},
        {"ZoneL", kCorner, A::GreenBackpack, false},
        {"ZoneM", kCorner, A::GlassRadioactive, false},
        {"ZoneN", kCorner, A::HatIrish, false},
    };
    for (const Pickup& p : pickups)
        if (const int area = L::Find(p.area); area >= 0)
            world.Instantiate(AccesoryPickup({.accesory = p.accesory, .isSpawnable = p.respawns}), L::At(area, p.at));
}

// Tutorial targets, one per step: the first trash, the machine's intake,
// where its coins land, the spot before the metal store (reaching it ends the
// tutorial), then the toy machine's corner of the metal store's area and its
// output. Steps that need no target repeat the one before. The guide arrow
// starts at the player.
void BuildGuidance(World& world, game::GameController& controller, vec3 start) {
    const vec3 storeFront = L::At(1, kStoreSpot + vec3(0, 0, -3.0f));
    const vec3 toyMachine = L::At(1, kToyMachineSpot + kToyIntake),
               toyOutput = L::At(1, kToyMachineSpot + kToyOutputSpot);
    GameObject& points =
        BuildTutorialPoints(world, {L::At(0, kZoneASpawns[0]), L::At(0, kCoinMachine + vec3(0, 0, -2.3f)),
                                    L::At(0, kCoinMachine + vec3(7.0f, 0, -3.0f)), storeFront, storeFront, toyMachine,
                                    toyMachine, toyOutput, toyOutput});
    controller.TutorialPoints = &points;
    world.Instantiate(GuideArrowHolder(), start);
}

// Named areas: the whole island of each is its volume.
void BuildAreaVolumes(World& world) {
    for (int i = 0; i < L::kAreas; ++i) {
        GameObject& zone = world.CreateGameObject(L::Area(i).name);
        zone.transform().SetPosition(L::Centre(i));
        const float side = L::kIslandHalf * 2.0f;
        zone.AddComponent<engine::BoxCollider>(vec3(side, 4.0f, side), true).SetCenter({0.0f, 2.0f, 0.0f});
        zone.AddComponent<game::AreaAnalytics>().areaName = L::Area(i).name;
    }
}

// The islands, and the bridge decks once bought; the player stays on them.
void BuildGround(World& world, GameObject& player, const std::vector<BridgeDeck>& decks) {
    auto& ground = world.CreateGameObject("TownGround").AddComponent<engine::nav::Ground>();
    for (int i = 0; i < L::kAreas; ++i) {
        const vec3 c = L::Centre(i);
        const float h = L::kIslandHalf - 0.4f;
        ground.AddArea({{c.x - h, c.z - h}, {c.x + h, c.z + h}});
    }
    for (const BridgeDeck& d : decks)
        ground.AddArea(d.deck, [bridge = d.bridge] {
            const game::Unlockeable* b = bridge.Get();
            return b && b->IsUnlocked();
        });
    player.AddComponent<engine::nav::StayOnGround>().ground = &ground;
}

}  // namespace

// Ten levels a line; the vacuum has a model for each level from 0 to 10.
void AssignUpgradeLines(game::GameController& controller) {
    controller.upgradeDataRun = UpgradeLine("SPEED", 10);
    controller.upgradeDataBackpack = UpgradeLine("BACKPACK", 10);
    controller.upgradeDataVacuum = UpgradeLine("VACUUM", 11);
    controller.upgradeDataCoinMachine = UpgradeLine("MACHINE", 10);
}

void BuildSplashScene(engine::World& world, const SceneOptions& options) {
    engine::GameObject& hub = world.CreateGameObject("EventsManager");
    hub.AddComponent<game::EventsManager>();
    world.CreateGameObject("AdsManager").AddComponent<game::AdsManager>();
    auto& splash = world.CreateGameObject("Splash").AddComponent<game::Splash>();
    splash.clearData = options.clearData;
    BuildSplashLook(world);
}

// One batch, so every Awake runs once the whole town stands, in this order:
// the camera, the player, the unlockables (each prices itself), then the game
// controller (which applies the save over those prices), then the rest.
void BuildPlayScene(engine::World& world) {
    world.BeginBatch();
    Sounds::MakeAll();
    BuildTownMood(world);
    BuildSea(world);
    for (int i = 0; i < L::kAreas; ++i) BuildIsland(world, i);

    const vec3 start = L::At(0, kPlayerStart);
    engine::Camera& camera = BuildGameplayCamera(world, start);
    GameObject& player = SpawnPlayer(world, start);
    const OfferCameras cams = BuildVirtualCameras(world, player);
    std::vector<BridgeDeck> decks = BuildUnlockables(world);
    game::GameController& controller = BuildGameController(world, camera, cams);
    BuildZoneAPieces(world);
    BuildSpawnPoints(world);
    BuildAccesoryPickups(world);
    BuildGuidance(world, controller, start);
    BuildAreaVolumes(world);
    BuildGround(world, player, decks);
#if RB_DEBUG_CONSOLE
    if (engine::CanvasGroup* hud = controller.UIIngame.Get()) BuildDevTools(world, player, hud->gameObject());
#endif
    MakeSFXManager(world.CreateGameObject("SFXManager"));
    MakeFlies(world.CreateGameObject("SFXFlies"));
    BuildTownLife(world);
    ClearFlowersFromPieces(world);
    world.EndBatch();
}

}  // namespace content
