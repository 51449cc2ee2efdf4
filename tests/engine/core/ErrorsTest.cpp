// The two kinds of error: a programmer's mistake stops a build with
// assertions and names the fix; bad content and a failing routine log one
// line that names who was at fault, and the frame goes on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"

using namespace engine;

namespace {

struct Lines {
    std::vector<std::string> all;
    int sink = Log::AddSink([this](LogLevel, std::string_view m) { all.emplace_back(m); });
    ~Lines() { Log::RemoveSink(sink); }
};

class Tank : public Component {
public:
    Routine Fill() {
        co_await NextFrame();
        throw std::runtime_error("the valve is stuck");
    }
};

}  // namespace

#if defined(RB_ASSERTIONS)
TEST(ErrorsDeathTest, AStaleRefStopsTheProgramAndSaysWhatToDo) {
    World world;
    GameObject& obj = world.CreateGameObject("Gone");
    Ref<GameObject> ref(obj);
    world.Destroy(&obj);
    EXPECT_DEATH((void)ref->name, "test it with Get\\(\\) or IsValid\\(\\) first");
}
#endif

TEST(Errors, AMissingTemplateMakesNothingAndIsLoggedOnceWithItsOwner) {
    World world;
    Lines log;
    EXPECT_EQ(world.InstantiateIfGiven({}, "Machine.UIPanel"), nullptr);
    EXPECT_EQ(world.InstantiateIfGiven({}, "Machine.UIPanel"), nullptr);
    ASSERT_EQ(log.all.size(), 1u);
    EXPECT_EQ(log.all[0], "[World] Machine.UIPanel has no template: nothing is made");
    Template given{"Given", [](GameObject&) {}};
    EXPECT_NE(world.InstantiateIfGiven(given, "Machine.UIPanel"), nullptr);
}

TEST(Errors, ARoutineThatThrowsEndsAndNamesItselfAndItsOwner) {
    World world;
    Lines log;
    Tank& tank = world.CreateGameObject("Water Tank").AddComponent<Tank>();
    tank.StartRoutine("Fill", tank.Fill());
    for (int i = 0; i < 3; ++i) world.Step(1.0f / 60.0f);
    EXPECT_FALSE(tank.IsRoutineRunning("Fill"));
    ASSERT_EQ(log.all.size(), 1u);
    EXPECT_EQ(log.all[0],
              "routine Fill of (anonymous namespace)::Tank on 'Water Tank' stopped on an error: the valve is stuck");
}
