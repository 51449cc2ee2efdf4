// The order in which the world calls components is a contract the game relies
// on: these tests pin it with components that write down every call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// One log shared by all recorders, so it shows the order of calls across objects and still holds
// the last ones after their component is gone.
std::vector<std::string> g_calls;

// Writes its label and the name of the hook for each call, as in "a.Update", so a test can compare
// a whole frame with one list.
class Recorder : public Component {
public:
    std::string label;
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void LateUpdate() override { g_calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
    void OnApplicationFocus(bool f) override { g_calls.push_back(label + (f ? ".Focus" : ".Unfocus")); }
};

// Sees its sibling in Awake because a template is built before anyone wakes.
class NeedsSibling : public Component {
public:
    bool sawSibling = false;
    // The result depends on when Awake runs: the template adds this component before the Recorder,
    // so a wake during AddComponent would find nothing.
    void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
};

class Spawner : public Component {
public:
    void Update() override {
        // frameCount is still 0 during the first Step and goes up with each one, so exactly one
        // object is made.
        if (Time::frameCount == 0) {
            GameObject& o = world().CreateGameObject("late");
            o.AddComponent<Recorder>("late");
        }
    }
};

// Leaves the Update walk after each update until woken.
class Napper : public Recorder {
public:
    using Recorder::Recorder;
    // Logs first and then pauses, so each wake gives one "Update" entry. Only Update is paused:
    // LateUpdate keeps coming.
    void Update() override {
        Recorder::Update();
        PauseUpdate();
    }
    void Wake() { ResumeUpdate(); }
};

// Switches on, or wakes, the components it is given, in its own Update.
class Switcher : public Component {
public:
    // Both requests are used once: Update clears them, so a later frame does not switch or wake
    // again.
    Component* enable = nullptr;
    Napper* wake = nullptr;
    void Update() override {
        if (enable) enable->SetEnabled(true);
        if (wake) wake->Wake();
        enable = nullptr;
        wake = nullptr;
    }
};

struct LifecycleTest : ::testing::Test {
    // Tests share the global log, so each starts by emptying it.
    void SetUp() override { g_calls.clear(); }
    World world;
};

}  // namespace

TEST_F(LifecycleTest, CreationStartUpdateLateUpdateDestroyInOrder) {
    GameObject& a = world.CreateGameObject("a");
    a.AddComponent<Recorder>("a");
    GameObject& b = world.CreateGameObject("b");
    b.AddComponent<Recorder>("b");
    // Outside a batch, AddComponent wakes and enables the component before it returns; Start waits
    // for the first Step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    g_calls.clear();

    world.Step(1.0f / 60);
    // Each phase runs over all objects before the next begins, so b has started before a gets its
    // first Update.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    g_calls.clear();

    Ref<GameObject> ra(&a);
    world.Step(1.0f / 60);
    world.Destroy(&a);  // outside a frame: at once
    EXPECT_FALSE(ra.IsValid());
    // Only the last entry is checked, since the log also holds the calls of the second frame.
    EXPECT_EQ(g_calls.back(), "a.OnDestroy");
}

TEST_F(LifecycleTest, DestroyInsideAFrameWaitsForItsEnd) {
    class SelfDestroy : public Component {
    public:
        void Update() override {
            // The entry after this call shows that Destroy returns with the object still alive and
            // the rest of this Update still runs.
            world().Destroy(&gameObject());
            g_calls.push_back("destroy asked");
        }
    };
    // The batch holds back Awake until both components are on the object. SelfDestroy is added
    // first, so it updates first and the request comes before its sibling's turn.
    world.BeginBatch();
    GameObject& a = world.CreateGameObject("a");
    a.AddComponent<SelfDestroy>();
    a.AddComponent<Recorder>("a");
    world.EndBatch();
    Ref<GameObject> ref(&a);
    world.Step(0.016f);
    EXPECT_FALSE(ref.IsValid());
    // The rest of the frame still sees the object: its sibling updates, then it goes.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "destroy asked", "a.Update",
                                                 "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledSeconds) {
    GameObject& a = world.CreateGameObject("a");
    Ref<GameObject> ref(&a);
    world.Destroy(&a, 1.0f);
    // 50 steps of 0.01 use up half of the second. The 100 paused steps add nothing, and the 51
    // after them bring the total to 1.01, one step over so that rounding cannot decide the result.
    for (int i = 0; i < 50; ++i) world.Step(0.01f);
    EXPECT_TRUE(ref.IsValid());
    Time::timeScale = 0.0f;
    for (int i = 0; i < 100; ++i) world.Step(0.01f);
    EXPECT_TRUE(ref.IsValid()) << "paused time does not count";
    Time::timeScale = 1.0f;
    for (int i = 0; i < 51; ++i) world.Step(0.01f);
    EXPECT_FALSE(ref.IsValid());
}

