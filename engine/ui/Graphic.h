// Something a canvas draws and a finger can hit: the common part of Image and
// Text. The draw list asks each graphic for its triangles in its own rect
// space; a finger hits the topmost graphic that is a raycast target.
#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class UIDrawList;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};      // straight (not premultiplied) RGBA
    bool raycastTarget = true;  // catches the finger, even where fully transparent
    // Multiplied into the colour when drawn; a button tints its target with it.
    glm::vec4 tint{1.0f};

    // Null when the object has none (it then draws nothing and is never hit).
    RectTransform* rectTransform() const;

    // Appends triangles in this object's own space. `multiply` already holds
    // the tint and the opacity of the groups above; graphics multiply their
    // own colours by it.
    virtual void PopulateMesh(UIDrawList& list, const glm::vec4& multiply) = 0;
};

}  // namespace engine
