/*
 * Keeps the sprites in one list where an id is simply an index, plus a table from text tag numbers
 * to ids. Nothing is ever removed or reordered, so an id stays valid once given.
 */
#include "engine/ui/SpriteRegistry.h"

#include "engine/core/Assert.h"

namespace engine {

std::vector<Sprite>& SpriteRegistry::All() {
    // Built on first use, so registering works even during static initialisation.
    static std::vector<Sprite> sprites;
    return sprites;
}

std::vector<SpriteId>& SpriteRegistry::TextMap() {
    static std::vector<SpriteId> map;
    return map;
}

SpriteId SpriteRegistry::Register(std::string_view name) {
    SpriteId existing = Find(name);
    if (existing != SpriteId::None) return existing;
    All().push_back(Sprite{std::string(name)});
    return static_cast<SpriteId>(All().size() - 1);
}

SpriteId SpriteRegistry::Find(std::string_view name) {
    auto& all = All();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return static_cast<SpriteId>(i);
    return SpriteId::None;
}

// The pointer goes into the vector: do not keep it across a Register call, which may move the
// sprites.
Sprite* SpriteRegistry::Get(SpriteId id) {
    int i = static_cast<int>(id);
    auto& all = All();
    if (i < 0 || i >= static_cast<int>(all.size())) return nullptr;
    return &all[static_cast<size_t>(i)];
}

int SpriteRegistry::Count() { return static_cast<int>(All().size()); }

void SpriteRegistry::MapTextSprite(int index, SpriteId id) {
    RB_ASSERT(index >= 0, "text sprite tags count from 0: map <sprite=0> and up");
    if (index < 0) return;
    auto& map = TextMap();
    if (static_cast<size_t>(index) >= map.size()) {
        size_t old = map.size();
        map.resize(static_cast<size_t>(index) + 1);
        // Fills the gap with the default mapping: mapping 5 first leaves 0 to 4 pointing at their
        // own ids.
        for (size_t i = old; i < map.size(); ++i) map[i] = static_cast<SpriteId>(i);
    }
    map[static_cast<size_t>(index)] = id;
}

SpriteId SpriteRegistry::TextSprite(int index) {
    auto& map = TextMap();
    if (index >= 0 && static_cast<size_t>(index) < map.size()) return map[static_cast<size_t>(index)];
    return static_cast<SpriteId>(index);
}

}  // namespace engine
