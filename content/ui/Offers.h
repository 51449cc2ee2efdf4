// The parts every offer popup (a new toy, an accessory, a ride again) is made
// of: a screen canvas in front of the offer camera, a white body at the bottom
// that fades in as one group, and a coloured ribbon across the body's top
// edge that carries the title.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

struct OfferBody {
    engine::RectTransform& rect;
    engine::CanvasGroup& group;
    // The screen less the band of a bottom ad banner while one shows: what
    // else the offer puts near the bottom goes in here, so it can be tapped.
    engine::RectTransform& area;
};

// Makes `root` the offer's canvas and puts the body on it, `pos` up from the
// bottom middle of the screen, or of the space above a bottom ad banner.
OfferBody OfferPanel(engine::GameObject& root, glm::vec2 pos, glm::vec2 size);

// The ribbon, `width` wide, and its title line (the rect named `titleName`);
// returns the title.
engine::Text& OfferRibbon(engine::RectTransform& body, float width, glm::vec4 color, const char* titleName,
                          const std::string& title, float fontSize);

}  // namespace content
