// Named morph targets of the mesh on one object, each weighted from 0 (rest)
// to 100 (fully applied): the backpack that swells with its cargo. Game code
// sets weights; the renderer reads MorphScale and MorphOffset each frame and
// stretches and shifts the mesh it draws on this object by them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

struct BlendShape {
    std::string name;
    // What the shape does at weight 100, in the mesh's local axes, about the
    // object's origin: a stretch per axis and a shift.
    glm::vec3 fullScale{1.0f};
    glm::vec3 fullOffset{0.0f};
    float weight = 0.0f;  // 0 .. 100
};

class BlendShapes : public Component {
public:
    // Returns the new shape's index (shapes keep the order they were added in).
    int AddBlendShape(std::string name, const glm::vec3& fullScale, const glm::vec3& fullOffset = glm::vec3(0.0f));
    int blendShapeCount() const { return static_cast<int>(_shapes.size()); }
    int GetBlendShapeIndex(std::string_view name) const;  // -1 when absent
    const std::string& GetBlendShapeName(int index) const;

    // Weights are kept within 0 .. 100 (a cargo above capacity does not burst
    // the mesh). An index without a shape is a content mistake: one warning,
    // nothing changes, and reads give 0.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // The weighted sum of every shape, for the renderer: per-axis stretch
    // (1 at rest) and shift (0 at rest).
    glm::vec3 MorphScale() const;
    glm::vec3 MorphOffset() const;
    const std::vector<BlendShape>& shapes() const { return _shapes; }

private:
    bool Valid(int index) const;
    std::vector<BlendShape> _shapes;
    mutable bool _warned = false;
};

}  // namespace engine
