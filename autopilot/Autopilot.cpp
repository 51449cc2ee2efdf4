#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Collaborators.h"
#include "game/core/GameController.h"
#include "game/core/GameEconomy.h"
#include "game/core/Materials.h"
#include "game/economy/Coins.h"
#include "game/economy/MachineA.h"
#include "game/economy/MachineBurn.h"
#include "game/economy/StorePlayer.h"
#include "game/player/GuideArrow.h"
#include "game/player/Joystick.h"
#include "game/player/TrashController.h"
#include "game/player/TrashLoader.h"
#include "game/progression/RatCtrl.h"
#include "game/progression/ToyCollectible.h"
#include "game/progression/UIAccesoryPopup.h"
#include "game/progression/UIButtonUpdate.h"
#include "game/progression/UIToyPopup.h"
#include "game/progression/UnlockableAccesories.h"
#include "game/progression/Unlockeable.h"
#include "game/progression/WorkersController.h"
#include "game/ui/UIConfig.h"
#include "game/ui/UIPopupMessage.h"

namespace autopilot {

namespace {

constexpr int kJoystickFinger = 0;
constexpr int kTapFinger = 1;

// Seconds a zone may go without doing anything before the pilot walks off.
constexpr float kMachineIdleSeconds = 3.0f;
constexpr float kPadIdleSeconds = 1.5f;
constexpr float kStandOpenSeconds = 1.0f;  // the panel slides in first
constexpr float kStandIdleSeconds = 1.5f;
constexpr float kStandMaxSeconds = 10.0f;
constexpr float kTapSpacing = 0.5f;
constexpr float kGiveUpSeconds = 30.0f;  // walking this long toward one target
constexpr float kAvoidSeconds = 45.0f;
// Walk to a pad with at least this much (or its whole price), so that a coin or
// two does not send the pilot across the town.
constexpr int kPadChunk = 20;
constexpr int kSellAtLeast = 6;
// Seconds an answered offer may stay open before the pilot answers it again.
constexpr double kOfferRetrySeconds = 20.0;
constexpr float kPickupRange = 30.0f;  // metres an accessory pick-up draws the pilot from
// Seconds standing by a hired worker with a full bag before the pilot takes
// the bag to a machine itself (he may be kept from coming close).
constexpr double kHandOverSeconds = 5.0;

float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

uint64_t Key(const engine::GameObject& obj) {
    engine::ObjectId id = obj.Id();
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

// The trigger a player steps into: the first enabled trigger collider on the object.
engine::Collider* TriggerOf(engine::GameObject& obj) {
    for (auto& c : obj.components())
        if (auto* col = engine::ComponentCast<engine::Collider>(c.get());
            col && col->isTrigger && col->enabled() && !col->IsDestroying())
            return col;
    return nullptr;
}

bool Usable(engine::GameObject& obj) { return obj.activeInHierarchy() && !obj.IsDestroying(); }

int LevelsSum(const game::GameController& gc) {
    return gc.levelSpeed + gc.levelVacuum + gc.levelBackpack + gc.levelMachine[0] + gc.levelMachine[1] +
           gc.levelMachineC;
}

// Nothing of the UI under the point but the joystick's own touch area.
bool OpenStreet(const engine::EventSystem& events, glm::vec2 p) {
    engine::GameObject* hit = events.RaycastTopmost(p);
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().GetComponent<game::Joystick>()) return true;
    return hit == nullptr;
}

// What the guide arrow at the character's feet points at; null while it shows none.
engine::Transform* ArrowTarget(engine::World& world) {
    auto* guide = world.FindObjectOfType<game::GuideArrow>();
    return guide ? guide->target() : nullptr;
}

// The finger at `p` would land on `target` or one of its children.
bool UnderFinger(const engine::EventSystem& events, engine::GameObject& target, glm::vec2 p) {
    engine::GameObject* hit = events.RaycastTopmost(p);
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    return false;
}

// The way out of an ad or a popup, as the town names it: "Close", "Close
// Button", a bare "X", or the rating dialog's "NotNow". Offers (take it or
// not) are answered elsewhere.
bool IsCloseName(std::string_view name) {
    auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
    std::string n;
    for (char c : name) n += lower(c);
    return n.rfind("close", 0) == 0 || n == "x" || n == "notnow";
}

// Where the joystick finger may go down, as shares of the screen; the first
// is kFingerAt.
constexpr glm::vec2 kFingerSpots[] = {Autopilot::kFingerAt, {0.5f, 0.62f}, {0.5f, 0.75f}, {0.25f, 0.62f},
                                      {0.75f, 0.62f},       {0.5f, 0.05f}, {0.2f, 0.3f},  {0.8f, 0.3f}};

bool PadOpen(const game::Unlockeable& pad) {
    return !pad.isHidden && !pad.isUnlocked && pad.cost > 0 && pad.gameObject().activeInHierarchy();
}

}  // namespace

// ---- every frame -----------------------------------------------------------

void Autopilot::BeforeFrame(engine::World& world) {
    const float dt = engine::Time::unscaledDeltaTime;
    _clock += dt;

    // An ad or a popup over the whole screen comes first: a player closes it.
    if (CloseWhatCoversTheScreen(world)) {
        Lift(world);
        return;
    }

    game::GameController* gc = game::GameController::Instance;
    game::IPlayerController* player = game::IPlayerController::Instance;
    engine::Transform* body = player ? player->PlayerTransform() : nullptr;
    if (!gc || !body) {
        Lift(world);
        _goal = Goal::None;
        return;
    }

    if (_lastCoins >= 0 && gc->coins > _lastCoins) _stats.coinsEarned += gc->coins - _lastCoins;
    _lastCoins = gc->coins;
    const int levels = LevelsSum(*gc);
    if (_lastLevels >= 0 && levels > _lastLevels) _stats.upgradesBought += levels - _lastLevels;
    _lastLevels = levels;
    const int unlocked = gc->UnlockedCount();
    if (_lastUnlocked >= 0 && unlocked > _lastUnlocked) _stats.unlockablesBought += unlocked - _lastUnlocked;
    _lastUnlocked = unlocked;
    // Toys only leave the counters at a store.
    int toys = 0;
    for (const game::Material& m : game::Materials()) toys += gc->*m.toyCount;
    if (_lastToys >= 0 && toys < _lastToys) _stats.toysSold += _lastToys - toys;
    _lastToys = toys;

    if (AnswerOffers(world)) {
        Lift(world);
        return;
    }

    if (VisitSettings(world, *gc)) return;

    const glm::vec3 at = body->position();
    WatchProgress(*gc, at);
    if (_goal == Goal::None || !GoalStillValid(*gc) ||
        ((_goal == Goal::Trash || _goal == Goal::Coin || _goal == Goal::Wander || _goal == Goal::Rat) &&
         _clock >= _nextPlan))
        Plan(world, *gc, at);
    Act(world, *gc, at, dt);
}

// ---- choosing what to do -----------------------------------------------------

const char* Autopilot::GoalName(Goal goal) {
    // One name a goal, in the order of the enum (a missing one would read past the end).
    static const char* kNames[] = {"none",  "trash",  "coin",        "machine",  "store",  "pad",    "stand", "point",
                                   "leave", "wander", "toy machine", "toy spot", "pickup", "worker", "rat"};
    static_assert(std::size(kNames) == static_cast<size_t>(Goal::Rat) + 1);
    return kNames[static_cast<int>(goal)];
}

void Autopilot::WatchProgress(const game::GameController& gc, glm::vec3 at) {
    const long long progress = static_cast<long long>(gc.totalCoins) + gc.UnlockedCount() + LevelsSum(gc) +
                               _stats.toysTaken + _stats.accesoriesTaken;
    if (progress != _progress) {
        _progress = progress;
        _progressAt = _clock;
        return;
    }
    if (_clock - _progressAt < kNoProgressSeconds) return;
    ++_stats.stalls;
    const glm::vec3 to = Destination();
    engine::GameObject* target = _target.Get();
    engine::Log::Warn(engine::Format(
        "[Autopilot] no progress for 5 minutes at {0}s: {1} {2} ({3}, {4}), standing at ({5}, {6}), coins {7}, bag "
        "{8}/{9}, saving for {10}",
        {std::to_string(static_cast<int>(_clock)), GoalName(_goal), target ? target->name : std::string("-"),
         std::to_string(static_cast<int>(to.x)), std::to_string(static_cast<int>(to.z)),
         std::to_string(static_cast<int>(at.x)), std::to_string(static_cast<int>(at.z)), std::to_string(gc.coins),
         std::to_string(gc.trash), std::to_string(gc.maxTrash), std::to_string(_saveFor)}));
    // Start afresh: every target it gave up on is worth another try.
    _avoid.clear();
    _goal = Goal::None;
    _progressAt = _clock;
}

void Autopilot::SetGoal(Goal goal, engine::GameObject* target, engine::Collider* zone) {
    const bool same = goal == _goal && engine::Ref<engine::GameObject>(target) == _target;
    _goal = goal;
    _target = target;
    _zone = zone;
    _nextPlan = _clock + kReplanSeconds;
    if (same) return;
    _goalSince = _clock;
    if (trace && (goal != _lastTraced || (goal != Goal::Trash && goal != Goal::Coin))) {
        _lastTraced = goal;
        engine::Log::Info(engine::Format(
            "[Autopilot] {0}s {1} {2}",
            {std::to_string(static_cast<int>(_clock)), GoalName(goal), target ? target->name : std::string()}));
    }
    _inZone = false;
    _bestDistance = std::numeric_limits<float>::max();
    _bestSince = _clock;
    _stuckOnTarget = 0;
}

// The ground a player sees: the islands and the bridges already bought. A
// scene without that rule is open ground.
void Autopilot::ReadGround(engine::World& world) {
    const auto* ground = world.FindObjectOfType<engine::nav::Ground>();
    _ground = ground ? ground->OpenMap() : engine::nav::GroundMap();
}

bool Autopilot::CanReach(glm::vec3 from, glm::vec3 to) const {
    return _ground.Reachable({from.x, from.z}, {to.x, to.z});
}

template <typename T, typename Accept>
Autopilot::Nearest Autopilot::NearestOf(const std::vector<T*>& objects, glm::vec3 at, Accept&& accept) const {
    Nearest best;
    for (T* c : objects) {
        engine::GameObject& obj = c->gameObject();
        if (!Usable(obj) || Avoided(obj) || !accept(*c)) continue;
        const float d = Flat(obj.transform().position(), at);
        // Only what can be walked to: trash on an island not yet bridged waits.
        if (d >= best.distance || !CanReach(at, obj.transform().position())) continue;
        best = {&obj, d};
    }
    return best;
}

// In order: what cannot wait (rats on the run, a worker to hand the bag to, a
// full bag), coins close by, toys and offers, selling, spending, coins further
// off, the guide arrow, gathering trash, and last a look around.
void Autopilot::Plan(engine::World& world, game::GameController& gc, glm::vec3 at) {
    ReadGround(world);
    const Nearest coin = NearestOf(world.FindObjectsOfType<game::Coins>(), at,
                                   [](game::Coins& c) { return !c.autoDestroy && !c.isMagnet && !c.isDissapearing; });
    // Pieces the vacuum already pulls count too (see GoalStillValid).
    const Nearest piece = NearestOf(world.FindObjectsOfType<game::TrashController>(), at,
                                    [](game::TrashController& t) { return !t.isDissapearing && !t.liquid; });

    if (PlanRats(world, at) || PlanHandOver(world, gc, at) || PlanDrop(world, gc, at)) return;
    if (coin.obj && coin.distance < kCoinRange) return SetGoal(Goal::Coin, coin.obj, nullptr);
    if (PlanToys(world, gc, at) || PlanHire(world, gc, at)) return;
    if (PlanSell(world, gc, at, piece.obj != nullptr) || PlanSpend(world, gc, at)) return;
    if (coin.obj) return SetGoal(Goal::Coin, coin.obj, nullptr);
    if (PlanArrow(world, at)) return;
    if (piece.obj && gc.trash < gc.maxTrash) return SetGoal(Goal::Trash, piece.obj, nullptr);
    if (gc.trash > 0 && GoMachine(world, at)) return;
    PlanWander(at);
}

bool Autopilot::GoMachine(engine::World& world, glm::vec3 at) {
    engine::GameObject* m = NearestDrop(world, at);
    if (!m) return false;
    SetGoal(Goal::Machine, m, TriggerOf(*m));
    return true;
}

// A full bag goes to a machine; so does any trash while the tutorial asks for
// the bag to be emptied.
bool Autopilot::PlanDrop(engine::World& world, game::GameController& gc, glm::vec3 at) {
    const bool bagFull = gc.trash >= gc.maxTrash;
    if (!bagFull && !(gc.tutorialStatus == 1 && gc.trash > 0)) return false;
    return GoMachine(world, at);
}

// Materials are sold where a store of that material is open: a handful at a
// time, or whatever there is once no trash is left to pick up; what a toy
// machine waits for is kept for it, and toys always go.
bool Autopilot::PlanSell(engine::World& world, game::GameController& gc, glm::vec3 at, bool trashLeft) {
    const int least = trashLeft ? kSellAtLeast : 1;
    const Nearest store = NearestOf(world.FindObjectsOfType<game::StorePlayer>(), at, [&](game::StorePlayer& s) {
        const game::Material* row = game::MaterialOfStore(s.playerUI);
        if (!row || !TriggerOf(s.gameObject())) return false;
        const int items = _keepForToys[static_cast<size_t>(row->trash)] ? 0 : gc.*(row->count);
        return gc.*(row->toyCount) > 0 || items >= least;
    });
    if (!store.obj) return false;
    SetGoal(Goal::Store, store.obj, TriggerOf(*store.obj));
    return true;
}

// Coins go to the cheapest of what is for sale: a pad, a level at the
// upgrade stand, or a level of a coin machine at the machine itself. It
// saves for it meanwhile, and walks to a pad once it has a chunk of its price.
bool Autopilot::PlanSpend(engine::World& world, game::GameController& gc, glm::vec3 at) {
    game::Unlockeable* pad = nullptr;
    for (auto* u : world.FindObjectsOfType<game::Unlockeable>()) {
        engine::Collider* zone = TriggerOf(u->gameObject());
        if (!PadOpen(*u) || Avoided(u->gameObject()) || !zone || !CanReach(at, zone->bounds().center())) continue;
        if (!pad || u->cost < pad->cost) pad = u;
    }
    _saveFor = pad ? pad->cost : -1;
    const Upgrade upgrade = CheapestUpgrade(world, gc, at);
    if (upgrade.where && (!pad || upgrade.price <= pad->cost)) {
        if (gc.coins < upgrade.price) return false;
        SetGoal(Goal::Stand, upgrade.where, TriggerOf(*upgrade.where));
        return true;
    }
    if (!pad || gc.coins < std::min(pad->cost, kPadChunk)) return false;
    SetGoal(Goal::Pad, &pad->gameObject(), TriggerOf(pad->gameObject()));
    return true;
}

// The cheapest next level on sale and where it is sold: the player's three
// lines at the upgrade stand (once the tutorial has opened it), each bought
// coin machine's own line at that machine (machine 0's after the tutorial too).
Autopilot::Upgrade Autopilot::CheapestUpgrade(engine::World& world, const game::GameController& gc,
                                              glm::vec3 at) const {
    Upgrade best;
    if (gc.tutorialStatus != -1) return best;
    game::GameEconomy economy;
    auto consider = [&](engine::GameObject* where, int level, int maxLevel, int price) {
        if (!where || level + 1 >= maxLevel) return;
        if (!best.where || price < best.price) best = {where, price};
    };
    const Nearest stand = NearestOf(world.FindObjectsOfType<game::StorePlayer>(), at, [](game::StorePlayer& s) {
        return s.playerUI == game::GameUI::PlayerUI && TriggerOf(s.gameObject()) != nullptr;
    });
    consider(stand.obj, gc.levelSpeed, gc.GetMaxLevelSpeed(), economy.GetPriceUpgradeRun(gc.levelSpeed));
    consider(stand.obj, gc.levelVacuum, gc.GetMaxLevelVacuum(), economy.GetPriceUpgradeVacuum(gc.levelVacuum));
    consider(stand.obj, gc.levelBackpack, gc.GetMaxLevelBackpack(), economy.GetPriceUpgradeBag(gc.levelBackpack));
    for (auto* m : world.FindObjectsOfType<game::MachineA>()) {
        engine::GameObject& obj = m->gameObject();
        engine::Collider* intake = TriggerOf(obj);
        if (!Usable(obj) || !intake || !CanReach(at, intake->bounds().center())) continue;
        const int level = gc.GetLevelMachine(m->id);
        consider(&obj, level, gc.GetMaxLevelMachine(), economy.GetPriceUpgradeCoinMachine(level));
    }
    return best;
}

// Where the guide arrow points, as a new player follows it.
bool Autopilot::PlanArrow(engine::World& world, glm::vec3 at) {
    engine::Transform* t = ArrowTarget(world);
    if (!t || !Usable(t->gameObject()) || Avoided(t->gameObject()) || !CanReach(at, t->position())) return false;
    SetGoal(Goal::Point, &t->gameObject(), nullptr);
    return true;
}

// Nothing in sight: look around in a widening square.
void Autopilot::PlanWander(glm::vec3 at) {
    static const glm::vec3 kSteps[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    const float reach = 6.0f + 2.0f * static_cast<float>(_wanderStep % 8);
    _point = at + kSteps[_wanderStep % 4] * reach;
    ++_wanderStep;
    SetGoal(Goal::Wander, nullptr, nullptr);
    _goalSince = _clock;
    _nextPlan = _clock + 4.0;
}

bool Autopilot::GoalStillValid(game::GameController& gc) const {
    switch (_goal) {
        case Goal::None: return false;
        case Goal::Leave:
        case Goal::Wander: return true;
        default: break;
    }
    engine::GameObject* obj = _target.Get();
    if (!obj || !Usable(*obj)) return false;
    if (_clock - _goalSince > kGiveUpSeconds && !_inZone) return false;
    switch (_goal) {
        case Goal::Trash: {
            auto* t = obj->GetComponent<game::TrashController>();
            // A piece already gliding to the nozzle stays the goal: turning away
            // for another takes the vacuum off it, and it springs back.
            return t && !t->isDissapearing && gc.trash < gc.maxTrash;
        }
        case Goal::Coin: {
            auto* c = obj->GetComponent<game::Coins>();
            return c && !c->isMagnet && !c->isDissapearing;
        }
        case Goal::Pad: {
            auto* u = obj->GetComponent<game::Unlockeable>();
            return u && !u->isUnlocked;
        }
        case Goal::Point: return ArrowTarget(obj->world()) == &obj->transform();
        case Goal::ToySpot: {
            auto* spot = obj->GetComponent<game::ToyCollectible>();
            return spot && spot->isCreated && _zone.IsValid();
        }
        case Goal::Pickup: {
            auto* pick = obj->GetComponent<game::UnlockableAccesories>();
            return pick && pick->isEnabled && _zone.IsValid();
        }
        case Goal::Rat: return true;
        default: return _zone.IsValid();
    }
}

// ---- doing it ------------------------------------------------------------------

glm::vec3 Autopilot::Destination() const {
    if (_goal == Goal::Leave || _goal == Goal::Wander) return _point;
    if (engine::Collider* zone = _zone.Get()) return zone->bounds().center();
    if (engine::GameObject* obj = _target.Get()) return obj->transform().position();
    return _point;
}

bool Autopilot::Arrived(glm::vec3 at) const {
    if (engine::Collider* zone = _zone.Get(); zone && _goal != Goal::Leave) {
        engine::Bounds b = zone->bounds();
        // Well inside, so the character's own volume overlaps for sure.
        const float mx = std::min(0.4f, b.extents().x * 0.5f), mz = std::min(0.4f, b.extents().z * 0.5f);
        return at.x > b.min.x + mx && at.x < b.max.x - mx && at.z > b.min.z + mz && at.z < b.max.z - mz;
    }
    if (_goal == Goal::Leave) {
        if (engine::Collider* zone = _zone.Get()) {
            engine::Bounds b = zone->bounds();
            const float m = 0.6f;
            bool inside = at.x > b.min.x - m && at.x < b.max.x + m && at.z > b.min.z - m && at.z < b.max.z + m;
            if (!inside) return true;
        }
        return Flat(at, _point) < 0.5f;
    }
    return Flat(at, Destination()) < 0.5f;
}

void Autopilot::Act(engine::World& world, game::GameController& gc, glm::vec3 at, float dt) {
    if (_inZone || (_zone.IsValid() && _goal != Goal::Leave && Arrived(at))) {
        if (!_inZone) {
            _inZone = true;
            _zoneSince = _lastZoneProgress = _clock;
            _zoneValue = -1;
        }
        Lift(world);
        StayInZone(world, gc, dt);
        return;
    }
    if (_goal != Goal::Trash && _goal != Goal::Coin && _goal != Goal::Rat && Arrived(at)) {
        if (engine::GameObject* obj = _target.Get(); obj && _goal == Goal::Point) Avoid(*obj, 60.0f);
        Lift(world);
        _goal = Goal::None;
        return;
    }

    const glm::vec3 end = Destination();
    const glm::vec2 way = _ground.NextWaypoint({at.x, at.z}, {end.x, end.z});
    if (glm::length(way - _waypoint) > 0.5f) {
        _waypoint = way;
        _bestDistance = std::numeric_limits<float>::max();
        _bestSince = _clock;
    }
    const glm::vec3 to(way.x, at.y, way.y);
    const float d = Flat(at, to);
    if (d < _bestDistance - 0.3f) {
        _bestDistance = d;
        _bestSince = _clock;
    } else if (_clock - _bestSince > kStuckSeconds && _clock >= _sidestepUntil) {
        ++_stats.sidesteps;
        if (trace)
            engine::Log::Info(engine::Format(
                "[Autopilot] stuck at {0},{1} going to {2},{3}",
                {std::to_string(at.x), std::to_string(at.z), std::to_string(to.x), std::to_string(to.z)}));
        _sidestepSide = -_sidestepSide;
        _sidestepUntil = _clock + kSidestepSeconds;
        _bestSince = _clock;
        _bestDistance = d;
        if (++_stuckOnTarget >= 4) {
            if (engine::GameObject* obj = _target.Get()) Avoid(*obj, kAvoidSeconds);
            _goal = Goal::None;
        }
    }

    glm::vec2 dir(to.x - at.x, to.z - at.z);
    if (glm::dot(dir, dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    if (_clock < _sidestepUntil) dir = glm::vec2(-dir.y, dir.x) * static_cast<float>(_sidestepSide);
    Walk(world, dir);
}

void Autopilot::StayInZone(engine::World& world, game::GameController& gc, float dt) {
    engine::GameObject* obj = _target.Get();
    switch (_goal) {
        case Goal::Machine: StayAtMachine(world, gc); return;
        case Goal::Store: StayAtStore(); return;
        case Goal::Pad: StayOnPad(gc); return;
        case Goal::Stand: StayAtStand(world, gc); return;
        case Goal::ToyMachine: StayAtToyMachine(gc); return;
        case Goal::Pickup: {
            // The touch opens the offer; an untouched one (the zone went off) is left for a while.
            if (obj) Avoid(*obj, kAvoidSeconds);
            Finish(false);
            return;
        }
        case Goal::ToySpot: {
            // The touch offers the toy; the popup is answered from the next frame.
            auto* spot = obj ? obj->GetComponent<game::ToyCollectible>() : nullptr;
            if (!spot || !spot->collider || !spot->collider->enabled() || _clock - _zoneSince > 2.0) Finish(false);
            return;
        }
        case Goal::Worker: StayWithWorker(world); return;
        default: Finish(true); return;
    }
}

void Autopilot::StayAtMachine(engine::World& world, game::GameController& gc) {
    if (_zoneValue < 0) ++_stats.machineVisits;
    if (_zoneValue >= 0 && gc.trash < _zoneValue) {
        _stats.trashUnloaded += _zoneValue - gc.trash;
        _lastZoneProgress = _clock;
    }
    _zoneValue = gc.trash;
    // Its panel sells the machine's own level.
    if (_clock - _zoneSince > kStandOpenSeconds) TapUpgrades(world, gc);
    if (gc.trash <= 0 || _clock - _lastZoneProgress > kMachineIdleSeconds) {
        if (engine::GameObject* obj = _target.Get(); gc.trash > 0 && obj)
            Avoid(*obj, 8.0f);  // full: let the bags go first
        Finish(true);
    }
}

void Autopilot::StayAtStore() {
    if (_zoneValue < 0) {
        ++_stats.storeVisits;
        _zoneValue = 0;
    }
    // The whole stock goes at the entry; the pay follows by itself.
    if (_clock - _zoneSince > 0.3) Finish(true);
}

void Autopilot::StayOnPad(game::GameController& gc) {
    engine::GameObject* obj = _target.Get();
    auto* pad = obj ? obj->GetComponent<game::Unlockeable>() : nullptr;
    if (!pad || pad->isUnlocked) {
        Finish(true);
        return;
    }
    if (_zoneValue < 0 || pad->cost < _zoneValue) {
        if (_zoneValue >= 0) _lastZoneProgress = _clock;
        _zoneValue = pad->cost;
    }
    // Out of coins, or the counter stopped: step off (and on again later).
    if (gc.coins <= 0 || _clock - _lastZoneProgress > kPadIdleSeconds) Finish(true);
}

void Autopilot::StayAtStand(engine::World& world, game::GameController& gc) {
    if (_zoneValue < 0) _zoneValue = LevelsSum(gc);
    if (LevelsSum(gc) > _zoneValue) {
        _zoneValue = LevelsSum(gc);
        _lastZoneProgress = _clock;
    }
    if (_clock - _zoneSince > kStandOpenSeconds) TapUpgrades(world, gc);
    const double idle = _clock - std::max(_lastZoneProgress, _zoneSince + kStandOpenSeconds);
    if (idle > kStandIdleSeconds || _clock - _zoneSince > kStandMaxSeconds) Finish(true);
}

void Autopilot::TapUpgrades(engine::World& world, game::GameController& gc) {
    if (_clock < _nextTap) return;
    engine::GameObject* panel = gc.currentOpenUI.Get();
    if (!panel || !panel->activeInHierarchy()) return;
    auto& events = world.GetSystem<engine::EventSystem>();
    game::UIButtonUpdate* best = nullptr;
    glm::vec2 bestAt{0.0f};
    for (auto* b : panel->GetComponentsInChildren<game::UIButtonUpdate>()) {
        engine::GameObject* buy = b->btBuy.Get();
        if (!buy || !buy->activeInHierarchy() || b->isMaxUpgrade || gc.coins < b->nextLevelCost) continue;
        // Dearer than the pad it saves for: the pad comes first.
        if (_saveFor >= 0 && b->nextLevelCost > _saveFor) continue;
        auto* button = buy->GetComponent<engine::Button>();
        auto* rect = buy->GetComponent<engine::RectTransform>();
        if (!button || !rect || !button->IsInteractable()) continue;
        glm::vec2 centre = rect->screenRect().center();
        // Only what the finger would really hit: the panel may still be sliding in.
        if (!UnderFinger(events, *buy, centre)) continue;
        if (!best || b->nextLevelCost < best->nextLevelCost) {
            best = b;
            bestAt = centre;
        }
    }
    if (!best) return;
    Tap(world, bestAt);
    _nextTap = _clock + kTapSpacing;
}

bool Autopilot::CloseWhatCoversTheScreen(engine::World& world) {
    if (_clock < _nextCoverCheck) return false;
    _nextCoverCheck = _clock + kTapSpacing;
    auto& events = world.GetSystem<engine::EventSystem>();
    const glm::vec2 screen(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height));
    // Covered: no spot the joystick finger could use is open street. A
    // panel at the edge of the screen (a store, the upgrades) leaves some.
    for (const glm::vec2& spot : kFingerSpots)
        if (OpenStreet(events, screen * spot)) return false;
    for (engine::Button* button : world.FindObjectsOfType<engine::Button>())
        if (IsCloseName(button->gameObject().name) && TapButton(world, button->gameObject())) return true;
    return false;
}

void Autopilot::Finish(bool leaveZone) {
    engine::Collider* zone = _zone.Get();
    if (!leaveZone || !zone) {
        _goal = Goal::None;
        return;
    }
    // Step out of the trigger, so the next visit counts as a new entry.
    engine::Bounds b = zone->bounds();
    glm::vec3 c = b.center();
    // Zones open toward -z, where the player walks up; else any side on the ground.
    static const glm::vec3 kAway[] = {{0, 0, -1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}};
    const float reach = std::max(b.extents().x, b.extents().z) + 1.5f;
    _point = c + kAway[0] * reach;
    for (const glm::vec3& away : kAway)
        if (CanReach(c, c + away * reach)) {
            _point = c + away * reach;
            break;
        }
    engine::Ref<engine::Collider> keep = zone;
    SetGoal(Goal::Leave, nullptr, nullptr);
    _zone = keep;
    _goalSince = _clock;
}

// ---- the settings window ---------------------------------------------------------

namespace {
// The centre of a UI object on the screen, if a finger there would hit it.
bool Reachable(engine::World& world, engine::Transform* t, glm::vec2& centre) {
    auto* rect = t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !t->gameObject().activeInHierarchy()) return false;
    centre = rect->screenRect().center();
    engine::GameObject* hit = world.GetSystem<engine::EventSystem>().RaycastTopmost(centre);
    for (engine::Transform* h = hit ? &hit->transform() : nullptr; h; h = h->parent())
        if (h == t) return true;
    return false;
}
}  // namespace

// Opens the settings window with the gear once, after the tutorial, looks at
// it for a moment and closes it with DONE. True while it has the pilot's
// attention (the joystick finger is lifted meanwhile).
bool Autopilot::VisitSettings(engine::World& world, game::GameController& gc) {
    if (_settings == Settings::Done) return false;
    auto* window = world.FindObjectOfType<game::UIConfig>();
    if (_settings == Settings::NotYet) {
        if (gc.tutorialStatus != -1) _sawTutorial = true;
        if (gc.tutorialStatus != -1 || _inZone || window) return false;
        if (_settingsDue < 0.0) _settingsDue = _clock + (_sawTutorial ? kSettingsAfterSeconds : kSettingsLateSeconds);
        if (_clock < _settingsDue || _clock < _nextTap) return false;
        engine::GameObject* button = world.Find("SettingsButton");
        glm::vec2 centre;
        if (!button || !Reachable(world, button->transform().Find("Gear"), centre)) return false;
        Lift(world);
        Tap(world, centre);
        _settings = Settings::Opening;
        _settingsSince = _clock;
        _nextTap = _clock + kTapSpacing;
        return true;
    }
    // The window may be slow to come, or an ad break may close it first.
    if (!window) {
        if (_clock - _settingsSince < 2.0) return true;
        _settings = Settings::Done;
        return false;
    }
    Lift(world);
    glm::vec2 centre;
    if (_clock - _settingsSince < kSettingsLookSeconds || _clock < _nextTap ||
        !Reachable(world, window->transform().Find("Panel/Done"), centre))
        return true;
    Tap(world, centre);
    ++_stats.settingsOpened;
    _settings = Settings::Done;
    if (trace) engine::Log::Info("[Autopilot] looked at the settings window");
    return true;
}

// ---- the finger -----------------------------------------------------------------

void Autopilot::Walk(engine::World& world, glm::vec2 dir) {
    auto& events = world.GetSystem<engine::EventSystem>();
    const glm::vec2 screen(static_cast<float>(engine::Screen::width), static_cast<float>(engine::Screen::height));
    // A finger the stick let go of (an ad break swallows the lift, or the press
    // met some UI): lift it and press again, somewhere else if it keeps failing.
    const game::Joystick* stick = game::Joystick::Instance;
    // The window changed size: the spot pressed is somewhere else now; press again.
    if (_fingerDown && screen != _fingerScreen) {
        events.PointerUp(kJoystickFinger, _fingerBase);
        _fingerDown = false;
    }
    if (_fingerDown && stick && !stick->isPressing && _clock - _fingerSince > 0.2) {
        events.PointerUp(kJoystickFinger, _fingerBase);
        _fingerDown = false;
        ++_fingerSpot;
    }
    if (!_fingerDown) {
        // Open street under the finger: a panel or a HUD box there would take the press.
        const auto& kSpots = kFingerSpots;
        constexpr int kCount = static_cast<int>(std::size(kFingerSpots));
        for (int i = 0; i < kCount; ++i) {
            glm::vec2 p = screen * kSpots[(_fingerSpot + i) % kCount];
            if (OpenStreet(events, p)) {
                _fingerSpot = (_fingerSpot + i) % kCount;
                break;
            }
        }
        _fingerBase = screen * kSpots[_fingerSpot % kCount];
        _fingerScreen = screen;
        events.PointerDown(kJoystickFinger, _fingerBase);
        _fingerDown = true;
        _fingerSince = _clock;
    }
    events.PointerMove(kJoystickFinger, _fingerBase + dir * kKnobPixels);
}

void Autopilot::Lift(engine::World& world) {
    if (!_fingerDown) return;
    world.GetSystem<engine::EventSystem>().PointerUp(kJoystickFinger, _fingerBase);
    _fingerDown = false;
}

void Autopilot::Tap(engine::World& world, glm::vec2 screen) {
    auto& events = world.GetSystem<engine::EventSystem>();
    events.PointerDown(kTapFinger, screen);
    events.PointerUp(kTapFinger, screen);
    ++_stats.taps;
}

void Autopilot::Avoid(const engine::GameObject& obj, float seconds) { _avoid[Key(obj)] = _clock + seconds; }

bool Autopilot::Avoided(const engine::GameObject& obj) const {
    auto it = _avoid.find(Key(obj));
    return it != _avoid.end() && it->second > _clock;
}

// ---- toys and offers -------------------------------------------------------------

bool Autopilot::TapButton(engine::World& world, engine::GameObject& button) {
    if (_clock < _nextTap || !Usable(button)) return false;
    auto* rect = button.GetComponent<engine::RectTransform>();
    auto* b = button.GetComponent<engine::Button>();
    if (!rect || !b || !b->IsInteractable()) return false;
    const glm::vec2 centre = rect->screenRect().center();
    if (!UnderFinger(world.GetSystem<engine::EventSystem>(), button, centre)) return false;
    Tap(world, centre);
    _nextTap = _clock + kTapSpacing;
    return true;
}

bool Autopilot::AnswerOffers(engine::World& world) {
    bool open = false;
    for (auto* popup : world.FindObjectsOfType<game::UIToyPopup>()) {
        if (!Usable(popup->gameObject())) continue;
        open = true;
        if (ReadyToAnswer(popup->gameObject(), _toyOffers)) AnswerToyOffer(world, *popup);
    }
    for (auto* offer : world.FindObjectsOfType<game::UIAccesoryOffer>()) {
        if (!Usable(offer->gameObject()) || offer->answered()) continue;
        open = true;
        if (ReadyToAnswer(offer->gameObject(), _accesoryOffers)) AnswerAccesoryOffer(world, *offer);
    }
    return open;
}

// Counts a popup seen for the first time in `offers`. One tap a popup; a tap
// that did not take (no video after all) gets a second chance a while later,
// so this is false while the last tap may still be taking.
bool Autopilot::ReadyToAnswer(const engine::GameObject& popup, int& offers) {
    const uint64_t key = Key(popup);
    if (_answering != key) {
        _answering = key;
        _answerTappedAt = -1.0;
        ++offers;
    }
    return !(_answerTappedAt >= 0.0 && _clock - _answerTappedAt < kOfferRetrySeconds);
}

// Every other toy through the video when one is offered; else take the one.
void Autopilot::AnswerToyOffer(engine::World& world, game::UIToyPopup& popup) {
    engine::GameObject* triple = popup.btDouble.Get();
    engine::GameObject* one = popup.btCollect.Get();
    const bool wantTriple = _toyOffers % 2 == 0 && _answerTappedAt < 0.0;
    if (wantTriple && triple && Usable(*triple)) {
        if (TapButton(world, *triple)) {
            ++_stats.toysTaken;
            ++_stats.toyTriples;
            _answerTappedAt = _clock;
        }
    } else if (one && Usable(*one) && TapButton(world, *one)) {
        if (_answerTappedAt < 0.0) ++_stats.toysTaken;
        _answerTappedAt = _clock;
    }
}

// Taken and declined in turn; a video that does not come is declined.
void Autopilot::AnswerAccesoryOffer(engine::World& world, game::UIAccesoryOffer& offer) {
    const bool take = _accesoryOffers % 2 == 1 && _answerTappedAt < 0.0;
    auto* group = offer.container.Get();
    auto* lose = offer.btLoseIt.Get();
    const bool canLose = lose && lose->alpha > 0.5f;
    if (take && group && group->alpha > 0.5f) {
        for (auto* b : offer.gameObject().GetComponentsInChildren<engine::Button>())
            if (b->gameObject().name == "BtCollect" && TapButton(world, b->gameObject())) {
                ++_stats.accesoriesTaken;
                _answerTappedAt = _clock;
            }
    } else if (!take && canLose && TapButton(world, lose->gameObject())) {
        ++_stats.accesoriesDeclined;
        _answerTappedAt = _clock;
    }
}

bool Autopilot::PlanToys(engine::World& world, game::GameController& gc, glm::vec3 at) {
    std::fill(std::begin(_keepForToys), std::end(_keepForToys), false);
    Candidate best;
    for (auto* m : world.FindObjectsOfType<game::TrashLoader>())
        if (Usable(m->gameObject())) WeighToyMachine(*m, gc, at, best);
    // An accessory in sight is worth the walk.
    if (!best.obj) {
        for (auto* pick : world.FindObjectsOfType<game::UnlockableAccesories>()) {
            engine::GameObject& obj = pick->gameObject();
            if (!Usable(obj) || !pick->isEnabled || Avoided(obj)) continue;
            engine::Collider* zone = TriggerOf(obj);
            const glm::vec3 p = obj.transform().position();
            if (!zone || Flat(at, p) > kPickupRange || !CanReach(at, p)) continue;
            best.Offer(&obj, zone, Goal::Pickup, Flat(at, p));
        }
    }
    if (!best.obj) return false;
    SetGoal(best.goal, best.obj, best.zone);
    return true;
}

// One toy machine as a goal: a toy waiting at its output comes first (it
// blocks the machine); else its intake, when the bag holds what it still
// needs. Either way its material is kept for it rather than sold.
void Autopilot::WeighToyMachine(game::TrashLoader& m, game::GameController& gc, glm::vec3 at, Candidate& best) {
    engine::GameObject& obj = m.gameObject();
    game::ToyCollectible* spot = m.toyCollectible.Get();
    if (spot && spot->isCreated && Usable(spot->gameObject()) && !Avoided(spot->gameObject())) {
        engine::Collider* zone = TriggerOf(spot->gameObject());
        const glm::vec3 p = spot->transform().position();
        if (zone && CanReach(at, p)) best.Offer(&spot->gameObject(), zone, Goal::ToySpot, Flat(at, p));
        return;
    }
    if (m.isMachineWorking || Avoided(obj)) return;
    engine::Collider* intake = TriggerOf(obj);
    if (!intake || !CanReach(at, intake->bounds().center())) return;
    const int need = m.requiredTrash - m.trashCount;
    const game::Material* row = game::MaterialOf(m.garbageType);
    const int have = row ? gc.*(row->count) : 0;
    _keepForToys[static_cast<int>(m.garbageType)] = true;
    if (have >= need && need > 0 && best.goal != Goal::ToySpot)
        best.Offer(&obj, intake, Goal::ToyMachine, Flat(at, intake->bounds().center()));
}

void Autopilot::StayAtToyMachine(game::GameController& gc) {
    engine::GameObject* obj = _target.Get();
    auto* m = obj ? obj->GetComponent<game::TrashLoader>() : nullptr;
    if (!m) {
        Finish(true);
        return;
    }
    if (_zoneValue >= 0 && m->trashCount > _zoneValue) {
        _stats.toyMachineLoads += m->trashCount - _zoneValue;
        _lastZoneProgress = _clock;
    }
    _zoneValue = m->trashCount;
    // The intake takes a second to open; then an item every tenth.
    if (m->isMachineWorking || _clock - _lastZoneProgress > kMachineIdleSeconds) {
        if (!m->isMachineWorking && obj) Avoid(*obj, 20.0f);
        Finish(true);
    }
}

std::string Autopilot::Summary() const {
    const Stats& s = _stats;
    return "[Autopilot] coins earned " + std::to_string(s.coinsEarned) + ", trash unloaded " +
           std::to_string(s.trashUnloaded) + " in " + std::to_string(s.machineVisits) + " machine visits, " +
           std::to_string(s.storeVisits) + " store visits, " + std::to_string(s.unlockablesBought) +
           " unlockables bought, " + std::to_string(s.upgradesBought) + " upgrades bought, " + std::to_string(s.taps) +
           " taps, " + std::to_string(s.sidesteps) + " sidesteps, " + std::to_string(s.toyMachineLoads) +
           " items into toy machines, " + std::to_string(s.toysTaken) + " toys taken (" + std::to_string(s.toyTriples) +
           " through the video), " + std::to_string(s.toysSold) + " toys sold, " + std::to_string(s.accesoriesTaken) +
           " accessories taken, " + std::to_string(s.accesoriesDeclined) + " declined, settings opened " +
           std::to_string(s.settingsOpened) + ", " + std::to_string(s.ratsChased) + " rats chased, " +
           std::to_string(s.workersHired) + " workers hired, " + std::to_string(s.stalls) + " stalls";
}

}  // namespace autopilot

// ---- the town's life -------------------------------------------------------------

namespace autopilot {

namespace {
constexpr float kHireWaitSeconds = 8.0f;   // for the bubble and its button
constexpr float kVideoWaitSeconds = 2.0f;  // after the tap, for the video to come up
constexpr float kHireRetrySeconds = 90.0f;
constexpr float kRatRange = 40.0f;  // rats nearer than this are worth the chase
}  // namespace

// Rats pay five coins each: run into them while they are loose.
bool Autopilot::PlanRats(engine::World& world, glm::vec3 at) {
    engine::GameObject* best = nullptr;
    float bestD = kRatRange;
    for (auto* rat : world.FindObjectsOfType<game::RatCtrl>()) {
        engine::GameObject& obj = rat->gameObject();
        if (!Usable(obj) || Avoided(obj)) continue;
        const float d = Flat(obj.transform().position(), at);
        if (d >= bestD || !CanReach(at, obj.transform().position())) continue;
        bestD = d;
        best = &obj;
    }
    if (!best) return false;
    if (_goal != Goal::Rat || _target != best) ++_stats.ratsChased;
    SetGoal(Goal::Rat, best, nullptr);
    // A running target: look again soon.
    _nextPlan = _clock + 0.25;
    return true;
}

// A full bag and a hired worker close by: stand still and he takes it.
bool Autopilot::PlanHandOver(engine::World& world, game::GameController& gc, glm::vec3 at) {
    if (!gc.IsBagFull()) {
        _handOverSince = -1.0;
        return false;
    }
    if (_handOverSince >= 0.0 && _clock - _handOverSince > kHandOverSeconds) return false;
    for (auto* w : world.FindObjectsOfType<game::WorkersController>())
        if (w->IsAvailable() && Flat(w->transform().position(), at) < 4.0f) {
            if (_handOverSince < 0.0) _handOverSince = _clock;
            _point = at;
            SetGoal(Goal::Wander, nullptr, nullptr);
            return true;
        }
    return false;
}

// The worker waiting by the first coin machine offers himself in a bubble;
// walk up to him once the tutorial is over and take the offer.
bool Autopilot::PlanHire(engine::World& world, game::GameController& gc, glm::vec3 at) {
    if (gc.tutorialStatus != -1) return false;
    for (auto* w : world.FindObjectsOfType<game::WorkersController>()) {
        engine::GameObject& obj = w->gameObject();
        if (w->workingStatus != 0 || !w->canSpeak || !Usable(obj) || Avoided(obj)) continue;
        engine::Collider* zone = TriggerOf(obj);
        if (!zone || !CanReach(at, obj.transform().position())) continue;
        SetGoal(Goal::Worker, &obj, zone);
        return true;
    }
    return false;
}

void Autopilot::StayWithWorker(engine::World& world) {
    engine::GameObject* obj = _target.Get();
    auto* worker = obj ? obj->GetComponent<game::WorkersController>() : nullptr;
    if (!worker || worker->workingStatus != 0) {
        if (worker) ++_stats.workersHired;
        Finish(true);
        return;
    }
    // The video plays on (the game stands still under it): wait for its end.
    if (engine::AdNetwork::Of(world).Showing()) {
        _zoneSince = _clock;
        return;
    }
    const bool tappedInVain = _hireTapAt > _zoneSince && _clock - _hireTapAt > kVideoWaitSeconds;
    if (tappedInVain || _clock - _zoneSince > kHireWaitSeconds) {
        // No video to be had now: try again later.
        Avoid(*obj, kHireRetrySeconds);
        Finish(true);
        return;
    }
    if (_clock < _nextTap) return;
    if (TapHireButton(world)) {
        _hireTapAt = _clock;
        _nextTap = _clock + 3.0;
    }
}

// Taps the hire button of the worker's bubble, once the bubble has slid in far
// enough for the button to be under the finger.
bool Autopilot::TapHireButton(engine::World& world) {
    auto& events = world.GetSystem<engine::EventSystem>();
    for (auto* popup : world.FindObjectsOfType<game::UIPopupMessage>()) {
        if (!popup->isWorkerRV) continue;
        for (auto* button : popup->gameObject().GetComponentsInChildren<engine::Button>()) {
            auto* rect = button->GetComponent<engine::RectTransform>();
            if (!rect || !button->IsInteractable()) continue;
            const glm::vec2 centre = rect->screenRect().center();
            engine::GameObject* hit = events.RaycastTopmost(centre);
            bool onIt = false;
            for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
                if (&t->gameObject() == &button->gameObject()) onIt = true;
            if (!onIt) continue;
            Tap(world, centre);
            return true;
        }
    }
    return false;
}

// Where the bag goes: the nearest machine with room, the burn machine
// included once it is bought (it holds twice a coin machine's load).
engine::GameObject* Autopilot::NearestDrop(engine::World& world, glm::vec3 at) {
    engine::GameObject* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    auto consider = [&](engine::GameObject& obj, bool room) {
        if (!room || !Usable(obj) || Avoided(obj) || !TriggerOf(obj)) return;
        const float d = Flat(obj.transform().position(), at);
        if (d >= bestD || !CanReach(at, obj.transform().position())) return;
        bestD = d;
        best = &obj;
    };
    for (auto* m : world.FindObjectsOfType<game::MachineA>()) consider(m->gameObject(), m->trashCount < m->maxTrash);
    for (auto* m : world.FindObjectsOfType<game::MachineBurn>()) consider(m->gameObject(), m->trashCount < m->maxTrash);
    return best;
}

}  // namespace autopilot
