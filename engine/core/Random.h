// The one random source of the game. Headless runs seed it from the command
// line, so the same seed and the same input give the same run.
// Integers come from [a, b) (upper bound excluded); floats from [a, b] inclusive.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static uint32_t Seed();
    // a .. b-1; returns a when b <= a.
    static int Range(int a, int b);
    // a .. b, both included; a == b returns a; reversed bounds are accepted.
    static float Range(float a, float b);
    static float Value();  // 0 .. 1 inclusive
    static glm::vec3 InsideUnitSphere();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 OnUnitSphere();
};

}  // namespace engine
