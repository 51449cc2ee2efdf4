/*
 * Picks start values and evaluates the over-life keys. Both Evaluate methods hold the first key
 * before its time and the last after its time, and blend between the two keys around t, which
 * relies on time order.
 */
#include "engine/fx/ParticleTypes.h"

#include <glm/common.hpp>

#include "engine/core/Random.h"

namespace engine {

float MinMaxFloat::Sample() const { return min == max ? min : Random::Range(min, max); }

glm::vec4 MinMaxColor::Sample() const { return min == max ? min : glm::mix(min, max, Random::Value()); }

glm::vec4 ParticleGradient::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(1.0f);
    if (t <= keys.front().time) return keys.front().color;
    for (size_t k = 1; k < keys.size(); ++k) {
        if (t <= keys[k].time) {
            float span = keys[k].time - keys[k - 1].time;
            // With keys at 0.2 and 0.6, t = 0.3 gives f = 0.25. Two keys at one time make a jump
            // just after it.
            float f = span > 0.0f ? (t - keys[k - 1].time) / span : 1.0f;
            return glm::mix(keys[k - 1].color, keys[k].color, f);
        }
    }
    return keys.back().color;
}

float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t k = 1; k < keys.size(); ++k) {
        if (t <= keys[k].time) {
            float span = keys[k].time - keys[k - 1].time;
            float f = span > 0.0f ? (t - keys[k - 1].time) / span : 1.0f;
            return keys[k - 1].value + (keys[k].value - keys[k - 1].value) * f;
        }
    }
    return keys.back().value;
}

}  // namespace engine
