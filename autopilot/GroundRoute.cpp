/*
 * Finds a way over touching rectangles by breadth-first search, so the way found has the fewest
 * crossings, not the fewest metres. Path does the search, with Holding naming its start and goal
 * rectangles and Touch their neighbours. Reachable and NextWaypoint each run it afresh and keep no
 * result, so a new set of rectangles counts from the next call on.
 */
#include "autopilot/GroundRoute.h"

#include <algorithm>
#include <deque>

#include <glm/common.hpp>

namespace autopilot {

namespace {
constexpr float kTouchSlack = 0.3f;  // rectangles this close count as joined
}

std::vector<int> GroundRoute::Holding(glm::vec2 p, float slack) const {
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(_rects.size()); ++i) {
        const Rect& r = _rects[static_cast<size_t>(i)];
        if (p.x >= r.min.x - slack && p.x <= r.max.x + slack && p.y >= r.min.y - slack && p.y <= r.max.y + slack)
            out.push_back(i);
    }
    return out;
}

// Both axes must meet within the slack, so rectangles that touch only at a corner count as joined
// too.
bool GroundRoute::Touch(int a, int b) const {
    const Rect& r = _rects[static_cast<size_t>(a)];
    const Rect& s = _rects[static_cast<size_t>(b)];
    return r.min.x <= s.max.x + kTouchSlack && s.min.x <= r.max.x + kTouchSlack && r.min.y <= s.max.y + kTouchSlack &&
           s.min.y <= r.max.y + kTouchSlack;
}

std::vector<int> GroundRoute::Path(glm::vec2 from, glm::vec2 to) const {
    std::vector<int> starts = Holding(from, kTouchSlack);
    if (starts.empty()) starts = Holding(from, kTargetSlack);  // pushed onto the rim
    std::vector<int> goals = Holding(to, kTargetSlack);
    if (starts.empty() || goals.empty()) return {};
    const int n = static_cast<int>(_rects.size());
    // -2 is a rectangle not seen yet, -1 a start; the walk back from a goal ends at the -1.
    std::vector<int> prev(static_cast<size_t>(n), -2);
    std::deque<int> queue;
    for (int s : starts) {
        prev[static_cast<size_t>(s)] = -1;
        queue.push_back(s);
    }
    while (!queue.empty()) {
        int at = queue.front();
        queue.pop_front();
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

bool GroundRoute::Reachable(glm::vec2 from, glm::vec2 to) const { return open() || !Path(from, to).empty(); }

glm::vec2 GroundRoute::NextWaypoint(glm::vec2 from, glm::vec2 to) const {
    if (open()) return to;
    std::vector<int> path = Path(from, to);
    // No way and a shared rectangle both end here, so only Reachable tells them apart.
    if (path.size() < 2) return to;
    const Rect& a = _rects[static_cast<size_t>(path[0])];
    const Rect& b = _rects[static_cast<size_t>(path[1])];
    // With a ending at x = 10 and b starting at 10.2, lo.x is 10.2 and hi.x is 10, which gives
    // 10.1.
    glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
    // Rectangles that only come close meet halfway across the gap.
    return (lo + hi) * 0.5f;
}

}  // namespace autopilot
