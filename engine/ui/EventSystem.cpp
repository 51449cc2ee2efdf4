/*
 * Queues input and, once per frame, replays it in order of arrival. A press is raycast from the
 * top canvas down, and its result is kept per finger in _pointers: either the handler object that
 * took it or a mark that the world has it. Later moves and the release follow that record, not
 * what is under the finger by then. Text and keys go to the focused field. Handlers may change the
 * scene while they run, so targets are held as Refs and checked again before each call.
 */
#include "engine/ui/EventSystem.h"

#include <cassert>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/WorldPointerListener.h"

namespace engine {

// ---- input, queued ---------------------------------------------------------

void EventSystem::PointerDown(int id, glm::vec2 screen) { _queue.push_back({Event::Kind::Down, id, screen, {}}); }
void EventSystem::PointerMove(int id, glm::vec2 screen) { _queue.push_back({Event::Kind::Move, id, screen, {}}); }
void EventSystem::PointerUp(int id, glm::vec2 screen) { _queue.push_back({Event::Kind::Up, id, screen, {}}); }
void EventSystem::TextInput(std::string utf8) { _queue.push_back({Event::Kind::Text, 0, {}, std::move(utf8)}); }
void EventSystem::KeyBackspace() { _queue.push_back({Event::Kind::Backspace, 0, {}, {}}); }
void EventSystem::KeySubmit() { _queue.push_back({Event::Kind::Submit, 0, {}, {}}); }

void EventSystem::Dispatch() {
    if (_queue.empty()) return;
    std::vector<Event> events;
    // Swapping empties the queue before any handler runs: input queued by a handler waits for the
    // next Dispatch and cannot disturb this loop.
    events.swap(_queue);
    for (const Event& e : events) {
        switch (e.kind) {
            case Event::Kind::Down: Down(e); break;
            case Event::Kind::Move: Move(e); break;
            case Event::Kind::Up: Up(e); break;
            case Event::Kind::Text:
                // Focus is read for each event, so text that follows a press in the same batch
                // goes to whichever field has focus after that press.
                if (InputField* f = focused()) f->TypeText(e.text);
                break;
            case Event::Kind::Backspace:
                if (InputField* f = focused()) f->Backspace();
                break;
            case Event::Kind::Submit:
                if (InputField* f = focused()) f->DeactivateInputField();
                break;
        }
    }
}

// ---- hits ------------------------------------------------------------------

GameObject* EventSystem::RaycastTopmost(glm::vec2 screen) const {
    UISystem& ui = _world.GetSystem<UISystem>();
    std::vector<Canvas*> canvases = ui.RootCanvasesInDrawOrder();
    std::vector<UISystem::GraphicEntry> graphics;
    // Both lists are in draw order, so walking them backwards meets the topmost graphic first and
    // the first match can be returned.
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        graphics.clear();
        ui.CollectGraphics(**c, graphics);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            // A graphic that fails here is passed over, not treated as a blocker, so the search
            // goes on to what lies beneath it.
            if (!g->graphic->raycastTarget || !g->blocksRaycasts || g->alpha < CanvasGroup::kInvisibleAlpha) continue;
            RectTransform* rt = g->graphic->rectTransform();
            if (rt && rt->Contains(screen)) return &g->graphic->gameObject();
        }
    }
    return nullptr;
}

// Climbs from the hit graphic to the nearest object with an enabled handler, so a press on a
// button's label reaches the button. Null when nothing up to the root handles pointers.
GameObject* EventSystem::HandlerObject(GameObject* hit) const {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject().components())
            if (!c->IsDestroying() && c->isActiveAndEnabled() && ComponentCast<PointerHandler>(c.get()))
                return &t->gameObject();
    }
    return nullptr;
}

template <typename F>
void EventSystem::SendToHandlers(GameObject& obj, F&& f) {
    // Handlers may destroy things or add components: take the list first.
    std::vector<Ref<Component>> targets;
    for (auto& c : obj.components())
        if (ComponentCast<PointerHandler>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        // An earlier handler in this loop may have destroyed or disabled this one, so its state is
        // checked just before the call.
        Component* c = ref.Get();
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        f(*ComponentCast<PointerHandler>(c));
    }
}

template <typename F>
void EventSystem::SendToWorld(F&& f) {
    // Each entry pairs a Ref with a raw listener pointer. The Ref tells whether the component
    // still exists, so it must be tested before the pointer is used.
    std::erase_if(_listeners, [](const auto& l) { return !l.first.IsValid(); });
    // Iterates over a copy, because a callback may add or remove listeners and so change the
    // member vector.
    auto listeners = _listeners;
    for (auto& [ref, listener] : listeners) {
        Component* c = ref.Get();
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        f(*listener);
    }
}

PointerEventData EventSystem::MakeData(int id, const Pointer& p, glm::vec2 position, glm::vec2 delta,
                                       GameObject* hit) const {
    PointerEventData d;
    d.pointerId = id;
    d.position = position;
    d.delta = delta;
    d.pressPosition = p.pressPosition;
    d.pointerPress = p.press;
    d.hit = hit;
    return d;
}

// ---- pointer phases ----------------------------------------------------------

