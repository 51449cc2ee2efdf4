// The autopilot's map of where a character can stand: a set of rectangles on
// the ground plane (islands, bought bridge decks). It says whether a point can
// be reached and where to walk next on the way, crossing from one rectangle to
// the next through their overlap. No rectangles means open ground everywhere.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace autopilot {

class GroundRoute {
public:
    struct Rect {
        glm::vec2 min, max;  // x and z of the ground plane
    };

    // How far outside every rectangle a target may lie and still count as on
    // it (zones hang over the rim, pieces roll to the shore).
    static constexpr float kTargetSlack = 1.5f;

    void SetGround(std::vector<Rect> rects) { _rects = std::move(rects); }
    bool open() const { return _rects.empty(); }

    bool Reachable(glm::vec2 from, glm::vec2 to) const;
    // Where to walk now to get from `from` to `to`: `to` itself on the same
    // rectangle (or on open ground, or when no way is known), else the middle
    // of the overlap with the next rectangle of the shortest crossing.
    glm::vec2 NextWaypoint(glm::vec2 from, glm::vec2 to) const;

private:
    // Rectangles holding p, grown by `slack`.
    std::vector<int> Holding(glm::vec2 p, float slack) const;
    bool Touch(int a, int b) const;
    // The rectangles from one holding `from` to one holding `to`; empty when
    // there is no way.
    std::vector<int> Path(glm::vec2 from, glm::vec2 to) const;

    std::vector<Rect> _rects;
};

}  // namespace autopilot
