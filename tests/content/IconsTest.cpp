// The game's icons: each one drawn into its own cell of the atlas, and text
// sprite tags naming them by their place in the icon list.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "content/icons/IconAtlas.h"
#include "content/icons/Icons.h"

using content::Icon;
using content::IconSprite;

TEST(Icons, EveryIconHasItsOwnInkedCellAndSpriteTagsCountFromTheCoin) {
    const engine::SpriteAtlas& atlas = content::IconAtlas::Get();
    std::set<std::pair<float, float>> corners;
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
        const Icon icon = static_cast<Icon>(i);
        SCOPED_TRACE(content::IconName(icon));
        const engine::Sprite* s = engine::SpriteRegistry::Get(IconSprite(icon));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->name, content::IconName(icon));
        EXPECT_EQ(engine::SpriteRegistry::TextSprite(i), IconSprite(icon));
        // One cell, not the whole atlas: an icon left out of the atlas keeps the full-image default.
        EXPECT_NEAR(s->uvRect.z - s->uvRect.x, float(content::IconAtlas::kCell) / atlas.width, 1e-6f);
        EXPECT_TRUE(corners.insert({s->uvRect.x, s->uvRect.y}).second) << "shares a cell";
        // Something is painted at the cell's middle row.
        const int x0 = static_cast<int>(s->uvRect.x * atlas.width);
        const int y = static_cast<int>((s->uvRect.y + s->uvRect.w) * 0.5f * atlas.height);
        int inked = 0;
        for (int x = x0; x < x0 + content::IconAtlas::kCell; ++x)
            inked += atlas.pixels[(static_cast<size_t>(y) * atlas.width + x) * 4 + 3] > 0;
        EXPECT_GT(inked, 0);
    }
}
