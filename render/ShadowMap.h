// The sun's depth picture: a square depth texture seen from the light through
// an orthographic box fitted around where the camera looks. Sampled with
// hardware comparison, so every lookup is already a 2x2 filtered test.
#pragma once

#include <GLES3/gl3.h>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace render {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void Ensure(int size);
    // Aims the light box: `centre` is the middle of the shadowed area,
    // `radius` its half width in metres, `toSun` the direction to the sun.
    // The box moves in whole texels, so shadow edges do not crawl as the
    // camera moves.
    void Fit(const glm::vec3& centre, float radius, const glm::vec3& toSun);
    void BeginPass() const;

    const glm::mat4& lightViewProj() const { return _viewProj; }
    // World to shadow-map texture coordinates and depth (0..1).
    glm::mat4 textureMatrix() const;
    GLuint texture() const { return _texture; }
    int size() const { return _size; }

private:
    int _size = 0;
    GLuint _texture = 0, _fbo = 0;
    glm::mat4 _viewProj{1.0f};
};

}  // namespace render
