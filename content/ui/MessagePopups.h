// The speech bubbles: a face in a white disc at the bubble's top left, a
// tinted bubble rising from the bottom of the screen over the banner, and the
// typed text beside the face. The worker's bubble adds a hire button with the
// video badge.
#pragma once

#include "engine/core/World.h"

namespace content {

// The message popup of the tutorial and the townspeople's chat.
engine::Template MessagePopup();
// The worker's offer, with its hire button.
engine::Template WorkerMessagePopup();

}  // namespace content
