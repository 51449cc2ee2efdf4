// The four small behaviours templates hang on effects and props.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "game/ui/AutoDestroy.h"
#include "game/ui/BillboardFX.h"
#include "game/ui/ParticlesDisable.h"
#include "game/ui/RandomMat.h"
#include "tests/support/SceneFixture.h"

using testing_support::SceneFixture;

TEST(SmallEffects, ParticlesDisableKeepsAboutOneInThree) {
    SceneFixture s;
    for (int i = 0; i < 600; ++i) s.world.CreateGameObject("Puff").AddComponent<game::ParticlesDisable>();
    s.Frame();
    s.Frame();
    const int left = static_cast<int>(s.world.FindObjectsOfType<game::ParticlesDisable>().size());
    // A third of 600 is 200, and the limits leave 40 on either side. The random spread is about
    // 12, so a fair draw very rarely falls outside.
    EXPECT_GT(left, 160);
    EXPECT_LT(left, 240);
}

TEST(SmallEffects, AutoDestroyWithNoDelayGoesAtTheEndOfItsFirstFrameAndWithADelayAfterIt) {
    SceneFixture s;
    auto& now = s.world.CreateGameObject("Now");
    now.AddComponent<game::AutoDestroy>().delay = 0.0f;
    auto& later = s.world.CreateGameObject("Later");
    later.AddComponent<game::AutoDestroy>().delay = 1.0f;
    // The ids are taken while both objects live, because the references dangle once the objects
    // are destroyed.
    const engine::ObjectId nowId = now.Id(), laterId = later.Id();
    s.Frame();
    EXPECT_FALSE(engine::Object::IsAlive(nowId));
    // The first frame and 0.9 s stay below the delay of 1 s; the 0.2 s added later pass it.
    s.RunSeconds(0.9f);
    EXPECT_TRUE(engine::Object::IsAlive(laterId));
    s.RunSeconds(0.2f);
    EXPECT_FALSE(engine::Object::IsAlive(laterId));
}

TEST(SmallEffects, RandomMatWithOneMaterialAlwaysShowsIt) {
    SceneFixture s;
    // The pick is random, so it is repeated; with a single entry each try must land on it.
    for (int i = 0; i < 5; ++i) {
        auto& o = s.world.CreateGameObject("Prop");
        auto& r = o.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Hex(0xFFFFFF));
        o.AddComponent<game::RandomMat>().mat = {engine::Material::Hex(0x123456)};
        s.Frame();
        EXPECT_EQ(r.material.baseColor, engine::Material::Hex(0x123456).baseColor);
    }
}

TEST(SmallEffects, ABillboardFacesTheWayTheCameraLooksAsARootOrAsAChild) {
    SceneFixture s;
    auto& camObj = s.world.CreateGameObject("Main Camera");
    camObj.tag = "MainCamera";
    camObj.AddComponent<engine::Camera>();
    camObj.transform().SetPosition({0, 10, -10});
    camObj.transform().LookAt({0, 0, 0});
    auto& parent = s.world.CreateGameObject("Sign");
    parent.transform().SetPosition({30, 0, 30});
    // The turned parent catches a child that copies the camera's rotation into its local one: the
    // 70 degrees would come on top and the dot product would drop to about 0.67.
    parent.transform().SetEulerAngles({0, 70, 0});
    auto& root = s.world.CreateGameObject("Root");
    root.AddComponent<game::BillboardFX>();
    auto& child = s.world.CreateGameObject("Child", &parent.transform());
    child.transform().SetLocalPosition({0, 2, 0});
    child.AddComponent<game::BillboardFX>();
    s.Frame();
    const glm::vec3 look = camObj.transform().forward();
    // Above 0.999 means within about 2.6 degrees. The root sits on the camera's line of sight, so
    // only the child, off to the side, tells facing along the view from facing the camera's
    // position.
    EXPECT_GT(glm::dot(root.transform().forward(), look), 0.999f);
    EXPECT_GT(glm::dot(child.transform().forward(), look), 0.999f);
}
