/*
 * Each step returns a shared result at once and marks it done later: AfterUpdate does so for
 * requests and for launches without a presenter, the presenter's callback for the other launches.
 */
#include "engine/services/ReviewPrompt.h"

#include "engine/core/Log.h"

namespace engine {

ReviewTicket ReviewPrompt::RequestReviewFlow() {
    auto r = std::make_shared<ReviewResult>();
    if (!failRequestsWith.empty()) {
        r->error = failRequestsWith;
        Log::Warn("[Review] request failed: " + failRequestsWith);
    } else {
        r->ok = true;
    }
    _answerNextFrame.push_back(r);
    return r;
}

ReviewTicket ReviewPrompt::LaunchReviewFlow() {
    auto r = std::make_shared<ReviewResult>();
    ++launches;
    if (!_presenter) {
        Log::Info("[Review] asked for a review; no dialog on this platform");
        r->ok = true;
        _answerNextFrame.push_back(r);
        return r;
    }
    // Weak, so a callback the presenter holds on to does not keep the result alive; _pending does
    // that until the answer, even if the caller drops its ticket.
    std::weak_ptr<ReviewResult> weak = r;
    _presenter(_world, [this, weak](int stars) {
        lastAnswer = stars;
        Log::Info(stars > 0 ? "[Review] rated " + std::to_string(stars) + " of 5" : std::string("[Review] not now"));
        if (auto result = weak.lock()) {
            result->ok = true;
            result->done = true;
        }
    });
    _pending.push_back(r);
    return r;
}

void ReviewPrompt::AfterUpdate(float, float) {
    // Answers given this frame are read from the next one on.
    for (auto& r : _answerNextFrame) r->done = true;
    _answerNextFrame.clear();
    // A presenter that answers before it returns leaves a result already done when it is queued;
    // this drops it too.
    std::erase_if(_pending, [](const std::shared_ptr<ReviewResult>& r) { return r->done; });
}

}  // namespace engine
