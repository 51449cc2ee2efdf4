// The UI as a player meets it: where things sit on screens of different
// shapes, which element a finger reaches, what a label with tags shows, and
// what the renderer is handed to draw.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/WorldPointerListener.h"

using namespace engine;

namespace {

// The engine ships no sprites: a test registers its own and shows it as <sprite=0>.
SpriteId TextSprite0() {
    const SpriteId dot = SpriteRegistry::Register("test.dot");
    SpriteRegistry::MapTextSprite(0, dot);
    return dot;
}

constexpr float kStep = 1.0f / 60.0f;

// One list for all recorders, so it shows the order of events between elements as well as within
// one. It lives outside any world and has to be cleared before use.
std::vector<std::string> g_events;

// Writes down every pointer event it gets, with its name in front.
class Recorder : public Component, public PointerHandler {
public:
    std::string label;
    explicit Recorder(std::string l) : label(std::move(l)) {}
    void OnPointerDown(const PointerEventData&) override { g_events.push_back(label + ".down"); }
    void OnDrag(const PointerEventData&) override { g_events.push_back(label + ".drag"); }
    void OnPointerUp(const PointerEventData&) override { g_events.push_back(label + ".up"); }
    void OnPointerClick(const PointerEventData&) override { g_events.push_back(label + ".click"); }
};

class Street : public Component, public WorldPointerListener {
public:
    std::vector<int> downs;
    int drags = 0, ups = 0;
    void OnWorldPointerDown(const PointerEventData& e) override { downs.push_back(e.pointerId); }
    void OnWorldDrag(const PointerEventData&) override { ++drags; }
    void OnWorldPointerUp(const PointerEventData&) override { ++ups; }
};

struct UIFixture : ::testing::Test {
    World world;

    void SetUp() override {
        // The event list and the screen size are not part of the world, so a new world per test
        // does not reset them. At 1080 x 1920 a canvas unit is one pixel, which is why tests on
        // this screen can give finger positions in canvas units: the centre is (540, 960).
        g_events.clear();
        Canvas::SetScreenSize(1080, 1920);
    }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    Canvas& MakeCanvas(Canvas::RenderMode mode = Canvas::RenderMode::ScreenSpaceOverlay, int order = 0) {
        GameObject& go = world.CreateGameObject("Canvas");
        Canvas& c = go.AddComponent<Canvas>();
        c.renderMode = mode;
        c.sortingOrder = order;
        // Comes after the mode and the order are set, so the canvas is laid out with them at once
        // and tests can read rects without running a frame first.
        c.Refresh();
        return c;
    }

    // A camera at `at`; the scene's main camera when tagged so.
    Camera& MakeCamera(glm::vec3 at, bool tagMain = true) {
        GameObject& obj = world.CreateGameObject("Main Camera");
        if (tagMain) obj.tag = "MainCamera";
        Camera& cam = obj.AddComponent<Camera>();
        obj.transform().SetPosition(at);
        return cam;
    }

    // Where both anchors are the same point, sizeDelta is the size itself. Where they are apart it
    // is added to the stretch between them: anchors 0 and 1 with a delta of -40 in a parent 1080
    // wide give 1040. The order of the setters below does not change the result, since moving
    // anchors or pivot leaves the anchored position alone.
    RectTransform& Box(RectTransform& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       glm::vec2 pivot, glm::vec2 pos, glm::vec2 sizeDelta) {
        RectTransform& rt = RectTransform::Create(world, name, &parent);
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(sizeDelta);
        rt.SetAnchoredPosition(pos);
        return rt;
    }

    // A centred square image of `side` at `pos` from the centre of `parent`.
    Image& Square(RectTransform& parent, const std::string& name, glm::vec2 pos, float side = 200.0f) {
        // With anchors and pivot at one half, pos is the offset of the square's centre. A side of
        // 200 in the middle of the reference screen spans x 440 to 640 and y 860 to 1060.
        RectTransform& rt = Box(parent, name, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), pos, glm::vec2(side));
        return rt.gameObject().AddComponent<Image>();
    }

    EventSystem& Events() { return world.GetSystem<EventSystem>(); }

    void Tap(glm::vec2 p, int id = 0) {
        // Both events come in before a single Step, so a tap that begins and ends within one frame
        // must still give a full click.
        Events().PointerDown(id, p);
        Events().PointerUp(id, p);
        world.Step(kStep);
    }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 0.01f) << what;
    EXPECT_NEAR(r.y, y, 0.01f) << what;
    EXPECT_NEAR(r.width, w, 0.01f) << what;
    EXPECT_NEAR(r.height, h, 0.01f) << what;
}

}  // namespace

// ---- layout ------------------------------------------------------------------

