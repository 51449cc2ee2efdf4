// rubbleton: reads the command line, builds the world and hands it to the
// headless loop, the desktop window or (in the web build) the page.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Pacing.h"
#include "app/Summary.h"
#include "autopilot/Autopilot.h"
#include "content/Scenes.h"
#include "content/ads/HouseAds.h"
#include "content/icons/IconAtlas.h"
#include "content/ui/RatingDialog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/AnalyticsFile.h"
#include "engine/services/Browser.h"
#include "engine/services/DebugConsole.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/ReviewPrompt.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "platform/Platform.h"

namespace {

int Fail(const std::string& why) {
    std::fprintf(stderr, "rubbleton: %s\n", why.c_str());
    return 2;
}

// Everything one run owns. The web page keeps it after main has returned.
struct Session {
    std::shared_ptr<engine::AnalyticsFile> analytics = std::make_shared<engine::AnalyticsFile>();
    engine::World world;
    autopilot::Autopilot pilot;
    app::PacingRecorder pacing;
};

// The chart is written at the end of the run: a folder that is not there is
// found out now, not after an hour of play.
bool PacingFolderExists(const std::string& chart, std::string& why) {
    if (chart.empty()) return true;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(chart).parent_path();
    if (folder.empty()) folder = ".";
    if (std::filesystem::is_directory(folder, ec)) return true;
    why = "there is no folder " + folder.string() + " to write the chart into";
    return false;
}

// The window's players for what headless runs only log, the scenes, the
// console, and the first scene loaded.
void BuildWorld(engine::World& world, const app::Options& o) {
    if (!o.headless) {
        engine::AdNetwork::Of(world).SetPresenter(std::make_shared<content::HouseAds>());
        // A window has a player to ask for a rating and a browser (on the
        // web, a new tab); headless runs log both instead.
        engine::Browser::SetOpener(platform::OpenInSystemBrowser);
        engine::ReviewPrompt::Of(world).SetPresenter(content::ShowRatingDialog);
    }
    content::RegisterScenes(world, content::SceneOptions{o.clearData});
    // The console watches the fingers for its gestures from the first frame.
    auto& console = world.GetSystem<engine::DebugConsole>();
    if (o.console || !o.consolePress.empty()) console.OpenOnceReady(o.consolePress);
    // The renderer's own test scene stays behind --showcase.
    world.LoadScene(o.showcase ? content::kShowcaseScene : 0);
}

platform::RunOptions MakeRunOptions(Session& session, const app::Options& o) {
    platform::RunOptions run;
    run.seconds = o.seconds;
    run.screenshotPath = o.screenshot;
    if (!o.headless) run.sprites = [] { return content::IconAtlas::IfReady(); };
    run.width = o.width;
    run.height = o.height;
    // Headless runs have no window to report a size: the UI (and the
    // autopilot's finger on the joystick) work on a portrait phone screen.
    if (o.headless) engine::Canvas::SetScreenSize(run.width, run.height);
    autopilot::Autopilot* pilot = o.autopilot ? &session.pilot : nullptr;
    app::PacingRecorder* pacing = o.pacing.empty() ? nullptr : &session.pacing;
    if (pilot || pacing)
        run.beforeFrame = [pilot, pacing](engine::World& w) {
            if (pacing) pacing->BeforeFrame(w);
            if (pilot) pilot->BeforeFrame(w);
        };
    return run;
}

bool WriteChart(Session& session, const std::string& chart) {
    app::PacingRecorder& pacing = session.pacing;
    pacing.End(session.world);
    std::string why;
    if (!app::WritePacing(pacing.pacing(), chart, why)) {
        std::fprintf(stderr, "rubbleton: cannot write the pacing chart %s: %s\n", chart.c_str(), why.c_str());
        return false;
    }
    engine::Log::Info("[Pacing] " + chart + ": " + std::to_string(pacing.pacing().samples().size()) + " samples, " +
                      std::to_string(pacing.pacing().events().size()) + " marks");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::ParseResult parsed = app::ParseCommandLine(args);
    if (!parsed.options) return Fail(parsed.error);
    const app::Options& o = *parsed.options;
    if (o.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }

    if (!o.dataDir.empty()) engine::DataFolder::SetPath(o.dataDir);
    std::string why;
    if (!engine::DataFolder::EnsureWritable(&why))
        return Fail("cannot use the data folder " + engine::DataFolder::Path().string() + ": " + why);

    bool headless = o.headless;
    // A window's icons and letters are drawn while it opens: the first frame
    // does not wait for them.
    if (!headless) {
        content::IconAtlas::StartBuilding();
#if !defined(__EMSCRIPTEN__)
        engine::Font::Default().StartBaking();
#endif
    }
    engine::Application::isHeadless = headless;
    engine::AudioSystem::SetHeadless(headless);
    engine::Random::InitState(o.seed);
    engine::AdNetworkConfig adsConfig;
    if (!o.ads.empty() && !engine::AdNetworkConfig::Parse(o.ads, adsConfig, why)) return Fail("--ads: " + why);

    // Opened as if from a notification; an id that cannot be one is refused
    // with a line, and the game starts as usual.
    if (std::find(args.begin(), args.end(), "--notification") != args.end())
        engine::LocalNotifications::SetOpenedWith(o.notification);

    if (!PacingFolderExists(o.pacing, why)) return Fail("--pacing: " + why);

    auto session = std::make_unique<Session>();
    engine::Analytics::Install(session->analytics);
    engine::World& world = session->world;
    engine::AdNetwork& ads = engine::AdNetwork::Of(world);
    ads.Configure(adsConfig);
    BuildWorld(world, o);
    platform::RunOptions run = MakeRunOptions(*session, o);
#if defined(__EMSCRIPTEN__)
    // The page plays on after main returns; it keeps the session until it closes.
    engine::AdNetwork* adsShown = &ads;
    run.summary = [adsShown](const platform::RunResult& r) {
        return app::MakeSummary(r, adsShown->interstitialsShown, adsShown->rewardedShown);
    };
    if (!platform::StartWeb(world, run)) return 3;
    session.release();
    return 0;
#endif
    platform::RunResult result = headless ? platform::RunHeadless(world, run) : platform::RunDesktop(world, run);
    if (result.exitCode != 0) return result.exitCode;
    if (o.autopilot) engine::Log::Info(session->pilot.Summary());
    if (!o.pacing.empty() && !WriteChart(*session, o.pacing)) return 1;

    // The run ends as a phone app going to the background would: the game saves.
    if (world.hasFocus()) world.SendApplicationFocus(false);
    engine::SettingsStore::Save();
    session->analytics->Flush();
    if (o.summary) std::printf("%s\n", app::MakeSummary(result, ads.interstitialsShown, ads.rewardedShown).c_str());
    return 0;
}
