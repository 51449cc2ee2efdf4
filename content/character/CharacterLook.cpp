/*
 * Builds the coloured meshes of one figure and hangs them on the bones of a rig. For each kind of
 * part, Dress makes a cache key with Key, gives Mesh::Cached a builder that joins simple shapes
 * into one mesh, and passes the result to Attach, which puts a renderer on the bone. Shapes are
 * placed relative to the bone's pivot, so their offsets depend on the pivots set up in
 * CharacterSkeleton.
 */
#include "content/character/CharacterLook.h"

#include <cstdio>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/Look.h"
#include "content/character/CharacterSkeleton.h"
#include "engine/gfx/MeshRenderer.h"

namespace content {

namespace {

using engine::Mesh;
using glm::mat4;
using glm::vec3;
using glm::vec4;
using D = CharacterDimensions;

// Prints three decimals per channel, so the default shirt on the torso gives
// "character.torso:0.490,0.330,1.000", and colours that round to the same thousandths share a key.
// A colour with channels from 0 to 1 takes 18 characters, well within buf.
std::string Key(const char* part, std::initializer_list<vec3> colours) {
    std::string k = std::string("character.") + part;
    char buf[48];
    for (const vec3& c : colours) {
        std::snprintf(buf, sizeof buf, ":%.3f,%.3f,%.3f", c.x, c.y, c.z);
        k += buf;
    }
    return k;
}

void Attach(engine::GameObject* bone, engine::MeshHandle mesh) {
    if (!bone) return;
    auto& r = bone->AddComponent<engine::MeshRenderer>();
    r.mesh = std::move(mesh);
    // The colours are already in the mesh, one per appended shape, so the material stays white.
    r.material = engine::Material::Color(1.0f, 1.0f, 1.0f);
}

}  // namespace

void CharacterLook::Dress(CharacterRig& rig) const {
    const vec4 shirtC(shirt, 1), trousersC(trousers, 1), skinC(skin, 1), hairC(hair, 1), bagC(bag, 1);
    const vec4 dark(0.16f, 0.13f, 0.22f, 1.0f), white(1.0f), cheek(1.0f, 0.62f, 0.62f, 1.0f);

    Attach(rig.bone(CharacterRig::Body), Mesh::Cached(Key("torso", {shirt}), [&] {
               Mesh m;
               // Raised by half its height, 0.24, so the torso stands on the hip pivot instead of
               // being centred on it.
               m.Append(*Mesh::RoundedBox({D::torsoWidth, D::torsoHeight, D::torsoDepth}, 0.13f, 2),
                        AtScaled({0, D::torsoHeight * 0.5f, 0}), shirtC);
               m.Append(*Mesh::RoundedBox({D::torsoWidth + 0.02f, 0.09f, D::torsoDepth + 0.02f}, 0.04f, 1),
                        AtScaled({0, 0.05f, 0}), trousersC);
               return m;
           }));

    Attach(
        rig.bone(CharacterRig::Head), Mesh::Cached(Key("head", {skin, hair}), [&] {
            Mesh m;
            const float r = D::headRadius;
            const vec3 c(0, D::neckToHeadCentre, 0);
            m.Append(*Mesh::Cylinder(0.09f, 0.14f, 8), AtScaled({0, 0.05f, 0}), skinC);
            // The centre is 0.34 above the neck pivot and the radius 0.36, so the sphere dips 0.02
            // below the pivot and overlaps the neck without a gap.
            m.Append(*Mesh::Sphere(r, 16, 10), AtScaled(c), skinC);
            // Hair: a slightly larger cap over the top and back of the head.
            m.Append(*Mesh::Sphere(r * 1.05f, 16, 10), AtScaled(c + vec3(0, 0.1f, -0.07f), {1.0f, 0.85f, 1.0f}), hairC);
            m.Append(*Mesh::Sphere(0.1f, 10, 6), AtScaled(c + vec3(0.0f, r * 0.95f, -0.05f)), hairC);
            for (float s : {-1.0f, 1.0f}) {
                // Big dark eyes with a spark of light: the face reads from far above.
                m.Append(*Mesh::Sphere(0.065f, 10, 6),
                         AtScaled(c + vec3(s * 0.14f, 0.02f, r * 0.86f), {0.85f, 1.25f, 0.7f}), dark);
                // The -0.02 is not multiplied by s, so both sparks sit on the same side of their
                // eyes, as if lit by one light.
                m.Append(*Mesh::Sphere(0.022f, 6, 4), AtScaled(c + vec3(s * 0.14f - 0.02f, 0.06f, r * 0.86f + 0.045f)),
                         white);
                m.Append(*Mesh::Sphere(0.05f, 8, 5), AtScaled(c + vec3(s * 0.22f, -0.1f, r * 0.8f), {1.0f, 0.6f, 0.5f}),
                         cheek);
                m.Append(*Mesh::Sphere(0.07f, 8, 5), AtScaled(c + vec3(s * r * 0.98f, -0.02f, 0.0f)), skinC);
            }
            // Turned 90 degrees about z, because a capsule stands along y and the mouth has to lie
            // across the face.
            m.Append(*Mesh::Capsule(0.02f, 0.1f, 6), AtScaled(c + vec3(0, -0.12f, r * 0.92f), vec3(1.0f), {0, 0, 90}),
                     dark);
            return m;
        }));

    auto arm = Mesh::Cached(Key("arm", {shirt, skin}), [&] {
        Mesh m;
        m.Append(*Mesh::Capsule(D::armRadius + 0.01f, 0.24f, 10), AtScaled({0, -0.08f, 0}), shirtC);
        m.Append(*Mesh::Capsule(D::armRadius, D::armLength - 0.04f, 10), AtScaled({0, -D::armLength * 0.5f, 0}), skinC);
        m.Append(*Mesh::Sphere(0.085f, 10, 6), AtScaled({0, -D::armLength + 0.02f, 0}), skinC);
        return m;
    });
    // Every shape of the arm lies at x = 0, so one mesh fits both sides without mirroring.
    Attach(rig.bone(CharacterRig::ArmL), arm);
    Attach(rig.bone(CharacterRig::ArmR), arm);

    auto leg = Mesh::Cached(Key("leg", {trousers}), [&] {
        Mesh m;
        m.Append(*Mesh::Capsule(D::legRadius, D::hipHeight, 10), AtScaled({0, -D::hipHeight * 0.5f + 0.02f, 0}),
                 trousersC);
        m.Append(*Mesh::Sphere(0.11f, 10, 6), AtScaled({0, -D::hipHeight + 0.05f, 0.04f}, {1.0f, 0.6f, 1.35f}), white);
        // The sole is 0.03 thick and centred 0.015 above the end of the leg, which puts its
        // underside exactly on the ground at rest.
        m.Append(*Mesh::Box({0.2f, 0.03f, 0.28f}), AtScaled({0, -D::hipHeight + 0.015f, 0.04f}), dark);
        return m;
    });
    Attach(rig.bone(CharacterRig::LegL), leg);
    Attach(rig.bone(CharacterRig::LegR), leg);

    Attach(rig.bone(CharacterRig::Bag), Mesh::Cached(Key("bag", {bag}), [&] {
               Mesh m;
               const float depth = D::bagDepth;
               // Shifted back by half its depth, so the front face lies at the pivot on the
               // torso's back. Scaling the bone then makes the bag grow toward -z.
               m.Append(*Mesh::RoundedBox({D::bagWidth, D::bagTall, depth}, 0.1f, 2), AtScaled({0, 0, -depth * 0.5f}),
                        bagC);
               m.Append(*Mesh::RoundedBox({D::bagWidth * 0.7f, D::bagTall * 0.4f, 0.08f}, 0.04f, 1),
                        AtScaled({0, -0.08f, -depth - 0.02f}), bagC * vec4(0.88f, 0.82f, 0.7f, 1.0f));
               m.Append(*Mesh::Box({D::bagWidth * 0.5f, 0.05f, 0.02f}), AtScaled({0, 0.14f, -depth - 0.005f}), white);
               for (float s : {-1.0f, 1.0f})
                   m.Append(*Mesh::Box({0.06f, D::bagTall * 0.9f, 0.04f}), AtScaled({s * 0.14f, 0.02f, 0.01f}), dark);
               return m;
           }));
}

}  // namespace content
