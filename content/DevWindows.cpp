/*
 * Builds the developer windows as templates. Each one adds its window component to the root, lays
 * out a panel through WindowPanel, and connects buttons to the component's methods with OnTap,
 * while labels, pages and input fields are stored on the component so it can update them. The
 * general and customization windows also search the world for cameras, grass or clothes while they
 * are built, so what they can tint is fixed at that moment and the town has to exist first. The
 * garbage window adds colliders to the world outside its own root.
 */
#include "content/DevWindows.h"

#include <functional>
#include <string>

#include "content/Look.h"
#include "content/MaterialLooks.h"
#include "content/TrashTemplates.h"
#include "content/icons/Icons.h"
#include "content/town/TownLayout.h"
#include "engine/camera/Camera.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/DebugColorPicker.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/InputField.h"
#include "game/devtools/DebugGarbages.h"
#include "game/devtools/DebugPanelCreativeCam.h"
#include "game/devtools/DebugVehicles.h"
#include "game/devtools/DebugWinCustomize.h"
#include "game/devtools/DebugWinGeneral.h"
#include "game/devtools/DebugWinUpgrades.h"
#include "game/devtools/DebugWindowCams.h"
#include "game/player/PlayerController.h"

namespace content {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Text;
using engine::World;
using glm::vec2;
using glm::vec4;

// Under the debug console, over every game canvas.
constexpr int kWindowOrder = 900;
// Slightly see-through, so the game stays faintly visible behind a window.
constexpr vec4 kWindowColor = Hex(0x1C2233, 0.96f);
constexpr vec4 kButtonColor = Hex(0x3A6FD8);
constexpr vec4 kDoneColor = Hex(0x3BAA5C);
constexpr vec4 kValueColor = Hex(0xFFE14D);
// Size of the "<" and ">" buttons; the positions in StepRow and in the vehicle and garbage windows
// are spaced for this width.
constexpr vec2 kStepButton{140.0f, 110.0f};

// The window's overlay canvas on `root` and its panel, `size` canvas units,
// centred at `pos` from the middle of the screen, with `title` along the top.
RectTransform& WindowPanel(GameObject& root, const char* title, vec2 pos, vec2 size) {
    World& w = root.world();
    // The root's RectTransform comes first because the panel below is parented to it.
    auto& top = root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas.sortingOrder = kWindowOrder;
    RectTransform& panel = Ui(w, "Panel", &top, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    Picture(panel, IconSprite(Icon::Panel), kWindowColor, engine::Image::Type::Sliced);
    // The title is 60 narrower than the panel, which leaves 30 free on each side: 920 wide in a
    // panel of 980.
    RectTransform& t = Ui(w, "Title", &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -20}, {size.x - 60, 90});
    Label(t, title, 54, vec4(1.0f));
    return panel;
}

// A captioned rounded box at `pos` from the panel's top centre, named
// "Button <name>"; the caption is the name unless one is given.
RectTransform& ButtonBox(RectTransform& panel, const std::string& name, vec2 pos, vec2 size, vec4 color,
                         const std::string& caption = {}) {
    // The anchor is the top centre, so y is negative and grows more negative down the panel. A box
    // at -150 with height 110 covers 150 to 260 below the top edge.
    World& w = panel.world();
    RectTransform& rt = Ui(w, ("Button " + name).c_str(), &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, pos, size);
    Picture(rt, IconSprite(Icon::Panel), color, engine::Image::Type::Sliced);
    // The caption is a child stretched over the box. The general window relies on this: it looks
    // up the Text among a button's children to rewrite its caption.
    RectTransform& cap = engine::RectTransform::Create(w, "Caption", &rt);
    Stretch(cap);
    Label(cap, caption.empty() ? name : caption, 42, vec4(1.0f));
    return rt;
}

// A ButtonBox that answers a tap. Controls that must be held take ButtonBox directly and add a
// HoldButton instead.
engine::Button& WindowButton(RectTransform& panel, const std::string& name, vec2 pos, vec2 size,
                             vec4 color = kButtonColor, const std::string& caption = {}) {
    return ButtonBox(panel, name, pos, size, color, caption).gameObject().AddComponent<engine::Button>();
}

Text& ValueLabel(RectTransform& panel, const char* name, vec2 pos, vec2 size) {
    RectTransform& rt = Ui(panel.world(), name, &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, pos, size);
    // The 0 is only a start value, shown until the window's component writes its own.
    return Label(rt, "0", 50, kValueColor);
}

// Calls `action` on the window's component while it lives.
template <typename C>
void OnTap(engine::Button& b, C& window, void (C::*action)()) {
    // The Ref and the method pointer are captured by value, since the parameters of OnTap are gone
    // by the time of a tap. C is deduced from both the window and the method, so the two must name
    // the same class: a method declared in a base class would not compile here without a cast.
    b.onClick.AddListener(window, [ref = engine::Ref<C>(&window), action] {
        if (C* c = ref.Get()) (c->*action)();
    });
}

// A row: caption on the left, "<" value ">" on the right.
template <typename C>
engine::Ref<Text> StepRow(RectTransform& panel, C& window, const char* caption, float y, void (C::*back)(),
                          void (C::*next)()) {
    // Measured from the panel's middle, the caption covers -420 to -80, the back button -30 to
    // 110, the value 120 to 260 and the next button 270 to 410. That leaves 10 between the last
    // three and fits a panel of 980, which ends at 490.
    RectTransform& cap = Ui(panel.world(), caption, &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {-250, y}, {340, 100});
    Label(cap, caption, 46, vec4(1.0f), Text::Alignment::Left);
    // The object's name includes the row's caption, so the buttons of several rows can be told
    // apart, while the player sees only the arrow.
    OnTap(WindowButton(panel, std::string(caption) + " <", {40, y}, kStepButton, kButtonColor, "<"), window, back);
    Text& value = ValueLabel(panel, (std::string(caption) + " value").c_str(), {190, y}, {140, 100});
    OnTap(WindowButton(panel, std::string(caption) + " >", {340, y}, kStepButton, kButtonColor, ">"), window, next);
    // The caller has to store this on the window, or the row would keep showing 0.
    return &value;
}

}  // namespace

