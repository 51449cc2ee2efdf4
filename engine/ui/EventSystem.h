// Where fingers enter the UI. The platform (or the autopilot) reports
// pointer down, move and up with a pointer id and a screen position (pixels,
// bottom-left origin) and keyboard text for text fields. Events are queued
// and delivered at the start of the next frame, after Start and before
// Update, so a handler that destroys its own popup finds the world as it
// expects. Each press goes to the topmost raycast target under the finger
// (see PointerHandler.h for who then gets its drags, release and click); a
// press that meets no UI goes to the world listeners (WorldPointerListener.h).
// Nothing is hit through a canvas group with opacity 0 or blocksRaycasts off,
// nor through an inactive object. A world system
// (world.GetSystem<EventSystem>()).
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/World.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class InputField;
class WorldPointerListener;

class EventSystem : public WorldSystem {
public:
    explicit EventSystem(World& world) : _world(world) {}

    // ---- input, queued ----------------------------------------------------
    void PointerDown(int id, glm::vec2 screen);
    void PointerMove(int id, glm::vec2 screen);
    void PointerUp(int id, glm::vec2 screen);
    void TextInput(std::string utf8);
    void KeyBackspace();
    void KeySubmit();

    // ---- queries, at once -------------------------------------------------
    // The object of the topmost raycast target under the point, or null.
    GameObject* RaycastTopmost(glm::vec2 screen) const;
    bool IsPointerOverUI(glm::vec2 screen) const { return RaycastTopmost(screen) != nullptr; }
    // Fingers that are down (delivered presses that have not been lifted).
    int pointersDown() const { return static_cast<int>(_pointers.size()); }
    bool IsPointerDown(int id) const { return _pointers.count(id) != 0; }
    // Every finger that is down: where it is and where it touched down.
    struct PointerState {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
    };
    std::vector<PointerState> PointerStates() const {
        std::vector<PointerState> out;
        for (const auto& [id, p] : _pointers) out.push_back({id, p.position, p.pressPosition});
        return out;
    }

    // ---- world listeners --------------------------------------------------
    // `listener` must be a Component; it is dropped once destroyed.
    void AddWorldListener(WorldPointerListener& listener);
    void RemoveWorldListener(WorldPointerListener& listener);

    // ---- text focus -------------------------------------------------------
    InputField* focused() const;
    void SetFocus(InputField* field);

    // Start of the frame: delivers what was queued since the last one.
    void Physics(float dt) override { Dispatch(); }

private:
    struct Event {
        enum class Kind { Down, Move, Up, Text, Backspace, Submit } kind;
        int id = 0;
        glm::vec2 position{0.0f};
        std::string text;
    };
    struct Pointer {
        glm::vec2 position{0.0f};
        glm::vec2 pressPosition{0.0f};
        Ref<GameObject> press;  // the handler object that took it
        bool world = false;     // it met no UI: the world listeners have it
    };

    void Dispatch();
    void Down(const Event& e);
    void Move(const Event& e);
    void Up(const Event& e);
    void Release(int id, Pointer& p, glm::vec2 position, bool click);
    GameObject* HandlerObject(GameObject* hit) const;
    template <typename F>
    void SendToHandlers(GameObject& obj, F&& f);
    template <typename F>
    void SendToWorld(F&& f);
    PointerEventData MakeData(int id, const Pointer& p, glm::vec2 position, glm::vec2 delta, GameObject* hit) const;

    World& _world;
    std::vector<Event> _queue;
    std::map<int, Pointer> _pointers;
    std::vector<std::pair<Ref<Component>, WorldPointerListener*>> _listeners;
    Ref<InputField> _focused;
};

}  // namespace engine
