// The offscreen picture every frame is drawn into: colour and depth,
// multisampled when asked, resolved into a plain colour buffer that is shown
// on screen by a blit or read back for a screenshot. Drawing into our own
// target keeps window, invisible window and screenshot on one path.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace render {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // (Re)makes the buffers when the size or the sample count changed.
    // `samples` 0 or 1 means no multisampling; clamped to what GL supports.
    void Ensure(int width, int height, int samples);
    // Makes it the draw target with a full viewport.
    void Bind() const;
    // Multisampled colour into the resolved buffer (a no-op without MSAA).
    void Resolve() const;
    // Makes the resolved buffer the draw target (drawing after the resolve
    // costs one sample per pixel: the UI, which smooths its own edges).
    void BindResolved() const;
    // Copies the resolved picture into framebuffer 0 at the given size.
    void BlitToScreen(int screenWidth, int screenHeight) const;
    // RGBA rows, top row first.
    std::vector<uint8_t> ReadPixels() const;

    int width() const { return _width; }
    int height() const { return _height; }
    int samples() const { return _samples; }

private:
    void Free();

    int _width = 0, _height = 0, _samples = 0, _askedSamples = -1;
    GLuint _drawFbo = 0, _colorRb = 0, _depthRb = 0;
    GLuint _resolveFbo = 0, _resolveRb = 0;  // only with MSAA
};

}  // namespace render
