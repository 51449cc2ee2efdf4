// A player made of code: it reads the scene as a player sees it and acts only
// through a virtual finger on the joystick and taps on the UI. Headless runs
// call BeforeFrame once per frame, before the world steps.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/Ground.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {
class GameController;
class TrashLoader;
class UIAccesoryOffer;
class UIToyPopup;
}  // namespace game

namespace autopilot {

class Autopilot {
public:
    // What the pilot did, as a player would tell it.
    struct Stats {
        int coinsEarned = 0;    // coins that reached the purse
        int trashUnloaded = 0;  // units that left the bag into coin machines
        int machineVisits = 0;
        int storeVisits = 0;  // stores entered with something to sell
        int unlockablesBought = 0;
        int upgradesBought = 0;
        int taps = 0;             // taps on UI buttons
        int sidesteps = 0;        // times it found itself stuck
        int toyMachineLoads = 0;  // items it put into toy machines
        int toysTaken = 0;        // toy offers answered (one or three)
        int toyTriples = 0;       // of those, through the video
        int toysSold = 0;         // toys that left the counters at stores
        int accesoriesTaken = 0;  // accessory and retake offers answered with the video
        int accesoriesDeclined = 0;
        int ratsChased = 0;
        int workersHired = 0;
        int settingsOpened = 0;  // times it opened (and closed) the settings window
        int stalls = 0;          // five-minute stretches without progress
    };

    // Reads the scene and moves the finger; the events reach the game at the
    // start of the frame that follows.
    void BeforeFrame(engine::World& world);

    const Stats& stats() const { return _stats; }
    // One line: "[Autopilot] coins earned 120, ...".
    std::string Summary() const;

    // Logs every change of plan (for finding out why a run went nowhere);
    // RB_AUTOPILOT_TRACE in the environment switches it on.
    bool trace = std::getenv("RB_AUTOPILOT_TRACE") != nullptr;

    // Screen pixels the joystick finger goes down at, as shares of the screen.
    static constexpr glm::vec2 kFingerAt{0.5f, 0.25f};
    static constexpr float kKnobPixels = 60.0f;
    static constexpr float kStuckSeconds = 2.0f;  // no progress for this long: sidestep
    static constexpr float kSidestepSeconds = 0.8f;
    static constexpr float kReplanSeconds = 0.5f;
    static constexpr float kCoinRange = 14.0f;  // coins nearer than this come before anything else
    // It looks at the settings window once, as a curious player does: this
    // long after the tutorial it played ends (or, in a game saved after the
    // tutorial, after this much play), for this long.
    static constexpr float kSettingsAfterSeconds = 8.0f;
    static constexpr float kSettingsLateSeconds = 120.0f;
    static constexpr float kSettingsLookSeconds = 1.5f;
    static constexpr float kNoProgressSeconds = 300.0f;  // game time before it reports a stall

private:
    enum class Goal {
        None,
        Trash,
        Coin,
        Machine,
        Store,
        Pad,
        Stand,
        Point,
        Leave,
        Wander,
        ToyMachine,
        ToySpot,
        Pickup,
        Worker,
        Rat
    };
    static const char* GoalName(Goal goal);

    // The nearest usable object of a kind that `accept` takes and the pilot can walk to.
    struct Nearest {
        engine::GameObject* obj = nullptr;
        float distance = std::numeric_limits<float>::max();
    };
    // The best goal found so far while planning: the nearest offered.
    struct Candidate {
        engine::GameObject* obj = nullptr;
        engine::Collider* zone = nullptr;
        Goal goal = Goal::None;
        float distance = std::numeric_limits<float>::max();
        void Offer(engine::GameObject* o, engine::Collider* z, Goal g, float d) {
            if (d >= distance) return;
            obj = o, zone = z, goal = g, distance = d;
        }
    };
    template <typename T, typename Accept>
    Nearest NearestOf(const std::vector<T*>& objects, glm::vec3 at, Accept&& accept) const;
    // A level for sale and the zone that sells it (the upgrade stand or a coin machine).
    struct Upgrade {
        engine::GameObject* where = nullptr;
        int price = 0;
    };
    Upgrade CheapestUpgrade(engine::World& world, const game::GameController& gc, glm::vec3 at) const;

