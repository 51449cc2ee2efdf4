/*
 * Gives each object a slot in a shared registry and an id made of the slot's index and generation.
 * Destruction clears the slot, raises its generation and frees it for reuse, so Find rejects old
 * ids. Slots are reused but never removed, so indices stay in range.
 */
#include "engine/core/Object.h"

#include <cassert>

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: index 0 is "no object"
    std::vector<uint32_t> freeList;
    size_t live = 0;
};
Registry& Reg() {
    static Registry r;
    return r;
}
}  // namespace

Object::Object() {
    Registry& r = Reg();
    uint32_t index;
    if (!r.freeList.empty()) {
        index = r.freeList.back();
        r.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    _id = ObjectId{index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    Registry& r = Reg();
    Slot& s = r.slots[_id.index];
    assert(s.object == this);
    s.object = nullptr;
    // After slot 5 goes from generation 1 to 2, an old id {5, 1} no longer matches, whoever holds
    // the slot.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    r.freeList.push_back(_id.index);
    --r.live;
}

Object* Object::Find(ObjectId id) {
    if (id.index == 0) return nullptr;
    Registry& r = Reg();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Reg().live; }

}  // namespace engine
