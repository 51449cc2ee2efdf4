/*
 * Answers walking questions by searching over whole rectangles rather than points: a route is a
 * list of rectangle indices, and a walker heads for the middle of the first shared area. Ground
 * asks the gates anew on each call, so a map taken from it is a snapshot that does not follow a
 * gate opening later. StayOnGround remembers the last walkable place and corrects the object
 * against it once the frame's movement is done.
 */
#include "engine/nav/Ground.h"

#include <algorithm>
#include <deque>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::nav {

namespace {
constexpr float kTouchSlack = 0.3f;  // rectangles this close count as joined, metres
}

// ---- GroundMap -------------------------------------------------------------

bool GroundMap::Walkable(glm::vec2 p) const {
    if (open()) return true;
    return std::any_of(_rects.begin(), _rects.end(), [p](const GroundRect& r) { return r.Contains(p); });
}

std::vector<int> GroundMap::Holding(glm::vec2 p, float slack) const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(_rects.size()); ++i)
        if (_rects[static_cast<size_t>(i)].Contains(p, slack)) out.push_back(i);
    return out;
}

bool GroundMap::Touch(int a, int b) const {
    const GroundRect& r = _rects[static_cast<size_t>(a)];
    const GroundRect& s = _rects[static_cast<size_t>(b)];
    return r.min.x <= s.max.x + kTouchSlack && s.min.x <= r.max.x + kTouchSlack && r.min.y <= s.max.y + kTouchSlack &&
           s.min.y <= r.max.y + kTouchSlack;
}

std::vector<int> GroundMap::Path(glm::vec2 from, glm::vec2 to) const {
    // The small slack comes first, so a walker on one rectangle is not also counted as standing on
    // a neighbour a metre away.
    std::vector<int> starts = Holding(from, kTouchSlack);
    if (starts.empty()) starts = Holding(from, kTargetSlack);  // pushed onto the rim
    std::vector<int> goals = Holding(to, kTargetSlack);
    if (starts.empty() || goals.empty()) return {};
    const int n = static_cast<int>(_rects.size());
    // -2 marks a rectangle not reached yet, -1 a start, and other values the rectangle it was
    // reached from. The trace back ends at the first negative value.
    std::vector<int> prev(static_cast<size_t>(n), -2);
    std::deque<int> queue;
    for (int s : starts) {
        prev[static_cast<size_t>(s)] = -1;
        queue.push_back(s);
    }
    while (!queue.empty()) {
        int at = queue.front();
        queue.pop_front();
        // Rectangles leave the queue in breadth-first order, so the first goal met crosses the
        // fewest rectangles; metres walked play no part.
        if (std::find(goals.begin(), goals.end(), at) != goals.end()) {
            std::vector<int> path;
            for (int i = at; i >= 0; i = prev[static_cast<size_t>(i)]) path.push_back(i);
            std::reverse(path.begin(), path.end());
            return path;
        }
        for (int next = 0; next < n; ++next)
            if (prev[static_cast<size_t>(next)] == -2 && Touch(at, next)) {
                prev[static_cast<size_t>(next)] = at;
                queue.push_back(next);
            }
    }
    return {};
}

bool GroundMap::Reachable(glm::vec2 from, glm::vec2 to) const { return open() || !Path(from, to).empty(); }

glm::vec2 GroundMap::NextWaypoint(glm::vec2 from, glm::vec2 to) const {
    if (open()) return to;
    std::vector<int> path = Path(from, to);
    if (path.size() < 2) return to;
    const GroundRect& a = _rects[static_cast<size_t>(path[0])];
    const GroundRect& b = _rects[static_cast<size_t>(path[1])];
    // With a over x 0..10 and b over 9..20, the middle is x = 9.5. If b starts at 10.2, lo and hi
    // swap roles and the middle is 10.1.
    glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
    // Rectangles that only come close meet halfway across the gap.
    return (lo + hi) * 0.5f;
}

// ---- Ground ----------------------------------------------------------------

void Ground::AddArea(GroundRect rect, std::function<bool()> gate) { _areas.push_back({rect, std::move(gate)}); }

GroundMap Ground::OpenMap() const {
    std::vector<GroundRect> rects;
    for (const Area& a : _areas)
        if (IsOpen(a)) rects.push_back(a.rect);
    return GroundMap(std::move(rects));
}

// Unlike an empty map, a ground whose areas are all shut holds nobody up:
// nothing is walkable.
bool Ground::Walkable(glm::vec2 p) const {
    return std::any_of(_areas.begin(), _areas.end(), [&](const Area& a) { return a.rect.Contains(p) && IsOpen(a); });
}

// ---- StayOnGround ----------------------------------------------------------

void StayOnGround::Start() {
    if (!ground) ground = world().FindObjectOfType<Ground>();
}

void StayOnGround::LateUpdate() {
    const Ground* g = ground.Get();
    if (!g) return;
    const glm::vec3 pos = transform().position();
    const glm::vec2 p(pos.x, pos.z);
    if (g->Walkable(p)) {
        _last = p;
        _hasLast = true;
        return;
    }
    // An object that has not yet stood on ground has no place to return to, so it is left alone.
    if (!_hasLast) return;
    glm::vec2 to = _last;
    // Keeping the x step is tried first, so x wins when either axis alone would hold.
    if (g->Walkable({p.x, _last.y}))
        to = {p.x, _last.y};
    else if (g->Walkable({_last.x, p.y}))
        to = {_last.x, p.y};
    transform().SetPosition({to.x, pos.y, to.y});
    _last = to;
}

}  // namespace engine::nav