engine::Template CameraWindow() {
    return {
        "DebugWindowCams", [](GameObject& root) {
            auto& win = root.AddComponent<game::DebugWindowCams>();
            RectTransform& panel = WindowPanel(root, "Cameras", {0, 0}, {760, 620});
            win.textCamera = &ValueLabel(panel, "Camera", {0, -140}, {600, 90});
            // Replaces the 0 from ValueLabel, as this label names a camera instead of showing a
            // number.
            win.textCamera->SetText("Game camera");
            OnTap(WindowButton(panel, "Next camera", {0, -250}, {560, 110}), win, &game::DebugWindowCams::TapChangeCam);
            OnTap(WindowButton(panel, "Creative camera", {0, -380}, {560, 110}), win,
                  &game::DebugWindowCams::TapCreativeCam);
            OnTap(WindowButton(panel, "Close", {0, -510}, {560, 90}, kDoneColor), win,
                  &game::DebugWindowCams::TapClose);
        }};
}

engine::Template CreativeCamPanel() {
    return {"DebugPanelCreativeCam", [](GameObject& root) {
                auto& panelCtl = root.AddComponent<game::DebugPanelCreativeCam>();
                // Low on the screen, so the shot being framed stays in view.
                RectTransform& panel = WindowPanel(root, "Creative camera", {0, -620}, {1020, 620});
                // Each row pairs the caption on the button with the control name sent to Press.
                // The second string must be spelled as Press expects it; the caption can change
                // freely.
                static constexpr struct {
                    const char* caption;
                    const char* control;
                } kControls[] = {
                    {"Up", "TapUp"},
                    {"Down", "TapDown"},
                    {"Left", "TapLeft"},
                    {"Right", "TapRight"},
                    {"Zoom in", "TapZoomIn"},
                    {"Zoom out", "TapZoomOut"},
                    {"Turn L", "TapRotateLeft"},
                    {"Turn R", "TapRotateRight"},
                    {"Look up", "TapLookUp"},
                    {"Look down", "TapLookDown"},
                };
                int i = 0;
                for (const auto& c : kControls) {
                    // Five boxes to a row, 190 apart. For i = 7, "Turn R", the column is 2 and x
                    // is -380 + 380 = 0. At 176 wide, neighbours stay 14 apart.
                    const float x = -380.0f + (i % 5) * 190.0f;
                    // The whole-number division gives the row: i = 7 is in row 1, so y is -260.
                    // Dividing as floats would set each box a little lower than the one before it.
                    const float y = -130.0f - (i / 5) * 130.0f;
                    // Held, not tapped: the press starts the move, the release ends it.
                    auto& hold = ButtonBox(panel, c.caption, {x, y}, {176, 112}, kButtonColor)
                                     .gameObject()
                                     .AddComponent<engine::HoldButton>();
                    auto ref = engine::Ref<game::DebugPanelCreativeCam>(&panelCtl);
                    // The handler keeps its own copy of the control name, so it needs nothing from
                    // the loop once it is registered.
                    hold.onPress.AddListener(panelCtl, [ref, control = std::string(c.control)] {
                        if (auto* p = ref.Get()) p->Press(control);
                    });
                    // OnTapOut takes no control name, so a release looks the same to the panel
                    // whichever button was held.
                    hold.onRelease.AddListener(panelCtl, [ref] {
                        if (auto* p = ref.Get()) p->OnTapOut();
                    });
                    ++i;
                }
                // Reset and Ready are single actions, so they are ordinary taps. The second row of
                // boxes ends at -372, which leaves 48 above these two.
                OnTap(WindowButton(panel, "Reset", {-230, -420}, {400, 110}), panelCtl,
                      &game::DebugPanelCreativeCam::TapReset);
                OnTap(WindowButton(panel, "Ready", {230, -420}, {400, 110}, kDoneColor), panelCtl,
                      &game::DebugPanelCreativeCam::TapReady);
            }};
}