TEST_F(UIFixture, AnchorsKeepTheirPlaceOnEveryScreenShape) {
    RectTransform& root = MakeCanvas().rectTransform();
    // Pivot and anchor are both the top-right corner, so the left edge is W - 20 - 200 and the
    // bottom edge H - 30 - 100, the W - 220 and H - 130 checked below.
    RectTransform& badge = Box(root, "badge", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    RectTransform& bar = Box(root, "bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {-40, 150});
    RectTransform& panel = Box(root, "panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400});
    RectTransform& icon = Box(panel, "icon", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
    icon.transform().SetLocalScale(glm::vec3(2.0f));

    // In these rows the scale is the smaller of w / 1080 and h / 1920, and the canvas size is the
    // screen divided by it. The landscape window gives min(1.778, 0.5625) = 0.5625, so the canvas
    // is 1920 / 0.5625 = 3413.333 wide and keeps its height of 1920.
    struct Case {
        int w, h;
        float scale;
        float canvasW, canvasH;
    };
    // The reference, half of it, a taller phone and a landscape window.
    const Case cases[] = {{1080, 1920, 1.0f, 1080, 1920},
                          {540, 960, 0.5f, 1080, 1920},
                          {1080, 2400, 1.0f, 1080, 2400},
                          {1920, 1080, 0.5625f, 3413.333f, 1920}};
    for (const Case& c : cases) {
        Canvas::SetScreenSize(c.w, c.h);
        std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_NEAR(root.size().x, c.canvasW, 0.01f) << at;
        EXPECT_NEAR(root.size().y, c.canvasH, 0.01f) << at;
        float W = c.canvasW, H = c.canvasH, s = c.scale;
        ExpectRect(badge.canvasRect(), W - 220, H - 130, 200, 100, "badge " + at);
        ExpectRect(badge.screenRect(), (W - 220) * s, (H - 130) * s, 200 * s, 100 * s, "badge on screen " + at);
        EXPECT_EQ(badge.anchoredPosition(), glm::vec2(-20, -30)) << at;
        ExpectRect(bar.canvasRect(), 20, 50, W - 40, 150, "bar " + at);
        // The icon is scaled about its pivot, the panel's lower-left corner plus 10.
        float px = W / 2 + 100 - 200, py = H / 2 - 200;
        // On the reference screen the panel is centred on x 640 and 400 wide, so px is 440 and the
        // icon starts at 450. Scaling about the lower-left pivot doubles its size to 100 without
        // shifting that corner.
        ExpectRect(icon.canvasRect(), px + 10, py + 10, 100, 100, "icon " + at);
        ExpectRect(icon.screenRect(), (px + 10) * s, (py + 10) * s, 100 * s, 100 * s, "icon on screen " + at);
    }
}

TEST_F(UIFixture, ChangingAnchorsOrPivotKeepsTheAnchoredPositionAndMovesTheRect) {
    RectTransform& root = MakeCanvas().rectTransform();
    RectTransform& r = Box(root, "r", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {50, 50});
    ExpectRect(r.canvasRect(), 100, 200, 50, 50, "bottom-left");
    // The anchor goes from (0, 0) to (1080, 1920) and the offset of (100, 200) stays, which puts
    // the corner at (1180, 2120), outside the canvas. Nothing clamps it.
    r.SetAnchors({1, 1}, {1, 1});
    EXPECT_EQ(r.anchoredPosition(), glm::vec2(100, 200));
    ExpectRect(r.canvasRect(), 1180, 2120, 50, 50, "top-right");
    // The point at (1180, 2120) is now the top-right corner instead of the bottom-left, so the
    // rect moves back by its own size of 50 to (1130, 2070).
    r.SetPivot({1, 1});
    ExpectRect(r.canvasRect(), 1130, 2070, 50, 50, "pivot moved");
    r.SetSize({80, 60});
    ExpectRect(r.canvasRect(), 1100, 2060, 80, 60, "resized around the pivot");
}

// ---- hit testing ---------------------------------------------------------------

TEST_F(UIFixture, TheTopmostTargetTakesTheFingerUnlessItLetsItThrough) {
    enum class Change { None, GroupAlphaZero, GroupPassesRaycasts, Inactive, NotARaycastTarget, ImageTransparent };
    struct Case {
        Change change;
        const char* expected;
    };
    const Case cases[] = {
        {Change::None, "top.click"},
        {Change::GroupAlphaZero, "bottom.click"},
        {Change::GroupPassesRaycasts, "bottom.click"},
        {Change::Inactive, "bottom.click"},
        {Change::NotARaycastTarget, "bottom.click"},
        // A see-through image still catches the finger: invisible touch areas rely on it.
        {Change::ImageTransparent, "top.click"},
    };
    for (const Case& c : cases) {
        World w;  // a fresh town per case; the fixture's world waits
        // The new world has to be current while its objects are made and hit. The fixture's world
        // is made current again at the end of the loop body, before this one is destroyed.
        w.MakeCurrent();
        GameObject& cg = w.CreateGameObject("Canvas");
        Canvas& canvas = cg.AddComponent<Canvas>();
        canvas.renderMode = Canvas::RenderMode::ScreenSpaceOverlay;
        canvas.Refresh();
        // Leaves anchors and pivot as created and relies on them being centred: the bottom square
        // then spans (440, 860) to (640, 1060), and the top one, shifted by 50, (490, 910) to
        // (690, 1110).
        auto square = [&](const char* name, glm::vec2 pos) -> Image& {
            RectTransform& rt = RectTransform::Create(w, name, &canvas.rectTransform());
            rt.SetSizeDelta({200, 200});
            rt.SetAnchoredPosition(pos);
            rt.gameObject().AddComponent<Recorder>(name);
            return rt.gameObject().AddComponent<Image>();
        };
        square("bottom", {0, 0});
        // The top square sits inside a group, later in the hierarchy.
        RectTransform& holder = RectTransform::Create(w, "holder", &canvas.rectTransform());
        // The group sits on the parent, not on the square, so the two group cases also show that
        // its settings reach the elements below it.
        CanvasGroup& group = holder.gameObject().AddComponent<CanvasGroup>();
        RectTransform& topRt = RectTransform::Create(w, "top", &holder);
        topRt.SetSizeDelta({200, 200});
        topRt.SetAnchoredPosition({50, 50});
        topRt.gameObject().AddComponent<Recorder>("top");
        Image& top = topRt.gameObject().AddComponent<Image>();
        switch (c.change) {
            case Change::None: break;
            case Change::GroupAlphaZero: group.alpha = 0.0f; break;
            case Change::GroupPassesRaycasts: group.blocksRaycasts = false; break;
            case Change::Inactive: topRt.gameObject().SetActive(false); break;
            case Change::NotARaycastTarget: top.raycastTarget = false; break;
            case Change::ImageTransparent: top.color.w = 0.0f; break;
        }
        g_events.clear();
        // Screen centre is canvas (540, 960); both squares cover (560, 980).
        w.GetSystem<EventSystem>().PointerDown(0, {560, 980});
        w.GetSystem<EventSystem>().PointerUp(0, {560, 980});
        w.Step(kStep);
        // Stops the test here, since back() on an empty list is undefined. The click comes last,
        // after down and up, so the last entry names the element that took the finger.
        ASSERT_FALSE(g_events.empty()) << static_cast<int>(c.change);
        EXPECT_EQ(g_events.back(), c.expected) << static_cast<int>(c.change);
        world.MakeCurrent();
    }
}

TEST_F(UIFixture, ALaterCanvasOrAHigherSortingOrderIsOnTop) {
    // The higher order goes to the canvas that is made first. Creation order alone would choose
    // the other one, so the first tap can only pass if sortingOrder outranks it.
    Canvas& high = MakeCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 5);
    Canvas& low = MakeCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 0);
    Square(high.rectTransform(), "high", {0, 0}).gameObject().AddComponent<Recorder>("high");
    Square(low.rectTransform(), "low", {0, 0}).gameObject().AddComponent<Recorder>("low");
    Tap({540, 960});
    EXPECT_EQ(g_events.back(), "high.click");
    high.sortingOrder = 0;  // equal order: the later canvas wins
    Tap({540, 960});
    EXPECT_EQ(g_events.back(), "low.click");
}

TEST_F(UIFixture, AButtonClicksOnlyWhenLiftedOverItAndWhileInteractable) {
    Canvas& canvas = MakeCanvas();
    Image& bg = Square(canvas.rectTransform(), "button", {0, 0});
    Button& button = bg.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // The caption catches the finger itself and hands the press to its button.
    RectTransform& caption = Box(*bg.rectTransform(), "caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The caption is stretched over the whole button and lies above it, so it is what the finger
    // hits. Without a way up to the parent no press would reach the button.
    caption.gameObject().AddComponent<Text>().raycastTarget = true;

    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    Events().PointerDown(0, {540, 960});
    world.Step(kStep);
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(bg.tint, button.pressedColor);
    // The button spans (440, 860) to (640, 1060), so (100, 100) is well outside it. The release
    // has to end the press without counting as a click.
    Events().PointerMove(0, {100, 100});
    Events().PointerUp(0, {100, 100});
    world.Step(kStep);
    EXPECT_EQ(clicks, 1) << "released elsewhere";
    EXPECT_FALSE(button.pressed());

    // The group is put on the canvas, above the button, whose own flag is still on. Then the two
    // are swapped, so each flag is shown to block the click by itself.
    CanvasGroup& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a group that is not interactable";
    EXPECT_EQ(bg.tint, button.disabledColor);
    group.interactable = true;
    button.interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIFixture, ListenersOfADestroyedOwnerAreDroppedAndAButtonMayDestroyItsPopup) {
    Canvas& canvas = MakeCanvas();
    Button& button = Square(canvas.rectTransform(), "close", {0, 0}).gameObject().AddComponent<Button>();
    GameObject& owner = world.CreateGameObject("owner");
    int ownerCalls = 0;
    button.onClick.AddListener(owner, [&] { ++ownerCalls; });
    Ref<GameObject> popup(&canvas.gameObject());
    // Destroys the canvas, and with it the button, while the button is still calling its
    // listeners. The Ref made above is there to see the result, as canvas itself must not be read
    // after the tap.
    button.onClick.AddListener([&] { Destroy(canvas.gameObject()); });
    world.Destroy(&owner);

    Tap({540, 960});
    EXPECT_EQ(ownerCalls, 0);
    EXPECT_FALSE(popup.IsValid());
    Tap({540, 960});  // nothing left under the finger
}

TEST_F(UIFixture, FingersThatMeetNoUIGoToTheStreetWithTheirDragsAndRelease) {
    Canvas& canvas = MakeCanvas();
    Square(canvas.rectTransform(), "button", {0, 0}).gameObject().AddComponent<Recorder>("button");
    Street& street = world.CreateGameObject("joystick").AddComponent<Street>();
    Events().AddWorldListener(street);

    // Finger 1 on the street, finger 2 on the button, moving at the same time.
    Events().PointerDown(1, {100, 100});
    Events().PointerDown(2, {540, 960});
    Events().PointerMove(1, {150, 120});
    Events().PointerMove(2, {560, 960});
    Events().PointerUp(2, {560, 960});
    world.Step(kStep);
    EXPECT_EQ(street.downs, std::vector<int>{1});
    EXPECT_EQ(street.drags, 1);
    EXPECT_EQ(street.ups, 0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"button.down", "button.drag", "button.up", "button.click"}));
    // Dragged onto the button, finger 1 still belongs to the street.
    Events().PointerMove(1, {540, 960});
    // A finger's receiver is settled when it comes down. Lifting finger 1 over the button gives
    // the street its second drag and its release, and the button's list stays at 4.
    Events().PointerUp(1, {540, 960});
    world.Step(kStep);
    EXPECT_EQ(street.drags, 2);
    EXPECT_EQ(street.ups, 1);
    EXPECT_EQ(g_events.size(), 4u);
    EXPECT_EQ(Events().pointersDown(), 0);

    // A hidden HUD lets the finger through to the street.
    canvas.gameObject().AddComponent<CanvasGroup>().alpha = 0.0f;
    Tap({540, 960}, 3);
    EXPECT_EQ(street.downs, (std::vector<int>{1, 3}));
}

TEST_F(UIFixture, CameraCanvasesSitInTheTownUnderTheirScreenPoint) {
    Canvas::SetScreenSize(540, 960);
    Camera& cam = MakeCamera({3, 12, -9});
    GameObject& camObj = cam.gameObject();
    camObj.transform().LookAt({0, 0, 0});

    Canvas& canvas = MakeCanvas(Canvas::RenderMode::ScreenSpaceCamera);
    // Anchored to the top-left corner, 150 right and 120 down, so its centre is canvas (150,
    // 1800). The screen is half the reference, which makes that pixel (75, 900).
    RectTransform& counter =
        Box(canvas.rectTransform(), "coins", {0, 1}, {0, 1}, {0.5f, 0.5f}, {150, -120}, {120, 120});
    counter.gameObject().AddComponent<Recorder>("coins");
    counter.gameObject().AddComponent<Image>();
    // The canvas is placed in front of the camera at the end of a frame, so a frame has to run
    // before positions in the world are compared.
    world.Step(kStep);

    glm::vec2 onScreen = counter.screenPosition();
    EXPECT_NEAR(onScreen.x, 150 * 0.5f, 0.05f);
    EXPECT_NEAR(onScreen.y, (1920 - 120) * 0.5f, 0.05f);
    // Its transform is where UIWorldPosition puts it at the canvas's distance.
    glm::vec3 world5 = UIWorldPosition(counter, cam, canvas.planeDistance);
    EXPECT_NEAR(glm::distance(counter.transform().position(), world5), 0.0f, 1e-3f);
    // Any other distance still lies under the same screen point.
    glm::vec3 far = UIWorldPosition(counter, cam, 30.0f);
    // Goes the other way round, from the world back to pixels. The z of a screen point is its
    // distance in front of the camera, so it has to come back as the 30 that was asked for.
    glm::vec3 back = cam.WorldToScreenPoint(far);
    EXPECT_NEAR(back.x, onScreen.x, 0.05f);
    EXPECT_NEAR(back.y, onScreen.y, 0.05f);
    EXPECT_NEAR(back.z, 30.0f, 1e-3f);

    // The camera moves; at the frame's end the canvas follows it and is hit as before.
    camObj.transform().SetPosition({-20, 8, 4});
    world.Step(kStep);
    EXPECT_NEAR(glm::distance(counter.transform().position(), UIWorldPosition(counter, cam, 5.0f)), 0.0f, 1e-3f);
    Tap(onScreen);
    EXPECT_EQ(g_events.back(), "coins.click");

    // The joystick's way: put the element under a finger through the camera.
    glm::vec2 finger(400, 300);
    counter.transform().SetPosition(cam.ScreenToWorldPoint({finger, 5.0f}));
    EXPECT_NEAR(glm::distance(counter.screenPosition(), finger), 0.0f, 0.05f);
    EXPECT_NEAR(counter.transform().localPosition().z, 0.0f, 0.01f);
}

TEST_F(UIFixture, AWorldSpacePanelIsHitWhereTheCameraSeesIt) {
    Camera& cam = MakeCamera({0, 2, -10}, /*tagMain=*/false);
    Canvas& canvas = MakeCanvas(Canvas::RenderMode::WorldSpace);
    canvas.rectTransform().SetSizeDelta({400, 200});
    canvas.transform().SetPosition({1, 2, 0});
    canvas.transform().SetLocalScale(glm::vec3(0.01f));  // 4 x 2 world units
    // Turned by 30 degrees, the panel appears as a slanted quad and not as an upright rectangle,
    // so the hit has to follow its outline in the camera's view.
    canvas.transform().SetEulerAngles({0, 30, 0});
    RectTransform& bubble = Box(canvas.rectTransform(), "bubble", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    bubble.gameObject().AddComponent<Image>();

    glm::vec3 corners[4];
    bubble.GetWorldCorners(corners);
    // Corners 0 and 2 are opposite each other. The first point lies 40% along the diagonal and so
    // within the panel; the second is a tenth of the diagonal beyond the far corner.
    glm::vec3 inside = glm::mix(corners[0], corners[2], 0.4f);
    glm::vec3 outside = corners[2] + (corners[2] - corners[0]) * 0.1f;
    EXPECT_TRUE(bubble.Contains(glm::vec2(cam.WorldToScreenPoint(inside))));
    EXPECT_FALSE(bubble.Contains(glm::vec2(cam.WorldToScreenPoint(outside))));
    EXPECT_EQ(Events().RaycastTopmost(glm::vec2(cam.WorldToScreenPoint(inside))), &bubble.gameObject());
}

// ---- rich text ---------------------------------------------------------------------

TEST(RichText, TagsSpritesAndBreaksBecomeRunsAndMalformedTagsStayText) {
    const glm::vec4 white(1.0f);
    const glm::vec4 green(0x32 / 255.0f, 1.0f, 0x7E / 255.0f, 1.0f);
    auto text = [](std::string s, glm::vec4 color = glm::vec4(1.0f), float size = 40.0f) {
        return TextRun{TextRun::Kind::Text, std::move(s), -1, color, size};
    };
    auto sprite = [](int n) { return TextRun{TextRun::Kind::Sprite, "", n, glm::vec4(1.0f), 40.0f}; };
    auto br = [] { return TextRun{TextRun::Kind::LineBreak, "", -1, glm::vec4(1.0f), 40.0f}; };
    struct Case {
        const char* input;
        std::vector<TextRun> runs;
    };
    // Sizes are worked out from the base of 40: 50% is 20, +4 is 44, and a plain 23 replaces it.
    // Neighbouring text in one style must come out as a single run, so a stray bracket joins the
    // words around it, while two newlines are two runs and empty input gives none.
    const Case cases[] = {
        {"plain", {text("plain")}},
        {"", {}},
        {"a<color=#FF0000>b</color>c", {text("a"), text("b", {1, 0, 0, 1}), text("c")}},
        {"POWER <color=#32FF7E><size=23>+10%</size></color>", {text("POWER "), text("+10%", green, 23)}},
        {"<COLOR=#00f>blue", {text("blue", {0, 0, 1, 1})}},
        {"<color=red>r</color>", {text("r", {1, 0, 0, 1})}},
        {"<size=50%>half</size><size=+4>up</size>", {text("half", white, 20), text("up", white, 44)}},
        {"<sprite=2>", {sprite(2)}},
        {"Please stop walking naked <sprite=9>", {text("Please stop walking naked "), sprite(9)}},
        {"12/20\nfull", {text("12/20"), br(), text("full")}},
        {"a<br>b", {text("a"), br(), text("b")}},
        {"\n\n", {br(), br()}},
        {"</color>x", {text("x")}},
        // Malformed: shown as written, in the style around them.
        {"<color=#GG0000>x", {text("<color=#GG0000>x")}},
        {"<color=#FF00>x", {text("<color=#FF00>x")}},
        {"<color=#ff0000", {text("<color=#ff0000")}},
        {"<size=abc>big", {text("<size=abc>big")}},
        {"<size=>x", {text("<size=>x")}},
        {"<sprite=>", {text("<sprite=>")}},
        {"<sprite=-1>", {text("<sprite=-1>")}},
        {"<b>bold</b>", {text("<b>bold</b>")}},
        {"a < b", {text("a < b")}},
        {"5<6 and 7>6", {text("5<6 and 7>6")}},
        {"<<color=#fff>x", {text("<x")}},
        {"<>", {text("<>")}},
        {"<color=#F00><sprite=1>", {TextRun{TextRun::Kind::Sprite, "", 1, {1, 0, 0, 1}, 40.0f}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.input, white, 40.0f), c.runs) << c.input;
}

TEST(RichText, TagColoursFadeWithTheLabel) {
    // The last two hex digits are the tag's own alpha, 0x80 or 128 of 255. It is multiplied by the
    // label's 0.5 and not put in its place, giving about 0.251.
    auto runs = ParseRichText("<color=#FF000080>x</color>y", {1, 1, 1, 0.5f}, 30.0f);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[0].color.w, 0.5f * 128 / 255.0f, 1e-4f);
    EXPECT_FLOAT_EQ(runs[1].color.w, 0.5f);
}

TEST(RichText, BrokenUtf8NeverReadsPastTheEnd) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9z"), U"a\u00E9z");
    // These are the first two bytes of a three-byte character, cut off by the end of the string.
    // Each stray byte becomes one replacement mark.
    EXPECT_EQ(DecodeUtf8("\xE2\x82"), U"\uFFFD\uFFFD");
    // The literal is split because a hex escape takes as many hex digits as follow, and the letter
    // a is one.
    EXPECT_EQ(DecodeUtf8("\xFF"
                         "a"),
              U"\uFFFDa");
    EXPECT_EQ(DecodeUtf8("\xC3"
                         "a"),
              U"\uFFFDa");
}

// ---- labels -----------------------------------------------------------------------------

TEST_F(UIFixture, LabelsBreakAtNewlinesWrapAtSpacesAndAlign) {
    const Font& font = Font::Default();
    ASSERT_TRUE(font.loaded()) << "DejaVu Sans Bold is installed with the build tools";
    EXPECT_GT(font.ascent(), 0.0f);
    EXPECT_LT(font.descent(), 0.0f);
    EXPECT_GT(font.Advance(U'W'), font.Advance(U'i'));

    RectTransform& root = MakeCanvas().rectTransform();
    // The box is 400 x 300 with its pivot in the centre, and pens are measured from there, so the
    // left edge is -200 and the top edge 150.
    RectTransform& rt = Box(root, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    Text& label = rt.gameObject().AddComponent<Text>();
    label.fontSize = 40.0f;
    label.alignment = Text::Alignment::TopLeft;

    label.SetText("12/20\nfull");
    const Text::Layout& two = label.GetLayout();
    EXPECT_EQ(two.lineCount, 2);
    // Five characters and four make nine items; the newline ends the line but leaves no item. Item
    // 5 is therefore the f that opens line two.
    ASSERT_EQ(two.items.size(), 9u);
    EXPECT_FLOAT_EQ(two.items[0].pen.x, -200.0f);
    // The pen marks the baseline, so the first line sits one ascent below the top edge. Font
    // metrics are for size 1 and are multiplied by the font size of 40.
    EXPECT_NEAR(two.items[0].pen.y, 150.0f - font.ascent() * 40.0f, 1e-3f);
    EXPECT_NEAR(two.items[0].pen.y - two.items[5].pen.y, font.lineHeight() * 40.0f, 1e-3f);

    label.SetText("Please stop walking naked, the whole town is watching you");
    const Text::Layout& wrapped = label.GetLayout();
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.bounds.width, 400.0f + 1e-3f);
    // Remembers the line of the item before. A change marks the first item of a wrapped line,
    // which must stand at the left edge and not be the space at which the text was broken.
    int line = 0;
    for (size_t i = 0; i < wrapped.items.size(); ++i) {
        const Text::Item& item = wrapped.items[i];
        EXPECT_LE(item.pen.x + font.Advance(item.codePoint) * 40.0f, 200.0f + 0.5f);
        if (item.line != line) {
            EXPECT_NE(item.codePoint, U' ') << "a wrapped line starts with its word";
            EXPECT_FLOAT_EQ(item.pen.x, -200.0f);
            line = item.line;
        }
    }
    // Right-aligned, the last letter ends at the right edge.
    label.alignment = Text::Alignment::Right;
    label.SetText("UPGRADE");
    const Text::Layout& right = label.GetLayout();
    EXPECT_NEAR(right.bounds.xMax(), 200.0f, 1e-3f);
    EXPECT_GT(right.items.front().pen.x, -200.0f);
    EXPECT_EQ(right.lineCount, 1);

    // A sprite stands in the line like a letter.
    const SpriteId dot = TextSprite0();
    label.SetText("<sprite=0> 12");
    const Text::Layout& icon = label.GetLayout();
    ASSERT_EQ(icon.items.size(), 4u);
    EXPECT_EQ(icon.items[0].sprite, dot);
    EXPECT_GT(icon.items[1].pen.x, icon.items[0].box.xMax());
}

// A window bakes its letters on a thread while it opens: the first use waits
// for that bake and sees what a bake on first use gives, and a font dropped
// mid-bake waits for its thread instead of leaving it on freed memory.
TEST(Font, ABakeStartedOnAThreadGivesWhatABakeOnFirstUseGives) {
    Font onDemand(Font::kDefaultPath);
    if (!onDemand.loaded()) GTEST_SKIP() << "no font at " << Font::kDefaultPath;
    Font threaded(Font::kDefaultPath);
    threaded.StartBaking();
    threaded.StartBaking();  // a second start is no second thread
    // A capital, a letter with a descender, the euro sign and a Chinese character. Whether the
    // font has them or not, both must give the same glyph.
    for (char32_t cp : {U'R', U'g', U'\u20AC', U'\u4E2D'}) {
        EXPECT_EQ(threaded.GetGlyph(cp).uvRect, onDemand.GetGlyph(cp).uvRect);
        EXPECT_EQ(threaded.GetGlyph(cp).max, onDemand.GetGlyph(cp).max);
    }
    EXPECT_EQ(threaded.atlas().pixels, onDemand.atlas().pixels);
    { Font(Font::kDefaultPath).StartBaking(); }
}

TEST(Font, AMissingFileFallsBackToFixedMetricsWithOneLogLine) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warn) lines.emplace_back(line);
    });
    Font font("/nonexistent/NoSuchFont.ttf");
    // The sink holds lines by reference, so it is removed before the first ASSERT, which could
    // leave the test early and let the sink write to a list that is gone.
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
    EXPECT_FALSE(font.loaded());
    EXPECT_FLOAT_EQ(font.Advance(U'A'), font.Advance(U'\u4E2D'));
    EXPECT_GT(font.lineHeight(), 0.0f);
    // It still draws something for every letter.
    EXPECT_GT(font.GetGlyph(U'A').max.x, font.GetGlyph(U'A').min.x);
    EXPECT_FALSE(font.atlas().pixels.empty());
}

