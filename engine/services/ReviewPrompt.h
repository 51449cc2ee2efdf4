// The store's review prompt, as two steps that each answer in a later frame:
// ask for a review flow (it may fail), then launch it (it ends when the
// dialog is done). Whether a dialog shows is not the game's to decide: the
// app installs a presenter where there is one to show (on the desktop and
// the web, a small rating dialog of our own), and its answer is logged.
// Without one, a launch ends with no dialog and a log line. A world system
// (ReviewPrompt::Of(world)); main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

struct ReviewResult {
    bool done = false;  // the step has answered
    bool ok = false;    // it answered without an error
    std::string error;
};
using ReviewTicket = std::shared_ptr<const ReviewResult>;

class ReviewPrompt : public WorldSystem {
public:
    explicit ReviewPrompt(World& world) : _world(world) {}
    static ReviewPrompt& Of(World& world) { return world.GetSystem<ReviewPrompt>(); }

    // Shows the dialog; calls `answered` once with 1 to 5 stars, or 0 for "not now".
    using Presenter = std::function<void(World&, std::function<void(int stars)> answered)>;
    void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }

    ReviewTicket RequestReviewFlow();
    ReviewTicket LaunchReviewFlow();

    // Requests answer with this error instead (tests, a store that is down).
    std::string failRequestsWith;
    int launches = 0;     // flows launched
    int lastAnswer = -1;  // stars of the last answered dialog; 0 "not now"; -1 none yet

    void AfterUpdate(float dt, float unscaledDt) override;

private:
    World& _world;
    Presenter _presenter;
    std::vector<std::shared_ptr<ReviewResult>> _answerNextFrame;
    std::vector<std::shared_ptr<ReviewResult>> _pending;  // launched, waiting for the dialog
};

}  // namespace engine
