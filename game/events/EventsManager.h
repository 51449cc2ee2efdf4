// The event hub: one list of callbacks per kind of event, through which the
// game's components talk without knowing each other. It lives on a persistent
// object of the splash scene and outlives the play scene.
//
// Each list is an immutable vector swapped in by compare-and-swap, so a
// dispatch walks the list it read at its start: handlers may subscribe or
// unsubscribe during a dispatch and the change applies from the next one.
// A callback is the pair (subscriber, handler); subscribing a pair twice calls
// it twice. A destroyed subscriber is skipped, never called.
#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/core/Vocabulary.h"

namespace game {

template <typename... Args>
class GameEvent {
public:
    template <typename T>
    void Subscribe(T* subscriber, void (T::*handler)(Args...)) {
        RB_ASSERT(subscriber && engine::Object::IsAlive(static_cast<const engine::Object*>(subscriber)->Id()),
                  "subscribe a live component (in Start or OnEnable); a destroyed one would never be called");
        Update([&](const List& cur) {
            List next = cur;
            next.push_back(Make(subscriber, handler));
            return next;
        });
    }

    template <typename T>
    void Unsubscribe(T* subscriber, void (T::*handler)(Args...)) {
        Callback key = Make(subscriber, handler);
        Update([&](const List& cur) {
            List next = cur;
            for (size_t i = next.size(); i-- > 0;) {
                if (next[i].Same(key)) {
                    next.erase(next.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
            return next;
        });
    }

    // Raise the event: every callback of the list read now, in subscription order.
    void Fire(Args... args) const {
        std::shared_ptr<const List> list = std::atomic_load(&_list);
        if (!list || list->empty()) return;
        for (const Callback& cb : *list) {
            if (!engine::Object::IsAlive(cb.subscriber)) continue;
            cb.call(args...);
        }
    }

    size_t Count() const {
        auto list = std::atomic_load(&_list);
        return list ? list->size() : 0;
    }
    // Callbacks whose subscriber still lives.
    size_t LiveCount() const {
        auto list = std::atomic_load(&_list);
        size_t n = 0;
        if (list)
            for (auto& cb : *list) n += engine::Object::IsAlive(cb.subscriber) ? 1 : 0;
        return n;
    }
    void Clear() { std::atomic_store(&_list, std::make_shared<const List>()); }

private:
    struct Callback {
        engine::ObjectId subscriber;
        const void* object = nullptr;
        unsigned char handler[sizeof(void(engine::Object::*)())] = {};
        size_t handlerSize = 0;
        std::function<void(Args...)> call;
        bool Same(const Callback& o) const {
            return object == o.object && subscriber == o.subscriber && handlerSize == o.handlerSize &&
                   std::memcmp(handler, o.handler, handlerSize) == 0;
        }
    };
    using List = std::vector<Callback>;

    template <typename T>
    static Callback Make(T* subscriber, void (T::*handler)(Args...)) {
        static_assert(sizeof(handler) <= sizeof(Callback::handler), "member pointer too large");
        Callback cb;
        cb.subscriber = static_cast<const engine::Object*>(subscriber)->Id();
        cb.object = subscriber;
        std::memcpy(cb.handler, &handler, sizeof(handler));
        cb.handlerSize = sizeof(handler);
        cb.call = [subscriber, handler](Args... a) { (subscriber->*handler)(a...); };
        return cb;
    }

    template <typename F>
    void Update(F&& makeNext) {
        std::shared_ptr<const List> cur = std::atomic_load(&_list);
        for (;;) {
            static const List empty;
            auto next = std::make_shared<const List>(makeNext(cur ? *cur : empty));
            if (std::atomic_compare_exchange_weak(&_list, &cur, next)) return;
        }
    }

    // Read and swapped only through the std::atomic_* free functions for
    // shared_ptr (every standard library the game builds with has those).
    std::shared_ptr<const List> _list = std::make_shared<const List>();
};

class EventsManager : public engine::Component {
public:
    static inline EventsManager* Instance = nullptr;

    GameEvent<TrashType> ActionTrashCollected;
    GameEvent<int> ActionCashChanged;
    GameEvent<GameUI, int> ActionShowUI;
    GameEvent<GameUI, int> ActionHideUI;
    GameEvent<> ActionRVTimerPopupCompleted;
    GameEvent<bool> ActionRVIsShowingState;
    GameEvent<engine::Transform*> ActionArrowTarget;
    GameEvent<Accesories, engine::Transform*> ActionAccesoryOffered;
    GameEvent<Accesories, bool> ActionAccesoryIsTaken;
    GameEvent<ToyType, engine::Transform*> ActionToyOffered;
    GameEvent<ToyType, bool> ActionToyIsTaken;
    GameEvent<GameEvents> ActionGameEvent;
    GameEvent<> ActionISPopupReady;
    GameEvent<> ActionMaxSdkReady;
    GameEvent<bool> ActionRewardedEnded;
    GameEvent<> ActionAreaFound;
    GameEvent<> ActionHideBanner;

    void OnTrashCollected(TrashType trashType) { ActionTrashCollected.Fire(trashType); }
    void OnCashChanged(int value) { ActionCashChanged.Fire(value); }
    void OnShowUI(GameUI gameUI, int id) { ActionShowUI.Fire(gameUI, id); }
    void OnHideUI(GameUI gameUI, int id) { ActionHideUI.Fire(gameUI, id); }
    void OnRVTimerPopupCompleted() { ActionRVTimerPopupCompleted.Fire(); }
    void OnRVIsShowingState(bool isShowing) { ActionRVIsShowingState.Fire(isShowing); }
    void OnArrowTarget(engine::Transform* target) { ActionArrowTarget.Fire(target); }
    void OnAccesoryOffered(Accesories accesory, engine::Transform* target) {
        ActionAccesoryOffered.Fire(accesory, target);
    }
    void OnAccesoryIsTaken(Accesories accesory, bool isTaken) { ActionAccesoryIsTaken.Fire(accesory, isTaken); }
    void OnToyOffered(ToyType toyType, engine::Transform* target) { ActionToyOffered.Fire(toyType, target); }
    void OnToyIsTaken(ToyType toyType, bool isDouble) { ActionToyIsTaken.Fire(toyType, isDouble); }
    void OnGameEvent(GameEvents gameEvent) { ActionGameEvent.Fire(gameEvent); }
    void OnISPopupReady() { ActionISPopupReady.Fire(); }
    void OnMaxSdkReady() { ActionMaxSdkReady.Fire(); }
    void OnRewardedEnded(bool isRewarded) { ActionRewardedEnded.Fire(isRewarded); }
    void OnAreaFound() { ActionAreaFound.Fire(); }
    void OnHideBanner() { ActionHideBanner.Fire(); }

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
