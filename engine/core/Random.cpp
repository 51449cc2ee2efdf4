/*
 * Draws every value from one shared generator, so results depend on the seed and on the exact
 * order and number of calls. InitState restarts the sequence.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {
uint32_t g_seed = 12345;
std::mt19937& Engine() {
    static std::mt19937 e(g_seed);
    return e;
}
// 24 random bits mapped onto [0, 1] with both ends reachable.
float Unit() {
    // A float holds 24-bit integers exactly, so the largest value divides to exactly 1.
    uint32_t bits = Engine()() >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    g_seed = seed;
    Engine().seed(seed);
}

uint32_t Random::Seed() { return g_seed; }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened to 64 bits because b - a can overflow an int, as with -2000000000 and 2000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    std::uniform_int_distribution<uint64_t> d(0, span - 1);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(d(Engine())));
}

float Random::Range(float a, float b) { return a + (b - a) * Unit(); }

float Random::Value() { return Unit(); }

// Draws from the enclosing cube until a point falls inside, which keeps the density even; the
// number of draws varies.
glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        glm::vec3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        glm::vec2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (p.x * p.x + p.y * p.y <= 1.f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        glm::vec3 p = InsideUnitSphere();
        float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        // A vector near zero has no reliable direction, so it is drawn again.
        if (len > 1e-4f) return p / len;
    }
}

}  // namespace engine
