// What a player sees, measured in the pictures the renderer draws, at a
// small and a large phone screen: a coin flying to the counter stays a
// small coin, a price label in the town never shows over the HUD, the "+N"
// under the coin counter shows whole, and the "NEW AREA FOUND!" banner keeps
// out of the ad banner's band. Each picture is
// compared with the same frame drawn without the thing measured, so the
// difference is exactly what that thing puts on the screen.
#include "tests/render/StagedFrames.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include <glm/glm.hpp>

#include "content/EconomyTemplates.h"
#include "content/SplashLook.h"
#include "content/Town.h"
#include "content/ads/HouseAds.h"
#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/services/AdNetwork.h"
#include "engine/storage/DataFolder.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameController.h"
#include "game/economy/Coins.h"
#include "game/events/EventsManager.h"

namespace {

struct Size {
    int width, height;
};
const Size kSizes[] = {{540, 960}, {1080, 1920}};

// A game past its tutorial, so no guide or hint stands in the pictures.
void StartPastTheTutorial(testing_support::SceneFixture& s) {
    std::ofstream(engine::DataFolder::Path() / "QXDataV3.dat") << R"({"tutorialStatus":-1})";
    content::BuildPlayScene(s.world);
    s.RunSeconds(1.0f);
}

// The tallest patch of connected pixels where two pictures differ, in pixels.
int TallestDifference(const staged::Picture& a, const staged::Picture& b) {
    std::vector<char> mask(static_cast<size_t>(a.width) * a.height, 0);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a.At(x, y)[c] - b.At(x, y)[c]) > 24) mask[static_cast<size_t>(y) * a.width + x] = 1;
    int tallest = 0;
    std::vector<int> stack;
    for (int start = 0; start < static_cast<int>(mask.size()); ++start) {
        if (mask[start] != 1) continue;
        int top = a.height, bottom = -1;
        stack.assign(1, start);
        mask[start] = 2;
        while (!stack.empty()) {
            const int i = stack.back();
            stack.pop_back();
            const int x = i % a.width, y = i / a.width;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= a.width || ny >= a.height) continue;
                const int j = ny * a.width + nx;
                if (mask[j] == 1) mask[j] = 2, stack.push_back(j);
            }
        }
        tallest = std::max(tallest, bottom - top + 1);
    }
    return tallest;
}

