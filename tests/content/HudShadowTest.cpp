// Every HUD number is drawn twice, the number and a dark copy under it for a
// shadow. Whatever the game does to the number, the copy says the same, frame
// by frame: no stray "0" under a counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Town.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "tests/support/SceneFixture.h"

namespace {

using game::GameController;
using game::TrashType;
using testing_support::SceneFixture;

// The copy drawn under a caption: the "Shadow" beside its "Caption" rect.
engine::Text* ShadowOf(engine::Text& label) {
    engine::Transform* caption = label.transform().parent() ? &label.transform() : nullptr;
    engine::Transform* holder = caption ? caption->parent() : nullptr;
    engine::Transform* shadow = holder ? holder->Find("Shadow") : nullptr;
    return shadow ? shadow->gameObject().GetComponent<engine::Text>() : nullptr;
}

TEST(HudShadow, EveryCounterAndItsShadowSayTheSameEveryFrame) {
    SceneFixture s;
    content::BuildPlayScene(s.world);
    s.Frame();
    GameController& gc = *GameController::Instance;
    std::vector<engine::Text*> labels;
    for (auto* ref : {&gc.textCoins, &gc.textTrash, &gc.textMetal, &gc.textPapel, &gc.textPlastico, &gc.textOrganico,
                      &gc.textToyRobot, &gc.textToyCat, &gc.textToyCactus, &gc.textToyDragon}) {
        ASSERT_TRUE(*ref);
        ASSERT_NE(ShadowOf(*ref->Get()), nullptr) << ref->Get()->gameObject().name;
        labels.push_back(ref->Get());
    }
    int frames = 0;
    auto check = [&](const char* when) {
        for (engine::Text* l : labels) EXPECT_EQ(ShadowOf(*l)->text(), l->text()) << when;
        ++frames;
    };
    auto run = [&](float seconds, const char* when) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            s.Frame();
            check(when);
        }
    };

    check("at start");
    s.hub->OnCashChanged(37);
    for (int i = 0; i < 3; ++i) s.hub->OnTrashCollected(TrashType::Metal);
    s.hub->OnTrashCollected(TrashType::Normal);
    run(0.2f, "after collecting");
    EXPECT_EQ(gc.textCoins->text(), "37");
    EXPECT_EQ(gc.textMetal->text(), "3");
    gc.UnloadTrash(TrashType::Metal, -3);  // sold: the number drains to 0
    run(1.0f, "while draining");
    EXPECT_EQ(gc.textMetal->text(), "0");
    EXPECT_EQ(gc.textTrash->text(), "1/80");
    EXPECT_GT(frames, 70);
}

}  // namespace