engine::Template UpgradesWindow() {
    return {"DebugWinUpgrades", [](GameObject& root) {
                using W = game::DebugWinUpgrades;
                auto& win = root.AddComponent<W>();
                RectTransform& panel = WindowPanel(root, "Upgrades & Economy", {0, 0}, {980, 1120});
                // Rows stand 130 apart. Each StepRow result goes to the label field that matches
                // its two methods; mixing them up would step one upgrade and show the value under
                // another.
                win.textRunCurrent = StepRow(panel, win, "Run", -150, &W::TapBackRun, &W::TapNextRun);
                win.textBackpackCurrent =
                    StepRow(panel, win, "Backpack", -280, &W::TapBackBackpack, &W::TapNextBackpack);
                win.textVacuumCurrent = StepRow(panel, win, "Vacuum", -410, &W::TapBackVacuum, &W::TapNextVacuum);

                World& w = panel.world();
                // Placed by hand with the same x and width as a StepRow caption, so it lines up
                // with the rows above.
                RectTransform& coinsCap = Ui(w, "Coins", &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {-250, -560}, {340, 100});
                Label(coinsCap, "Coins", 46, vec4(1.0f), Text::Alignment::Left);
                // Covers -30 to 410, exactly the span from the back button to the next button in
                // the rows above.
                RectTransform& box = Ui(w, "CoinsInput", &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {190, -560}, {440, 110});
                Picture(box, IconSprite(Icon::Panel), Hex(0xF4F1E8), engine::Image::Type::Sliced);
                auto& input = box.gameObject().AddComponent<engine::InputField>();
                RectTransform& boxText = engine::RectTransform::Create(w, "Text", &box);
                Stretch(boxText, {20, 0});
                // The field needs a label to show what is typed; it is inset by 20 so the text
                // keeps clear of the rounded ends.
                input.textComponent = &Label(boxText, "", 48, Hex(0x1B1530));
                // Nine digits reach 999999999 at most, which still fits a 32-bit int; ten digits
                // might not.
                input.characterLimit = 9;
                // Registered by hand because OnTap handles only methods without arguments. The
                // text is passed on as it stands, so turning it into a number is the work of
                // UpdateCoinValue.
                input.onEndEdit.AddListener(win, [ref = engine::Ref<W>(&win)](const std::string& v) {
                    if (W* c = ref.Get()) c->UpdateCoinValue(v);
                });
                win.inputField = &input;

                OnTap(WindowButton(panel, "Empty trash", {-230, -720}, {420, 110}), win, &W::TapEmptyTrash);
                OnTap(WindowButton(panel, "Unlock all", {230, -720}, {420, 110}), win, &W::TapUnlockAll);
                OnTap(WindowButton(panel, "Done", {0, -880}, {560, 110}, kDoneColor), win, &W::TapDone);
            }};
}

