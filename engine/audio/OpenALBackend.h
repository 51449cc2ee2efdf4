// Sound out of a real device through OpenAL: one streaming source fed with a
// short queue of 16-bit mono buffers that the mixer refills every frame, so
// the latency is the queue (kBuffers × kBufferFrames, about 90 ms at 44.1 kHz).
// The OpenAL headers stay in the .cpp; nothing else in the game sees them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenALBackend : public AudioBackend {
public:
    static constexpr int kBuffers = 8;
    static constexpr int kBufferFrames = 512;

    // Null when no device or context can be had; `why` then says what failed.
    static std::unique_ptr<OpenALBackend> Open(int sampleRate, std::string& why);
    ~OpenALBackend() override;
    OpenALBackend(const OpenALBackend&) = delete;
    OpenALBackend& operator=(const OpenALBackend&) = delete;

    const char* name() const override { return "openal"; }
    int sampleRate() const override { return _sampleRate; }
    // Room in the queue: every buffer the device has finished, whole buffers only.
    size_t FramesWanted(float unscaledDt) override;
    bool WantsSamples() const override { return true; }
    void Submit(std::span<const float> mono) override;

private:
    OpenALBackend() = default;
    int _sampleRate = 44100;
    void* _device = nullptr;   // ALCdevice*
    void* _context = nullptr;  // ALCcontext*
    unsigned _source = 0;
    std::vector<unsigned> _buffers;
    std::vector<unsigned> _free;  // buffers not in the queue, ready to be filled
    std::vector<short> _pcm;
};

}  // namespace engine
