// The developer's character window: steps through hats, glasses, backpacks
// and clothes (wrapping round each list of the character) and tints the
// clothes with the console's colour picker.
#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/services/DebugColorPicker.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class GameController;

class DebugWinCustomize : public engine::Component {
public:
    engine::Ref<engine::Text> textHatCurrent;
    engine::Ref<engine::Text> textGlassesCurrent;
    engine::Ref<engine::Text> textBackpackCurrent;
    engine::Ref<engine::Text> textClothCurrent;
    glm::vec4 defaultColor{1.0f};
    engine::Ref<engine::DebugColorPicker> picker;
    engine::Ref<engine::CanvasGroup> containerMenu;
    engine::Ref<engine::CanvasGroup> containerColor;
    // The character's material: every piece the colour tints.
    std::vector<engine::Ref<engine::MeshRenderer>> matCharacter;

    void TapHatNext();
    void TapHatBack();
    void TapGlassNext();
    void TapGlassBack();
    void TapBackpackNext();
    void TapBackpackBack();
    void TapNextCloth();
    void TapBackCloth();
    void TapChangeColor();
    void TapDoneColor();
    void TapDefaultColor() { ColorChangeListener(defaultColor); }
    void TapDone();
    // Kept for the vacuum's size controls the window once had.
    void TapVacuumHLess() {}
    void TapVacuumHMore() {}
    void TapVacuumVLess() {}
    void TapVacuumVMore() {}
    void ColorChangeListener(glm::vec4 color);

    void Start() override;

private:
    enum class Kind { Hat, Glass, Bag, Cloth };
    void Step(int GameController::*field, int by, Kind kind);
    void ShowLabels();
    void ShowPage(bool color);
};

}  // namespace game
