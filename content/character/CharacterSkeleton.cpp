/*
 * Creates the bones as child objects and wires them to an animator and a rig. Part places each one
 * relative to its parent, and BuildCharacterSkeleton then connects the components, capturing the
 * rest pose last, before any motion has moved a bone.
 */
#include "content/character/CharacterSkeleton.h"

#include "content/character/CharacterAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/core/World.h"

namespace content {

namespace {

using D = CharacterDimensions;

engine::GameObject& Part(engine::GameObject& parent, const char* name, const glm::vec3& at) {
    engine::GameObject& o = parent.world().CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

}  // namespace

CharacterRig& BuildCharacterSkeleton(engine::GameObject& root) {
    engine::GameObject& body = Part(root, "body", {0.0f, D::hipHeight, 0.0f});
    engine::GameObject& head = Part(body, "head", {0.0f, D::torsoHeight, 0.0f});
    engine::GameObject& armL = Part(body, "armL", {-D::shoulderSpacing, D::shoulderHeight, 0.0f});
    engine::GameObject& armR = Part(body, "armR", {D::shoulderSpacing, D::shoulderHeight, 0.0f});
    engine::GameObject& bag = Part(body, "bag", {0.0f, D::bagHeight, -D::torsoDepth * 0.5f});
    // Parented to the root, so leaning or twisting the torso does not drag the legs along.
    engine::GameObject& legL = Part(root, "legL", {-D::hipSpacing, D::hipHeight, 0.0f});
    engine::GameObject& legR = Part(root, "legR", {D::hipSpacing, D::hipHeight, 0.0f});

    // Full cargo: wider, a little taller and much deeper, bulging away from
    // the back so it never sinks into the body.
    auto& shapes = bag.AddComponent<engine::BlendShapes>();
    shapes.AddBlendShape("swell", {1.35f, 1.25f, 1.7f}, {0.0f, 0.03f, -0.08f});

    engine::Animator* animator = root.GetComponent<engine::Animator>();
    if (!animator) animator = &root.AddComponent<engine::Animator>();
    SetUpCharacterAnimator(*animator);

    auto& rig = root.AddComponent<CharacterRig>();
    rig.animator = animator;
    // Must follow the order of CharacterRig::Bone, where the bag comes last, although it is
    // created before the legs.
    rig.bones = {&body, &head, &armL, &armR, &legL, &legR, &bag};
    // Needs the bones assigned first; the left hip's height becomes the rig's leg length, 0.5.
    rig.CaptureRestPose();
    return rig;
}

}  // namespace content
