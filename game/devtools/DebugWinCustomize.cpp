/*
 * Steps four costume indices held by the game controller and tints the character's renderers from
 * a colour picker. Each piece button passes a field, a direction and a Kind to Step, which wraps
 * the index, calls ChangeCostume and refreshes the labels. The window swaps between a menu page
 * and a colour page, and listens to the picker from TapChangeColor until TapDoneColor.
 */
#include "game/devtools/DebugWinCustomize.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/GameController.h"
#include "game/player/PlayerController.h"

namespace game {

namespace {

int ListSize(int kind) {
    // The counts come from the concrete player class. With no player, or another implementation of
    // the interface, the cast gives null and the size is 0, which makes Step do nothing.
    auto* player = dynamic_cast<PlayerController*>(IPlayerController::Instance);
    if (!player) return 0;
    // The numbers follow the order of Kind: Hat 0, Glass 1, Bag 2, with Cloth as the default.
    // Reordering that enum would wrap an index by the wrong list.
    switch (kind) {
        case 0: return player->GetHatsCount();
        case 1: return player->GetGlassesCount();
        case 2: return player->GetBagCount();
        default: return player->GetClothCount();
    }
}

void SetNumber(engine::Ref<engine::Text>& label, int v) {
    if (auto* t = label.Get()) t->SetText(std::to_string(v));
}

}  // namespace

void DebugWinCustomize::Start() {
    ShowLabels();
    ShowPage(false);
}

void DebugWinCustomize::ShowLabels() {
    GameController* gc = GameController::Instance;
    if (!gc) return;
    SetNumber(textHatCurrent, gc->playerHat);
    SetNumber(textGlassesCurrent, gc->playerGlass);
    SetNumber(textBackpackCurrent, gc->playerBag);
    SetNumber(textClothCurrent, gc->playerCloth);
}

void DebugWinCustomize::Step(int GameController::*field, int by, Kind kind) {
    GameController* gc = GameController::Instance;
    const int n = ListSize(static_cast<int>(kind));
    // No character in the scene, or one without that kind of piece.
    if (!gc || n <= 0) return;
    // The second remainder keeps the result within 0 to n - 1: with 4 hats, 0 stepped back is -1,
    // then 3.
    gc->*field = ((gc->*field + by) % n + n) % n;
    if (IPlayerController* player = IPlayerController::Instance) player->ChangeCostume();
    ShowLabels();
}

void DebugWinCustomize::TapHatNext() { Step(&GameController::playerHat, +1, Kind::Hat); }
void DebugWinCustomize::TapHatBack() { Step(&GameController::playerHat, -1, Kind::Hat); }
void DebugWinCustomize::TapGlassBack() { Step(&GameController::playerGlass, -1, Kind::Glass); }
void DebugWinCustomize::TapBackpackNext() { Step(&GameController::playerBag, +1, Kind::Bag); }
void DebugWinCustomize::TapBackpackBack() { Step(&GameController::playerBag, -1, Kind::Bag); }
void DebugWinCustomize::TapNextCloth() { Step(&GameController::playerCloth, +1, Kind::Cloth); }
void DebugWinCustomize::TapBackCloth() { Step(&GameController::playerCloth, -1, Kind::Cloth); }

void DebugWinCustomize::TapGlassNext() {
    engine::Log::Info("tap glass next");
    Step(&GameController::playerGlass, +1, Kind::Glass);
}

void DebugWinCustomize::ShowPage(bool color) {
    auto show = [](engine::Ref<engine::CanvasGroup>& g, bool on) {
        if (auto* group = g.Get()) {
            // Alpha only hides a page; blocksRaycasts is switched with it so that the hidden page
            // does not catch taps meant for the other.
            group->alpha = on ? 1.0f : 0.0f;
            group->blocksRaycasts = on;
        }
    };
    show(containerMenu, !color);
    show(containerColor, color);
}

void DebugWinCustomize::TapChangeColor() {
    if (auto* p = picker.Get()) {
        // Dropping the old listener first keeps a second opening from tinting twice per change.
        p->onColorChanged.RemoveListeners(*this);
        p->onColorChanged.AddListener(*this, [this](glm::vec4 c) { ColorChangeListener(c); });
    }
    ShowPage(true);
}

void DebugWinCustomize::TapDoneColor() {
    if (auto* p = picker.Get()) p->onColorChanged.RemoveListeners(*this);
    ShowPage(false);
}

void DebugWinCustomize::ColorChangeListener(glm::vec4 color) {
    for (auto& r : matCharacter)
        if (auto* renderer = r.Get()) renderer->material.baseColor = color;
}

void DebugWinCustomize::TapDone() { world().Destroy(&gameObject()); }

}  // namespace game
