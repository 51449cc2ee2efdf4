/*
 * Owns the framebuffers and renderbuffers of an offscreen picture. Ensure must run first, with a
 * GL context current: it builds the draw buffer and, when multisampling, a second single-sample
 * one. A frame then goes Bind, draw, Resolve, optional drawing after BindResolved, and last
 * BlitToScreen or ReadPixels. The methods that show or read the picture take the resolve buffer if
 * it exists and the draw buffer otherwise, so callers need not know which case holds.
 */
#include "render/FrameTarget.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace render {

FrameTarget::~FrameTarget() { Free(); }

void FrameTarget::Free() {
    if (_drawFbo) glDeleteFramebuffers(1, &_drawFbo);
    if (_resolveFbo) glDeleteFramebuffers(1, &_resolveFbo);
    GLuint rbs[] = {_colorRb, _depthRb, _resolveRb};
    for (GLuint rb : rbs)
        if (rb) glDeleteRenderbuffers(1, &rb);
    // Zeroed names let Free run twice without deleting a name again, and a zero _resolveFbo is
    // what tells the other methods that there is no multisampling.
    _drawFbo = _resolveFbo = _colorRb = _depthRb = _resolveRb = 0;
}

void FrameTarget::Ensure(int width, int height, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Compares the sample count asked for, not the clamped one: asking for 8 where GL allows 4
    // stores 4 in _samples, and a test against that would rebuild the buffers on every call.
    if (width == _width && height == _height && samples == _askedSamples && _drawFbo) return;
    Free();
    _askedSamples = samples;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _samples = samples > 1 ? std::min(samples, static_cast<int>(maxSamples)) : 0;
    _width = width;
    _height = height;

    glGenFramebuffers(1, &_drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    glGenRenderbuffers(1, &_colorRb);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorRb);
    // With _samples 0 this gives plain single-sample storage, so one path serves both cases.
    // Colour and depth need equal sample counts or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorRb);
    glGenRenderbuffers(1, &_depthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Log::Error("[render] the frame buffer is incomplete");

    if (_samples > 0) {
        glGenFramebuffers(1, &_resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo);
        glGenRenderbuffers(1, &_resolveRb);
        glBindRenderbuffer(GL_RENDERBUFFER, _resolveRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolveRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            engine::Log::Error("[render] the resolve buffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void FrameTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _drawFbo);
    glViewport(0, 0, _width, _height);
}

void FrameTarget::BindResolved() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFbo ? _resolveFbo : _drawFbo);
    glViewport(0, 0, _width, _height);
}

void FrameTarget::Resolve() const {
    if (!_resolveFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFbo);
    // A multisample resolve needs the same rectangle and colour format on both sides, hence RGBA8
    // in both buffers.
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void FrameTarget::BlitToScreen(int screenWidth, int screenHeight) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo ? _resolveFbo : _drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    bool same = screenWidth == _width && screenHeight == _height;
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, screenWidth, screenHeight, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> FrameTarget::ReadPixels() const {
    std::vector<uint8_t> rgba(static_cast<size_t>(_width) * _height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _resolveFbo ? _resolveFbo : _drawFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL rows start at the bottom; pictures start at the top.
    const size_t row = static_cast<size_t>(_width) * 4;
    std::vector<uint8_t> tmp(row);
    // Swaps rows in pairs from the outside in; with 5 rows, 0 and 4 then 1 and 3 change places and
    // row 2 stays.
    for (int y = 0; y < _height / 2; ++y) {
        uint8_t* a = rgba.data() + y * row;
        uint8_t* b = rgba.data() + (_height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The alpha channel holds blending leftovers; a picture is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return rgba;
}

}  // namespace render
