/*
 * Keeps option containers tied to their owners, merges their buttons into one sorted list and
 * shows it as a panel. Adding or removing a container only sets _dirty; AfterUpdate later watches
 * the gestures, drops entries whose owner is dead, serves a start-up request and rebuilds an open
 * panel that is out of date. A panel button holds no action: it calls Press with its label, which
 * gathers the live list again. Without RB_DEBUG_CONSOLE, gesture watching and panel building are
 * empty stubs.
 */
#include "engine/services/DebugConsole.h"

#include <algorithm>

#include "engine/camera/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#if RB_DEBUG_CONSOLE
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#endif

namespace engine {

DebugConsole::~DebugConsole() = default;

// Keeps the owner's id rather than a reference, so the entry can outlive the owner until Prune
// drops it. A null container is ignored. The running order number later settles ties between
// containers in favour of the one added first.
void DebugConsole::AddOptionContainer(const Object& owner, std::shared_ptr<DebugOptions> options) {
    if (!kBuiltIn || !options) return;
    _entries.push_back({owner.Id(), std::move(options), _nextOrder++});
    _dirty = true;
}

// Matches by address, so a container registered more than once loses all its entries here.
void DebugConsole::RemoveOptionContainer(const DebugOptions& options) {
    auto n = std::erase_if(_entries, [&](const Entry& e) { return e.options.get() == &options; });
    if (n) _dirty = true;
}

// Reports whether anything was dropped and leaves setting _dirty to the caller.
bool DebugConsole::Prune() {
    auto n = std::erase_if(_entries, [](const Entry& e) { return !Object::IsAlive(e.owner); });
    return n != 0;
}

std::vector<DebugButton> DebugConsole::Buttons() {
    if (Prune()) _dirty = true;
    // Categories keep the order in which they first appear.
    std::vector<std::string> categories;
    // Rows point into the containers' own button lists, which is valid only because nothing
    // changes them before the copies are made at the end.
    struct Row {
        const DebugButton* button;
        uint64_t order;
        size_t index;
    };
    std::vector<Row> rows;
    for (const Entry& e : _entries) {
        const auto& list = e.options->buttons();
        for (size_t i = 0; i < list.size(); ++i) {
            if (std::find(categories.begin(), categories.end(), list[i].category) == categories.end())
                categories.push_back(list[i].category);
            rows.push_back({&list[i], e.order, i});
        }
    }
    // The rank is the position in `categories`, filled in registration order. Sort priority
    // therefore orders buttons inside a category but never moves a category.
    auto categoryRank = [&](const std::string& c) {
        return std::find(categories.begin(), categories.end(), c) - categories.begin();
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        auto ca = categoryRank(a.button->category), cb = categoryRank(b.button->category);
        if (ca != cb) return ca < cb;
        if (a.button->sortPriority != b.button->sortPriority) return a.button->sortPriority > b.button->sortPriority;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    });
    std::vector<DebugButton> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(*r.button);
    return out;
}

bool DebugConsole::Press(std::string_view label) {
    // Buttons() returns copies that live as long as the loop, so an action may add or remove
    // containers without disturbing the iteration.
    for (const DebugButton& b : Buttons()) {
        if (b.label != label) continue;
        if (b.action) b.action();
        return true;
    }
    Log::Warn("[DebugConsole] no button \"" + std::string(label) + "\"");
    return false;
}

bool DebugConsole::isOpen() const { return _open; }

GameObject* DebugConsole::panel() const {
    // The cast relies on _panel only ever holding the id of a GameObject. A panel already being
    // destroyed counts as gone.
    auto* o = static_cast<GameObject*>(Object::Find(_panel));
    return o && !o->IsDestroying() ? o : nullptr;
}

void DebugConsole::Open() {
    if (!kBuiltIn || _open) return;
    _open = true;
    BuildPanel();
}

void DebugConsole::HidePanel() {
    if (!_open) return;
    _open = false;
    DestroyPanel();
}

