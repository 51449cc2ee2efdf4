// Frame time as the game sees it. The world sets these at the start of every
// frame; game code only reads them (and sets timeScale). Seconds throughout.
#pragma once

#include <cstdint>

namespace engine {

struct Time {
    static inline float deltaTime = 0.0f;          // this frame, scaled by timeScale
    static inline float unscaledDeltaTime = 0.0f;  // this frame, wall-clock step of the loop
    static inline float timeScale = 1.0f;          // 0 freezes scaled time (pause)
    // A full-screen overlay (an ad) covers the game: scaled time stands still
    // under it, as on a phone, where the app does not run beneath the ad. Set
    // by whoever puts the overlay up; timeScale is left alone.
    static inline bool heldByOverlay = false;
    static inline double time = 0.0;  // scaled seconds since the world began
    static inline double unscaledTime = 0.0;
    static inline int64_t frameCount = 0;  // frames completed
    // Longest step a single frame may take; a hitch beyond it is cut so that
    // physics and timers never jump through walls or zones.
    static inline float maximumDeltaTime = 1.0f / 3.0f;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        heldByOverlay = false;
        time = unscaledTime = 0.0;
        frameCount = 0;
    }
};

}  // namespace engine