    // Choosing what to do: Plan asks each piece in turn; the first that sets a goal wins.
    void Plan(engine::World& world, game::GameController& gc, glm::vec3 at);
    bool PlanDrop(engine::World& world, game::GameController& gc, glm::vec3 at);
    bool PlanSell(engine::World& world, game::GameController& gc, glm::vec3 at, bool trashLeft);
    bool PlanSpend(engine::World& world, game::GameController& gc, glm::vec3 at);
    bool PlanArrow(engine::World& world, glm::vec3 at);
    void PlanWander(glm::vec3 at);
    bool GoMachine(engine::World& world, glm::vec3 at);
    // Five minutes of game time without a coin earned or anything bought or
    // taken: one log line saying what it was about, and a fresh start.
    void WatchProgress(const game::GameController& gc, glm::vec3 at);
    void Act(engine::World& world, game::GameController& gc, glm::vec3 at, float dt);
    bool Arrived(glm::vec3 at) const;
    bool VisitSettings(engine::World& world, game::GameController& gc);
    bool GoalStillValid(game::GameController& gc) const;
    void Finish(bool leaveZone);
    void StayInZone(engine::World& world, game::GameController& gc, float dt);
    void StayAtMachine(engine::World& world, game::GameController& gc);
    void StayAtStore();
    void StayOnPad(game::GameController& gc);
    void StayAtStand(engine::World& world, game::GameController& gc);
    void TapUpgrades(engine::World& world, game::GameController& gc);
    // Taps the close button of an ad or popup that leaves the joystick no
    // open street; true when it tapped.
    bool CloseWhatCoversTheScreen(engine::World& world);
    void Walk(engine::World& world, glm::vec2 dir);
    void Lift(engine::World& world);
    void Tap(engine::World& world, glm::vec2 screen);
    void Avoid(const engine::GameObject& obj, float seconds);
    bool Avoided(const engine::GameObject& obj) const;
    glm::vec3 Destination() const;
    void ReadGround(engine::World& world);
    bool CanReach(glm::vec3 from, glm::vec3 to) const;
    void SetGoal(Goal goal, engine::GameObject* target, engine::Collider* zone);
    // Toys and offers (their own section of the source): a waiting toy or a toy machine
    // worth feeding becomes the goal; an open offer popup is answered by taps.
    bool PlanToys(engine::World& world, game::GameController& gc, glm::vec3 at);
    void WeighToyMachine(game::TrashLoader& machine, game::GameController& gc, glm::vec3 at, Candidate& best);
    bool AnswerOffers(engine::World& world);
    bool ReadyToAnswer(const engine::GameObject& popup, int& offers);
    void AnswerToyOffer(engine::World& world, game::UIToyPopup& popup);
    void AnswerAccesoryOffer(engine::World& world, game::UIAccesoryOffer& offer);
    bool TapButton(engine::World& world, engine::GameObject& button);
    void StayAtToyMachine(game::GameController& gc);
    // The town's life: rats to catch, the worker to
    // hire, and the burn machine as a drop.
    bool PlanRats(engine::World& world, glm::vec3 at);
    bool PlanHire(engine::World& world, game::GameController& gc, glm::vec3 at);
    bool PlanHandOver(engine::World& world, game::GameController& gc, glm::vec3 at);
    void StayWithWorker(engine::World& world);
    bool TapHireButton(engine::World& world);
    // The nearest drop with room for normal trash: a coin machine or the burn machine.
    engine::GameObject* NearestDrop(engine::World& world, glm::vec3 at);

    Stats _stats;
    engine::nav::GroundMap _ground;
    double _clock = 0.0;  // unscaled game seconds seen by the pilot

    Goal _goal = Goal::None;
    engine::Ref<engine::GameObject> _target;
    engine::Ref<engine::Collider> _zone;  // the trigger to stand in, for zone goals
    glm::vec3 _point{0.0f};               // Leave and Wander: where to walk
    double _goalSince = 0.0;
    double _nextPlan = 0.0;
    bool _inZone = false;
    double _zoneSince = 0.0;
    double _lastZoneProgress = 0.0;
    int _zoneValue = 0;  // what the zone works on: trash in the bag, a pad's cost

    // Stuck detection and the sidestep.
    float _bestDistance = 0.0f;
    glm::vec2 _waypoint{0.0f};
    double _bestSince = 0.0;
    double _sidestepUntil = 0.0;
    int _sidestepSide = 1;
    int _stuckOnTarget = 0;

    // Targets it gave up on, by object id, until a time.
    std::unordered_map<uint64_t, double> _avoid;

    // The joystick finger and taps.
    bool _fingerDown = false;
    glm::vec2 _fingerBase{0.0f};
    glm::vec2 _fingerScreen{0.0f};  // the screen's size when the finger went down
    double _fingerSince = 0.0;
    int _fingerSpot = 0;
    double _nextTap = 0.0;
    double _nextCoverCheck = 0.0;
    double _hireTapAt = -1.0;      // when it last tapped the worker's hire button
    double _handOverSince = -1.0;  // since when it has waited for the worker to take the full bag

    // The one look at the settings window: not yet, window asked for, done.
    enum class Settings { NotYet, Opening, Done };
    Settings _settings = Settings::NotYet;
    double _settingsDue = -1.0;
    bool _sawTutorial = false;
    double _settingsSince = 0.0;

    // The price of the cheapest pad in reach, which upgrades dearer than it
    // wait for; -1 when there is none.
    int _saveFor = -1;
    long long _progress = -1;  // grows with every coin earned, purchase, toy and accessory
    double _progressAt = 0.0;

    int _lastCoins = -1;
    int _lastLevels = -1;
    int _lastUnlocked = -1;
    int _lastToys = -1;
    int _wanderStep = 0;
    Goal _lastTraced = Goal::None;

    // Materials held back from the stores for a toy machine that wants them,
    // by TrashType value.
    bool _keepForToys[5] = {};
    int _toyOffers = 0;             // toy popups seen; every other one goes for the triple
    int _accesoryOffers = 0;        // accessory popups seen; taken and declined in turn
    uint64_t _answering = 0;        // the popup being answered, so each counts once
    double _answerTappedAt = -1.0;  // when it was answered; -1 not yet
};

}  // namespace autopilot
