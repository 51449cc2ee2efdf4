// Renders the showcase street with the real binary and looks at the picture
// the way a person would: the coin counter sits at the top centre, the
// character stands in the middle, and the frame is a scene, not one flat
// colour. Needs a display (run under xvfb-run); skipped without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/support/Screenshot.h"

namespace {

using testing_support::NeedsDisplay;
using testing_support::Picture;
using testing_support::Screenshot;
using testing_support::TakeScreenshot;

// The coin icon's gold.
bool Gold(Picture::Pixel p) { return p.r > 200 && p.g > 130 && p.b < 110 && p.r - p.b > 120; }
bool White(Picture::Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; }
// The character's violet shirt: nothing else in the street is that colour.
bool Violet(Picture::Pixel p) { return p.b > 150 && p.b - p.g > 70 && p.r - p.g > 15 && p.b - p.r > 30; }

TEST(ShowcaseScreenshot, ShowsTheHudTheCharacterAndAScene) {
    if (NeedsDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run the tests under xvfb-run -a";
    Screenshot run = TakeScreenshot("showcase", "--showcase", "2");
    ASSERT_EQ(run.exitCode, 0) << "the screenshot run failed; its log is next to " << run.path;
    ASSERT_FALSE(run.picture.rgba.empty()) << "no readable PNG at " << run.path;
    const Picture& p = run.picture;

    // A portrait frame of the default size.
    EXPECT_EQ(p.width, 540);
    EXPECT_EQ(p.height, 960);

    // The coin counter at the top centre: the coin icon, some 60 pixels
    // across at this size, left of the middle, and its number in white
    // letters on the dark pill right of it.
    EXPECT_GT(p.Count(0.3f, 0.0f, 0.5f, 0.12f, Gold), 600) << "no coin icon in the top centre";
    EXPECT_GT(p.Count(0.42f, 0.02f, 0.68f, 0.11f, White), 300) << "no coin number next to the icon";

    // The character (the only violet in the street) in the middle.
    int middle = p.Count(0.35f, 0.35f, 0.65f, 0.65f, Violet);
    int all = p.Count(0.0f, 0.0f, 1.0f, 1.0f, Violet);
    EXPECT_GT(middle, 300) << "no character in the middle of the screen";
    EXPECT_GT(middle, all * 8 / 10) << "the character's colour is spread over the picture";

    // A scene, not one flat colour: many colours and a real spread of light.
    std::set<int> colours;
    double sum = 0.0, sumSq = 0.0, n = 0.0;
    for (int y = 0; y < p.height; y += 2)
        for (int x = 0; x < p.width; x += 2) {
            auto c = p.At(x, y);
            colours.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
            double l = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            sum += l;
            sumSq += l * l;
            n += 1.0;
        }
    double stddev = std::sqrt(std::max(0.0, sumSq / n - (sum / n) * (sum / n)));
    EXPECT_GT(colours.size(), 200u);
    EXPECT_GT(stddev, 15.0);
}

// The guide arrow's glowing yellow, the hint's white letters, the target ring's orange.
bool ArrowYellow(Picture::Pixel p) { return p.r > 220 && p.g > 180 && p.b < 90 && p.r - p.b > 150; }
bool RingOrange(Picture::Pixel p) { return p.r > 220 && p.g > 120 && p.g < 200 && p.b < 80; }

// A new game's first second: the arrow at the character's feet points at the
// first pile, which has its ring, and the move hint is over the street.
TEST(TutorialScreenshot, TheFirstStepShowsTheArrowTheRingAndTheHint) {
    if (NeedsDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run the tests under xvfb-run -a";
    Screenshot run = TakeScreenshot("tutorial", "", "1.5");
    ASSERT_EQ(run.exitCode, 0) << "the screenshot run failed; its log is next to " << run.path;
    ASSERT_FALSE(run.picture.rgba.empty()) << "no readable PNG at " << run.path;
    const Picture& p = run.picture;

    // The arrow just below and right of the middle, toward the first pile.
    const int arrow = p.Count(0.45f, 0.5f, 0.7f, 0.64f, ArrowYellow);
    EXPECT_GT(arrow, 500) << "no guide arrow by the character";
    EXPECT_LT(p.Count(0.05f, 0.5f, 0.3f, 0.64f, ArrowYellow), 100) << "yellow all over, not an arrow";
    // The ring round that pile, in the lower right.
    EXPECT_GT(p.Count(0.6f, 0.62f, 1.0f, 0.9f, RingOrange), 400) << "no target ring";
    // "TAP AND DRAG TO MOVE" across the lower half, white letters.
    EXPECT_GT(p.Count(0.05f, 0.65f, 0.95f, 0.71f, White), 1500) << "no hint text";
    EXPECT_LT(p.Count(0.05f, 0.3f, 0.95f, 0.36f, White), 400) << "the hint is not where it should be";
}

// The robot's offer, as a player past the tutorial meets it: ten cans in the
// bag and the metal store open, the autopilot (with no ads, so the one-toy
// answer) feeds the toy machine, walks to the output and touches the toy. The
// frame is taken while the popup is open: the toy up in the camera, the
// popup's body with its orange name ribbon in the lower half.
bool RibbonOrange(Picture::Pixel p) { return p.r > 230 && p.g > 130 && p.g < 180 && p.b < 60; }
bool PopupWhite(Picture::Pixel p) { return p.r > 240 && p.g > 240 && p.b > 240; }

TEST(ToyScreenshot, TheOpenToyPopupSitsUnderTheToy) {
    if (NeedsDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run the tests under xvfb-run -a";
    const std::string save = R"({"tutorialStatus":-1,"metal":10,"unlockeablesData":[)"
                             R"({"idStr":"Bridge_ZoneB","cost":0,"isUnlocked":true,"isHidden":false},)"
                             R"({"idStr":"Store_Metal","cost":0,"isUnlocked":true,"isHidden":false}]})";
    Screenshot run = TakeScreenshot("toy", "--autopilot --ads off --seed 1", "43.0", save);
    ASSERT_EQ(run.exitCode, 0) << "the screenshot run failed; its log is next to " << run.path;
    ASSERT_FALSE(run.picture.rgba.empty()) << "no readable PNG at " << run.path;
    const Picture& p = run.picture;

    // The ribbon with the toy's name across the middle of the lower half,
    // the white body under it, and neither up where the toy is.
    EXPECT_GT(p.Count(0.2f, 0.55f, 0.8f, 0.65f, RibbonOrange), 4000) << "no name ribbon where the popup sits";
    EXPECT_GT(p.Count(0.1f, 0.66f, 0.9f, 0.88f, PopupWhite), 30000) << "no popup body";
    EXPECT_LT(p.Count(0.0f, 0.0f, 1.0f, 0.45f, RibbonOrange), 500) << "the popup is not where it should be";
    EXPECT_LT(p.Count(0.0f, 0.0f, 1.0f, 0.45f, PopupWhite), 20000);

    // Above it, the town through the offer camera: many colours, not one flat one.
    std::set<int> colours;
    for (int y = 0; y < p.height * 45 / 100; y += 2)
        for (int x = 0; x < p.width; x += 2) {
            auto c = p.At(x, y);
            colours.insert((c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4));
        }
    EXPECT_GT(colours.size(), 60u);
}

}  // namespace