// ---- what the renderer gets -------------------------------------------------------------------

namespace {
// Area of the triangles of one draw command, in screen pixels.
float Area(const UIDrawList& list, size_t command) {
    const UIDrawCommand& c = list.commands[command];
    float area = 0.0f;
    for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 3) {
        glm::vec2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
                  d = list.vertices[list.indices[i + 2]].position;
        // Half the cross product of two sides. The absolute value makes the winding irrelevant;
        // triangles that overlap would be counted twice.
        area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}
}  // namespace

TEST_F(UIFixture, FillsGroupsAndLabelsReachTheDrawList) {
    Canvas::SetScreenSize(540, 960);
    Canvas& canvas = MakeCanvas();
    Image& bar = Square(canvas.rectTransform(), "bar", {0, 0});
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.5f;
    bar.color = {1, 0.5f, 0, 1};

    UIDrawList list;
    // The same list is used for each Build below, so a build has to start afresh: the check for no
    // vertices further down fails if old ones stay.
    list.Build(world);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, UITexture::White);
    // 200 canvas units at scale 0.5 is 100 px; half filled from the left.
    float minX = 1e9f, maxX = -1e9f;
    for (const UIVertex& v : list.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    EXPECT_NEAR(minX, 270 - 50, 1e-3f);
    EXPECT_NEAR(maxX, 270, 1e-3f);

    bar.fillMethod = Image::FillMethod::Radial360;
    bar.fillOrigin = Image::FillOrigin::Top;
    bar.fillAmount = 0.25f;
    list.Build(world);
    EXPECT_NEAR(Area(list, 0), 100 * 100 / 4.0f, 0.5f);
    for (const UIVertex& v : list.vertices) {
        EXPECT_GE(v.position.x, 270 - 1e-3f) << "a clockwise quarter from the top is the top-right quadrant";
        EXPECT_GE(v.position.y, 480 - 1e-3f);
    }
    // Past half way the sweep runs along the bottom edge by angle: the right
    // half plus a triangle reaching tan(36 degrees) of a half side to the left.
    bar.fillAmount = 0.6f;
    list.Build(world);
    // 0.6 of a turn is 216 degrees, 36 past the bottom. On a half side of 50 the tangent reaches
    // 36.3 to the left, a triangle of 50 x 36.3 / 2 = 908, so the area is about 5908.
    EXPECT_NEAR(Area(list, 0), 100 * 100 * (0.5f + std::tan(glm::radians(36.0f)) / 8.0f), 0.5f);

    CanvasGroup& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    list.Build(world);
    // The group's alpha goes into the vertex alpha alone; red stays 1, so the colour is not
    // premultiplied.
    EXPECT_FLOAT_EQ(list.vertices[0].color.w, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices[0].color.x, 1.0f);
    group.alpha = 0.0f;
    list.Build(world);
    EXPECT_TRUE(list.vertices.empty());

    group.alpha = 1.0f;
    bar.gameObject().SetActive(false);
    RectTransform& labelRt =
        Box(canvas.rectTransform(), "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    TextSprite0();
    labelRt.gameObject().AddComponent<Text>().SetText("A <sprite=0>");
    list.Build(world);
    // Letters and sprites come from different textures, so this one label needs two commands, in
    // reading order.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].texture, UITexture::Font);
    EXPECT_EQ(list.commands[0].indexCount, 6u) << "one letter; the space draws nothing";
    EXPECT_EQ(list.commands[1].texture, UITexture::Sprites);
    EXPECT_FALSE(Font::Default().atlas().pixels.empty());
}

// ---- widgets ---------------------------------------------------------------------------------

TEST_F(UIFixture, ASliderClampsFillsAndFollowsTheFinger) {
    RectTransform& root = MakeCanvas().rectTransform();
    RectTransform& track = Box(root, "slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    track.gameObject().AddComponent<Image>();
    RectTransform& fill = Box(track, "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.fillRect = &fill;
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider.SetValue(0.25f);
    // The fill is stretched over a track 400 wide, and with the range of 0 to 1 that the slider
    // starts with, a value of 0.25 leaves it 100.
    EXPECT_FLOAT_EQ(fill.canvasRect().width, 100.0f);
    slider.SetValue(7.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.SetValue(1.0f);  // no change, no call
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f}));

    slider.maxValue = 13.0f;
    slider.wholeNumbers = true;
    // The track runs from x 340 to 740 on the reference screen.
    Events().PointerDown(0, {340 + 400 * 0.5f, 960});
    world.Step(kStep);
    EXPECT_FLOAT_EQ(slider.value(), 7.0f);  // 6.5 rounds up
    // The finger is still down from before, so the slider follows it although it has left the
    // track. An x of 100 is left of the start at 340, which clamps to the minimum.
    Events().PointerMove(0, {100, 960});
    world.Step(kStep);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
}

TEST_F(UIFixture, ATextFieldTakesTypingUntilEnterOrAPressElsewhere) {
    RectTransform& root = MakeCanvas().rectTransform();
    Image& box = Square(root, "field", {0, 0});
    RectTransform& shown = Box(*box.rectTransform(), "text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& text = shown.gameObject().AddComponent<Text>();
    GameObject& hint = RectTransform::Create(world, "placeholder", box.rectTransform()).gameObject();
    InputField& field = box.gameObject().AddComponent<InputField>();
    field.textComponent = &text;
    field.placeholder = &hint;
    field.characterLimit = 5;
    std::vector<std::string> ended;
    field.onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    world.Step(kStep);
    EXPECT_TRUE(hint.activeSelf());

    Tap({540, 960});
    EXPECT_TRUE(field.isFocused());
    Events().TextInput("ab<c");
    // Four characters are in and the limit is 5, so the accented letter goes in and xyz is
    // refused. The backspace then has to take away both bytes of that letter at once, which leaves
    // the first four characters.
    Events().TextInput("\xC3\xA9xyz");
    Events().KeyBackspace();
    world.Step(kStep);
    EXPECT_EQ(field.text(), "ab<c");
    EXPECT_EQ(text.text(), "ab<c|");
    // With rich text on, a typed angle bracket could be read as the start of a tag. The bar at the
    // end of the shown text is the caret, which is not part of field.text().
    EXPECT_FALSE(text.richText);
    EXPECT_FALSE(hint.activeSelf());
    Events().KeySubmit();
    world.Step(kStep);
    EXPECT_EQ(ended, std::vector<std::string>{"ab<c"});
    EXPECT_FALSE(field.isFocused());
    Events().TextInput("zzz");
    world.Step(kStep);
    EXPECT_EQ(field.text(), "ab<c") << "not focused";

    // The first tap gives the focus back, the second lands outside the field. Losing focus this
    // way reports the text just as Enter does, hence two entries.
    Tap({540, 960});
    Tap({50, 50});
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_FALSE(field.isFocused());
}

// A price tag in the town shows whole or not at all: never over the HUD of a
// canvas that keeps world canvases clear, never cut at the screen's edge.
TEST_F(UIFixture, WorldCanvasesKeepOffTheHudAndOffTheScreenEdge) {
    Canvas::SetScreenSize(540, 960);
    Camera& cam = MakeCamera({0, 0, -10});
    Canvas& hud = MakeCanvas();
    hud.keepsWorldCanvasesClear = true;
    // A counter in the top-left corner: 200 x 200 canvas units, 100 px here.
    Box(hud.rectTransform(), "counter", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {200, 200}).gameObject().AddComponent<Image>();
    Canvas& tag = MakeCanvas(Canvas::RenderMode::WorldSpace);
    tag.rectTransform().SetSizeDelta({100, 100});
    tag.transform().SetLocalScale(glm::vec3(0.01f));  // one world unit square
    Box(tag.rectTransform(), "price", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject().AddComponent<Image>();

    auto tagShows = [&](glm::vec2 screen) {
        tag.transform().SetPosition(cam.ScreenToWorldPoint({screen.x, screen.y, 10.0f}));
        UIDrawList list;
        list.Build(world);
        // The counter draws too while it is active, so its four vertices are allowed for: the tag
        // shows only if there are more than that.
        bool counter = hud.transform().Find("counter")->gameObject().activeSelf();
        return list.vertices.size() > (counter ? 4u : 0u);  // the counter alone is one quad
    };
    EXPECT_TRUE(tagShows({270, 480})) << "mid-screen";
    // The counter covers x 0 to 100 and y 860 to 960 in pixels. The tag's centre is inside it
    // here; in the next check it is outside, to the right, and only part of the tag overlaps.
    EXPECT_FALSE(tagShows({60, 900})) << "under the counter";
    EXPECT_FALSE(tagShows({120, 860})) << "overlapping the counter's corner";
    EXPECT_FALSE(tagShows({535, 480})) << "cut by the right edge";
    // A counter that is hidden keeps nothing clear.
    hud.transform().Find("counter")->gameObject().SetActive(false);
    EXPECT_TRUE(tagShows({60, 900}));
    // The same spot is tried with the counter back on screen, so the flag alone makes the
    // difference.
    hud.keepsWorldCanvasesClear = false;
    hud.transform().Find("counter")->gameObject().SetActive(true);
    EXPECT_TRUE(tagShows({60, 900})) << "an ordinary screen canvas does not push world canvases away";
}
