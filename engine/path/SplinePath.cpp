/*
 * Answers distance queries on a curve through cached world points. Public queries that use the
 * cache run Refresh first, directly or through Length; it rebuilds the knots and the length table
 * only when the points or their order changed. Wrap and SegmentPoint rely on that having happened.
 * A distance is looked up in the table, giving a segment and a fraction within it, which
 * SegmentPoint turns into a position. The caches are mutable, so even const queries may write to
 * them.
 */
#include "engine/path/SplinePath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr float kSamePoint = 1e-5f;

// Centripetal knot spacing: the square root of the chord length.
float KnotStep(const glm::vec3& a, const glm::vec3& b) { return std::max(std::sqrt(glm::length(b - a)), 1e-4f); }

}  // namespace

void SplinePath::CollectWorldPoints(std::vector<glm::vec3>& out) const {
    out.clear();
    const Transform& t = transform();
    if (!points.empty()) {
        for (const glm::vec3& p : points) out.push_back(t.TransformPoint(p));
    } else {
        for (const Transform* child : t.children()) out.push_back(child->position());
    }
}

void SplinePath::Refresh() const {
    CollectWorldPoints(_scratch);
    // The flag matters for a path with no points: its empty list equals the empty cache, yet the
    // table must still get its first entry.
    if (_built && _scratch == _source) return;
    _source.swap(_scratch);
    _built = true;

    // Two points in the same place would give a zero-length segment the curve
    // cannot be parameterised over; such a point is kept once.
    _knots.clear();
    _knotOfPoint.clear();
    for (const glm::vec3& p : _source) {
        if (_knots.empty() || glm::length(p - _knots.back()) > kSamePoint) _knots.push_back(p);
        _knotOfPoint.push_back(static_cast<int>(_knots.size()) - 1);
    }
    // A closed path whose last point repeats the first would get an empty joining segment. The
    // repeat is dropped and its points map to knot 0: with A B C D A, four knots remain and point
    // 4 maps to 0.
    if (closed && _knots.size() > 1 && glm::length(_knots.back() - _knots.front()) <= kSamePoint) {
        _knots.pop_back();
        for (int& k : _knotOfPoint)
            if (k >= static_cast<int>(_knots.size())) k = 0;
    }

    // The leading 0 keeps back() valid without any segment. Three knots give 49 entries when open
    // (two segments of 24 samples) and 73 when closed.
    _cumulative.assign(1, 0.0f);
    int n = static_cast<int>(_knots.size());
    int segments = n < 2 ? 0 : (closed ? n : n - 1);
    glm::vec3 last = n > 0 ? _knots[0] : glm::vec3(0.0f);
    for (int s = 0; s < segments; ++s) {
        for (int j = 1; j <= kSamplesPerSegment; ++j) {
            glm::vec3 p = SegmentPoint(s, static_cast<float>(j) / kSamplesPerSegment);
            _cumulative.push_back(_cumulative.back() + glm::length(p - last));
            last = p;
        }
    }
}

// Needs at least two knots and a segment in range. Blends four neighbours in three rounds of
// linear interpolation over the knot times; u = 0 yields p1 and u = 1 yields p2, so adjoining
// segments meet. KnotStep's lower limit keeps the divisors above zero.
glm::vec3 SplinePath::SegmentPoint(int segment, float u) const {
    int n = static_cast<int>(_knots.size());
    const glm::vec3& p1 = _knots[segment];
    const glm::vec3& p2 = _knots[(segment + 1) % n];
    // The open ends get mirrored neighbours so the curve starts and ends
    // heading straight at the next point.
    glm::vec3 p0 = closed ? _knots[(segment - 1 + n) % n] : (segment > 0 ? _knots[segment - 1] : 2.0f * p1 - p2);
    glm::vec3 p3 = closed ? _knots[(segment + 2) % n] : (segment + 2 < n ? _knots[segment + 2] : 2.0f * p2 - p1);

    float t0 = 0.0f;
    float t1 = t0 + KnotStep(p0, p1);
    float t2 = t1 + KnotStep(p1, p2);
    float t3 = t2 + KnotStep(p2, p3);
    float t = t1 + (t2 - t1) * u;
    glm::vec3 a1 = ((t1 - t) * p0 + (t - t0) * p1) / (t1 - t0);
    glm::vec3 a2 = ((t2 - t) * p1 + (t - t1) * p2) / (t2 - t1);
    glm::vec3 a3 = ((t3 - t) * p2 + (t - t2) * p3) / (t3 - t2);
    glm::vec3 b1 = ((t2 - t) * a1 + (t - t0) * a2) / (t2 - t0);
    glm::vec3 b2 = ((t3 - t) * a2 + (t - t1) * a3) / (t3 - t1);
    return ((t2 - t) * b1 + (t - t1) * b2) / (t2 - t1);
}

