/*
 * Holds references to the registered canvases and answers two questions from them: which root
 * canvases to draw in what order, and which graphics one canvas shows. The second walks the
 * transform tree depth first, carrying group opacity and raycast blocking downwards.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
int ModeRank(Canvas::RenderMode m) {
    switch (m) {
        case Canvas::RenderMode::WorldSpace: return 0;
        case Canvas::RenderMode::ScreenSpaceCamera: return 1;
        case Canvas::RenderMode::ScreenSpaceOverlay: return 2;
    }
    return 2;
}

// Opacity and blocking are passed by value, so a group affects its own object and descendants but
// not its siblings. Nested groups at 0.5 and 0.5 give 0.25.
void Walk(Transform& t, float alpha, bool blocks, std::vector<UISystem::GraphicEntry>& out) {
    GameObject& obj = t.gameObject();
    if (!obj.activeInHierarchy() || obj.IsDestroying()) return;
    // Groups are read in a pass of their own, so a graphic listed before the group on the same
    // object still gets its opacity.
    for (auto& c : obj.components()) {
        if (c->IsDestroying() || !c->enabled()) continue;
        if (auto* g = ComponentCast<CanvasGroup>(c.get())) {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    for (auto& c : obj.components()) {
        if (c->IsDestroying() || !c->enabled()) continue;
        if (auto* g = ComponentCast<Graphic>(c.get())) out.push_back({g, alpha, blocks});
    }
    for (Transform* child : t.children()) Walk(*child, alpha, blocks, out);
}
}  // namespace

uint64_t UISystem::Add(Canvas& canvas) {
    _canvases.emplace_back(canvas);
    return ++_next;
}

std::vector<Canvas*> UISystem::RootCanvasesInDrawOrder() {
    // Dead references must go first, because the loop below dereferences what Get returns without
    // a check.
    std::erase_if(_canvases, [](const Ref<Canvas>& r) { return !r.IsValid(); });
    std::vector<Canvas*> out;
    for (auto& r : _canvases) {
        Canvas* c = r.Get();
        if (c->IsDestroying() || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        int ra = ModeRank(a->renderMode), rb = ModeRank(b->renderMode);
        if (ra != rb) return ra < rb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Equal sorting orders fall back to registration order, so the later canvas lands in
        // front.
        return a->creationOrder() < b->creationOrder();
    });
    return out;
}

void UISystem::CollectGraphics(Canvas& canvas, std::vector<GraphicEntry>& out) const {
    Walk(canvas.transform(), 1.0f, true, out);
}

void UISystem::RefreshAll() {
    for (Canvas* c : RootCanvasesInDrawOrder()) c->Refresh();
}

}  // namespace engine
