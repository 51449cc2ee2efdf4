/*
 * Keeps a local pose for each node and derives the world pose lazily. Setters store a local value
 * and call MarkDirty, which flags the subtree; the next world read calls RecomputeWorld, which
 * pulls clean values from the parent first. World setters convert into the parent's space and go
 * through the local setters. SetParent relinks the two child lists, optionally solves for a local
 * pose that keeps the world one, and refreshes the active state.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::MarkDirty() {
    // This comes before the dirty test, so a node whose world pose nobody has read can be listed
    // again after the world has taken its list. The flag keeps an object from being listed twice.
    if (_owner->colliderCount > 0 && !_owner->_inChangedList) {
        _owner->_inChangedList = true;
        _owner->world().TransformChanged(*_owner);
    }
    // A clean node has clean ancestors, so a dirty node's subtree is dirty
    // already and has been reported.
    if (_dirty) return;
    _dirty = true;
    for (Transform* c : _children) c->MarkDirty();
}

void Transform::RecomputeWorld() const {
    // Scale applies first, then rotation, then translation: with position (5,0,0), scale 2 and no
    // rotation, the point (1,0,0) lands on (7,0,0).
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    if (_parent) {
        // Reading the parent through its accessor cleans it too, and so on up to the root.
        // MarkDirty relies on this when it stops at a dirty node.
        _world = _parent->localToWorldMatrix() * local;
        // Rotation is carried separately because the matrix has scale mixed in.
        _worldRotation = _parent->rotation() * _localRotation;
    } else {
        _world = local;
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (_dirty) RecomputeWorld();
    return _world;
}
// Inverted anew on each call, not cached. A zero scale on this node or an ancestor leaves no
// inverse.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
    // Normalizing keeps rounding errors from building up over repeated Rotate calls.
    _localRotation = glm::normalize(r);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(glm::quat(glm::radians(d))); }
glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(_localRotation)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }
glm::quat Transform::rotation() const {
    if (_dirty) RecomputeWorld();
    return _worldRotation;
}
// Multiplies scales axis by axis and ignores rotations between levels, so it is approximate when a
// rotated child sits under an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }
glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

void Transform::SetPosition(const glm::vec3& p) {
    // Under an unrotated parent at (10,0,0) with scale 2, the world point (14,0,0) is stored as
    // local (2,0,0).
    SetLocalPosition(_parent ? glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}
void Transform::SetRotation(const glm::quat& r) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * r : r);
}
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; on the left it would turn about
    // the parent's.
    SetLocalRotation(_localRotation * glm::quat(glm::radians(eulerDegrees)));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 dir = worldPoint - position();
    float len = glm::length(dir);
    if (len < 1e-6f) return;
    dir /= len;
    glm::vec3 up = worldUp;
    // An up vector within about 0.8 degrees of the view line cannot fix the roll, so +z stands in,
    // for example when looking straight up with the default up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a loop
    // The world pose must be read before the link changes, since afterwards these calls would
    // answer for the new parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (_parent) std::erase(_parent->_children, this);
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        glm::vec3 ps = _parent ? _parent->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis cannot be
        // divided by, so the world value is kept there.
        _localScale =
            glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
        _localRotation = _parent ? glm::inverse(_parent->rotation()) * wr : wr;
        _localPosition = _parent ? glm::vec3(_parent->worldToLocalMatrix() * glm::vec4(wp, 1.0f)) : wp;
    }
    _dirty = false;  // force the walk: the whole subtree's world pose may change
    MarkDirty();
    bool parentActive = _parent ? _parent->gameObject().activeInHierarchy() : true;
    _owner->UpdateActiveInHierarchy(parentActive);
}

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= static_cast<int>(_children.size())) return nullptr;
    return _children[static_cast<size_t>(i)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    std::erase(s, this);
    // Clamped after the erase, so the index counts the other siblings: moving A to 2 in A, B, C
    // gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : _children) {
        if (c->_owner->name == head) {
            if (slash == std::string_view::npos) return c;
            // When the rest of the path fails below one match, the search goes on to the next
            // sibling of the same name.
            if (Transform* t = c->Find(path.substr(slash + 1))) return t;
        }
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

}  // namespace engine
