// A picture on a canvas: a sprite from the atlas (or a plain coloured quad),
// drawn whole, as a nine-slice panel, or partly filled — a horizontal or
// vertical bar, or a radial sweep like the price ring of an unlockable.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/SpriteRegistry.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal fills grow from Left or Right, vertical ones from Bottom or
    // Top; a radial sweep starts at the edge named.
    enum class FillOrigin { Left, Right, Bottom, Top };

    SpriteId sprite = SpriteId::None;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1.0f;  // read clamped to 0..1
    // Simple images keep the sprite's aspect ratio inside the rectangle.
    bool preserveAspect = false;

    void PopulateMesh(UIDrawList& list, const glm::vec4& multiply) override;

private:
    void AddSliced(UIDrawList& list, const Rect& r, const Sprite& s, const glm::vec4& c);
    void AddRadial(UIDrawList& list, const Rect& r, const glm::vec4& uv, float fill, const glm::vec4& c);
};

}  // namespace engine
