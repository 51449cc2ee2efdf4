// What a tween drives: reads its start value when the tween starts (after its
// delay, so a tween chained after another starts from where that one left
// off) and writes the value for a given eased progress.
#pragma once

namespace engine {

class TweenChannel {
public:
    virtual ~TweenChannel() = default;
    // Called once, when the delay is over. Relative: the tween's "to" is an
    // offset from the start value.
    virtual void Begin(bool relative) = 0;
    // eased: 0 is the start value, 1 the end value (overshooting curves go
    // beyond both). loop: the number of whole loops already added on top, for
    // incremental loops; 0 otherwise.
    virtual void Apply(float eased, int loop) = 0;
};

}  // namespace engine