// Coins fly from the character to the HUD's coin counter and pass close in
// front of the camera on the way. Pictured as the first of a burst comes
// within a few metres of the camera, and again without the flying coins: the
// tallest coin is no taller than the counter's own coin icon, some 6.5 % of
// the screen (a coin drawn at its size there would cover a third of it).
TEST(LookScreenshot, AFlyingCoinStaysAsSmallAsTheCountersIcon) {
    if (staged::NeedsDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run the tests under xvfb-run -a";
    for (Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        auto pictures =
            staged::Shoot("coin", size.width, size.height,
                          [](staged::Stage& st) {
                              StartPastTheTutorial(st.s);
                              auto& player = *st.s.world.FindGameObjectsWithTag("Player").front();
                              st.s.world.Instantiate(content::CoinBurst({.showOnly = true, .count = 8}),
                                                     player.transform().position());
                              const engine::Camera* cam = engine::Camera::main();
                              std::vector<game::Coins*> flying;
                              for (int f = 0; f < 300 && flying.empty(); ++f) {
                                  st.s.Frame();
                                  for (auto* c : st.s.world.FindObjectsOfType<game::Coins>())
                                      if (c->isDissapearing &&
                                          glm::distance(c->transform().position(), cam->transform().position()) < 4.0f)
                                          flying.push_back(c);
                              }
                              if (flying.empty()) _exit(5);
                              for (auto* c : st.s.world.FindObjectsOfType<game::Coins>())
                                  for (auto* r : c->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
                                      r->castShadows = false;
                              st.snap("with");
                              // Only the coins close to the camera: the rest of the burst
                              // has only just left the ground, at the size coins lie at.
                              for (auto* c : flying)
                                  for (auto* r : c->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
                                      r->visible = false;
                              st.snap("without");
                          },
                          {"with", "without"});
        if (pictures[0].empty() || pictures[1].empty()) continue;
        const int tallest = TallestDifference(pictures[0], pictures[1]);
        EXPECT_GT(tallest, 2) << "no flying coin in the picture";
        EXPECT_LE(tallest, size.height * 8 / 100) << "a flying coin stands " << tallest << " pixels tall";
    }
}

// The bridge's price label, put where the camera sees it behind the coin
// counter or the settings gear, is not drawn at all (it would show through
// their see-through pills); put in the open middle of the screen, it shows.
TEST(LookScreenshot, APriceLabelNeverShowsOverTheHud) {
    if (staged::NeedsDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run the tests under xvfb-run -a";
    for (Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        auto pictures =
            staged::Shoot("label", size.width, size.height,
                          [size](staged::Stage& st) {
                              StartPastTheTutorial(st.s);
                              engine::GameObject* pad = st.s.world.Find("Bridge_ZoneB");
                              engine::GameObject* label = nullptr;
                              for (auto* c : pad->GetComponentsInChildren<engine::Canvas>())
                                  if (c->gameObject().name == "Price") label = &c->gameObject();
                              const engine::Camera* cam = engine::Camera::main();
                              engine::GameObject* coinIcon = st.s.world.FindGameObjectsWithTag("CoinIconUI").front();
                              engine::GameObject* settings = st.s.world.Find("SettingsButton");
                              engine::Transform* gear = settings ? settings->transform().Find("Gear") : nullptr;
                              if (!label || !cam || !coinIcon || !gear) _exit(5);
                              const glm::vec3 counter = cam->WorldToScreenPoint(coinIcon->transform().position());
                              const glm::vec3 gearAt = cam->WorldToScreenPoint(gear->position());
                              // The frame stays the same; only the label moves between the pictures.
                              auto placeAt = [&](glm::vec2 screen) {
                                  label->transform().SetPosition(cam->ScreenToWorldPoint({screen.x, screen.y, 20.0f}));
                              };
                              placeAt({counter.x, counter.y});
                              st.snap("behind the counter");
                              // Shrunk to the size of the "!" over a person's head and set
                              // down and left of the gear's middle: whole on the screen,
                              // clear of the counters, half under the gear's pill.
                              const glm::vec3 scale = label->transform().localScale();
                              label->transform().SetLocalScale(scale * 0.4f);
                              placeAt({gearAt.x - size.width * 0.055f, gearAt.y - size.height * 0.031f});
                              st.snap("behind the gear");
                              label->transform().SetLocalScale(scale);
                              placeAt({size.width * 0.5f, size.height * 0.45f});
                              st.snap("in the open");
                              label->SetActive(false);
                              st.snap("without");
                          },
                          {"behind the counter", "behind the gear", "in the open", "without"});
        if (std::any_of(pictures.begin(), pictures.end(), [](const staged::Picture& p) { return p.empty(); })) continue;
        const staged::Picture& without = pictures[3];
        EXPECT_EQ(pictures[0].Differing(without, 2), 0) << "the label shows over the coin counter";
        EXPECT_EQ(pictures[1].Differing(without, 2), 0) << "the label shows over the settings gear";
        EXPECT_GT(pictures[2].Differing(without, 2), size.width * size.height / 400) << "the label shows nowhere";
    }
}

// With the ad banner at the bottom, the "NEW AREA FOUND!" banner slides up
// and rests above it: nothing it draws lies in the ad banner's band.
TEST(LookScreenshot, TheAreaBannerRestsAboveTheAdBanner) {
    if (staged::NeedsDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run the tests under xvfb-run -a";
    for (Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        auto pictures =
            staged::Shoot("banner", size.width, size.height,
                          [](staged::Stage& st) {
                              engine::AdNetwork::Of(st.s.world).SetPresenter(std::make_shared<content::HouseAds>());
                              st.s.world.CreateGameObject("AdsManager").AddComponent<game::AdsManager>();
                              StartPastTheTutorial(st.s);
                              st.s.RunSeconds(1.0f);  // the ad banner is up
                              game::EventsManager::Instance->OnAreaFound();
                              st.s.RunSeconds(0.8f);  // slid in, resting before it slides away
                              st.snap("with");
                              engine::GameObject* banner = st.s.world.Find("AreaFoundBanner");
                              if (!banner) _exit(5);
                              banner->SetActive(false);
                              st.snap("without");
                          },
                          {"with", "without"});
        if (pictures[0].empty() || pictures[1].empty()) continue;
        const staged::Picture& with = pictures[0];
        // The house banner: a standard banner, 150 of the canvas's 1920 rows, in its yellow.
        const int band = size.height * 150 / 1920;
        int yellow = 0;
        for (int y = size.height - band + 2; y < size.height - 2; ++y)
            for (int x = 0; x < size.width; ++x) {
                const auto p = with.At(x, y);
                if (p[0] > 230 && p[1] > 190 && p[2] < 120) ++yellow;
            }
        EXPECT_GT(yellow, size.width * band / 3) << "no ad banner at the bottom";
        EXPECT_GT(with.Differing(pictures[1], 2, 0, size.height - band), size.width * band / 4) << "no area banner";
        EXPECT_EQ(with.Differing(pictures[1], 2, size.height - band, size.height), 0)
            << "the area banner reaches into the ad banner's band";
    }
}

// The "+N" of coins just landed shows whole under the coin counter: wherever
// its letters are drawn solid with nothing else of the HUD around, the HUD
// as it is shows them just the same (the area bar below the counter used to
// cover their lower half).
TEST(LookScreenshot, TheCoinGainShowsWhole) {
    if (staged::NeedsDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run the tests under xvfb-run -a";
    for (Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        auto pictures = staged::Shoot("gain", size.width, size.height,
                                      [](staged::Stage& st) {
                                          StartPastTheTutorial(st.s);
                                          game::EventsManager::Instance->OnCashChanged(888);
                                          st.s.Frame();
                                          engine::GameObject* gain = st.s.world.Find("CoinGain");
                                          engine::GameObject* bar = st.s.world.Find("AreaProgress");
                                          if (!gain || !bar) _exit(5);
                                          st.snap("hud");
                                          bar->SetActive(false);
                                          st.snap("gain alone");
                                          gain->SetActive(false);
                                          st.snap("neither");
                                      },
                                      {"hud", "gain alone", "neither"});
        if (std::any_of(pictures.begin(), pictures.end(), [](const staged::Picture& p) { return p.empty(); })) continue;
        const staged::Picture &hud = pictures[0], &alone = pictures[1], &neither = pictures[2];
        auto yellow = [](staged::Picture::Pixel p) { return p.r > 230 && p.g > 200 && p.b < 120; };
        int letters = 0, covered = 0;
        for (int y = 0; y < size.height / 4; ++y)
            for (int x = 0; x < size.width; ++x) {
                if (!yellow(alone.At(x, y)) || yellow(neither.At(x, y))) continue;
                ++letters;
                const staged::Picture::Pixel a = hud.At(x, y), b = alone.At(x, y);
                if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 40) ++covered;
            }
        EXPECT_GT(letters, size.width * size.height / 4000) << "no \"+888\" on the screen";
        EXPECT_EQ(covered, 0) << covered << " of the " << letters << " pixels of \"+888\" are covered";
    }
}

// The splash sky runs from deep teal into green down a tall screen. Read
// down a strip clear of the title and the glow, row by row (each row's mean,
// so a dither counts as the shade it makes), no two neighbouring rows differ
// by half a step of 8-bit colour: no band edge, however faint.
TEST(LookScreenshot, TheSplashSkyHasNoBands) {
    if (staged::NeedsDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run the tests under xvfb-run -a";
    for (Size size : kSizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        auto pictures = staged::Shoot("splash", size.width, size.height,
                                      [](staged::Stage& st) {
                                          content::BuildSplashLook(st.s.world);
                                          st.s.Frame();
                                          st.snap("splash");
                                      },
                                      {"splash"});
        const staged::Picture& p = pictures[0];
        if (p.empty()) continue;
        const int x0 = size.width / 200, x1 = size.width * 6 / 100;  // left of the title
        double jump = 0.0, last[3] = {0, 0, 0};
        for (int y = size.height / 50; y < size.height * 49 / 50; ++y) {
            double mean[3] = {0, 0, 0};
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c) mean[c] += p.At(x, y)[c];
            for (int c = 0; c < 3; ++c) {
                mean[c] /= x1 - x0;
                if (y > size.height / 50) jump = std::max(jump, std::abs(mean[c] - last[c]));
                last[c] = mean[c];
            }
        }
        EXPECT_LT(jump, 0.5) << "a band edge of " << jump << " steps";
        // And it is a gradient: the top teal, the bottom green.
        EXPECT_GT(p.At(size.width / 20, size.height - 5)[1] - p.At(size.width / 20, 5)[1], 60);
    }
}

}  // namespace
