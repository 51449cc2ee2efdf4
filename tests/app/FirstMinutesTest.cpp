// A new game's first minutes, headless, played by the autopilot with its
// finger alone: the tutorial ends, a robot is made at the metal toy machine,
// taken and sold, an accessory is offered and answered, and the analytics
// file tells the offers as the game's reports expect them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/SceneFixture.h"

namespace {

std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int Number(const std::string& text, const std::string& before) {
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("(\\d+) " + before))) return -1;
    return std::stoi(m[1]);
}

}  // namespace

TEST(FirstMinutes, TheTutorialEndsAndARobotIsMadeTakenAndSoldAndAnAccessoryOffered) {
    testing_support::TempDir dir;
    const std::string cmd = std::string("ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:detect_leaks=0\" \"") + RB_BINARY +
                            "\" --headless --autopilot --seconds 420 --seed 3 --summary --data-dir \"" +
                            dir.path().string() + "\" >\"" + (dir.path() / "out.txt").string() + "\" 2>\"" +
                            (dir.path() / "log.txt").string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << Slurp(dir.path() / "log.txt").substr(0, 2000);
    const auto summary = nlohmann::json::parse(Slurp(dir.path() / "out.txt"));
    const std::string log = Slurp(dir.path() / "log.txt");

    EXPECT_EQ(summary["tutorialStatus"], -1) << "the tutorial ended";
    EXPECT_NE(log.find("[TUTORIAL ENDED 4]"), std::string::npos);
    EXPECT_GE(Number(log, "items into toy machines"), 10);
    EXPECT_GE(Number(log, "toys taken"), 1);
    EXPECT_GE(Number(log, "toys sold"), 1) << "a robot reached the metal store";

    std::vector<std::string> events;
    std::vector<nlohmann::json> ads;
    std::ifstream in(dir.path() / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "design") events.push_back(j["event"]);
        if (j["kind"] == "ad") ads.push_back(j);
    }
    auto count = [&](const std::string& e) { return std::count(events.begin(), events.end(), e); };
    auto countPrefix = [&](const std::string& prefix, const std::string& suffix) {
        int n = 0;
        for (auto& e : events)
            n += e.rfind(prefix, 0) == 0 && e.size() >= suffix.size() &&
                 e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0;
        return n;
    };

    // Every robot offered is suggested once; the triple goes through a video
    // with its placement, and its end is reported for each video asked for.
    const auto suggested = count("Rewarded:ToyTriple:Robot:Suggested");
    EXPECT_GE(suggested, 2);
    EXPECT_GE(count("Rewarded:ToyTriple:Robot:Opened"), 1);
    EXPECT_EQ(count("Rewarded:ToyTriple:Robot:Closed"), count("Rewarded:ToyTriple:Robot:Opened"));
    bool tripleShown = false;
    for (auto& a : ads)
        tripleShown = tripleShown || (a["adType"] == "rewarded video" && a["placement"] == "ToyTriple:Robot");
    EXPECT_TRUE(tripleShown);

    // Accessory offers are answered both ways; each one taken through its
    // video is reported with the accessory's name.
    const int offered = countPrefix("Rewarded:", ":Suggested") - static_cast<int>(suggested);
    EXPECT_GE(offered, 2);
    EXPECT_GE(Number(log, "accessories taken"), 1);
    EXPECT_GE(Number(log, "declined"), 1);
    int accesoryTaken = 0;
    for (auto& e : events)
        accesoryTaken += e.rfind("Rewarded:rv", 0) != 0 && e.size() > 6 && e.compare(e.size() - 6, 6, ":Taken") == 0;
    EXPECT_GE(accesoryTaken, 1);
    EXPECT_LE(accesoryTaken, Number(log, "accessories taken"));
}
