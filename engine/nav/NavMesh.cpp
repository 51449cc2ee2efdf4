/*
 * Finds ways across ground made of axis-aligned rectangles. Build groups them into connected
 * pieces, places nodes near the concave corners of the outline and links those that see each
 * other. FindPath moves both ends onto walkable ground, tries the straight line, and otherwise
 * runs A* from corner to corner. The steps of Build must keep their order, since nodes are tested
 * against the rectangles and linked by piece. Searches write scratch arrays held by the mesh, even
 * though they are const, so two must not run on one mesh at once. Without rectangles everything is
 * walkable.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

#include <glm/geometric.hpp>

namespace engine {

namespace {

constexpr float kEdgeSlack = 1e-3f;    // metres: rectangles this close count as touching
constexpr float kCornerProbe = 0.01f;  // metres: how far from a corner its quadrants are sampled

bool Contains(const NavMesh::Rect& r, glm::vec2 p, float slack) {
    return p.x >= r.min.x - slack && p.x <= r.max.x + slack && p.y >= r.min.y - slack && p.y <= r.max.y + slack;
}

bool Overlap(const NavMesh::Rect& a, const NavMesh::Rect& b) {
    return a.min.x <= b.max.x + kEdgeSlack && b.min.x <= a.max.x + kEdgeSlack && a.min.y <= b.max.y + kEdgeSlack &&
           b.min.y <= a.max.y + kEdgeSlack;
}

// The part [t0, t1] of a + t (b - a), t in 0..1, inside r (Liang-Barsky).
bool Clip(const NavMesh::Rect& r, glm::vec2 a, glm::vec2 d, float& t0, float& t1) {
    // Each axis narrows the range to the stretch between its two edges. For a rectangle over x
    // 2..4 and a segment from x = 0 to 10, about 0.2..0.4 is left.
    t0 = 0.0f;
    t1 = 1.0f;
    const float lo[2] = {r.min.x - kEdgeSlack, r.min.y - kEdgeSlack};
    const float hi[2] = {r.max.x + kEdgeSlack, r.max.y + kEdgeSlack};
    for (int k = 0; k < 2; ++k) {
        // Parallel to these two edges: dividing would blow up, and the segment lies between them
        // for its whole length or not at all.
        if (std::fabs(d[k]) < 1e-9f) {
            if (a[k] < lo[k] || a[k] > hi[k]) return false;
            continue;
        }
        float u0 = (lo[k] - a[k]) / d[k], u1 = (hi[k] - a[k]) / d[k];
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        if (t0 > t1) return false;
    }
    return true;
}

glm::vec2 Clamp(const NavMesh::Rect& r, glm::vec2 p) { return glm::clamp(p, r.min, r.max); }

int Root(std::vector<int>& parent, int i) {
    // Each step also points i at its grandparent, which shortens later climbs.
    while (parent[static_cast<size_t>(i)] != i)
        i = parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
    return i;
}

}  // namespace

// ---- building --------------------------------------------------------------

void NavMesh::Build(std::vector<Rect> rects) {
    _rects = std::move(rects);
    ++_version;
    FindPieces();
    PlaceNodes(CornerCandidates());
    LinkNodes();
}

// Connected pieces: rectangles that overlap or touch are one piece.
void NavMesh::FindPieces() {
    const int n = static_cast<int>(_rects.size());
    std::vector<int> parent(static_cast<size_t>(n));
    std::iota(parent.begin(), parent.end(), 0);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (Overlap(_rects[static_cast<size_t>(i)], _rects[static_cast<size_t>(j)]))
                parent[static_cast<size_t>(Root(parent, i))] = Root(parent, j);
    _piece.assign(static_cast<size_t>(n), 0);
    // Roots can still change while rectangles are being joined, so they are read once that is
    // done. A piece's number is the index of its root rectangle, so the numbers need not be
    // consecutive.
    for (int i = 0; i < n; ++i) _piece[static_cast<size_t>(i)] = Root(parent, i);
}

// Where a bend corner may be: rectangle corners and crossings of one
// rectangle's edge with another's.
std::vector<glm::vec2> NavMesh::CornerCandidates() const {
    std::vector<glm::vec2> candidates;
    for (const Rect& r : _rects) {
        candidates.push_back(r.min);
        candidates.push_back(r.max);
        candidates.push_back({r.min.x, r.max.y});
        candidates.push_back({r.max.x, r.min.y});
    }
    for (const Rect& a : _rects)
        for (const Rect& b : _rects) {
            if (&a == &b || !Overlap(a, b)) continue;
            // Only a's upright edges meet b's level ones here; the other crossings come when the
            // loops visit the pair the other way round.
            for (float x : {a.min.x, a.max.x})
                for (float y : {b.min.y, b.max.y})
                    if (x >= b.min.x && x <= b.max.x && y >= a.min.y && y <= a.max.y) candidates.push_back({x, y});
        }
    return candidates;
}

// Bend corners: points of the ground's outline where three of the four
// quadrants around are walkable (a concave corner), each kept `clearance`
// away from the blocked quadrant, once.
void NavMesh::PlaceNodes(const std::vector<glm::vec2>& candidates) {
    _nodes.clear();
    for (glm::vec2 c : candidates) {
        int walkable = 0;
        glm::vec2 blocked{0.0f};
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                if (IsWalkable(c + kCornerProbe * glm::vec2(sx, sy)))
                    ++walkable;
                else
                    blocked = {sx, sy};
            }
        // An outer corner has one walkable quadrant, a straight edge two and inner ground four.
        // With exactly three, blocked holds the single quadrant that is off the ground.
        if (walkable != 3) continue;
        // With a clearance of 0.5 and the blocked quadrant at (1, 1), the node moves by (-0.5,
        // -0.5). On narrow ground that can land outside, and the corner is then dropped.
        glm::vec2 node = c - clearance * blocked;
        if (!IsWalkable(node)) continue;
        bool twin = false;
        // Rectangles sharing a corner offer the same point several times.
        for (glm::vec2 m : _nodes) twin = twin || glm::distance(m, node) < 1e-3f;
        if (!twin) _nodes.push_back(node);
    }
}

// An edge between every two corners of one piece that see each other; the
// search's scratch arrays sized to the corners.
void NavMesh::LinkNodes() {
    const size_t m = _nodes.size();
    _nodePiece.resize(m);
    for (size_t i = 0; i < m; ++i) _nodePiece[i] = PieceOf(_nodes[i]);
    _edges.assign(m, {});
    for (size_t i = 0; i < m; ++i)
        for (size_t j = i + 1; j < m; ++j) {
            if (_nodePiece[i] != _nodePiece[j] || !LineOfSight(_nodes[i], _nodes[j])) continue;
            float len = glm::distance(_nodes[i], _nodes[j]);
            _edges[i].push_back({static_cast<int>(j), len});
            _edges[j].push_back({static_cast<int>(i), len});
        }
    _cost.assign(m, 0.0f);
    _prev.assign(m, -1);
    _seen.assign(m, 0);
    _goalLink.assign(m, -1.0f);
    // Marks and stamp both start at 0, but a search raises the stamp before comparing, so no node
    // looks seen at first.
    _stamp = 0;
}

// ---- queries ---------------------------------------------------------------

bool NavMesh::IsWalkable(glm::vec2 p) const {
    if (_rects.empty()) return true;
    for (const Rect& r : _rects)
        if (Contains(r, p, kEdgeSlack * 0.5f)) return true;
    return false;
}

int NavMesh::PieceOf(glm::vec2 p) const {
    // This is half the joining slack: two rectangles that both hold p are close enough to be one
    // piece, so the first match decides.
    for (size_t i = 0; i < _rects.size(); ++i)
        if (Contains(_rects[i], p, kEdgeSlack * 0.5f)) return _piece[i];
    return -1;
}

glm::vec2 NavMesh::NearestIn(int piece, glm::vec2 p) const {
    glm::vec2 best = p;
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0; i < _rects.size(); ++i) {
        // A negative piece searches all rectangles.
        if (piece >= 0 && _piece[i] != piece) continue;
        glm::vec2 q = Clamp(_rects[i], p);
        float d = glm::distance(q, p);
        if (d < bestD) {
            bestD = d;
            best = q;
        }
    }
    return best;
}

glm::vec2 NavMesh::NearestWalkable(glm::vec2 p) const {
    if (IsWalkable(p)) return p;
    return NearestIn(-1, p);
}

bool NavMesh::LineOfSight(glm::vec2 a, glm::vec2 b) const {
    if (_rects.empty()) return true;
    const glm::vec2 d = b - a;
    // Most tests are short and stay inside one rectangle.
    for (const Rect& r : _rects)
        if (Contains(r, a, kEdgeSlack) && Contains(r, b, kEdgeSlack)) return true;
    // Otherwise the pieces of the segment inside each rectangle must cover it.
    constexpr size_t kInline = 64;
    std::array<std::pair<float, float>, kInline> inlineSpans;
    std::vector<std::pair<float, float>> heapSpans;
    std::pair<float, float>* spans = inlineSpans.data();
    // A rectangle gives at most one span, so either buffer is large enough, and up to 64
    // rectangles need no heap allocation.
    if (_rects.size() > kInline) {
        heapSpans.resize(_rects.size());
        spans = heapSpans.data();
    }
    size_t count = 0;
    for (const Rect& r : _rects) {
        float t0, t1;
        if (Clip(r, a, d, t0, t1)) spans[count++] = {t0, t1};
    }
    std::sort(spans, spans + count);
    const float len = glm::length(d);
    const float gap = len > 0.0f ? kEdgeSlack / len : 0.0f;  // metres of slack, in t
    // Sweeps the sorted spans from the start. Spans 0..0.5 and 0.4..1 cover the segment; 0..0.5
    // and 0.6..1 leave a hole and fail, unless it is no wider than gap.
    float covered = 0.0f;
    for (size_t i = 0; i < count && covered < 1.0f; ++i) {
        if (spans[i].first > covered + gap) return false;
        covered = std::max(covered, spans[i].second);
    }
    return covered >= 1.0f - gap;
}

bool NavMesh::Reachable(glm::vec2 from, glm::vec2 to) const {
    if (_rects.empty()) return true;
    int a = PieceOf(NearestWalkable(from));
    // The start is moved onto the ground first but the target is not, so a target off the ground
    // counts as unreachable, although FindPath still leads to the point nearest it.
    return a >= 0 && a == PieceOf(to);
}

bool NavMesh::FindPath(glm::vec2 from, glm::vec2 to, std::vector<glm::vec2>& path) const {
    path.clear();
    if (_rects.empty()) {
        path.push_back(from);
        path.push_back(to);
        return true;
    }
    const glm::vec2 s = NearestWalkable(from);
    const int piece = PieceOf(s);
    glm::vec2 g = to;
    // A goal off the ground or on another piece is swapped for the nearest point of the start's
    // own piece.
    if (PieceOf(to) != piece) g = NearestIn(piece, to);
    path.push_back(s);
    if (LineOfSight(s, g)) {
        path.push_back(g);
        return true;
    }

    // A* over the corners; the start and the goal join through what they see.
    const int m = static_cast<int>(_nodes.size());
    // A new stamp forgets the last search without clearing _seen. When it wraps to 0, old marks
    // could match again, so they are wiped once.
    if (++_stamp == 0) {
        std::fill(_seen.begin(), _seen.end(), 0u);
        _stamp = 1;
    }
    using Entry = std::pair<float, int>;  // (cost so far + distance left, node)
    std::vector<Entry> heap;
    heap.reserve(static_cast<size_t>(m) * 2);
    // The standard heap keeps its largest entry on top; the reversed comparison brings up the
    // smallest estimate.
    auto later = [](const Entry& x, const Entry& y) { return x.first > y.first; };
    for (int i = 0; i < m; ++i) {
        const size_t k = static_cast<size_t>(i);
        // -1 means the goal cannot be seen from this corner.
        _goalLink[k] = -1.0f;
        if (_nodePiece[k] != piece) continue;
        if (LineOfSight(_nodes[k], g)) _goalLink[k] = glm::distance(_nodes[k], g);
        if (LineOfSight(s, _nodes[k])) {
            _seen[k] = _stamp;
            _cost[k] = glm::distance(s, _nodes[k]);
            _prev[k] = -1;
            heap.push_back({_cost[k] + glm::distance(_nodes[k], g), i});
        }
    }
    std::make_heap(heap.begin(), heap.end(), later);
    float best = std::numeric_limits<float>::max();
    int bestLast = -1;
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        auto [f, u] = heap.back();
        heap.pop_back();
        // The straight distance never exceeds the real one, so once the smallest estimate is no
        // better than the best way found, the rest cannot beat it.
        if (f >= best) break;
        const size_t ku = static_cast<size_t>(u);
        // A cheaper way pushes a node again and leaves the old entry in the heap. That one's
        // estimate is now too high, and the margin absorbs rounding.
        if (f > _cost[ku] + glm::distance(_nodes[ku], g) + 1e-4f) continue;  // a stale entry
        // The goal is not a node, so reaching it only records a candidate; another corner may
        // still finish shorter.
        if (_goalLink[ku] >= 0.0f && _cost[ku] + _goalLink[ku] < best) {
            best = _cost[ku] + _goalLink[ku];
            bestLast = u;
        }
        for (auto [v, len] : _edges[ku]) {
            const size_t kv = static_cast<size_t>(v);
            float c = _cost[ku] + len;
            if (_seen[kv] == _stamp && c >= _cost[kv]) continue;
            _seen[kv] = _stamp;
            _cost[kv] = c;
            _prev[kv] = u;
            heap.push_back({c + glm::distance(_nodes[kv], g), v});
            std::push_heap(heap.begin(), heap.end(), later);
        }
    }
    if (bestLast >= 0) {
        size_t first = path.size();
        // The trace runs from the last corner back to the first, so that part is reversed while
        // the start point ahead of it stays put.
        for (int i = bestLast; i >= 0; i = _prev[static_cast<size_t>(i)])
            path.push_back(_nodes[static_cast<size_t>(i)]);
        std::reverse(path.begin() + static_cast<std::ptrdiff_t>(first), path.end());
    }
    path.push_back(g);
    return true;
}

}  // namespace engine
