// A label: one string with rich tags (see RichText.h), laid out with the
// font's own metrics in the label's rectangle — aligned, wrapped at spaces
// when wider than the rectangle, broken at '\n'. Labels do not catch the
// finger unless asked to (raycastTarget), so a caption never steals a
// button's press.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/SpriteRegistry.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    float fontSize = 36.0f;  // canvas units per em
    Alignment alignment = Alignment::Center;
    bool wordWrap = true;
    bool richText = true;  // false: tags are shown as written
    Font* font = nullptr;  // null: Font::Default(); must outlive the label

    Text() { raycastTarget = false; }

    const std::string& text() const { return _text; }
    void SetText(std::string value) { _text = std::move(value); }

    // One letter or inline sprite, placed in the label's own space.
    struct Item {
        char32_t codePoint = 0;  // 0 for a sprite
        SpriteId sprite = SpriteId::None;
        glm::vec2 pen{0.0f};  // letters: origin on the baseline
        float size = 0.0f;    // font size of the letter
        Rect box;             // sprites: where the icon goes
        glm::vec4 color{1.0f};
        int line = 0;
    };
    struct Layout {
        std::vector<Item> items;
        int lineCount = 0;
        Rect bounds;  // the laid-out lines (advance boxes), own space
    };
    // Recomputed only when the text, its style or the rectangle changed.
    const Layout& GetLayout();
    // Width and height the text takes unwrapped.
    glm::vec2 preferredSize();

    void PopulateMesh(UIDrawList& list, const glm::vec4& multiply) override;

private:
    Font& GetFont() const;
    Layout Compute(const Rect& area, bool wrap) const;

    std::string _text;
    Layout _layout;
    struct Key {
        std::string text;
        float fontSize = -1.0f;
        Alignment alignment = Alignment::Center;
        bool wordWrap = true, richText = true;
        Font* font = nullptr;
        glm::vec4 color{0.0f};
        Rect area;
    };
    Key _key;
};

}  // namespace engine
