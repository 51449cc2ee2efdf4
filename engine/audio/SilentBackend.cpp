#include "engine/audio/SilentBackend.h"

#include <cmath>

namespace engine {

size_t SilentBackend::FramesWanted(float unscaledDt) {
    if (!(unscaledDt > 0.0f)) return 0;
    _owed += static_cast<double>(unscaledDt) * _sampleRate;
    double whole = std::floor(_owed);
    _owed -= whole;
    return static_cast<size_t>(whole);
}

void SilentBackend::Submit(std::span<const float> mono) {
    if (_capture) _captured.insert(_captured.end(), mono.begin(), mono.end());
}

}  // namespace engine
