// The sun's depth picture: a square depth texture seen from the light through
// an orthographic box fitted around the ground the camera sees. Sampled with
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
    // Aims the light box at the ground the camera sees (the plane y =
    // `groundY`, out to `maxDistance` metres from the camera) and at anything
    // up to `casterHeight` above it; `toSun` points at the sun. Things
    // between the sun and that area (up to `upwind` metres away) still cast
    // into it. The box moves in whole texels, so shadow edges do not crawl as
    // the camera follows the player.
    void FitToView(const glm::mat4& invViewProj, const glm::vec3& cameraPos, const glm::vec3& toSun, float maxDistance,
                   float groundY = 0.0f, float casterHeight = 4.0f, float upwind = 30.0f);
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
