/*
 * Streams 16-bit mono sound to the default OpenAL device through a fixed set of buffers that
 * circulate between the free list and the source's queue. FramesWanted reclaims played buffers and
 * Submit refills and queues them, so each frame calls them in that order.
 */
#include "engine/audio/OpenALBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<OpenALBackend> OpenALBackend::Open(int sampleRate, std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "alcOpenDevice failed";
        return nullptr;
    }
    const ALCint attrs[] = {ALC_FREQUENCY, sampleRate, 0};
    ALCcontext* context = alcCreateContext(device, attrs);
    if (!context || !alcMakeContextCurrent(context)) {
        why = "alcCreateContext failed";
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // From here the object owns device and context, so an early return releases both through the
    // destructor.
    std::unique_ptr<OpenALBackend> b(new OpenALBackend());
    b->_sampleRate = sampleRate;
    b->_device = device;
    b->_context = context;
    // Clears any earlier error, so the check below reports only on the source and buffer creation.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    b->_buffers.resize(kBuffers);
    alGenBuffers(kBuffers, reinterpret_cast<ALuint*>(b->_buffers.data()));
    if (alGetError() != AL_NO_ERROR) {
        why = "no streaming source or buffers";
        b->_buffers.clear();  // the destructor must not delete what was not made
        return nullptr;
    }
    b->_source = source;
    // A plain 2D stream: no distance model, no Doppler, straight to the speakers.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    // All buffers start free, so the first FramesWanted asks for 8 × 512 = 4096 frames.
    b->_free = b->_buffers;
    return b;
}

OpenALBackend::~OpenALBackend() {
    if (!_context) return;
    // AL calls act on the current context, so ours must be current before its objects are deleted.
    alcMakeContextCurrent(static_cast<ALCcontext*>(_context));
    if (_source) {
        alSourceStop(_source);
        // Detaches the queue first: OpenAL refuses to delete buffers still attached to a source.
        alSourcei(_source, AL_BUFFER, 0);
        alDeleteSources(1, &_source);
    }
    if (!_buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(_buffers.size()), _buffers.data());
    // Teardown runs in reverse order: the context is released, then destroyed, and the device
    // closes last.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
}

size_t OpenALBackend::FramesWanted(float) {
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    // Only processed buffers can be unqueued; three of them add 1536 frames of room.
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_source, 1, &b);
        _free.push_back(b);
    }
    return _free.size() * kBufferFrames;
}

void OpenALBackend::Submit(std::span<const float> mono) {
    size_t offset = 0;
    // Takes whole buffers only, which matches the multiples of kBufferFrames that FramesWanted
    // returns.
    while (offset + kBufferFrames <= mono.size() && !_free.empty()) {
        _pcm.resize(kBufferFrames);
        for (int i = 0; i < kBufferFrames; ++i)
            _pcm[i] = static_cast<short>(std::lround(std::clamp(mono[offset + i], -1.0f, 1.0f) * 32767.0f));
        ALuint b = _free.front();
        _free.erase(_free.begin());
        // OpenAL copies the samples here, so _pcm can be reused for the next buffer.
        alBufferData(b, AL_FORMAT_MONO16, _pcm.data(), kBufferFrames * sizeof(short), _sampleRate);
        alSourceQueueBuffers(_source, 1, &b);
        offset += kBufferFrames;
    }
    // A long frame lets the queue run dry and the source stop: start it again.
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    // Playing a source that already plays would restart its queue from the beginning, hence the
    // state check.
    if (state != AL_PLAYING) alSourcePlay(_source);
}

}  // namespace engine