int SplinePath::pointCount() const {
    return points.empty() ? transform().childCount() : static_cast<int>(points.size());
}

glm::vec3 SplinePath::GetPoint(int index) const {
    Refresh();
    if (_source.empty()) return transform().position();
    return _source[std::clamp(index, 0, static_cast<int>(_source.size()) - 1)];
}

float SplinePath::Length() const {
    Refresh();
    return _cumulative.back();
}

float SplinePath::DistanceAtPoint(int index) const {
    Refresh();
    if (_knotOfPoint.empty()) return 0.0f;
    int knot = _knotOfPoint[std::clamp(index, 0, static_cast<int>(_knotOfPoint.size()) - 1)];
    // Each segment adds 24 entries, so knot 2 begins at entry 48.
    size_t sample = static_cast<size_t>(knot) * kSamplesPerSegment;
    return sample < _cumulative.size() ? _cumulative[sample] : _cumulative.back();
}

// Open paths stop at their ends, closed ones go round: on a length of 10, 23 becomes 3 and -3
// becomes 7.
float SplinePath::Wrap(float distance) const {
    float length = _cumulative.back();
    if (!std::isfinite(distance)) distance = 0.0f;
    if (!closed) return std::clamp(distance, 0.0f, length);
    if (length <= 0.0f) return 0.0f;
    float d = std::fmod(distance, length);
    return d < 0.0f ? d + length : d;
}

glm::vec3 SplinePath::EvaluateAtDistance(float distance) const {
    Refresh();
    if (_knots.empty()) return transform().position();
    if (_cumulative.size() < 2) return _knots[0];
    float d = Wrap(distance);
    auto it = std::upper_bound(_cumulative.begin(), _cumulative.end(), d);
    int j = static_cast<int>(it - _cumulative.begin()) - 1;
    // At the very end upper_bound finds nothing larger; the clamp keeps j + 1 inside the table and
    // f becomes 1.
    j = std::clamp(j, 0, static_cast<int>(_cumulative.size()) - 2);
    float span = _cumulative[j + 1] - _cumulative[j];
    float f = span > 0.0f ? std::clamp((d - _cumulative[j]) / span, 0.0f, 1.0f) : 0.0f;
    int segment = j / kSamplesPerSegment;
    // For example, j = 30 with f = 0.5 is segment 1 at u = 6.5 / 24, about 0.27.
    float u = (static_cast<float>(j % kSamplesPerSegment) + f) / kSamplesPerSegment;
    return SegmentPoint(segment, u);
}

glm::vec3 SplinePath::Evaluate(float t) const { return EvaluateAtDistance(t * Length()); }

glm::vec3 SplinePath::TangentAtDistance(float distance) const {
    float length = Length();
    if (length <= 0.0f) return transform().forward();
    // The direction is taken between two points a thousandth of the length either side. On an open
    // path of length 20, distance 0 compares 0 with 0.02; a closed path leaves both unclamped so
    // they reach across the join.
    float h = std::max(length * 1e-3f, 1e-4f);
    float a = distance - h;
    float b = distance + h;
    if (!closed) {
        a = std::clamp(a, 0.0f, length);
        b = std::clamp(b, 0.0f, length);
    }
    glm::vec3 dir = EvaluateAtDistance(b) - EvaluateAtDistance(a);
    float len = glm::length(dir);
    return len > 1e-7f ? dir / len : transform().forward();
}

glm::vec3 SplinePath::EvaluateTangent(float t) const { return TangentAtDistance(t * Length()); }

}  // namespace engine
