// The moments a player should remember, in the town as it is built: buying
// a piece turns the camera to it with confetti and the area's name, and a
// bag that fills up says so over the character's head.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <glm/glm.hpp>

#include "content/Town.h"
#include "content/ui/BagFullMoment.h"
#include "content/ui/UnlockMoment.h"
#include "engine/camera/Camera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/progression/Unlockeable.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

// Whether the main camera looks straight at `point`.
float LookingAt(engine::Camera& cam, glm::vec3 point) {
    return glm::dot(cam.transform().forward(), glm::normalize(point - cam.transform().position()));
}

bool HasText(engine::GameObject& root, const std::string& text) {
    for (auto* t : root.GetComponentsInChildren<engine::Text>())
        if (t->text() == text) return true;
    return false;
}

class MomentsTest : public ::testing::Test {
protected:
    void Build() {
        content::BuildPlayScene(s.world);
        s.Frame();
        gc = game::GameController::Instance;
        cam = gc->mainCamera.Get();
    }
    game::Unlockeable& Piece(const char* name) { return *s.world.Find(name)->GetComponent<game::Unlockeable>(); }
    SceneFixture s;
    game::GameController* gc = nullptr;
    engine::Camera* cam = nullptr;
};

TEST_F(MomentsTest, BuyingABridgeTurnsTheCameraToItWithConfettiAndTheAreasName) {
    Build();
    game::Unlockeable& bridge = Piece("Bridge_ZoneB");
    auto* moment = bridge.GetComponent<content::UnlockMoment>();
    ASSERT_NE(moment, nullptr);
    engine::Transform* player = &s.world.FindGameObjectsWithTag("Player").front()->transform();
    // The camera looks at the deck over the water, beyond the pad.
    const glm::vec3 pad = bridge.transform().position();
    EXPECT_GT(moment->focus().z, pad.z + 3.0f);

    bridge.Unlock();
    s.Frame();
    ASSERT_TRUE(moment->playing());
    engine::GameObject* confetti = s.world.Find("Confetti");
    ASSERT_NE(confetti, nullptr);
    int papers = 0;
    for (auto* ps : confetti->GetComponentsInChildren<engine::ParticleSystem>()) papers += ps->particleCount();
    EXPECT_GE(papers, 4 * content::UnlockMoment::kConfettiPerColour);
    engine::GameObject* title = s.world.Find("UnlockTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(HasText(*title, "ZONE B"));

    s.RunSeconds(1.5f);
    EXPECT_GT(LookingAt(*cam, moment->focus()), 0.995f) << "the camera has turned to the bridge";
    s.RunSeconds(content::UnlockMoment::kCameraSeconds);
    EXPECT_FALSE(moment->playing());
    EXPECT_EQ(s.world.Find("UnlockTitle"), nullptr);
    EXPECT_EQ(s.world.Find("CM Unlock"), nullptr);
    s.RunSeconds(2.0f);
    EXPECT_GT(LookingAt(*cam, player->position() + glm::vec3(0, 0.9f, 0)), 0.995f) << "back on the character";
}

// A piece that was bought before the game was loaded, or bought with many at
// once from the developer tools, plays no moment of its own.
TEST_F(MomentsTest, PiecesBoughtBeforeOrAllAtOnceStayQuiet) {
    std::ofstream(engine::DataFolder::Path() / "QXDataV3.dat")
        << R"({"tutorialStatus":-1,"unlockeablesData":[{"idStr":"Bridge_ZoneB","cost":0,"isUnlocked":true,"isHidden":false}]})";
    Build();
    ASSERT_TRUE(Piece("Bridge_ZoneB").IsUnlocked());
    s.RunSeconds(0.5f);
    EXPECT_EQ(s.world.Find("CM Unlock"), nullptr);
    EXPECT_FALSE(content::UnlockMoment::AnyPlaying());

    int played = 0;
    for (auto* p : s.world.FindObjectsOfType<game::Unlockeable>()) p->Unlock();
    s.Frame();
    for (auto* m : s.world.FindObjectsOfType<content::UnlockMoment>(true)) played += m->playing() ? 1 : 0;
    EXPECT_EQ(played, 1);
}

TEST_F(MomentsTest, AFullBagPutsASignOverTheCharacterThatFadesAway) {
    Build();
    engine::GameObject& player = *s.world.FindGameObjectsWithTag("Player").front();
    auto* moment = player.GetComponent<content::BagFullMoment>();
    ASSERT_NE(moment, nullptr);
    engine::GameObject* sign = moment->sign.Get();
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->activeSelf());

    gc->trash = gc->maxTrash - 1;
    gc->OnTrashCollected(game::TrashType::Normal);
    ASSERT_TRUE(gc->IsBagFull());
    s.Frame();
    EXPECT_TRUE(sign->activeInHierarchy());
    EXPECT_TRUE(HasText(*sign, "BAG FULL!"));
    const float bag = moment->bagHolder->transform().localScale().x;
    s.RunSeconds(0.2f);
    EXPECT_GT(moment->bagHolder->transform().localScale().x, bag * 1.1f) << "the bag swells";
    s.RunSeconds(0.5f);
    // Over the head, clear of any hat, and on the screen mid-way up.
    EXPECT_GT(sign->transform().position().y - player.transform().position().y, 2.6f);
    const glm::vec3 onScreen = cam->WorldToViewportPoint(sign->transform().position());
    EXPECT_GT(onScreen.y, 0.45f);
    EXPECT_LT(onScreen.y, 0.8f);
    s.RunSeconds(content::BagFullMoment::kSeconds);
    EXPECT_FALSE(sign->activeSelf());
    EXPECT_FALSE(moment->showing());
}

}  // namespace