engine::Template VehiclesWindow() {
    return {"DebugVehicles", [](GameObject& root) {
                using W = game::DebugVehicles;
                auto& win = root.AddComponent<W>();
                RectTransform& panel = WindowPanel(root, "Vehicles", {0, 0}, {760, 480});
                // No separate caption is given here, so the button shows its name, "<". The label
                // between the arrows is 360 wide, more than a StepRow value has, which is why this
                // row is laid out by hand.
                OnTap(WindowButton(panel, "<", {-270, -170}, kStepButton), win, &W::TapBack);
                win.desc = &ValueLabel(panel, "Vehicle", {0, -170}, {360, 100});
                OnTap(WindowButton(panel, ">", {270, -170}, kStepButton), win, &W::TapNext);
                OnTap(WindowButton(panel, "Done", {0, -330}, {560, 100}, kDoneColor), win, &W::TapDone);
            }};
}

engine::Template GeneralWindow() {
    return {"DebugWinGeneral", [](GameObject& root) {
                using W = game::DebugWinGeneral;
                auto& win = root.AddComponent<W>();
                World& w = root.world();
                RectTransform& panel = WindowPanel(root, "General Settings", {0, 0}, {980, 1180});
                // There may be no main camera, hence the test before its colour is read. The
                // default is the colour the camera has when the window is built.
                win.matBackground = engine::Camera::main();
                if (auto* cam = win.matBackground.Get()) win.defaultBackgroundColor = cam->backgroundColor;
                // The islands' grass is the floor the picker tints.
                for (auto& o : w.objects()) {
                    const std::string& n = o->name;
                    // Matches names that end in " Grass". The length test comes first, since
                    // size() is unsigned and subtracting 6 from a shorter name would wrap to a
                    // huge position. For "Island 0 Grass", 14 characters, the comparison starts at
                    // 8.
                    if (n.size() > 6 && n.compare(n.size() - 6, 6, " Grass") == 0)
                        if (auto* r = o->GetComponent<engine::MeshRenderer>()) {
                            // A single default serves all the grass, and the last patch found
                            // supplies it. This works as long as the islands share one grass
                            // colour.
                            win.defaultFloorColor = r->material.baseColor;
                            win.matFloor.emplace_back(r);
                        }
                }

                // The menu and the colour page fill the same panel, each under its own
                // CanvasGroup, so the component can swap them. Nothing is hidden here; which page
                // shows first is up to DebugWinGeneral.
                RectTransform& menu = Ui(w, "Menu", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {980, 1180});
                Stretch(menu);
                win.canvasGroupMenu = &menu.gameObject().AddComponent<engine::CanvasGroup>();
                auto& hud = WindowButton(menu, "HUD", {0, -150}, {620, 110});
                // Finds the caption made by ButtonBox, so the toggle can write its state on the
                // button itself. A second Text inside the button could be picked up instead.
                win.toggleUI = hud.gameObject().GetComponentInChildren<Text>();
                OnTap(hud, win, &W::TapToggleUI);
                auto& ads = WindowButton(menu, "Ads", {0, -280}, {620, 110});
                win.toggleAds = ads.gameObject().GetComponentInChildren<Text>();
                OnTap(ads, win, &W::TapToggleAds);
                OnTap(WindowButton(menu, "Background colour", {0, -410}, {620, 110}), win, &W::TapBackgroundColor);
                OnTap(WindowButton(menu, "Floor colour", {0, -540}, {620, 110}), win, &W::TapFloorColor);
                OnTap(WindowButton(menu, "Unlock all", {0, -670}, {620, 110}), win, &W::TapUnlockAll);
                OnTap(WindowButton(menu, "Done", {0, -960}, {620, 110}, kDoneColor), win, &W::TapDone);

                RectTransform& colour = Ui(w, "ColourPage", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {980, 1180});
                Stretch(colour);
                win.canvasGroupColor = &colour.gameObject().AddComponent<engine::CanvasGroup>();
                // The picker's area runs from 130 to 830 below the top, which leaves 70 before the
                // two buttons at 900.
                RectTransform& area = Ui(w, "Picker", &colour, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -130}, {900, 700});
                win.picker = &engine::DebugColorPicker::Create(area);
                // Both buttons are children of the colour page, not the panel, so they come and go
                // with its group.
                OnTap(WindowButton(colour, "Default colour", {-230, -900}, {420, 110}), win, &W::TapDefaultColor);
                OnTap(WindowButton(colour, "Colour done", {230, -900}, {420, 110}, kDoneColor), win, &W::TapDoneColor);
            }};
}