TEST_F(LifecycleTest, TemplateComponentsSeeEachOtherInAwake) {
    Template t{"thing", [](GameObject& root) {
                   root.AddComponent<NeedsSibling>();
                   root.AddComponent<Recorder>("t");
                   root.tag = "Unlockable";
               }};
    GameObject& o = world.Instantiate(t, glm::vec3(1, 2, 3));
    EXPECT_TRUE(o.GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(o.name, "thing");
    EXPECT_EQ(o.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(world.FindGameObjectsWithTag("Unlockable").size(), 1u);
}

TEST_F(LifecycleTest, ObjectsMadeDuringAFrameJoinTheNextOne) {
    world.CreateGameObject("spawner").AddComponent<Spawner>();
    // The object is made during Update, so it wakes and is enabled at once, but Start, Update and
    // LateUpdate all wait for the next Step.
    world.Step(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    g_calls.clear();
    world.Step(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationDrivesEnableDisableAndStartWaits) {
    GameObject& parent = world.CreateGameObject("p");
    // The child stays active itself; it is its parent's state that keeps its components asleep.
    GameObject& child = world.CreateGameObject("c", &parent.transform());
    parent.SetActive(false);
    child.AddComponent<Recorder>("c");
    EXPECT_TRUE(g_calls.empty()) << "an inactive object does not wake";
    world.Step(0.016f);
    EXPECT_TRUE(g_calls.empty());
    // The Awake held back by the inactive parent runs now, inside SetActive and not at the next
    // Step.
    parent.SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_calls.clear();
    world.Step(0.016f);
    EXPECT_EQ(g_calls.front(), "c.Start");
    g_calls.clear();
    child.GetComponent<Recorder>()->SetEnabled(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    world.Step(0.016f);
    // The log was not cleared after the disable, so the single entry is still "c.OnDisable".
    EXPECT_EQ(g_calls.size(), 1u) << "a disabled component gets no Update";
}

TEST_F(LifecycleTest, RefEmptiesOnlyWhenTheObjectIsGone) {
    GameObject& a = world.CreateGameObject("a");
    Recorder& r = a.AddComponent<Recorder>();
    Ref<Recorder> ref(&r);
    Ref<GameObject> objRef(&a);
    EXPECT_EQ(ref.Get(), &r);
    // Destroying the object takes its components with it, so the reference to the recorder empties
    // as well.
    world.Destroy(&a);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objRef);
    // A new object may reuse the slot; the old handle must not see it.
    GameObject& b = world.CreateGameObject("b");
    EXPECT_FALSE(objRef);
    EXPECT_TRUE(Ref<GameObject>(&b));
}

TEST_F(LifecycleTest, FocusGoesToEveryActiveComponent) {
    world.CreateGameObject("a").AddComponent<Recorder>("a");
    GameObject& off = world.CreateGameObject("off");
    off.AddComponent<Recorder>("off");
    off.SetActive(false);
    // Drops the entries from waking both and from deactivating off, leaving only what the focus
    // call adds.
    g_calls.clear();
    world.SendApplicationFocus(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Unfocus"}));
}

TEST_F(LifecycleTest, SceneLoadKeepsPersistentObjects) {
    // Registering only stores the builder; it runs when LoadScene asks for index 0.
    world.RegisterScene(0, "Splash", [](World& w) {
        GameObject& hub = w.CreateGameObject("hub");
        hub.AddComponent<Recorder>("hub");
        w.DontDestroyOnLoad(hub);
        w.CreateGameObject("splash").AddComponent<Recorder>("splash");
    });
    world.RegisterScene(1, "Game", [](World& w) { w.CreateGameObject("game").AddComponent<Recorder>("game"); });
    world.LoadScene(0);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    // Lets the first scene's objects start and run a frame before they are replaced.
    world.Step(0.016f);
    Ref<GameObject> hub(world.Find("hub"));
    Ref<GameObject> splash(world.Find("splash"));
    g_calls.clear();
    world.LoadScene(1);
    EXPECT_TRUE(hub);
    EXPECT_FALSE(splash);
    EXPECT_EQ(world.activeSceneName(), "Game");
    EXPECT_NE(world.Find("game"), nullptr);
    // The old scene is torn down before the new one is built, and the persistent hub gets no call
    // at all, not even a disable and enable.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"splash.OnDisable", "splash.OnDestroy", "game.Awake", "game.OnEnable"}));
}

TEST_F(LifecycleTest, ScaledAndUnscaledTime) {
    Time::timeScale = 0.5f;
    // 0.1 real seconds at half speed count as 0.05. The paused step below adds 0 to time but
    // another 0.1 to unscaledTime, and frameCount goes up for both.
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
    Time::timeScale = 0.0f;
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.0f);
    EXPECT_NEAR(Time::time, 0.05, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 0.2, 1e-6);
    EXPECT_EQ(Time::frameCount, 2);
}

TEST_F(LifecycleTest, AComponentSwitchedOnOrWokenBeforeItsTurnIsUpdatedInThatFrame) {
    GameObject& o = world.CreateGameObject("o");
    // The order of adding matters: sw updates before b and n, so what it switches on or wakes has
    // not yet had its turn in that frame.
    Switcher& sw = o.AddComponent<Switcher>();
    Recorder& b = o.AddComponent<Recorder>("b");
    Napper& n = o.AddComponent<Napper>("n");
    // The first step gets every Start out of the way and lets n update once and fall asleep.
    world.Step(0.016f);
    b.SetEnabled(false);
    g_calls.clear();
    world.Step(0.016f);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"n.LateUpdate"})) << "off and napping: no Update";
    g_calls.clear();
    sw.enable = &b;
    sw.wake = &n;
    world.Step(0.016f);
    // OnEnable comes from inside the switcher's Update, ahead of b's own. There is no second
    // "b.Start", since Start runs once in a component's life.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"b.OnEnable", "b.Update", "n.Update", "b.LateUpdate", "n.LateUpdate"}));
    g_calls.clear();
    world.Step(0.016f);
    // n paused itself again after its one update, while b stays enabled.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"b.Update", "b.LateUpdate", "n.LateUpdate"}));
}
