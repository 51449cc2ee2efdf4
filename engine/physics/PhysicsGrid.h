// The broadphase: a uniform grid of cubic cells (4 m by default) kept in a hash
// table, so only cells that hold something cost memory. Each collider is filed
// under every cell its bounds touch; a collider that would cover more than
// kMaxCells cells goes on a short "large" list that every query looks at.
// Filing is by id only: the physics system owns the colliders' data.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/Bounds.h"

namespace engine {

// Where one collider is filed: a block of cells, the large list, or nowhere
// (bounds that are not finite numbers, which nothing can meet).
struct GridCells {
    enum Where : uint8_t { Nowhere, InCells, InLarge };
    glm::ivec3 lo{0};
    glm::ivec3 hi{-1};
    Where where = Nowhere;
    bool operator==(const GridCells&) const = default;
};

class PhysicsGrid {
public:
    static constexpr int kMaxCells = 256;

    explicit PhysicsGrid(float cellSize = 4.0f);

    float cellSize() const { return _cellSize; }
    GridCells CellsOf(const Bounds& b) const;
    glm::ivec3 CellOf(const glm::vec3& p) const;

    GridCells Insert(uint32_t id, const Bounds& b);
    void Remove(uint32_t id, const GridCells& cells);
    // Refiles only when the set of covered cells changed (the common case for
    // a body that moves a few centimetres per frame is no change at all).
    GridCells Update(uint32_t id, const GridCells& old, const Bounds& b);

    // Ids filed in one cell, or null for an empty cell.
    const std::vector<uint32_t>* Cell(const glm::ivec3& c) const;
    const std::vector<uint32_t>& large() const { return _large; }
    // Every id filed in the cells that `b` touches, then the large list. An id
    // that spans several cells is visited once per cell: callers dedupe.
    template <typename F>
    void Query(const Bounds& b, F&& visit) const {
        QueryCells(CellsOf(b), visit);
    }
    // The same for a block of cells already worked out, such as the one a
    // collider is filed under.
    template <typename F>
    void QueryCells(const GridCells& r, F&& visit) const {
        if (r.where == GridCells::InCells) {
            for (int z = r.lo.z; z <= r.hi.z; ++z)
                for (int y = r.lo.y; y <= r.hi.y; ++y)
                    for (int x = r.lo.x; x <= r.hi.x; ++x)
                        if (const std::vector<uint32_t>* cell = Cell({x, y, z}))
                            for (uint32_t id : *cell) visit(id);
        } else if (r.where == GridCells::InLarge) {
            // A query box too big for cell walking: everything filed is a candidate.
            for (const std::vector<uint32_t>& cell : _cells)
                for (uint32_t id : cell) visit(id);
        }
        for (uint32_t id : _large) visit(id);
    }

    // Walks the cells a ray crosses, nearest first, within maxDistance and the
    // occupied region. `visitCell(ids, exit)` gets each cell's ids (empty for
    // an empty cell) and the distance along the ray where the ray leaves the
    // cell; it returns true to stop (a hit nearer than `exit` cannot be beaten
    // by a later cell). `dir` is a unit vector.
    template <typename F>
    void WalkRay(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, F&& visitCell) const {
        RayWalk w;
        if (!StartRay(origin, dir, maxDistance, w)) return;
        // The walk is bounded by the region; the cap only guards against rounding.
        for (int guard = 0; guard < 1 << 20; ++guard) {
            const float exit = std::min({w.tNext.x, w.tNext.y, w.tNext.z});
            const std::vector<uint32_t>* ids = Cell(w.cell);
            if (visitCell(ids ? std::span<const uint32_t>(*ids) : std::span<const uint32_t>(), exit)) return;
            if (w.cell == w.last || exit > w.tEnd) return;
            const int a = w.tNext.x <= w.tNext.y && w.tNext.x <= w.tNext.z ? 0 : (w.tNext.y <= w.tNext.z ? 1 : 2);
            w.cell[a] += w.step[a];
            w.tNext[a] += w.tDelta[a];
        }
    }

    // Union of every cell ever filled: ray casts walk only this region.
    const Bounds& occupied() const { return _occupied; }
    bool hasOccupied() const { return _hasOccupied; }
    size_t CellCount() const { return _cells.size(); }

private:
    // A ray's walk through the cells: the cell it is in, the last one it
    // reaches, and per axis the step, the distance to the next cell border and
    // the distance between borders.
    struct RayWalk {
        glm::ivec3 cell, last, step;
        glm::vec3 tNext, tDelta;
        float tEnd;  // where the ray leaves the occupied region or ends
    };
    // Clips the ray to the occupied region; false when it misses the region.
    bool StartRay(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, RayWalk& w) const;

    struct Slot {
        uint64_t key;
        uint32_t cell;
    };
    static constexpr uint64_t kEmpty = ~0ull;
    static uint64_t Key(int x, int y, int z);
    uint32_t FindCell(uint64_t key) const;
    uint32_t FindOrAddCell(uint64_t key);
    void Grow();

    float _cellSize;
    float _invCellSize;
    std::vector<Slot> _slots;                   // open addressing, power-of-two size
    std::vector<std::vector<uint32_t>> _cells;  // cells are emptied, never dropped
    std::vector<uint32_t> _large;
    Bounds _occupied;
    bool _hasOccupied = false;
};

}  // namespace engine
