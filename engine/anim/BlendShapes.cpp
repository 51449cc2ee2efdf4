/*
 * Keeps a list of named shapes and blends them by weight into one stretch and one shift. A shape's
 * index is its position in the list, and by-index access goes through one range check, so a bad
 * index reads as empty or 0.
 */
#include "engine/anim/BlendShapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

int BlendShapes::AddBlendShape(std::string name, const glm::vec3& fullScale, const glm::vec3& fullOffset) {
    _shapes.push_back(BlendShape{std::move(name), fullScale, fullOffset, 0.0f});
    return static_cast<int>(_shapes.size()) - 1;
}

int BlendShapes::GetBlendShapeIndex(std::string_view name) const {
    for (size_t k = 0; k < _shapes.size(); ++k)
        if (_shapes[k].name == name) return static_cast<int>(k);
    return -1;
}

const std::string& BlendShapes::GetBlendShapeName(int index) const {
    static const std::string none;
    return Valid(index) ? _shapes[index].name : none;
}

bool BlendShapes::Valid(int index) const {
    if (index >= 0 && index < static_cast<int>(_shapes.size())) return true;
    // One flag serves the whole component: after the first bad index, later ones are refused
    // silently, whichever index they use.
    if (!_warned) {
        _warned = true;
        Log::Warn(Format("[BlendShapes] {0} has no blend shape {1} ({2} shapes)",
                         {gameObject().name, std::to_string(index), std::to_string(_shapes.size())}));
    }
    return false;
}

void BlendShapes::SetBlendShapeWeight(int index, float weight) {
    if (!Valid(index)) return;
    // std::clamp would let NaN through and spoil both morph results, so non-finite weights become
    // 0, infinity included.
    _shapes[index].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 100.0f) : 0.0f;
}

float BlendShapes::GetBlendShapeWeight(int index) const { return Valid(index) ? _shapes[index].weight : 0.0f; }

// Stretches multiply: two shapes of fullScale 2 at weight 50 give 1.5 × 1.5 = 2.25.
glm::vec3 BlendShapes::MorphScale() const {
    glm::vec3 s(1.0f);
    for (const auto& b : _shapes) s *= glm::vec3(1.0f) + (b.fullScale - glm::vec3(1.0f)) * (b.weight / 100.0f);
    return s;
}

glm::vec3 BlendShapes::MorphOffset() const {
    glm::vec3 o(0.0f);
    for (const auto& b : _shapes) o += b.fullOffset * (b.weight / 100.0f);
    return o;
}

}  // namespace engine
