/*
 * Answers overlap, push-out and ray questions for world-space spheres and oriented boxes by
 * geometry alone, keeping no state between calls. Sphere against box reduces to the nearest point
 * of the box, and box against box to a separating-axis test that can also yield the push. The
 * public methods choose the case by kind and swap roles when the sphere is the argument, so each
 * mixed test is written once.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Point of the box nearest to p, and p in the box's own axes.
glm::vec3 ClosestOnBox(const ColliderShape& b, const glm::vec3& p, glm::vec3& local) {
    glm::vec3 d = p - b.center;
    glm::vec3 out = b.center;
    for (int i = 0; i < 3; ++i) {
        // Each coordinate is clamped to the box: with a half extent of 1, a local 3 stops at 1 and
        // a local 0.5 stays. A point inside therefore comes back as itself, up to rounding.
        local[i] = glm::dot(d, b.axis[i]);
        out += std::clamp(local[i], -b.half[i], b.half[i]) * b.axis[i];
    }
    return out;
}

// Push that takes sphere (c, r) out of box b; false when apart.
bool SphereOutOfBox(const glm::vec3& c, float r, const ColliderShape& b, glm::vec3& push) {
    glm::vec3 local;
    glm::vec3 closest = ClosestOnBox(b, c, local);
    glm::vec3 d = c - closest;
    float d2 = glm::dot(d, d);
    bool inside = std::abs(local.x) <= b.half.x && std::abs(local.y) <= b.half.y && std::abs(local.z) <= b.half.z;
    if (!inside) {
        // Equality counts as apart here, whereas OverlapsSphere accepts it: a sphere resting
        // exactly on a face overlaps but is not pushed.
        if (d2 >= r * r) return false;
        float len = std::sqrt(d2);
        push = d / len * (r - len);
        return true;
    }
    // Centre inside the box: leave through the nearest face.
    int best = 0;
    // The depth on each axis is the way to its nearer face. With half (2, 1, 3) and local (0.5,
    // -0.8, 0) the depths are 1.5, 0.2 and 3, so y wins; for r = 0.5 the push is 0.7 along -y,
    // which leaves the sphere touching the face.
    float bestDepth = b.half[0] - std::abs(local[0]);
    for (int i = 1; i < 3; ++i) {
        float depth = b.half[i] - std::abs(local[i]);
        if (depth < bestDepth) {
            bestDepth = depth;
            best = i;
        }
    }
    float sign = local[best] >= 0.0f ? 1.0f : -1.0f;
    push = b.axis[best] * (sign * (bestDepth + r));
    return true;
}

// Half the length of the box's shadow on l. It is a distance only when l has unit length, which is
// why BoxBox normalizes its edge axes first.
float ProjectedRadius(const ColliderShape& b, const glm::vec3& l) {
    return b.half.x * std::abs(glm::dot(b.axis[0], l)) + b.half.y * std::abs(glm::dot(b.axis[1], l)) +
           b.half.z * std::abs(glm::dot(b.axis[2], l));
}

// Separating-axis test of two oriented boxes over the 15 candidate axes. With
// `push` it also finds the axis of least overlap (face axes preferred on near
// ties, so a box resting on another is pushed straight up, not sideways).
bool BoxBox(const ColliderShape& a, const ColliderShape& b, glm::vec3* push) {
    glm::vec3 t = b.center - a.center;
    float bestDepth = INFINITY;
    glm::vec3 bestAxis{0.0f};
    auto test = [&](glm::vec3 l, bool edge) {
        float len2 = glm::dot(l, l);
        if (len2 < 1e-10f) return true;  // parallel edges: the face axes decide
        // A cross product of unit axes is as long as the sine of their angle, so without this its
        // depth would come out too small and win wrongly over the face axes.
        if (edge) l /= std::sqrt(len2);
        float dist = std::abs(glm::dot(t, l));
        float depth = ProjectedRadius(a, l) + ProjectedRadius(b, l) - dist;
        // One axis with a gap proves the boxes apart. A depth of exactly 0 passes, so touching
        // boxes overlap.
        if (depth < 0.0f) return false;
        if (push && depth < bestDepth - (edge ? 1e-4f : 0.0f)) {
            bestDepth = depth;
            // t runs from a to b, so the axis is turned against it to move a away from b.
            bestAxis = glm::dot(t, l) > 0.0f ? -l : l;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axis[i], false)) return false;
    for (int i = 0; i < 3; ++i)
        if (!test(b.axis[i], false)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(a.axis[i], b.axis[j]), true)) return false;
    if (push) *push = bestAxis * bestDepth;
    return true;
}

}  // namespace

ColliderShape ColliderShape::Sphere(const glm::vec3& c, float r) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}

ColliderShape ColliderShape::Box(const glm::vec3& c, const glm::vec3 axes[3], const glm::vec3& halfExtents) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = c;
    for (int i = 0; i < 3; ++i) s.axis[i] = axes[i];
    s.half = halfExtents;
    return s;
}

Bounds ColliderShape::bounds() const {
    glm::vec3 e;
    if (kind == Kind::Sphere) {
        e = glm::vec3(radius);
    } else {
        // The reach along world axis i adds up what each box axis contributes to it. A box with
        // half (1, 1, 1) turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 along x.
        for (int i = 0; i < 3; ++i)
            e[i] = std::abs(axis[0][i]) * half.x + std::abs(axis[1][i]) * half.y + std::abs(axis[2][i]) * half.z;
    }
    return Bounds{center - e, center + e};
}

bool ColliderShape::OverlapsSphere(const glm::vec3& c, float r) const {
    if (kind == Kind::Sphere) {
        glm::vec3 d = c - center;
        float rr = r + radius;
        return glm::dot(d, d) <= rr * rr;
    }
    glm::vec3 local;
    // For a centre inside the box the nearest point is the centre itself, so the distance is about
    // 0 and the test passes.
    glm::vec3 d = c - ClosestOnBox(*this, c, local);
    return glm::dot(d, d) <= r * r;
}

bool ColliderShape::Overlaps(const ColliderShape& o) const {
    if (kind == Kind::Sphere) return o.OverlapsSphere(center, radius);
    if (o.kind == Kind::Sphere) return OverlapsSphere(o.center, o.radius);
    return BoxBox(*this, o, nullptr);
}

bool ColliderShape::Penetration(const ColliderShape& o, glm::vec3& push) const {
    if (kind == Kind::Sphere && o.kind == Kind::Sphere) {
        glm::vec3 d = center - o.center;
        float rr = radius + o.radius;
        float d2 = glm::dot(d, d);
        if (d2 >= rr * rr) return false;
        float len = std::sqrt(d2);
        // Concentric spheres: any way out is as short as any other; up keeps bodies above ground.
        push = len > 1e-6f ? d / len * (rr - len) : glm::vec3(0.0f, rr, 0.0f);
        return true;
    }
    if (kind == Kind::Sphere) return SphereOutOfBox(center, radius, o, push);
    if (o.kind == Kind::Sphere) {
        if (!SphereOutOfBox(o.center, o.radius, *this, push)) return false;
        // The helper moved the other sphere out of this box; the reversed vector moves this box
        // instead.
        push = -push;
        return true;
    }
    // Boxes that just touch return true with a push of zero length, so callers must check the
    // length before dividing by it, as PushApart does.
    return BoxBox(*this, o, &push);
}

bool ColliderShape::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& t,
                            glm::vec3& normal) const {
    if (kind == Kind::Sphere) {
        glm::vec3 m = origin - center;
        float c = glm::dot(m, m) - radius * radius;
        if (c <= 0.0f) return false;  // starts inside
        float b = glm::dot(m, dir);
        if (b > 0.0f) return false;  // outside and pointing away
        // With dir of unit length the hits solve t*t + 2*b*t + c = 0, and the smaller root is the
        // entry. From 5 units away, aimed at the centre of a sphere of radius 1: c = 24, b = -5,
        // disc = 1, hit = 4.
        float disc = b * b - c;
        if (disc < 0.0f) return false;
        float hit = -b - std::sqrt(disc);
        if (hit > maxDistance) return false;
        t = std::max(hit, 0.0f);
        normal = glm::normalize(origin + dir * t - center);
        return true;
    }
    // Slabs in the box's own axes.
    glm::vec3 p = origin - center;
    // The ray is in the box while it is between all three pairs of faces, so tMin keeps the latest
    // entry and tMax the earliest exit. With half extents of 1, an origin at local x = -3 and a
    // ray along +x, x gives 2 to 4: a hit at 2 with normal -x.
    float tMin = 0.0f, tMax = maxDistance;
    int enterAxis = -1;
    float enterSign = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        float e = glm::dot(axis[i], p);
        float f = glm::dot(axis[i], dir);
        if (std::abs(e) > half[i]) inside = false;
        if (std::abs(f) < 1e-9f) {
            // A ray parallel to these faces never crosses them, so it either misses outright or
            // this axis sets no limit.
            if (std::abs(e) > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - e) / f;
        float t2 = (half[i] - e) / f;
        float sign = -1.0f;  // entering through the -axis face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tMin) {
            tMin = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // Without an entry face there is no normal to report, so that case counts as a miss too.
    if (inside || enterAxis < 0) return false;
    t = tMin;
    normal = axis[enterAxis] * enterSign;
    return true;
}

}  // namespace engine
