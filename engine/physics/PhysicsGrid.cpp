/*
 * Files ids under the grid cells their bounds touch and finds them through a hash table from
 * packed cell coordinates to indices into _cells. CellsOf decides where bounds belong, and Insert
 * and Update return that record. The grid keeps no record per id, so the caller must hand the
 * latest one back to Remove or Update. Table entries and the occupied region only grow, which
 * keeps probing simple and lets StartRay clip against one box.
 */
#include "engine/physics/PhysicsGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kCoordLimit = (1 << 20) - 1;  // 21 bits per axis in a key
constexpr uint32_t kNoCell = ~0u;

// Floor without a library call (the baseline x86-64 target has no rounding
// instruction): clamped first, so the conversion is always in range.
int ToCell(float v, float inv) {
    float c = std::clamp(v * inv, static_cast<float>(-kCoordLimit), static_cast<float>(kCoordLimit));
    int i = static_cast<int>(c);
    // The cast truncates towards zero, so negative fractions need one less: -1.5 becomes -1, and
    // as -1.5 < -1 the result is -2.
    return i - (c < static_cast<float>(i));
}

// Inverted bounds fail as well as infinite ones; CellsOf then leaves them Nowhere, filed in no
// list.
bool Finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z) && b.min.x <= b.max.x && b.min.y <= b.max.y &&
           b.min.z <= b.max.z;
}

// Fills the gap with the last id instead of shifting the rest, so the order within a list is not
// kept. A missing id is ignored.
void EraseId(std::vector<uint32_t>& list, uint32_t id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}
}  // namespace

// A size that is not positive falls back to 4. The slot count must be a power of two for the index
// masks, and Grow keeps it one by doubling.
PhysicsGrid::PhysicsGrid(float cellSize)
    : _cellSize(cellSize > 0.0f ? cellSize : 4.0f), _invCellSize(1.0f / _cellSize), _slots(1024, Slot{kEmpty, 0}) {}

