// Identity of everything that lives in a scene. Every GameObject and Component
// is an Object with a slot in one registry; a Ref<T> holds the slot index plus
// the generation it saw, so it reads as empty once the object is destroyed and
// its slot reused. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Assert.h"

namespace engine {

struct ObjectId {
    uint32_t index = 0;  // 0 means "no object"
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return index != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }
    // True from the moment Destroy was asked for until the object is gone.
    bool IsDestroying() const { return _destroying; }

    // Looks up a live object by id; null once it has been destroyed.
    static Object* Find(ObjectId id);
    static bool IsAlive(ObjectId id) { return Find(id) != nullptr; }
    // Number of live objects (tests and the summary's sanity checks).
    static size_t LiveCount();

protected:
    friend class World;
    bool _destroying = false;

private:
    ObjectId _id;
};

// A weak handle. Empty when default-made, when made from null, and once its
// target is destroyed. Cheap to copy and to test.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) _id = static_cast<const Object*>(target)->Id();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* o = Object::Find(_id);
        return o ? static_cast<T*>(o) : nullptr;
    }
    bool IsValid() const { return Object::Find(_id) != nullptr; }
    explicit operator bool() const { return IsValid(); }
    // Only on a handle known to be live: an empty one stops a debug build.
    T* operator->() const {
        T* p = Get();
        RB_ASSERT(p, "this Ref is empty or its object was destroyed: test it with Get() or IsValid() first");
        return p;
    }
    T& operator*() const { return *operator->(); }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }
    bool operator==(const Ref& o) const { return _id == o._id; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    ObjectId _id;
};

}  // namespace engine
