// The walkable ground of a scene: rectangles on the ground plane (x and z),
// each always open (an island) or open while its gate says so (a bridge deck
// once it is bought). One module answers every question about it: whether a
// point stands on ground, how to walk from one point to another across the
// open rectangles, and, through StayOnGround, holding a character on it.
//
// Phase: StayOnGround runs in LateUpdate, after the frame's movement.
// Depends on: engine/core only. No rectangles means open ground everywhere.
#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace engine::nav {

struct GroundRect {
    glm::vec2 min, max;  // x and z of the ground plane
    // Inside, or within `slack` metres of the rim.
    bool Contains(glm::vec2 p, float slack = 0.0f) const {
        return p.x >= min.x - slack && p.x <= max.x + slack && p.y >= min.y - slack && p.y <= max.y + slack;
    }
};

// A fixed set of open rectangles and the ways across them.
class GroundMap {
public:
    // How far outside every rectangle a target may lie and still count as on
    // it (zones hang over the rim, pieces roll to the shore).
    static constexpr float kTargetSlack = 1.5f;

    GroundMap() = default;
    explicit GroundMap(std::vector<GroundRect> rects) : _rects(std::move(rects)) {}

    bool open() const { return _rects.empty(); }
    const std::vector<GroundRect>& rects() const { return _rects; }
    bool Walkable(glm::vec2 p) const;
    bool Reachable(glm::vec2 from, glm::vec2 to) const;
    // Where to walk now to get from `from` to `to`: `to` itself on the same
    // rectangle (or on open ground, or when no way is known), else the middle
    // of the overlap with the next rectangle of the shortest crossing.
    glm::vec2 NextWaypoint(glm::vec2 from, glm::vec2 to) const;

private:
    std::vector<int> Holding(glm::vec2 p, float slack) const;
    bool Touch(int a, int b) const;
    // The rectangles from one holding `from` to one holding `to`; empty when
    // there is no way.
    std::vector<int> Path(glm::vec2 from, glm::vec2 to) const;

    std::vector<GroundRect> _rects;
};

// The scene's ground: one per scene, found by whoever walks on it.
class Ground : public Component {
public:
    // Open while `gate` says so; an area without a gate is always open.
    void AddArea(GroundRect rect, std::function<bool()> gate = {});

    // The rectangles open now.
    GroundMap OpenMap() const;
    bool Walkable(glm::vec2 p) const;

private:
    struct Area {
        GroundRect rect;
        std::function<bool()> gate;
    };
    bool IsOpen(const Area& a) const { return !a.gate || a.gate(); }
    std::vector<Area> _areas;
};

// Keeps its object on the scene's Ground: a step that would leave it slides
// along the shore on whichever axis still stands on ground, or is taken back.
class StayOnGround : public Component {
public:
    Ref<Ground> ground;  // found in the scene at start when not given

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec2 _last{0.0f};
    bool _hasLast = false;
};

}  // namespace engine::nav
