// Where the mixed sound goes. The audio system mixes on the main thread, once
// per frame after Update, and hands the backend mono float frames at
// sampleRate(); the backend decides how many frames it wants each frame.
#pragma once

#include <cstddef>
#include <span>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual int sampleRate() const = 0;
    // Frames to mix this frame. `unscaledDt` is the frame's wall-clock step;
    // a device backend may ignore it and answer with the room in its queue.
    virtual size_t FramesWanted(float unscaledDt) = 0;
    // False when nobody listens: the mixer then only moves the play heads.
    virtual bool WantsSamples() const = 0;
    // Exactly the number of frames FramesWanted asked for, clamped to -1..1.
    virtual void Submit(std::span<const float> mono) = 0;
};

}  // namespace engine