void DebugConsole::Toggle() {
    if (_open)
        HidePanel();
    else
        Open();
}

// Leaves _open alone, so AfterUpdate can use this as the first half of a rebuild while the console
// stays open.
void DebugConsole::DestroyPanel() {
    if (GameObject* p = panel()) _world.Destroy(p);
    _panel = {};
}

void DebugConsole::OpenOnceReady(std::string pressLabel) {
    if (kBuiltIn) _startRequest = std::move(pressLabel);
}

// Waits, call after call, until at least one button exists.
void DebugConsole::ServeStartRequest() {
    if (!_startRequest || Buttons().empty()) return;
    const std::string label = std::move(*_startRequest);
    // Cleared before acting, so the request is served once and a new one made by the pressed
    // action is not wiped out.
    _startRequest.reset();
    if (label.empty())
        Open();
    else
        Press(label);
}

void DebugConsole::AfterUpdate(float, float unscaledDt) {
    if (!kBuiltIn) return;
    WatchGestures(unscaledDt);
    if (Prune()) _dirty = true;
    ServeStartRequest();
    if (!_open) return;
    // A scene load took the panel with it: the console is closed.
    if (!panel()) {
        _open = false;
        return;
    }
    // This comes after the check for a lost panel; the other way round, a pending change would
    // bring back a panel that went with its scene. The old panel must go first, because BuildPanel
    // overwrites _panel.
    if (_dirty) {
        DestroyPanel();
        BuildPanel();
    }
}

#if RB_DEBUG_CONSOLE

void DebugConsole::WatchGestures(float unscaledDt) {
    auto* events = _world.FindSystem<EventSystem>();
    if (!events) return;
    std::vector<EventSystem::PointerState> fingers = events->PointerStates();
    const int count = static_cast<int>(fingers.size());
    // Only the step from fewer than three fingers to three or more counts: 2 to 3 toggles, while 3
    // to 4 or a steady 3 does nothing, so holding the fingers down does not flicker the panel.
    bool toggle = count >= kTapFingers && _fingersBefore < kTapFingers;
    _fingersBefore = count;

    const float cornerW = Screen::width * kCornerFraction;
    const float cornerH = Screen::height * kCornerFraction;
    // Screen y grows upwards, so the top corner has large values. On a 1080 x 1920 screen it is x
    // <= 162 and y >= 1632.
    auto inCorner = [&](glm::vec2 p) { return p.x <= cornerW && p.y >= Screen::height - cornerH; };
    // Forgets lifted fingers, so a later press that reuses an id starts again from zero.
    std::erase_if(_held, [&](const Held& h) {
        return std::none_of(fingers.begin(), fingers.end(), [&](const auto& f) { return f.id == h.id; });
    });
    for (const auto& f : fingers) {
        auto it = std::find_if(_held.begin(), _held.end(), [&](const Held& h) { return h.id == f.id; });
        // The press must have begun in the corner as well as be there now, so a finger sliding in
        // from the game never starts the timer.
        if (!inCorner(f.pressPosition) || !inCorner(f.position)) {
            // So far below zero that frame times never bring it back to the threshold, even if the
            // finger returns. The entry stays until the finger lifts, which stops a fresh one from
            // being made.
            if (it != _held.end()) it->seconds = -1e9f;  // left the corner: this press is spent
            continue;
        }
        if (it == _held.end()) {
            _held.push_back({f.id, 0.0f, false});
            it = _held.end() - 1;
        }
        it->seconds += unscaledDt;
        // `fired` limits one press to one toggle; without it the panel would flip on each further
        // call while the finger stays down.
        if (!it->fired && it->seconds >= kLongPressSeconds) {
            it->fired = true;
            toggle = true;
        }
    }
    // Both gestures share one flag, so completing them in the same call toggles once instead of
    // opening and closing again.
    if (toggle) Toggle();
}

