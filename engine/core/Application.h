// App-wide settings the game asks of the engine: frame-rate cap, vertical
// sync and the anti-aliasing sample count, and the app's version. The desktop loop and the renderer
// read them every frame; headless runs ignore them.
#pragma once

namespace engine {

struct Application {
    static inline int targetFrameRate = -1;  // frames per second; -1 = no cap
    static inline int vSyncCount = 1;        // 0 = off
    static inline int antiAliasing = 0;      // multisample count: 0 or 2, 4, 8
    static inline bool isHeadless = false;
    // The version the build was made as (the project's version in CMakeLists.txt).
#ifdef RB_VERSION
    static inline const char* version = RB_VERSION;
#else
    static inline const char* version = "dev";
#endif
};

}  // namespace engine
