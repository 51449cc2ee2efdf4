// Our own small rating dialog, which the review prompt shows on the desktop
// and the web: five stars and "NOT NOW". The answer goes back to the prompt.
#pragma once

#include <functional>

#include "engine/core/World.h"

namespace content {

// A ReviewPrompt presenter: shows the dialog; `answered` gets 1 to 5 stars,
// or 0 for "not now", once, and the dialog goes.
void ShowRatingDialog(engine::World& world, std::function<void(int stars)> answered);

}  // namespace content
