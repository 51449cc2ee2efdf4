// A smooth path through a row of points (a conveyor belt, a flight line): a
// centripetal Catmull-Rom curve, which passes through every point and neither
// loops nor overshoots where points bunch up.
//
// The points are `points` in this object's local space or, when that list is
// empty, the positions of the child objects in child order, so a path can be
// laid out by placing children. Every query answers in world space and sees
// the points as they are at that moment (moving the path or a child point
// rebuilds its length table on the next query).
//
// Positions along the path are given by distance (world units from the first
// point) or by t in 0..1 of the whole length, so equal steps of t are equal
// steps along the curve.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class SplinePath : public Component {
public:
    std::vector<glm::vec3> points;  // local to this object; empty: the children
    bool closed = false;            // the last point joins back to the first

    int pointCount() const;
    glm::vec3 GetPoint(int index) const;  // world; index clamped into range
    float Length() const;                 // world units
    // Distance from the start to control point `index` along the curve.
    float DistanceAtPoint(int index) const;

    glm::vec3 Evaluate(float t) const;  // t 0..1 of the length (wraps when closed)
    glm::vec3 EvaluateAtDistance(float distance) const;
    // Unit direction of travel; +z of the path's object when the path has no length.
    glm::vec3 EvaluateTangent(float t) const;
    glm::vec3 TangentAtDistance(float distance) const;

private:
    void Refresh() const;
    void CollectWorldPoints(std::vector<glm::vec3>& out) const;
    glm::vec3 SegmentPoint(int segment, float u) const;
    float Wrap(float distance) const;

    static constexpr int kSamplesPerSegment = 24;
    // Cache: the world points it was built for, with consecutive duplicates
    // dropped, and cumulative lengths at each sample along the segments.
    mutable std::vector<glm::vec3> _source;
    mutable std::vector<glm::vec3> _scratch;
    mutable std::vector<glm::vec3> _knots;
    mutable std::vector<int> _knotOfPoint;  // control point -> knot index
    mutable std::vector<float> _cumulative;
    mutable bool _built = false;
};

}  // namespace engine
