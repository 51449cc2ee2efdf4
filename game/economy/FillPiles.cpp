/*
 * Keeps the piles in view in line with a machine's unit count, with `current` carrying the state
 * between calls. A single call steps through as many piles as the change needs.
 */
#include "game/economy/FillPiles.h"

#include <algorithm>

namespace game {

namespace {
void Show(std::vector<engine::Ref<engine::GameObject>>& piles, int index, bool show) {
    if (index < 0 || index >= static_cast<int>(piles.size())) return;
    if (auto* pile = piles[static_cast<size_t>(index)].Get()) pile->SetActive(show);
}
}  // namespace

std::vector<engine::Ref<engine::GameObject>> TakeHiddenPiles(engine::GameObject* container) {
    std::vector<engine::Ref<engine::GameObject>> piles;
    if (!container) return piles;
    for (int i = 0; i < container->transform().childCount(); ++i) {
        engine::GameObject& pile = container->transform().GetChild(i)->gameObject();
        pile.SetActive(false);
        piles.emplace_back(&pile);
    }
    return piles;
}

void StepFillPiles(std::vector<engine::Ref<engine::GameObject>>& piles, int& current, int units, int unitsPerPile) {
    const int top = static_cast<int>(piles.size()) - 1;
    if (current != -1) {
        // With 20 units per pile, 45 units give pile 2, or pile 1 if there are only two.
        // unitsPerPile must not be 0.
        int target = std::min(units / unitsPerPile, std::max(top, 0));
        while (current > target) {
            Show(piles, current, false);
            --current;
        }
        while (current < target) {
            ++current;
            Show(piles, current, true);
        }
        if (units == 0) {
            Show(piles, 0, false);
            current = -1;
        }
    } else if (units == 1) {
        // From empty, just a count of exactly 1 starts the heap. A caller that adds several units
        // at once must set current to 0 and show pile 0 itself, as MachineA::LoadFromWorker does.
        current = 0;
        Show(piles, 0, true);
    }
}

}  // namespace game
