// Size of the window (or of the headless frame) in pixels, as the cameras and
// the UI see it. Screen points are pixels from the bottom-left corner, x to the
// right and y up; the platform flips window coordinates (top-left origin)
// before it hands pointer positions in.
#pragma once

#include <algorithm>

namespace engine {

struct Screen {
    // The portrait reference until the platform reports the real size.
    static inline int width = 1080;
    static inline int height = 1920;

    // Sizes below one pixel are taken as one, so nothing divides by zero.
    // The UI's Canvas::SetScreenSize calls this and then lays the canvases out
    // again; call that one when the window changes.
    static void SetSize(int w, int h) {
        width = std::max(w, 1);
        height = std::max(h, 1);
    }
    static float aspect() { return static_cast<float>(width) / static_cast<float>(height); }
};

}  // namespace engine
