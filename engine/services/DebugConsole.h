// The developer's debug console: a panel of buttons over the game, drawn with
// our own UI so a finger works on it as well as the mouse. Components register
// option containers with it (lists of buttons, each with a label, a category
// and a sort priority); the panel shows every live container's buttons grouped
// by category, the higher sort priority first, ties in the order they were
// added. A container registered with an owner is dropped once the owner is
// destroyed, so a scene reload never leaves a button calling into a dead scene.
//
// Opening: the back-quote key on the desktop (the platform calls Toggle), a
// three-finger tap, or a long press in the top-left corner of the screen
// (watched here, on unscaled time, so it works while the game is paused).
//
// A world system (world.GetSystem<DebugConsole>()); the panel is built on open
// and destroyed on hide. In a build made for players (CMake option
// RB_PLAYER_RELEASE) kBuiltIn is false: nothing registers, nothing opens, and
// no panel code is compiled in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

#ifndef RB_DEBUG_CONSOLE
#define RB_DEBUG_CONSOLE 1
#endif

namespace engine {

class GameObject;

struct DebugButton {
    std::string label;
    std::string category;
    int sortPriority = 0;
    std::function<void()> action;
};

// One group of buttons a component hands to the console.
class DebugOptions {
public:
    void AddButton(std::string label, std::string category, int sortPriority, std::function<void()> action) {
        _buttons.push_back({std::move(label), std::move(category), sortPriority, std::move(action)});
    }
    const std::vector<DebugButton>& buttons() const { return _buttons; }

private:
    std::vector<DebugButton> _buttons;
};

class DebugConsole : public WorldSystem {
public:
    static constexpr bool kBuiltIn = RB_DEBUG_CONSOLE != 0;
    // A press held this long in the top-left corner opens or closes the panel.
    static constexpr float kLongPressSeconds = 0.8f;  // unscaled seconds
    // The corner is this fraction of the screen's width and of its height.
    static constexpr float kCornerFraction = 0.15f;
    static constexpr int kTapFingers = 3;
    // Above every game canvas.
    static constexpr int kSortingOrder = 1000;

    explicit DebugConsole(World& world) : _world(world) {}
    ~DebugConsole() override;

    // Kept while `owner` lives (or until removed). Added while the panel is
    // open, the buttons appear at once.
    void AddOptionContainer(const Object& owner, std::shared_ptr<DebugOptions> options);
    void RemoveOptionContainer(const DebugOptions& options);

    // The live buttons in the order the panel shows them.
    std::vector<DebugButton> Buttons();
    // Runs the action of the first live button with this label; false when
    // there is none. What the panel's buttons call.
    bool Press(std::string_view label);

    void Open();
    void HidePanel();
    void Toggle();
    // A developer's request at start-up (the command line's --console and
    // --console-press): once a container has brought its buttons, opens the
    // panel, or with a label presses that button instead. One shot: a label
    // no container offers by then is refused with one log line.
    void OpenOnceReady(std::string pressLabel = {});
    bool isOpen() const;
    // The panel's root object while it is open.
    GameObject* panel() const;

    // Watches the fingers for the opening gestures; keeps the open panel in
    // step with the containers.
    void AfterUpdate(float dt, float unscaledDt) override;

private:
    struct Entry {
        ObjectId owner;
        std::shared_ptr<DebugOptions> options;
        uint64_t order = 0;
    };
    struct Held {
        int id = 0;
        float seconds = 0.0f;
        bool fired = false;
    };

    bool Prune();
    void BuildPanel();
    void DestroyPanel();
    void WatchGestures(float unscaledDt);

    void ServeStartRequest();

    World& _world;
    std::optional<std::string> _startRequest;  // the label to press; empty opens the panel
    std::vector<Entry> _entries;
    uint64_t _nextOrder = 1;
    bool _open = false;
    bool _dirty = false;
    ObjectId _panel;
    int _fingersBefore = 0;
    std::vector<Held> _held;
};

}  // namespace engine
