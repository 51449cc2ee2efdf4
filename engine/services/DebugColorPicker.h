// The debug console's colour picker: a grid of swatches (hues across, from
// light to dark down, and a row of greys) with a preview of the colour picked.
// Every tap on a swatch reports its colour to onColorChanged, so a developer
// window can tint a material live while the finger picks.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Image;

class DebugColorPicker : public Component {
public:
    static constexpr int kHues = 8;
    static constexpr int kShades = 4;  // rows of each hue, then one of greys

    UIEvent<glm::vec4> onColorChanged;

    // Builds the swatches and the preview filling `area`.
    static DebugColorPicker& Create(RectTransform& area);

    glm::vec4 color() const { return _color; }
    // Shows `c` as picked; reports it when `notify`.
    void SetColor(glm::vec4 c, bool notify = true);
    // The colour of the swatch in `column` of `row` (the last row is greys).
    static glm::vec4 SwatchColor(int column, int row);

private:
    glm::vec4 _color{1.0f};
    Ref<Image> _preview;
};

}  // namespace engine
