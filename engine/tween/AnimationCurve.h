// A keyframed float curve: the shape of a piece of trash's flight and shrink
// toward the vacuum, and an ease for tweens that want a hand-drawn feel.
// Cubic Hermite between keys; held flat at the first and last key outside them.
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    // Slopes in value per unit of time, arriving at and leaving the key. An
    // infinite slope holds the key's value until the next key (a step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two keys.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both keys: a smooth start and a smooth stop.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    // Keeps the keys ordered by time; returns the index of the new key.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }
    bool empty() const { return _keys.empty(); }

private:
    void Sort();
    std::vector<Keyframe> _keys;
};

}  // namespace engine
