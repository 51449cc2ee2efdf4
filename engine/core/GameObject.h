// A thing in the scene: a name, a tag, a layer, an active flag, a Transform
// and an ordered list of components. Objects are made and destroyed only
// through the World (CreateGameObject, Instantiate, Destroy).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

namespace detail {
uint32_t NewComponentTypeId();
template <typename T>
uint32_t ComponentTypeId() {
    static const uint32_t id = NewComponentTypeId();
    return id;
}
// Whether a component of each type id is a T, learned by one dynamic_cast
// on the first component of that type met and then read from this table.
enum : uint8_t { kUnknown, kIs, kIsNot };
template <typename T>
std::vector<uint8_t>& IsTable() {
    static std::vector<uint8_t> table;
    return table;
}
}  // namespace detail

// The component as a T, or null: an integer compare when it was added as a T,
// a table lookup when T is one of its bases or interfaces.
template <typename T>
T* ComponentCast(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        uint32_t type = c->typeId();
        if constexpr (std::is_base_of_v<Component, T>)
            if (type == detail::ComponentTypeId<T>()) return static_cast<T*>(c);
        if (type == 0) return dynamic_cast<T*>(c);
        std::vector<uint8_t>& table = detail::IsTable<T>();
        if (type >= table.size()) table.resize(type + 1, detail::kUnknown);
        uint8_t& is = table[type];
        if (is == detail::kUnknown) is = dynamic_cast<T*>(c) ? detail::kIs : detail::kIsNot;
        if (is == detail::kIsNot) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);  // an interface beside Component: the pointer moves
    }
}

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31, used by ray casts

    GameObject(World& world, std::string name);
    ~GameObject() override;

    World& world() const { return *_world; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    // Runs OnEnable / OnDisable on the components whose state changes, in creation order.
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Survives the next scene loads (must be a root object).
    bool persistent() const { return _persistent; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->_typeId = detail::ComponentTypeId<T>();
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects are skipped unless asked for.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &_transform; t; t = t->parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
    // Number of collider components (kept by the physics layer).
    int colliderCount = 0;

private:
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !_activeInHierarchy) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : _transform.children()) child->gameObject().CollectInChildren(out, includeInactive);
    }

    World* _world;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;
    bool _inChangedList = false;  // physics: queued as moved this frame
    uint64_t _seq = 0;            // creation order, across the world
};

template <typename T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

}  // namespace engine
