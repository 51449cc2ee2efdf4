/*
 * Sells the player's stock when the player enters the trigger. The entry prices the stock into
 * coinsToSum, then InstantiateItems empties the counters, lays out the show and starts
 * InstantiateCoins, which clears the show and pays. MaterialOfStore decides the branch: a panel
 * without a material only opens. Leaving hides the panel but does not stop a sale under way.
 */
#include "game/economy/StorePlayer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/events/EventsManager.h"
#include "game/ui/SFXManager.h"

namespace game {

namespace {

// Where an item pops up, from its slot (x and z) and in world height.
constexpr float kPopOffsetX = 0.9f;
constexpr float kPopOffsetZ = 0.8f;
constexpr float kPopHeight = 4.5f;
constexpr float kFirstDelay = 0.5f;
constexpr float kDelayStep = 0.15f;
constexpr float kPopSeconds = 0.7f;

}  // namespace

void StorePlayer::Awake() {
    listPos.clear();
    for (int i = 1; i < transform().childCount(); ++i) listPos.emplace_back(&transform().GetChild(i)->gameObject());
}

void StorePlayer::Start() {
    // The material entry holds member pointers, so the same lookup picks this store's own
    // templates; without a material both stay as they were.
    if (const game::Material* m = MaterialOfStore(playerUI)) {
        ItemTemplate = this->*m->itemTemplate;
        ToyTemplate = this->*m->toyTemplate;
    }
}

// Writes the output only on success, so callers must test the result before using it.
bool StorePlayer::Material(TrashType& material) const {
    const game::Material* m = MaterialOfStore(playerUI);
    if (m) material = m->trash;
    return m != nullptr;
}

void StorePlayer::Stock(int& items, int& toys) const {
    items = toys = 0;
    const GameController* gc = GameController::Instance;
    const game::Material* m = MaterialOfStore(playerUI);
    if (!gc || !m) return;
    // A damaged counter never sells a debt.
    items = std::max(gc->*m->count, 0);
    toys = std::max(gc->*m->toyCount, 0);
}

int StorePlayer::Price(int items, int toys) const {
    const game::Material* m = MaterialOfStore(playerUI);
    if (!m) return 0;
    // The sum is built in 64 bits and capped at INT_MAX before narrowing. With prices of 20 and
    // 50, 3 items and 2 toys give 60 + 100 = 160.
    const long long perItem = _gameData.*m->itemPrice, perToy = _gameData.*m->toyValue;
    return static_cast<int>(std::min<long long>(items * perItem + toys * perToy, INT_MAX));
}

void StorePlayer::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    EventsManager* hub = EventsManager::Instance;
    TrashType material;
    if (playerUI == GameUI::PlayerUI) {
        auto* gc = GameController::Instance;
        // The upgrade panel opens only while tutorialStatus is -1.
        if (gc && gc->tutorialStatus == -1 && hub) hub->OnShowUI(GameUI::PlayerUI, 0);
    } else if (Material(material)) {
        int items = 0, toys = 0;
        Stock(items, toys);
        // The price has to be taken before InstantiateItems, which unloads the very counters it is
        // worked out from.
        coinsToSum = Price(items, toys);
        if (hub) hub->OnShowUI(playerUI, 0);
        if (items > 0 || toys > 0) InstantiateItems();
    } else if (hub) {
        hub->OnShowUI(playerUI, 0);
    }
}

void StorePlayer::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (auto* hub = EventsManager::Instance) hub->OnHideUI(playerUI, 0);
}

