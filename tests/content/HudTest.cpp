// The town's HUD and what flies to it, measured on the screen a player holds,
// at both phone sizes the game is played at: coins that stay small on their
// way up, counters whose largest values fit their boxes, the area banner and
// the offers clear of an ad banner, and world labels that never draw over the
// HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/AccesoryTemplates.h"
#include "content/EconomyTemplates.h"
#include "content/ProgressionTemplates.h"
#include "content/Town.h"
#include "content/ads/HouseAds.h"
#include "content/town/HudMotion.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/services/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/GameData.h"
#include "game/core/Materials.h"
#include "game/economy/Coins.h"
#include "game/economy/StorePlayer.h"
#include "game/events/EventsManager.h"
#include "game/progression/UIAccesoryPopup.h"
#include "game/progression/UIButtonUpdate.h"
#include "game/progression/UIToyPopup.h"
#include "tests/support/SceneFixture.h"

namespace {

using testing_support::SceneFixture;

struct ScreenSize {
    int width, height;
};
const ScreenSize kSizes[] = {{540, 960}, {1080, 1920}};

class HudTest : public ::testing::TestWithParam<ScreenSize> {
protected:
    void SetUp() override {
        engine::Canvas::SetScreenSize(GetParam().width, GetParam().height);
        content::BuildPlayScene(s.world);
        s.Frame();
    }
    void TearDown() override { engine::Canvas::SetScreenSize(540, 960); }
    game::GameController& Game() { return *game::GameController::Instance; }
    engine::GameObject& Player() { return *s.world.FindWithTag("Player"); }
    // Starts the ads and loads a standard banner at the bottom of the screen.
    auto ShowBottomBanner(engine::AdNetwork& network) {
        network.Start({});
        s.RunSeconds(2.0f);
        auto view = network.CreateBannerView(engine::BannerSize::Standard,
                                             engine::kBannerBottom | engine::kBannerHorizontalCenter);
        view->Load();
        s.RunSeconds(3.0f);
        return view;
    }
    SceneFixture s;
};

// Diameter of a coin's model on the screen, as a share of the screen height.
float CoinScreenShare(const game::Coins& coin, const engine::Camera& cam) {
    const engine::GameObject* model = coin.coinObject.Get();
    if (!model) return 0.0f;
    glm::vec3 centre = model->transform().position();
    float radius = 0.3f * model->transform().lossyScale().x;  // the coin mesh's rim
    glm::vec3 a = cam.WorldToScreenPoint(centre);
    glm::vec3 b = cam.WorldToScreenPoint(centre + cam.transform().up() * radius);
    if (a.z <= 0.0f) return 0.0f;  // behind the camera: not on screen
    return 2.0f * glm::length(glm::vec2(b) - glm::vec2(a)) / static_cast<float>(engine::Screen::height);
}

TEST_P(HudTest, CoinsStaySmallAllTheWayToTheCounter) {
    s.world.Instantiate(content::CoinBurst({.showOnly = true, .count = 8}), Player().transform().position());
    float largest = 0.0f, street = 0.0f;
    int flying = 0;
    for (int f = 0; f < 240; ++f) {
        s.Frame();
        const engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        for (auto* c : s.world.FindObjectsOfType<game::Coins>()) {
            float share = CoinScreenShare(*c, *cam);
            if (c->isDissapearing) {
                ++flying;
                largest = std::max(largest, share);
            } else {
                street = std::max(street, share);
            }
        }
    }
    ASSERT_GT(flying, 0) << "no coin took off for the counter";
    // The HUD icon is 124 of 1920 canvas units tall; a coin never shows bigger.
    EXPECT_LE(largest, 0.07f) << "a flying coin covers " << largest * 100 << "% of the screen height";
    EXPECT_GT(street, 0.01f) << "coins in the street are not to be shrunk";
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Each counter's label, filled with the largest value it can show, fits its
// box and keeps off the box's icon and off the other counters.
TEST_P(HudTest, CountersFitTheirLargestValues) {
    game::GameController& gc = Game();
    const int topBag = game::GameData().GetBagLimit(gc.GetMaxLevelBackpack() - 1);
    const std::string fullBag = std::to_string(topBag) + "/" + std::to_string(topBag);
    struct Counter {
        engine::Text* label;
        std::string largest;
        const char* icon;  // sibling of the label's rect inside the box
    };
    std::vector<Counter> counters = {{gc.textTrash.Get(), fullBag, "BagIcon"},
                                     {gc.textCoins.Get(), "9999999", "CoinIcon"}};
    for (auto* t : {gc.textMetal.Get(), gc.textPapel.Get(), gc.textPlastico.Get(), gc.textOrganico.Get(),
                    gc.textToyRobot.Get(), gc.textToyCat.Get(), gc.textToyCactus.Get(), gc.textToyDragon.Get()})
        counters.push_back({t, "9999", "IconBack"});
    for (auto* box : {&gc.uiMetalCont, &gc.uiPapelCont, &gc.uiOrganicoCont, &gc.uiPlasticoCont})
        (*box)->SetActive(true);
    std::vector<engine::Rect> boxes;
    for (const Counter& c : counters) {
        ASSERT_NE(c.label, nullptr);
        c.label->SetText(c.largest);
        engine::RectTransform* labelRect = c.label->rectTransform();
        engine::Transform* boxT = labelRect->transform().parent()->parent();
        engine::Transform* iconT = boxT->Find(c.icon);
        ASSERT_NE(iconT, nullptr) << c.icon;
        engine::Rect box = boxT->gameObject().GetComponent<engine::RectTransform>()->canvasRect();
        engine::Rect icon = iconT->gameObject().GetComponent<engine::RectTransform>()->canvasRect();
        // The letters as laid out, in canvas units from the lower-left corner.
        const engine::Text::Layout& layout = c.label->GetLayout();
        EXPECT_EQ(layout.lineCount, 1) << c.largest << " breaks over two lines";
        glm::mat4 m = labelRect->canvasMatrix();
        glm::vec2 lo = glm::vec2(m * glm::vec4(layout.bounds.min(), 0, 1));
        glm::vec2 hi = glm::vec2(m * glm::vec4(layout.bounds.max(), 0, 1));
        glm::vec2 origin = -labelRect->canvas()->rectTransform().rect().min();
        engine::Rect letters = engine::Rect::MinMax(lo + origin, hi + origin);
        EXPECT_GE(letters.xMin(), box.xMin() - 0.5f) << c.largest << " spills out of its box on the left";
        EXPECT_LE(letters.xMax(), box.xMax() + 0.5f) << c.largest << " spills out of its box on the right";
        EXPECT_GE(letters.xMin(), icon.xMax() - 0.5f) << c.largest << " runs into its icon";
        boxes.push_back(box);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(Overlap(boxes[i], boxes[j])) << counters[i].largest << " box overlaps " << counters[j].largest;
}

// Coins landing together bump the counter and add up in one "+N" that fades
// once they stop; spending shows nothing.
TEST_P(HudTest, LandingCoinsBumpTheCounterAndAddUp) {
    engine::Transform* icon =
        s.world.FindWithTag("CoinIconUI") ? &s.world.FindWithTag("CoinIconUI")->transform() : nullptr;
    ASSERT_NE(icon, nullptr);
    auto* punch = icon->parent()->gameObject().GetComponent<content::CoinCounterPunch>();
    ASSERT_NE(punch, nullptr);
    engine::Text* gain = punch->gain.Get();
    ASSERT_NE(gain, nullptr);
    auto& hub = *game::EventsManager::Instance;
    for (int i = 0; i < 3; ++i) {
        hub.OnCashChanged(1);
        s.Frame();
    }
    EXPECT_GT(icon->localScale().x, 1.05f);
    EXPECT_EQ(gain->text(), "+3");
    EXPECT_GT(gain->tint.w, 0.9f);
    s.RunSeconds(2.0f);
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
    EXPECT_EQ(gain->tint.w, 0.0f);
    hub.OnCashChanged(-5);
    hub.OnCashChanged(0);
    s.Frame();
    EXPECT_EQ(gain->tint.w, 0.0f);
    hub.OnCashChanged(12);  // a store's sale, long after the last coin: a fresh count
    EXPECT_EQ(gain->text(), "+12");
}

// "NEW AREA FOUND!" rests above a bottom ad banner, not behind it.
TEST_P(HudTest, AreaBannerStaysClearOfTheAdBanner) {
    engine::AdNetwork& network = engine::AdNetwork::Of(s.world);
    auto view = ShowBottomBanner(network);
    ASSERT_TRUE(view->visible());
    const float band = content::BottomSafeArea::BannerBand(s.world);
    ASSERT_GT(band, 0.0f);
    game::EventsManager::Instance->OnAreaFound();
    s.RunSeconds(0.6f);
    engine::GameObject* banner = s.world.Find("AreaFoundBanner");
    ASSERT_NE(banner, nullptr);
    engine::Rect r = banner->GetComponent<engine::RectTransform>()->canvasRect();
    EXPECT_GE(r.yMin(), band) << "the area banner's bottom is " << band - r.yMin()
                              << " canvas units behind the ad banner";
    view->Destroy();
}

// The banner a player sees takes the taps on its band: every button of an
// offer (take it, watch the video, no thanks) must rest above it, or the offer
// can be neither taken nor declined and the game stands behind it.
TEST_P(HudTest, OfferButtonsCanBeTappedWhileABottomBannerShows) {
    engine::AdNetwork& network = engine::AdNetwork::Of(s.world);
    network.SetPresenter(std::make_shared<content::HouseAds>());
    auto view = ShowBottomBanner(network);
    ASSERT_TRUE(view->visible());
    ASSERT_NE(s.world.Find("House Banner"), nullptr) << "the banner is drawn";

    auto& events = s.world.GetSystem<engine::EventSystem>();
    auto retake = [&] {
        engine::GameObject& popup = s.world.Instantiate(content::AccesoryRetakePopup());
        popup.GetComponent<game::UIAccesoryRetake>()->SetAccesory(game::Accesories::SkateRetake);
        return &popup;
    };
    auto offered = [&]() -> engine::GameObject* {
        for (auto* o : s.world.FindObjectsOfType<game::UIAccesoryOffer>())
            if (!o->gameObject().IsDestroying()) return &o->gameObject();
        for (auto* o : s.world.FindObjectsOfType<game::UIToyPopup>())
            if (!o->gameObject().IsDestroying()) return &o->gameObject();
        return nullptr;
    };
    const std::vector<std::pair<const char*, std::function<engine::GameObject*()>>> offers = {
        {"accessory",
         [&] {
             Game().OnAccesoryOffered(game::Accesories::HatCowboy, nullptr);
             return offered();
         }},
        {"ride again", retake},
        {"toy",
         [&] {
             Game().OnToyOffered(game::ToyType::Robot, nullptr);
             return offered();
         }},
    };
    for (const auto& [name, open] : offers) {
        SCOPED_TRACE(name);
        engine::GameObject* popup = open();
        ASSERT_NE(popup, nullptr);
        s.RunSeconds(4.5f);  // the body, then the lose-it button, have faded in
        int buttons = 0;
        for (auto* button : popup->GetComponentsInChildren<engine::Button>()) {
            glm::vec2 at = button->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
            engine::GameObject* hit = events.RaycastTopmost(at);
            bool onIt = false;
            for (engine::Transform* t = hit ? &hit->transform() : nullptr; t && !onIt; t = t->parent())
                onIt = &t->gameObject() == &button->gameObject();
            EXPECT_TRUE(onIt) << button->gameObject().name << " at " << at.x << ", " << at.y << " is under "
                              << (hit ? hit->name : std::string("nothing"));
            ++buttons;
        }
        EXPECT_GT(buttons, 0);
        s.world.Destroy(popup);
        s.Frame();
    }
    view->Destroy();
}

// Each upgrade row names its upgrade once, says what the player has now and
// marks the button's line as the next level's.
TEST_P(HudTest, UpgradeRowsReadNowThenNextWithoutRepeating) {
    s.world.Instantiate(content::PlayerUpgradesPanel());
    s.world.Instantiate(content::CoinMachinePanel(0));
    s.RunSeconds(0.2f);
    auto firstWord = [](std::string t) {
        if (size_t lt = t.find('<'); lt != std::string::npos) t = t.substr(0, lt);
        return t.substr(0, t.find(' '));
    };
    int rows = 0;
    for (auto* button : s.world.FindObjectsOfType<game::UIButtonUpdate>()) {
        engine::Transform& row = button->transform();
        engine::Text* title = row.Find("Title")->gameObject().GetComponent<engine::Text>();
        engine::Text* now = row.Find("Now")->gameObject().GetComponent<engine::Text>();
        engine::Text* next = row.Find("Next")->gameObject().GetComponent<engine::Text>();
        ASSERT_TRUE(title && now && next && button->description);
        const std::string desc = button->description->text();
        EXPECT_NE(firstWord(title->text()), firstWord(desc)) << title->text() << " / " << desc;
        EXPECT_EQ(next->text(), "NEXT");
        EXPECT_EQ(now->text().rfind("NOW ", 0), 0u) << now->text();
        if (button->updateType == game::UpdateType::PlayerBackpack) {
            EXPECT_EQ(now->text(), "NOW " + std::to_string(game::GameData().GetBagLimit(Game().levelBackpack)));
        }
        ++rows;
    }
    EXPECT_EQ(rows, 4);
}

// The stand's marker steps aside while the upgrades panel is open and comes
// back when it closes.
TEST_P(HudTest, TheStandMarkerLeavesTheCharactersHeadWhileThePanelIsOpen) {
    engine::GameObject* stand = s.world.Find("UpgradeStandArrow");
    ASSERT_NE(stand, nullptr);
    engine::Transform* pivot = stand->transform().Find("Pivot");
    ASSERT_NE(pivot, nullptr);
    EXPECT_TRUE(pivot->gameObject().activeSelf());
    Game().OnShowUI(game::GameUI::PlayerUI, 0);
    s.Frame();
    EXPECT_FALSE(pivot->gameObject().activeSelf());
    Game().OnHideUI(game::GameUI::PlayerUI, 0);
    s.RunSeconds(1.0f);
    EXPECT_TRUE(pivot->gameObject().activeSelf());
}

// Each store says what it buys with the same icon its material has on the
// HUD, and no two stores show the same one.
TEST_P(HudTest, StoresShowTheIconOfWhatTheyBuy) {
    std::set<int> seen;
    int signs = 0;
    for (const game::Material& material : game::Materials()) {
        engine::GameObject& made =
            s.world.Instantiate(content::Store({.playerUI = material.store}), glm::vec3(0, -50, 0));
        auto* store = made.GetComponent<game::StorePlayer>();
        ASSERT_NE(store, nullptr);
        const game::Material* m = game::MaterialOfStore(store->playerUI);
        ASSERT_NE(m, nullptr);
        engine::Transform* icon = store->transform().Find("Stall/Sign/Disc/Icon");
        ASSERT_NE(icon, nullptr) << store->gameObject().name;
        auto* img = icon->gameObject().GetComponent<engine::Image>();
        ASSERT_NE(img, nullptr);
        engine::GameObject* box = (Game().*(m->box)).Get();
        ASSERT_NE(box, nullptr);
        auto* hudIcon = box->transform().Find("IconBack/Icon")->gameObject().GetComponent<engine::Image>();
        EXPECT_EQ(img->sprite, hudIcon->sprite) << store->gameObject().name;
        seen.insert(static_cast<int>(img->sprite));
        ++signs;
    }
    EXPECT_EQ(signs, 4);
    EXPECT_EQ(static_cast<int>(seen.size()), signs) << "two stores show the same icon";
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, HudTest, ::testing::ValuesIn(kSizes), [](const auto& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
});

}  // namespace
