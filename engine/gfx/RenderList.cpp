/*
 * Keeps the lists the renderer draws from. A mesh renderer carries its own index, so it joins and
 * leaves in constant time at the cost of order. Lights and lighting settings are searched instead
 * and keep their order, because the front one wins. Adding twice or removing an absent entry does
 * nothing.
 */
#include "engine/gfx/RenderList.h"

#include <algorithm>

#include "engine/gfx/DirectionalLight.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/SceneLighting.h"

namespace engine {

namespace {
template <typename T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <typename T>
void RemoveKeepingOrder(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}
}  // namespace

void RenderList::Add(MeshRenderer& r) {
    if (r._slot >= 0) return;
    r._slot = static_cast<int>(_renderers.size());
    _renderers.push_back(&r);
}

void RenderList::Remove(MeshRenderer& r) {
    if (r._slot < 0) return;
    int slot = r._slot;
    // When r is itself last, it overwrites itself, so its slot is cleared afterwards.
    MeshRenderer* last = _renderers.back();
    _renderers[slot] = last;
    last->_slot = slot;
    _renderers.pop_back();
    r._slot = -1;
}

void RenderList::Add(DirectionalLight& l) { AddOnce(_lights, l); }
void RenderList::Remove(DirectionalLight& l) { RemoveKeepingOrder(_lights, l); }
void RenderList::Add(SceneLighting& s) { AddOnce(_lighting, s); }
void RenderList::Remove(SceneLighting& s) { RemoveKeepingOrder(_lighting, s); }

}  // namespace engine
