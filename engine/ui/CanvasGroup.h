// Opacity and input switches for a whole UI subtree: the HUD fades out during
// an offer by setting one group's alpha. Groups multiply down the tree. A
// subtree whose opacity is (nearly) 0, or whose group does not block
// raycasts, lets the finger through to what lies below; one that is not
// interactable still catches the finger but its buttons do not fire.
// A disabled group has no effect.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // Below this opacity a subtree is taken as hidden and catches no finger.
    static constexpr float kInvisibleAlpha = 0.001f;

    float alpha = 1.0f;  // 0..1
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the enabled groups on `t` and above it.
    static float AlphaAt(const Transform& t);
    // False when a group on `t` or above it is not interactable.
    static bool InteractableAt(const Transform& t);
};

}  // namespace engine
