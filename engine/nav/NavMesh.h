// Navigation on the walkable ground: where a character may stand, and the
// shortest way from one point to another over it.
//
// Owns: the walkable surface as a union of axis-aligned rectangles on the
// ground plane (x and z), their connected pieces, the corners where a
// shortest way may bend, and which of those corners see each other.
//
// Build does the heavy work (well under a millisecond for the whole town) and
// is run again whenever the ground changes (a bridge is bought): NavSystem
// follows the scene's nav::Ground. FindPath is cheap:
// two sweeps of line-of-sight tests from the ends, then A* over the corner
// graph. Ways are any-angle: straight lines that bend only around concave
// corners of the ground, kept `clearance` metres off those corners.
//
// Depends on engine/nav/Ground (its rectangles); agents (NavAgent, NavSystem)
// read it every frame.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/nav/Ground.h"

namespace engine {

class NavMesh {
public:
    using Rect = nav::GroundRect;  // x and z of the ground plane, metres

    // Metres kept between a way and the concave corners it bends around.
    float clearance = 0.45f;

    void Build(std::vector<Rect> rects);
    bool empty() const { return _rects.empty(); }
    const std::vector<Rect>& rects() const { return _rects; }
    // Bumped by every Build, so holders of a way know when to ask again.
    uint32_t version() const { return _version; }

    bool IsWalkable(glm::vec2 p) const;
    // The walkable point nearest to p (p itself when it is walkable).
    glm::vec2 NearestWalkable(glm::vec2 p) const;
    // Does the straight segment stay on walkable ground all the way?
    bool LineOfSight(glm::vec2 a, glm::vec2 b) const;
    bool Reachable(glm::vec2 from, glm::vec2 to) const;

    // The way from `from` to `to` as corners, `from` first. When `to` lies off
    // the ground, or on ground not joined to `from`, the way ends at the
    // nearest point that can be reached. Returns false (and a one-point way)
    // only when there is no ground at all. With no ground built every point
    // is open and the way is the straight line.
    bool FindPath(glm::vec2 from, glm::vec2 to, std::vector<glm::vec2>& path) const;

private:
    // Build's steps, in order.
    void FindPieces();
    std::vector<glm::vec2> CornerCandidates() const;
    void PlaceNodes(const std::vector<glm::vec2>& candidates);
    void LinkNodes();

    int PieceOf(glm::vec2 p) const;  // connected piece holding p; -1 off the ground
    glm::vec2 NearestIn(int piece, glm::vec2 p) const;

    std::vector<Rect> _rects;
    std::vector<int> _piece;        // per rectangle
    std::vector<glm::vec2> _nodes;  // bend corners, already moved off the corner
    std::vector<int> _nodePiece;
    std::vector<std::vector<std::pair<int, float>>> _edges;  // per node: (node, length)
    uint32_t _version = 0;

    // Scratch of FindPath, kept to spare allocations on every query.
    mutable std::vector<float> _cost;
    mutable std::vector<int> _prev;
    mutable std::vector<uint32_t> _seen;
    mutable uint32_t _stamp = 0;
    mutable std::vector<std::pair<int, float>> _startEdges;
    mutable std::vector<float> _goalLink;  // per node: length to the goal, < 0 when not in sight
};

}  // namespace engine
