// The game controller's cargo and purse: trash and materials collected and
// unloaded, toys made and sold, coins paid, and the backpack growing with its load.
#include <algorithm>
#include <climits>

#include "engine/anim/BlendShapes.h"
#include "engine/physics/Collider.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"
#include "game/core/GameController.h"
#include "game/core/GameControllerServices.h"
#include "game/core/Materials.h"
#include "game/events/AnalyticsEvents.h"

namespace game {

using engine::Haptics;
using namespace controller;

namespace {
// The backpack grows with its load: one more of its size every 60 pieces, up
// to five times; when full it pulses 1.1 beyond that, 0.4 s each way.
constexpr float kPiecesPerBagSize = 60.0f;
constexpr float kLargestBagScale = 5.0f;
constexpr float kFullBagPulse = 1.1f;
constexpr float kFullBagPulseSeconds = 0.4f;
constexpr int kFullWeight = 100;  // blend-shape weight of a full bag, in percent
// After the tutorial, a full bag points at the coin machine this many times.
constexpr int kCoinMachineHints = 5;
constexpr int kRatPrizeCoins = 5;
constexpr float kCoinFlightSeconds = 1.0f;  // from the burst to the purse
constexpr int kToysPerTripleOffer = 3;      // a watched offer gives three toys, a declined one one
constexpr float kToyFlightSeconds = 1.0f;   // from the icon group to the counter
constexpr float kToyCounterDelay = 0.1f;    // then the counter shows it
}  // namespace

// MaterialOf gives null for ordinary trash, so that lands in the trash counter, while a recyclable
// raises its own counter through the member pointer in its table row. Only the trash counter fills
// the bag.
void GameController::OnTrashCollected(TrashType trashType) {
    if (const Material* m = MaterialOf(trashType)) {
        ++(this->*m->count);
        Haptics::Medium();
    } else {
        ++trash;
        Haptics::Light();
        // The first tutorial step is checked on ordinary trash alone; picking up a material does
        // not advance it.
        if (tutorialStatus == 0) CheckTutorialCompleted();
    }
    UpdateBagSize();
    UpdateTexts();
}

// The value is signed and added as it stands, so taking cargo away needs a negative amount: 80
// pieces with -1 leave 79. No floor is applied here, so callers must not take more than the
// counter holds.
void GameController::UnloadTrash(TrashType trashType, int value) {
    if (const Material* m = MaterialOf(trashType)) {
        this->*m->count += value;
    } else {
        trash += value;
        if (auto* p = Player()) p->DisposalDancing();
        if (tutorialStatus == 1) CheckTutorialCompleted();
    }
    Haptics::Light();
    UpdateBagSize();
    UpdateTexts();
}

// A trash type without a material row changes no counter, but the bag and labels are still
// refreshed.
void GameController::UnloadToys(TrashType trashType, int value) {
    if (const Material* m = MaterialOf(trashType)) {
        this->*m->toyCount += value;
        Haptics::Light();
    }
    UpdateBagSize();
    UpdateTexts();
}

void GameController::OnCashChanged(int value) {
    if (value <= 0) {
        // Spending comes in as a negative value and skips the multiplier, so a bonus on earnings
        // never raises a price.
        coins += value;
    } else {
        // The purse saturates instead of wrapping round to a debt.
        long long next = static_cast<long long>(coins) + static_cast<long long>(value) * coinMultiplier;
        // The sum is made in 64 bits and then capped: 2147483600 coins plus 100 stays at
        // 2147483647.
        coins = static_cast<int>(std::min<long long>(next, INT_MAX));
        totalCoins = static_cast<int>(std::min<long long>(static_cast<long long>(totalCoins) + value, INT_MAX));
    }
    if (tutorialStatus == 2) CheckTutorialCompleted();
    Haptics::Light();
    UpdateTexts();
}

// Sets the bag's size and shape from the load, and on reaching the limit starts the pulse and
// announces the full bag. Call it after each change of trash or maxTrash.
void GameController::UpdateBagSize() {
    IPlayerController* p = Player();
    engine::GameObject* bag = p ? p->bag() : nullptr;
    // isScaling means the full-bag pulse is running. While the bag stays full there is nothing to
    // redo; once it has room the tween must be killed first, or it would keep overwriting the
    // scale set below.
    if (isScaling) {
        if (trash >= maxTrash) return;
        if (bag) engine::Tween::Kill(*bag);
        isScaling = false;
    }
    // An empty bag has scale 1, 30 pieces give 1.5, and from 240 pieces on it stays at 5.
    float s = std::clamp(static_cast<float>(trash) / kPiecesPerBagSize + 1.0f, 1.0f, kLargestBagScale);
    if (bag) bag->transform().SetLocalScale(glm::vec3(s));
    if (engine::GameObject* special = p ? p->bagSpecial() : nullptr) {
        // Widened so that the product cannot overflow. With room for 80, a load of 40 gives weight
        // 50; a limit of zero gives weight 0 instead of a division by zero.
        const long long load = static_cast<long long>(trash) * kFullWeight;
        int weight = maxTrash > 0 ? std::clamp(static_cast<int>(load / maxTrash), 0, kFullWeight) : 0;
        if (auto* shapes = special->GetComponentInChildren<engine::BlendShapes>(true))
            shapes->SetBlendShapeWeight(0, static_cast<float>(weight));
    }
    if (trash != maxTrash) return;
    // Set before the calls below, so a listener that comes back into this method while the bag is
    // full returns at once and the event is not sent twice.
    isScaling = true;
    if (p) p->BagGetsFull();
    if (Hub()) Hub()->OnGameEvent(GameEvents::BagFull);
    if (tutorialStatus == -1 && helperCoinMachineCont <= kCoinMachineHints) {
        if (engine::GameObject* point = TutorialPoint(1)) {
            point->SetActive(true);
            auto* volume = point->GetComponent<engine::Collider>();
            // A disabled collider marks a hint that is not showing yet, so a hint already in place
            // is neither counted nor pointed at again.
            if (volume && !volume->enabled()) {
                volume->SetEnabled(true);
                ++helperCoinMachineCont;
                if (Hub()) Hub()->OnArrowTarget(&point->transform());
            }
        }
    }
    // With 80 pieces the bag swings between about 2.33 and 3.43. The loop has no end of its own;
    // the kill at the top of this method stops it.
    if (bag)
        engine::Tween::Scale(*bag, glm::vec3(s + kFullBagPulse), kFullBagPulseSeconds)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void GameController::PrizeCatchRats() {
    ++ratsCaught;
    StartRoutine("DelayAddCoins", DelayAddCoins(kRatPrizeCoins, 0.0f));
}

// The player's position is read after the delay, so the burst appears where the player stands by
// then. The coins are not added here but handed to the hub, and without a hub nothing is paid.
engine::Routine GameController::DelayAddCoins(int quantity, float delay) {
    co_await engine::WaitForSeconds(delay);
    world().InstantiateIfGiven(itemCoinTemplate, "GameController.itemCoinTemplate", PlayerPosition());
    co_await engine::WaitForSeconds(kCoinFlightSeconds);
    quantity *= coinMultiplier;
    if (Hub()) Hub()->OnCashChanged(quantity);
}

// The lookup by toy type has no null case, unlike the one by trash type, so the counter can be
// returned by reference and written directly.
int& GameController::ToyCounter(ToyType toyType) { return this->*MaterialOf(toyType).toyCount; }

void GameController::OnToyOffered(ToyType toyType, engine::Transform* target) {
    engine::Analytics::DesignEvent(AnalyticsEvents::ToyTripleSuggested(toyType));
    if (engine::GameObject* popup = OpenOffer(UIToy, "GameController.UIToy", target))
        for (auto& c : popup->components())
            if (auto* t = dynamic_cast<IToyOfferPopup*>(c.get())) t->InitOffer(toyType);
}

// Undoes the HUD and camera changes made when the offer opened. The icons appear at once, but the
// toys are counted only when the routine below has waited out their flight.
void GameController::OnToyIsTaken(ToyType toyType, bool isDouble) {
    SetHudOpacity(UIIngame, 1.0f);
    SetPriority(vCamAccesory, 0);
    int quantity = isDouble ? kToysPerTripleOffer : 1;
    if (engine::GameObject* group =
            world().InstantiateIfGiven(itemToyGroupTemplate, "GameController.itemToyGroupTemplate", PlayerPosition()))
        for (auto& c : group->components())
            if (auto* g = dynamic_cast<IToyIconGroup*>(c.get())) g->Initialize(quantity, toyType);
    StartRoutine("AddToyCountWithDelay", AddToyCountWithDelay(toyType, quantity));
    CheckTutorialCompleted();
}

// The counter rises after 1 second and this routine refreshes the label at 1.1. The toy type and
// quantity are taken by value, so they outlive the caller.
engine::Routine GameController::AddToyCountWithDelay(ToyType toyType, int quantity) {
    co_await engine::WaitForSeconds(kToyFlightSeconds);
    ToyCounter(toyType) += quantity;
    Haptics::Heavy();
    co_await engine::WaitForSeconds(kToyCounterDelay);
    UpdateTexts();
}

}  // namespace game
