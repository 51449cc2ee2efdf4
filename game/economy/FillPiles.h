// The heap of piles a machine shows over its hopper as it fills: the first
// unit shows pile 0, then one more pile for every `unitsPerPile` units, stepped
// one pile at a time; empty hides them all. Shared by the coin and burn
// machines, whose only difference is the units a pile stands for.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace game {

// The children of `container`, each hidden: a machine's piles at creation.
std::vector<engine::Ref<engine::GameObject>> TakeHiddenPiles(engine::GameObject* container);

// `current`: index of the highest pile shown, -1 for none; updated in place.
// A fill beyond the piles there are stays at the top pile.
void StepFillPiles(std::vector<engine::Ref<engine::GameObject>>& piles, int& current, int units, int unitsPerPile);

}  // namespace game
