// The backend without a device (tests, headless runs, machines without sound):
// it asks for as many frames as the frame's unscaled step holds, so play heads
// move exactly as they would on a device, and can keep what was mixed.
#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentBackend : public AudioBackend {
public:
    explicit SilentBackend(int sampleRate = 44100) : _sampleRate(sampleRate) {}

    const char* name() const override { return "silent"; }
    int sampleRate() const override { return _sampleRate; }
    size_t FramesWanted(float unscaledDt) override;
    bool WantsSamples() const override { return _capture; }
    void Submit(std::span<const float> mono) override;

    // Keeps every submitted frame from now on (tests listen to the mix).
    void SetCapture(bool on) { _capture = on; }
    const std::vector<float>& captured() const { return _captured; }
    void ClearCaptured() { _captured.clear(); }

private:
    int _sampleRate;
    double _owed = 0.0;  // fraction of a frame carried to the next step
    bool _capture = false;
    std::vector<float> _captured;
};

}  // namespace engine