void StorePlayer::InstantiateItems() {
    GameController* gc = GameController::Instance;
    TrashType material;
    if (!gc || !Material(material)) return;
    int items = 0, toys = 0;
    Stock(items, toys);
    gc->UnloadTrash(material, -items);
    gc->UnloadToys(material, -toys);

    const int slots = static_cast<int>(listPos.size());
    // Slots limit only what is shown, not what is sold: 12 items on 8 slots show 8, yet the price
    // covers all 12.
    const int shownItems = std::min(items, slots), shownToys = std::min(toys, slots);
    float delay = kFirstDelay;
    // The delay grows even when a slot is gone, so the rhythm holds: the third item starts at 0.5
    // + 2 * 0.15 = 0.8 s.
    for (int i = 0; i < shownItems; ++i, delay += kDelayStep)
        if (auto* slot = listPos[static_cast<size_t>(i)].Get())
            ShowItem(ItemTemplate, slot->transform().position(), delay, true, listObjects);
    // Toys restart at the first slot and the first delay, so they appear alongside the items.
    delay = kFirstDelay;
    for (int j = 0; j < shownToys; ++j, delay += kDelayStep)
        if (auto* slot = listPos[static_cast<size_t>(j)].Get())
            ShowItem(ToyTemplate, slot->transform().position(), delay, false, listToyObjects);

    StartRoutine("InstantiateCoins", InstantiateCoins());
}

// Pops the item up above its slot, then drops it onto the slot with a little bounce.
void StorePlayer::ShowItem(const engine::Template& t, const glm::vec3& slot, float delay, bool withSound,
                           std::vector<engine::Ref<engine::GameObject>>& into) {
    engine::GameObject& item = world().Instantiate(t, {slot.x + kPopOffsetX, kPopHeight, slot.z + kPopOffsetZ});
    into.emplace_back(&item);
    // Zero scale keeps the item unseen until its delayed pop begins.
    item.transform().SetLocalScale(glm::vec3(0.0f));

    auto& pop = engine::Tween::Scale(item, 1.3f, kPopSeconds).SetEase(engine::Ease::OutElastic).SetDelay(delay);
    if (withSound)
        pop.OnStart([] {
            if (auto* sfx = SFXManager::Instance) sfx->PlayItemsSpecial();
        });

    // The fall starts as the pop ends: a delay of 0.8 s gives a drop at 1.5 s and a landing at 2.0
    // s.
    const float drop = delay + kPopSeconds;
    engine::Tween::Move(item, slot, 0.5f).SetEase(engine::Ease::InOutCubic).SetDelay(drop);
    // The callback runs later, when the item may already have been destroyed by InstantiateCoins,
    // so it holds a Ref and checks it instead of keeping a raw pointer.
    engine::Ref<engine::GameObject> ref(&item);
    engine::Tween::Scale(item, 1.0f, 0.3f).SetEase(engine::Ease::InOutCubic).SetDelay(drop).OnComplete([ref] {
        if (auto* obj = ref.Get()) engine::Tween::Scale(*obj, 1.1f, 0.9f).SetEase(engine::Ease::OutElastic);
    });
}

engine::Routine StorePlayer::InstantiateCoins() {
    engine::Log::Info("[Instantiate Coins]");
    // Copied before the waits because a new entry overwrites coinsToSum, with 0 if the stock is
    // empty by then; the payment must keep this sale's amount.
    const int sum = coinsToSum;
    co_await engine::WaitForSeconds(kShowSeconds);

    // Remembered now because the list is cleared before the items' burst. All items share one
    // burst at the store, while each toy gets its own where it stands.
    const bool hadItems = !listObjects.empty();
    for (auto& item : listObjects)
        if (auto* obj = item.Get()) world().Destroy(obj);
    const GameController* gc = GameController::Instance;
    engine::Template burst = gc ? gc->itemCoinTemplate : engine::Template{};
    for (auto& toy : listToyObjects) {
        if (auto* obj = toy.Get()) {
            world().InstantiateIfGiven(burst, "GameController.itemCoinTemplate", obj->transform().position());
            world().Destroy(obj);
        }
    }
    listObjects.clear();
    listToyObjects.clear();
    if (hadItems) world().InstantiateIfGiven(burst, "GameController.itemCoinTemplate", transform().position());

    co_await engine::WaitForSeconds(kPayDelay);
    engine::Log::Info(engine::Format("[Instantiate Coins] coinsToSum {0}", {std::to_string(coinsToSum)}));
    if (auto* hub = EventsManager::Instance) hub->OnCashChanged(sum);
}

}  // namespace game