namespace {

constexpr glm::vec4 kBackdrop{0.0f, 0.0f, 0.0f, 0.55f};
constexpr glm::vec4 kPanelColor{0.10f, 0.11f, 0.16f, 0.96f};
constexpr glm::vec4 kButtonColor{0.22f, 0.42f, 0.86f, 1.0f};
constexpr glm::vec4 kCloseColor{0.62f, 0.22f, 0.26f, 1.0f};
constexpr glm::vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kHeaderColor{0.70f, 0.76f, 0.90f, 1.0f};

// Canvas units of the 1080 x 1920 reference screen.
constexpr float kPanelWidth = 980.0f;
constexpr float kMargin = 30.0f;
constexpr float kTitleHeight = 110.0f;
constexpr float kHeaderHeight = 70.0f;
constexpr float kButtonHeight = 120.0f;
constexpr float kGap = 18.0f;
constexpr int kColumns = 2;
constexpr float kCaptionSize = 44.0f;
constexpr float kCaptionInset = 12.0f;  // each side of a caption inside its box

// Places a rect by its top-left corner, with `topLeft` measured downwards from the parent's
// top-left. Layout code can count y down the panel, and the sign is flipped here for the upward UI
// axis.
RectTransform& Box(World& w, const std::string& name, RectTransform& parent, glm::vec2 topLeft, glm::vec2 size) {
    RectTransform& rt = RectTransform::Create(w, name, &parent);
    rt.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rt.SetPivot({0.0f, 1.0f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition({topLeft.x, -topLeft.y});
    return rt;
}

Text& Caption(World& w, RectTransform& parent, const std::string& text, float size, glm::vec4 color,
              Text::Alignment align = Text::Alignment::Center) {
    RectTransform& rt = RectTransform::Create(w, "Label", &parent);
    rt.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    // On stretched anchors a negative size delta shrinks the rect: 24 units less width leaves 12
    // free on each side.
    rt.SetSizeDelta({-2.0f * kCaptionInset, 0.0f});
    // A new rect sits on its parent's pivot (here the top-left corner), not
    // on its anchors: centre it over the box.
    rt.SetAnchoredPosition(glm::vec2(0.0f));
    auto& t = rt.gameObject().AddComponent<Text>();
    t.SetText(text);
    t.fontSize = size;
    t.color = color;
    t.alignment = align;
    t.wordWrap = false;
    return t;
}

Button& PanelButton(World& w, RectTransform& parent, const std::string& name, const std::string& label,
                    glm::vec2 topLeft, glm::vec2 size, glm::vec4 color) {
    RectTransform& rt = Box(w, name, parent, topLeft, size);
    rt.gameObject().AddComponent<Image>().color = color;
    auto& button = rt.gameObject().AddComponent<Button>();
    Text& caption = Caption(w, rt, label, kCaptionSize, kTextColor);
    // A long label gets smaller letters rather than running out of its button.
    const float room = size.x - 2.0f * kCaptionInset;
    // Scales the letters by the share of the width that is available. A 451-wide button has room
    // for 427, so a caption measuring 500 at size 44 drops to about 37.6.
    if (const float width = caption.preferredSize().x; width > room) caption.fontSize *= room / width;
    return button;
}

}  // namespace

void DebugConsole::BuildPanel() {
    _dirty = false;
    std::vector<DebugButton> buttons = Buttons();
    // Buttons() sets _dirty when it prunes, but the list just taken already reflects that. Without
    // this second reset the next AfterUpdate would rebuild the panel for nothing.
    _dirty = false;

    RectTransform& root = RectTransform::Create(_world, "DebugConsole");
    auto& canvas = root.gameObject().AddComponent<Canvas>();
    canvas.renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kSortingOrder;
    _panel = root.gameObject().Id();

    // The backdrop takes every finger that misses a button, so the game
    // underneath neither steers nor taps while the console is open.
    RectTransform& backdrop = RectTransform::Create(_world, "Backdrop", &root);
    backdrop.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    backdrop.SetSizeDelta(glm::vec2(0.0f));
    backdrop.gameObject().AddComponent<Image>().color = kBackdrop;

    // Lay the rows out first to know the panel's height.
    const float buttonWidth = (kPanelWidth - 2 * kMargin - (kColumns - 1) * kGap) / kColumns;
    struct Placed {
        bool header;
        std::string text;
        glm::vec2 at;
    };
    // Positions are relative to the panel's top-left, y down. Buttons are (980 - 60 - 18) / 2 =
    // 451 wide, so the columns start at x = 30 and x = 499.
    std::vector<Placed> placed;
    float y = kTitleHeight;
    std::string category;
    int column = 0;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // The i == 0 test gives the first button a header even when its category is empty and so
        // equals the initial `category`.
        if (i == 0 || buttons[i].category != category) {
            // A non-zero column means the last row is half full and y has not moved past it yet.
            // Three buttons in one category: header at 110, buttons at 180, 180 and 318, then y
            // becomes 456 and the panel is 486 high.
            if (column != 0) y += kButtonHeight + kGap;
            column = 0;
            category = buttons[i].category;
            placed.push_back({true, category, {kMargin, y}});
            y += kHeaderHeight;
        }
        placed.push_back({false, buttons[i].label, {kMargin + column * (buttonWidth + kGap), y}});
        if (++column == kColumns) {
            column = 0;
            y += kButtonHeight + kGap;
        }
    }
    if (column != 0) y += kButtonHeight + kGap;
    // Leaves room for the line shown when there are no buttons.
    if (buttons.empty()) y += kHeaderHeight;
    const float height = y + kMargin;

    RectTransform& panel = RectTransform::Create(_world, "Panel", &root);
    panel.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // With pivot and anchors at the top centre, a taller panel grows downwards from a fixed top
    // edge.
    panel.SetPivot({0.5f, 1.0f});
    panel.SetSizeDelta({kPanelWidth, height});
    panel.SetAnchoredPosition({0.0f, -120.0f});
    panel.gameObject().AddComponent<Image>().color = kPanelColor;

    RectTransform& title = Box(_world, "Title", panel, {kMargin, 0.0f}, {kPanelWidth - 2 * kMargin, kTitleHeight});
    Caption(_world, title, "Debug console", 56.0f, kTextColor, Text::Alignment::Left);
    PanelButton(_world, panel, "DebugClose", "Close", {kPanelWidth - kMargin - 220.0f, 15.0f}, {220.0f, 80.0f},
                kCloseColor)
        .onClick.AddListener([this] { HidePanel(); });

    if (buttons.empty()) {
        RectTransform& none =
            Box(_world, "Empty", panel, {kMargin, kTitleHeight}, {kPanelWidth - 2 * kMargin, kHeaderHeight});
        Caption(_world, none, "No options registered", 40.0f, kHeaderColor, Text::Alignment::Left);
    }
    for (const Placed& p : placed) {
        if (p.header) {
            RectTransform& h =
                Box(_world, "Category " + p.text, panel, p.at, {kPanelWidth - 2 * kMargin, kHeaderHeight});
            Caption(_world, h, p.text, 40.0f, kHeaderColor, Text::Alignment::Left);
            continue;
        }
        // The button calls by label, so a container that is gone by the time
        // of the tap calls nothing.
        PanelButton(_world, panel, "DebugButton " + p.text, p.text, p.at, {buttonWidth, kButtonHeight}, kButtonColor)
            .onClick.AddListener([this, label = p.text] { Press(label); });
    }
}

#else

// AfterUpdate and Open still refer to these two, so they must exist for the build to link;
// kBuiltIn makes both callers return before reaching them.
void DebugConsole::WatchGestures(float) {}
void DebugConsole::BuildPanel() {}

#endif

}  // namespace engine
