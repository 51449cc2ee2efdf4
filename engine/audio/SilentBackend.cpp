#include "engine/audio/SilentBackend.h"

#include <cmath>

namespace engine {

size_t SilentBackend::FramesWanted(float unscaledDt) {
    if (!(unscaledDt > 0.0f)) return 0;
    _owed += static_cast<double>(unscaledDt) * _sampleRate;
    // A hair of slack so that steps like 0.01 s, which are not exact in
    // binary, still give their whole 441 frames instead of 440 now and then.
    double whole = std::floor(_owed + 1e-3);
    _owed -= whole;
    return static_cast<size_t>(whole);
}

void SilentBackend::Submit(std::span<const float> mono) {
    if (_capture) _captured.insert(_captured.end(), mono.begin(), mono.end());
}

}  // namespace engine
