// The body parts of a townsperson: a 1.7 m chibi figure with a big head, short
// legs and a backpack, as named child objects that the CharacterRig moves and
// the renderer hangs meshes on.
//
//   root (feet on the ground, facing +z)
//   ├─ body      hips; the torso rises along +y from here
//   │  ├─ head   neck; the head sits above it
//   │  ├─ armL   left shoulder (-x); the arm hangs along -y
//   │  ├─ armR   right shoulder (+x)
//   │  └─ bag    backpack, at the back surface of the torso; it bulges toward -z
//   ├─ legL      left hip joint; the leg hangs along -y to the ground
//   └─ legR      right hip joint
#pragma once

#include "content/character/CharacterRig.h"
#include "engine/core/GameObject.h"

namespace content {

// Sizes in metres, for the meshes that are hung on the parts.
struct CharacterDimensions {
    static constexpr float height = 1.7f;
    static constexpr float hipHeight = 0.5f;    // = leg length
    static constexpr float hipSpacing = 0.13f;  // each leg's joint from the middle
    static constexpr float legRadius = 0.09f;
    static constexpr float torsoHeight = 0.48f;  // hips to neck
    static constexpr float torsoWidth = 0.5f;
    static constexpr float torsoDepth = 0.34f;
    static constexpr float headRadius = 0.36f;
    static constexpr float neckToHeadCentre = 0.34f;  // top of head at 1.68 m
    static constexpr float shoulderHeight = 0.40f;    // above the hips
    static constexpr float shoulderSpacing = 0.31f;
    static constexpr float armLength = 0.40f;
    static constexpr float armRadius = 0.07f;
    static constexpr float bagHeight = 0.24f;  // bag pivot above the hips
    static constexpr float bagWidth = 0.40f;
    static constexpr float bagTall = 0.46f;
    static constexpr float bagDepth = 0.26f;
};

// Creates the parts under `root`, an Animator on it (unless it has one) set up
// with the character controller, a BlendShapes on the bag with its "swell"
// shape, and the rig that poses them. Returns the rig.
CharacterRig& BuildCharacterSkeleton(engine::GameObject& root);

}  // namespace content