void EventSystem::Down(const Event& e) {
    // A second press of a finger that is still down ends the first, unclicked.
    if (auto it = _pointers.find(e.id); it != _pointers.end()) {
        // Copied out and erased first, so while the old press is being released the finger does
        // not count as down.
        Pointer old = it->second;
        _pointers.erase(it);
        Release(e.id, old, e.position, false);
    }
    Pointer p;
    p.position = p.pressPosition = e.position;
    GameObject* hit = RaycastTopmost(e.position);
    GameObject* target = HandlerObject(hit);
    InputField* field = focused();
    // Pressing anywhere but on the field's own object ends editing, and does so before the new
    // press is delivered. A press on the field itself leaves the focus alone.
    if (field && (!target || target != &field->gameObject())) field->DeactivateInputField();
    if (!hit) {
        p.world = true;
        // Recorded before the listeners are called, so IsPointerDown is already true inside their
        // callbacks.
        _pointers[e.id] = p;
        PointerEventData d = MakeData(e.id, p, e.position, {}, nullptr);
        SendToWorld([&](WorldPointerListener& l) { l.OnWorldPointerDown(d); });
        return;
    }
    // A hit without a handler still keeps the finger off the street.
    p.press = target;
    // Also stored when target is null: later moves and the release then find a press that belongs
    // to neither a handler nor the world, and reach nobody.
    _pointers[e.id] = p;
    if (!target) return;
    PointerEventData d = MakeData(e.id, p, e.position, {}, hit);
    SendToHandlers(*target, [&](PointerHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::Move(const Event& e) {
    auto it = _pointers.find(e.id);
    if (it == _pointers.end()) return;  // a hovering mouse: nothing is pressed
    Pointer& p = it->second;
    glm::vec2 delta = e.position - p.position;
    if (delta == glm::vec2(0.0f)) return;
    // Updated before delivery, so each delta runs from the previous move: positions 100, 130 and
    // 150 give 30 and then 20. The distance from the start can be had from pressPosition.
    p.position = e.position;
    Pointer copy = p;
    // The street's drags (the joystick finger) never look at the UI, so a
    // move walks no canvas; a drag of a UI press still says what is under it.
    PointerEventData d = MakeData(e.id, copy, e.position, delta, copy.world ? nullptr : RaycastTopmost(e.position));
    if (copy.world) {
        SendToWorld([&](WorldPointerListener& l) { l.OnWorldDrag(d); });
    } else if (GameObject* target = copy.press.Get()) {
        SendToHandlers(*target, [&](PointerHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Up(const Event& e) {
    auto it = _pointers.find(e.id);
    if (it == _pointers.end()) return;
    Pointer p = it->second;
    // Erased before Release, so pointersDown() no longer counts this finger when the handlers run.
    _pointers.erase(it);
    Release(e.id, p, e.position, true);
}

void EventSystem::Release(int id, Pointer& p, glm::vec2 position, bool click) {
    // The raycast happens before any handler runs, so a click is judged by what lay under the
    // finger at the lift, even if OnPointerUp then changes the scene.
    PointerEventData d = MakeData(id, p, position, position - p.position, RaycastTopmost(position));
    if (p.world) {
        SendToWorld([&](WorldPointerListener& l) { l.OnWorldPointerUp(d); });
        return;
    }
    GameObject* target = p.press.Get();
    if (!target) return;
    // OnPointerUp comes before OnPointerClick and may destroy the target, which is why the click
    // test reads p.press again instead of using target. Both sides are compared as handler
    // objects: pressing a button's background and lifting over its label still clicks.
    SendToHandlers(*target, [&](PointerHandler& h) { h.OnPointerUp(d); });
    // Lifted over the object that took the press: a click.
    if (click && p.press.Get() && HandlerObject(d.hit.Get()) == p.press.Get())
        SendToHandlers(*p.press.Get(), [&](PointerHandler& h) { h.OnPointerClick(d); });
}

// ---- listeners and focus -----------------------------------------------------

void EventSystem::AddWorldListener(WorldPointerListener& listener) {
    // The two classes are unrelated bases of the listener's own class, so only a dynamic_cast can
    // cross from one to the other. It yields null for a listener that is no Component.
    auto* c = dynamic_cast<Component*>(&listener);
    assert(c && "a world pointer listener must be a Component");
    if (!c) return;
    // Adding the same listener twice would call it twice per event. An entry with a dead Ref does
    // not count, since a new listener may occupy the same address.
    for (auto& l : _listeners)
        if (l.second == &listener && l.first.IsValid()) return;
    _listeners.emplace_back(Ref<Component>(c), &listener);
}

void EventSystem::RemoveWorldListener(WorldPointerListener& listener) {
    std::erase_if(_listeners, [&](const auto& l) { return l.second == &listener; });
}

InputField* EventSystem::focused() const { return _focused.Get(); }

void EventSystem::SetFocus(InputField* field) {
    InputField* old = _focused.Get();
    if (old == field) return;
    // Set before either field is called, so code they run already sees the new focus, and a nested
    // SetFocus with the same field returns at once.
    _focused = field;
    if (old) old->DeactivateInputField();
    if (field) field->ActivateInputField();
}

}  // namespace engine
