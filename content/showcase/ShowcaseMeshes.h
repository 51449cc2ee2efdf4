// The look of the showcase street: low-poly houses, trees, props and litter
// built from the engine's shapes, each merged into one vertex-coloured mesh
// so a whole house is one draw, and cached so every copy shares it.
// Sizes in metres; every mesh stands on y = 0 and faces -z (the camera).
#pragma once

#include "engine/gfx/Mesh.h"

namespace content {

class ShowcaseMeshes {
public:
    enum class HouseStyle { Cottage, Tall, Shop };

    static engine::MeshHandle House(HouseStyle style);
    static engine::MeshHandle RoundTree();
    static engine::MeshHandle PineTree();
    static engine::MeshHandle Bush();
    static engine::MeshHandle Rock();
    static engine::MeshHandle Lamp();
    static engine::MeshHandle Bench();
    static engine::MeshHandle FenceSection();  // 2 m long along x
    static engine::MeshHandle Bridge();        // spans 5 m along x
    static engine::MeshHandle Flower();
    // Grass with soft patches of lighter and darker green: `size` x `size`.
    static engine::MeshHandle Meadow(float sizeX, float sizeZ);
    // The same patches in three colours of one's own: the base, the darker and
    // the lighter patch (0xRRGGBB each).
    static engine::MeshHandle Meadow(float sizeX, float sizeZ, unsigned base, unsigned dark, unsigned light);
    // The litter the character picks up, each about a hand to a knee tall.
    enum class Litter { Can, Bottle, Bag, Box, Banana, Count };
    static engine::MeshHandle LitterMesh(Litter kind);
    static engine::MeshHandle Coin();
    // A soft dark disc of radius 1 (vertex alpha), for contact shadows.
    static engine::MeshHandle Blob();
};

}  // namespace content