uint64_t PhysicsGrid::Key(int x, int y, int z) {
    // Moves -1048575..1048575 to 0..2097150, which fits 21 bits. The three parts fill bits 0 to
    // 62, so no key can equal kEmpty, whose top bit is set.
    auto part = [](int v) { return static_cast<uint64_t>(v + kCoordLimit) & 0x1FFFFFull; };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

glm::ivec3 PhysicsGrid::CellOf(const glm::vec3& p) const {
    return {ToCell(p.x, _invCellSize), ToCell(p.y, _invCellSize), ToCell(p.z, _invCellSize)};
}

bool PhysicsGrid::StartRay(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, RayWalk& w) const {
    if (!_hasOccupied) return false;
    float t0 = 0.0f, t1 = maxDistance;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(dir[a]) < 1e-12f) {
            if (origin[a] < _occupied.min[a] || origin[a] > _occupied.max[a]) return false;
            continue;
        }
        float ta = (_occupied.min[a] - origin[a]) / dir[a];
        float tb = (_occupied.max[a] - origin[a]) / dir[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    // Starting where the ray enters the occupied region spares a distant origin the walk through
    // empty cells.
    const glm::vec3 start = origin + dir * t0;
    w.cell = CellOf(start);
    w.last = CellOf(origin + dir * t1);
    w.tEnd = t1;
    for (int a = 0; a < 3; ++a) {
        if (dir[a] > 0.0f) {
            w.step[a] = 1;
            // Distances count from the ray's origin, hence the added t0. With 4 m cells, start 5
            // and dir 1, cell 1 ends at 8: tNext is t0 + 3 and tDelta is 4.
            w.tNext[a] = t0 + ((w.cell[a] + 1) * _cellSize - start[a]) / dir[a];
            w.tDelta[a] = _cellSize / dir[a];
        } else if (dir[a] < 0.0f) {
            w.step[a] = -1;
            // Going down, the next border is the cell's own lower one.
            w.tNext[a] = t0 + (w.cell[a] * _cellSize - start[a]) / dir[a];
            w.tDelta[a] = -_cellSize / dir[a];
        } else {
            w.step[a] = 0;
            w.tNext[a] = INFINITY;
            w.tDelta[a] = INFINITY;
        }
    }
    return true;
}

GridCells PhysicsGrid::CellsOf(const Bounds& b) const {
    GridCells r;
    if (!Finite(b)) return r;
    r.lo = CellOf(b.min);
    r.hi = CellOf(b.max);
    // Counted in 64 bits, since an axis can span 2097151 cells and the product would overflow an
    // int. A block of 4 by 8 by 8 is 256 cells and still goes in cells.
    int64_t count = int64_t(r.hi.x - r.lo.x + 1) * int64_t(r.hi.y - r.lo.y + 1) * int64_t(r.hi.z - r.lo.z + 1);
    r.where = count > kMaxCells ? GridCells::InLarge : GridCells::InCells;
    return r;
}

uint32_t PhysicsGrid::FindCell(uint64_t key) const {
    size_t mask = _slots.size() - 1;
    // FindOrAddCell and Grow must use this same hash and probe order, or stored keys would not be
    // found.
    size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    for (;;) {
        const Slot& s = _slots[i];
        if (s.key == key) return s.cell;
        // Keys are never taken out, so a free slot proves the key absent; the table is at most
        // half full, so the loop reaches one.
        if (s.key == kEmpty) return kNoCell;
        i = (i + 1) & mask;
    }
}

uint32_t PhysicsGrid::FindOrAddCell(uint64_t key) {
    // Counts the cell that may be added: with 512 cells in 1024 slots, 1026 > 1024 doubles the
    // table first.
    if ((_cells.size() + 1) * 2 > _slots.size()) Grow();
    size_t mask = _slots.size() - 1;
    size_t i = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    for (;;) {
        Slot& s = _slots[i];
        if (s.key == key) return s.cell;
        if (s.key == kEmpty) {
            s.key = key;
            s.cell = static_cast<uint32_t>(_cells.size());
            _cells.emplace_back();
            return s.cell;
        }
        i = (i + 1) & mask;
    }
}

// Every key is placed again because the mask changed; cell indices are copied, so _cells stays as
// it is.
void PhysicsGrid::Grow() {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(old.size() * 2, Slot{kEmpty, 0});
    size_t mask = _slots.size() - 1;
    for (const Slot& s : old) {
        if (s.key == kEmpty) continue;
        size_t i = static_cast<size_t>((s.key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (_slots[i].key != kEmpty) i = (i + 1) & mask;
        _slots[i] = s;
    }
}

const std::vector<uint32_t>* PhysicsGrid::Cell(const glm::ivec3& c) const {
    uint32_t i = FindCell(Key(c.x, c.y, c.z));
    return i == kNoCell ? nullptr : &_cells[i];
}

GridCells PhysicsGrid::Insert(uint32_t id, const Bounds& b) {
    GridCells r = CellsOf(b);
    if (r.where == GridCells::InLarge) {
        // Large ids do not extend _occupied, so WalkRay can miss them and a ray cast must test
        // that list itself.
        _large.push_back(id);
    } else if (r.where == GridCells::InCells) {
        for (int z = r.lo.z; z <= r.hi.z; ++z)
            for (int y = r.lo.y; y <= r.hi.y; ++y)
                for (int x = r.lo.x; x <= r.hi.x; ++x) _cells[FindOrAddCell(Key(x, y, z))].push_back(id);
        // hi is the last cell covered, so the far border is at hi + 1: cells 0 to 1 of 4 m span 0
        // to 8.
        Bounds cellBox{glm::vec3(r.lo) * _cellSize, glm::vec3(r.hi + 1) * _cellSize};
        if (_hasOccupied) {
            _occupied.Encapsulate(cellBox);
        } else {
            _occupied = cellBox;
            _hasOccupied = true;
        }
    }
    return r;
}

void PhysicsGrid::Remove(uint32_t id, const GridCells& r) {
    if (r.where == GridCells::InLarge) {
        EraseId(_large, id);
    } else if (r.where == GridCells::InCells) {
        for (int z = r.lo.z; z <= r.hi.z; ++z)
            for (int y = r.lo.y; y <= r.hi.y; ++y)
                for (int x = r.lo.x; x <= r.hi.x; ++x) {
                    uint32_t c = FindCell(Key(x, y, z));
                    if (c != kNoCell) EraseId(_cells[c], id);
                }
    }
}

GridCells PhysicsGrid::Update(uint32_t id, const GridCells& old, const Bounds& b) {
    GridCells now = CellsOf(b);
    if (now == old) return old;
    // Removal needs the old record; the new one would leave the id behind in cells it no longer
    // covers.
    Remove(id, old);
    return Insert(id, b);
}

}  // namespace engine
