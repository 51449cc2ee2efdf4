// Fingers that touch no UI at all — the open street — go to these listeners,
// in the order they were added, with all of that finger's later moves and its
// release. The implementing class must be a Component (the event system
// forgets a listener once its component is gone).
#pragma once

#include "engine/ui/PointerHandler.h"

namespace engine {

class WorldPointerListener {
public:
    virtual ~WorldPointerListener() = default;
    virtual void OnWorldPointerDown(const PointerEventData& e) {}
    virtual void OnWorldDrag(const PointerEventData& e) {}
    virtual void OnWorldPointerUp(const PointerEventData& e) {}
};

}  // namespace engine
