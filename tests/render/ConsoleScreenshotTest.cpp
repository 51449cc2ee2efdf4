// The debug console and a developer window as the developer sees them, from
// screenshot runs of the real binary opened with --console and
// --console-press: each panel where it should be, its captions inside their
// buttons, and the text bright on a dark or coloured ground so it reads.
// Needs a display (run under xvfb-run); skipped without one.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Screenshot.h"

namespace {

using testing_support::NeedsDisplay;
using testing_support::Picture;
using testing_support::Screenshot;
using testing_support::TakeScreenshot;

bool White(Picture::Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; }
// The console's buttons and the windows' buttons share this blue.
bool ButtonBlue(Picture::Pixel p) { return p.b > 180 && p.b - p.r > 100 && p.g > 80 && p.g < 140; }
// The console's panel and the windows' panels: nearly black, a little blue.
bool PanelDark(Picture::Pixel p) { return p.r < 45 && p.g < 50 && p.b < 70 && p.b >= p.r; }
bool ValueYellow(Picture::Pixel p) { return p.r > 230 && p.g > 200 && p.b < 110; }
bool DoneGreen(Picture::Pixel p) { return p.g > 150 && p.g - p.r > 70 && p.g - p.b > 40; }

Screenshot ShootTwoSeconds(const std::string& name, const std::string& args) {
    Screenshot run = TakeScreenshot(name, args, "2");
    EXPECT_EQ(run.exitCode, 0) << "the screenshot run failed; its log is " << run.logPath;
    EXPECT_FALSE(run.picture.rgba.empty()) << "no readable PNG at " << run.path;
    return run;
}

}  // namespace

TEST(ConsoleScreenshot, TheOpenConsoleShowsItsButtonsWithTheirCaptionsOnThem) {
    if (NeedsDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run the tests under xvfb-run -a";
    Screenshot run = ShootTwoSeconds("console", "--console");
    const Picture& p = run.picture;
    if (p.rgba.empty()) return;

    // The panel hangs from the top, across nearly the whole width, over the
    // upper half: five rows of two blue buttons (the game's ten) on dark.
    EXPECT_GT(p.Count(0.06f, 0.08f, 0.94f, 0.5f, PanelDark), 20000) << "no console panel at the top";
    EXPECT_GT(p.Count(0.06f, 0.14f, 0.94f, 0.5f, ButtonBlue), 60000) << "no buttons on the panel";
    EXPECT_LT(p.Count(0.0f, 0.56f, 1.0f, 1.0f, ButtonBlue), 2000) << "buttons outside the panel";
    for (float x : {0.08f, 0.52f}) {
        for (int row = 0; row < 5; ++row) {
            const float y = 0.155f + row * 0.0719f;
            SCOPED_TRACE("column at " + std::to_string(x) + ", row " + std::to_string(row));
            // Each button is blue with white letters on it, inside the button.
            EXPECT_GT(p.Count(x, y, x + 0.4f, y + 0.06f, ButtonBlue), 5000);
            EXPECT_GT(p.Count(x, y, x + 0.4f, y + 0.06f, White), 150) << "no caption on the button";
        }
    }
    // No caption spills out of its button: nothing white left of the first
    // column, between the columns or right of the second.
    EXPECT_LT(p.Count(0.0f, 0.15f, 0.07f, 0.5f, White), 10) << "a caption runs off the left";
    EXPECT_LT(p.Count(0.495f, 0.15f, 0.505f, 0.5f, White), 10) << "a caption runs into the next button";
    EXPECT_LT(p.Count(0.93f, 0.15f, 1.0f, 0.5f, White), 10) << "a caption runs off the right";
    // The title on the panel's dark top strip, from its left margin.
    EXPECT_GT(p.Count(0.07f, 0.07f, 0.5f, 0.12f, White), 400) << "no title on the panel";
    EXPECT_LT(p.Count(0.0f, 0.07f, 0.05f, 0.12f, White), 20) << "the title runs off the panel";
}

TEST(ConsoleScreenshot, TheUpgradesWindowShowsItsRowsValuesAndDone) {
    if (NeedsDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run the tests under xvfb-run -a";
    Screenshot run = ShootTwoSeconds("upgrades_window", "--console-press \"Upgrades & Economy\"");
    const Picture& p = run.picture;
    if (p.rgba.empty()) return;

    // The window in the middle of the screen, with its title at the top.
    EXPECT_GT(p.Count(0.06f, 0.22f, 0.94f, 0.78f, PanelDark), 50000) << "no window in the middle";
    EXPECT_GT(p.Count(0.15f, 0.22f, 0.85f, 0.27f, White), 1000) << "no title";
    // The level rows: a yellow value between its two blue step buttons,
    // each row on its own line, the captions on the left in white.
    for (int row = 0; row < 3; ++row) {
        const float y = 0.285f + row * 0.0677f;
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_GT(p.Count(0.64f, y, 0.72f, y + 0.05f, ValueYellow), 60) << "no value in the row";
        EXPECT_LT(p.Count(0.05f, y, 0.6f, y + 0.05f, ValueYellow), 10) << "a value out of its column";
        EXPECT_GT(p.Count(0.45f, y, 0.62f, y + 0.05f, ButtonBlue), 1500) << "no back button";
        EXPECT_GT(p.Count(0.74f, y, 0.9f, y + 0.05f, ButtonBlue), 1500) << "no next button";
        EXPECT_GT(p.Count(0.1f, y, 0.4f, y + 0.05f, White), 200) << "no caption";
    }
    // Done, green, across the lower part of the window.
    EXPECT_GT(p.Count(0.25f, 0.66f, 0.75f, 0.72f, DoneGreen), 8000) << "no Done button";
    // And no console: pressing a window's button hides it.
    EXPECT_LT(p.Count(0.06f, 0.08f, 0.94f, 0.2f, ButtonBlue), 3000);
}
