/*
 * Keeps a square depth texture and fits the sun's orthographic view to the ground the camera sees.
 * Ensure must run before FitToView, which divides the covered area by the texture size, and before
 * BeginPass, which binds the frame buffer. The matrix from FitToView serves both the depth pass
 * and, through textureMatrix, the later lookups.
 */
#include "render/ShadowMap.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"

namespace render {

ShadowMap::~ShadowMap() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_texture) glDeleteTextures(1, &_texture);
}

void ShadowMap::Ensure(int size) {
    if (size == _size && _texture) return;
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_texture) glDeleteTextures(1, &_texture);
    _size = size;
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // ES 3.0 filters a depth texture linearly only in compare mode. A lookup then yields 1 where
    // the reference depth is at or before the stored one, meaning lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _texture, 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, so colour output is turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        engine::Log::Error("[render] the shadow map frame buffer is incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::FitToView(const glm::mat4& invViewProj, const glm::vec3& cameraPos, const glm::vec3& toSun,
                          float maxDistance, float groundY, float casterHeight, float upwind) {
    glm::vec3 dir = glm::normalize(toSun);
    // With the sun almost overhead, the usual up vector would be nearly parallel to the view
    // direction and lookAt would degenerate.
    glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 rot = glm::lookAt(glm::vec3(0.0f), -dir, up);

    // Where the corners of the view meet the ground (or give out).
    glm::vec3 lo(1e30f), hi(-1e30f);
    auto add = [&](const glm::vec3& world) {
        glm::vec3 p = glm::vec3(rot * glm::vec4(world, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    };
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            glm::vec4 n = invViewProj * glm::vec4(x, y, -1.0f, 1.0f);
            glm::vec4 f = invViewProj * glm::vec4(x, y, 1.0f, 1.0f);
            glm::vec3 d = glm::normalize(glm::vec3(f) / f.w - glm::vec3(n) / n.w);
            float t = maxDistance;
            // Only rays heading down can meet the ground: from 10 above it with d.y = -0.5, t is
            // 20. Others keep maxDistance and are dropped onto the ground below.
            if (d.y < -1e-4f) t = std::min(t, (groundY - cameraPos.y) / d.y);
            glm::vec3 g = cameraPos + d * std::max(t, 0.0f);
            g.y = groundY;
            add(g);
            add(g + glm::vec3(0.0f, casterHeight, 0.0f));
        }

    // Whole texels; the size is rounded up to whole metres so that it stays
    // put while the view only slides.
    const float size = static_cast<float>(_size > 0 ? _size : 1);
    // A span of 20.3 becomes 21, one of 20.6 becomes 22.
    glm::vec2 extent = glm::ceil(glm::vec2(hi - lo) + 0.5f);
    glm::vec2 texel = extent / size;
    glm::vec2 minCorner = glm::floor(glm::vec2(lo) / texel) * texel;
    // Flooring can move the low corner down by up to a texel; the extra texel keeps the high side
    // covered.
    glm::vec2 maxCorner = minCorner + extent + texel;
    // The view looks along -z, so hi.z is nearest the sun. Pulling the near plane back by upwind
    // lets casters outside the view still throw shadows into it.
    glm::mat4 proj = glm::ortho(minCorner.x, maxCorner.x, minCorner.y, maxCorner.y, -hi.z - upwind, -lo.z + 1.0f);
    _viewProj = proj * rot;
}

void ShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glViewport(0, 0, _size, _size);
    glClear(GL_DEPTH_BUFFER_BIT);
}

glm::mat4 ShadowMap::textureMatrix() const {
    // Scaling comes first, then the shift: -1 goes to 0 and 1 to 1, for depth as well.
    glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * _viewProj;
}

}  // namespace render