engine::Template GarbageWindow() {
    return {"DebugGarbages", [](GameObject& root) {
                using W = game::DebugGarbages;
                auto& win = root.AddComponent<W>();
                World& w = root.world();
                // A thin slab under each island for the taps to land on; the sea
                // between them has none, so a tap there places nothing.
                constexpr float kSlab = 0.2f;
                for (int i = 0; i < TownLayout::kAreas; ++i) {
                    GameObject& floor = w.CreateGameObject("floor");
                    // Lowered by half its thickness, 0.1, so the top of the slab lies level with
                    // the island's centre and a tap lands at ground height.
                    floor.transform().SetPosition(TownLayout::Centre(i) - glm::vec3(0.0f, kSlab * 0.5f, 0.0f));
                    const float side = TownLayout::kIslandHalf * 2.0f;
                    floor.AddComponent<engine::BoxCollider>(glm::vec3(side, kSlab, side), false);
                    // The slabs are not children of this window, so removing the root would leave
                    // them behind. The list gives the component what it needs to find them.
                    win.ownedObjects.emplace_back(&floor);
                }
                // The two lists run in parallel: a name and its template share an index, so each
                // push to one needs a push to the other. Plain trash is 0, then one piece per
                // material, then one pile per material. With three materials the pieces would be 1
                // to 3 and the piles 4 to 6.
                win.listGarbages.push_back(TrashPiece(game::TrashType::Normal));
                win.listNames.emplace_back("Trash");
                for (const MaterialLook& look : MaterialLooks()) {
                    win.listGarbages.push_back(TrashPiece(look.material));
                    win.listNames.emplace_back(look.pieceName);
                }
                for (const MaterialLook& look : MaterialLooks()) {
                    win.listGarbages.push_back(TrashPile(look.garbage));
                    // A pile is named after its garbage type, while a single piece takes the name
                    // given in its look, so the two stay distinct in the list.
                    win.listNames.push_back(std::string("Pile of ") + game::ToString(look.garbage));
                }

                // A strip along the top, so the town below stays free for taps.
                RectTransform& panel = WindowPanel(root, "Garbages", {0, 760}, {980, 360});
                OnTap(WindowButton(panel, "<", {-360, -170}, kStepButton), win, &W::TapLeft);
                win.textGarbageType = &ValueLabel(panel, "Garbage", {0, -170}, {500, 100});
                OnTap(WindowButton(panel, ">", {360, -170}, kStepButton), win, &W::TapRight);
                OnTap(WindowButton(panel, "Close", {0, -290}, {400, 90}, kDoneColor), win, &W::TapClose);
            }};
}

// The body colour is changed through the renderers of the player's clothes, gathered while the
// window is built. Without a player, or with empty entries in the clothes list, those steps are
// skipped and the window still opens, with nothing to tint.
engine::Template CustomizeWindow() {
    return {"DebugWinCustomize", [](GameObject& root) {
                using W = game::DebugWinCustomize;
                auto& win = root.AddComponent<W>();
                World& w = root.world();
                RectTransform& panel = WindowPanel(root, "Character Customization", {0, 0}, {980, 1180});
                // The clothes carry the body colour.
                if (auto* player = w.FindObjectOfType<game::PlayerController>())
                    for (auto& cloth : player->clothList)
                        if (GameObject* c = cloth.Get())
                            for (auto* r : c->GetComponentsInChildren<engine::MeshRenderer>(true)) {
                                // Overwritten by each renderer, so the last one found gives the
                                // colour that counts as the default.
                                win.defaultColor = r->material.baseColor;
                                win.matCharacter.emplace_back(r);
                            }

                RectTransform& menu = Ui(w, "Menu", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {980, 1180});
                Stretch(menu);
                // As in the general window, two pages share the panel and each has its own group
                // to be shown or hidden by.
                win.containerMenu = &menu.gameObject().AddComponent<engine::CanvasGroup>();
                // The rows are built on the menu page and not on the panel, so they disappear with
                // it while the colour page is open.
                win.textHatCurrent = StepRow(menu, win, "Hat", -150, &W::TapHatBack, &W::TapHatNext);
                win.textGlassesCurrent = StepRow(menu, win, "Glasses", -280, &W::TapGlassBack, &W::TapGlassNext);
                win.textBackpackCurrent =
                    StepRow(menu, win, "Backpack", -410, &W::TapBackpackBack, &W::TapBackpackNext);
                win.textClothCurrent = StepRow(menu, win, "Clothes", -540, &W::TapBackCloth, &W::TapNextCloth);
                OnTap(WindowButton(menu, "Body colour", {0, -700}, {620, 110}), win, &W::TapChangeColor);
                OnTap(WindowButton(menu, "Done", {0, -960}, {620, 110}, kDoneColor), win, &W::TapDone);

                RectTransform& colour = Ui(w, "ColourPage", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {980, 1180});
                Stretch(colour);
                win.containerColor = &colour.gameObject().AddComponent<engine::CanvasGroup>();
                RectTransform& area = Ui(w, "Picker", &colour, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -130}, {900, 700});
                // The component keeps the picker so it can take the chosen colour from it; the
                // picker itself is given no link to the clothes here.
                win.picker = &engine::DebugColorPicker::Create(area);
                OnTap(WindowButton(colour, "Default colour", {-230, -900}, {420, 110}), win, &W::TapDefaultColor);
                OnTap(WindowButton(colour, "Colour done", {230, -900}, {420, 110}, kDoneColor), win, &W::TapDoneColor);
            }};
}

engine::Template ABTestWindow() {
    return {"DebugABTests", [](GameObject& root) {
                using W = game::DebugABTests;
                auto& win = root.AddComponent<W>();
                RectTransform& panel = WindowPanel(root, "A/B Test Params", {0, 0}, {760, 420});
                RectTransform& t = Ui(root.world(), "Info", &panel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -160}, {660, 90});
                // The text is a start value that holds until the component replaces it through
                // textIS.
                win.textIS = &Label(t, "No tests running", 42, Hex(0xB8C0D8));
                OnTap(WindowButton(panel, "Close", {0, -280}, {560, 100}, kDoneColor), win, &W::TapClose);
            }};
}

}  // namespace content
