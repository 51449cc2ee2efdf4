// The pacing record of a run and the chart and table made of it: a bounded
// series however long the run, the longest wait for progress, names made
// safe for both files, and a real run writing both through --pacing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Pacing.h"
#include "tests/support/GameRun.h"
#include "tests/support/SceneFixture.h"

using app::Pacing;
using testing_support::Count;
using testing_support::GameRun;
using testing_support::ReadAll;
using testing_support::RunGame;
using testing_support::TempDir;

namespace {

// Builds a sample with only the fields these tests look at; the rest keep their defaults. The same
// helper serves regular samples, the moment of an event and the end of a run.
Pacing::Sample At(double seconds, int coins = 0, int earned = 0) {
    Pacing::Sample s;
    s.seconds = seconds;
    s.coins = coins;
    s.earned = earned;
    return s;
}

// Splits CSV into rows and cells with the quoting undone, so the tests compare names as they were
// given. The text "Store, ""x""" becomes Store, "x": the outer quotes vanish, the comma inside
// them stays, and each doubled quote leaves one. Rows are cut at line ends first, so a quoted cell
// must not contain a line break.
std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            // This has to come before the plain quote test, or the first of a doubled pair would
            // close the cell.
            if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                cell += '"', ++i;
            else if (c == '"')
                quoted = !quoted;
            else if (c == ',' && !quoted)
                cells.push_back(cell), cell.clear();
            else
                cell += c;
        }
        // The last cell has no comma after it, so it is added here; a line ending in a comma
        // therefore yields a final empty cell.
        cells.push_back(cell);
        rows.push_back(cells);
    }
    return rows;
}

}  // namespace

TEST(Pacing, ALongRunKeepsABoundedEvenSeriesFromItsStartToItsEnd) {
    Pacing p;
    // Eleven days of frames would be millions of samples at the first step.
    const double end = 1'000'000.0;
    // A sample every quarter second makes four million offers, so the record has to thin itself
    // out again and again.
    for (double t = 0.0; t < end; t += 0.25) p.Offer(At(t, static_cast<int>(t) % 500, static_cast<int>(t)));
    p.Finish(At(end, 7, 1'000'000));
    const auto& s = p.samples();
    ASSERT_LE(s.size(), Pacing::kMaxSamples);
    // The series must also stay at least half full, so thinning may not throw away much more than
    // the cap requires.
    EXPECT_GE(s.size(), Pacing::kMaxSamples / 2);
    EXPECT_EQ(s.front().seconds, 0.0);
    // The final sample is kept as given, even where it does not fall on the step.
    EXPECT_EQ(s.back().seconds, end);
    EXPECT_EQ(s.back().coins, 7);
    // The step must have grown, since a series at the first step could not span the run within the
    // cap.
    EXPECT_GT(p.step(), Pacing::kFirstStep);
    // Evenly spaced on the final step, apart from the end.
    for (size_t i = 1; i + 1 < s.size(); ++i) ASSERT_DOUBLE_EQ(s[i].seconds - s[i - 1].seconds, p.step()) << i;
}

TEST(Pacing, TheLongestWaitCountsOnlyProgressAndRunsToTheEnd) {
    using M = Pacing::Mark;
    struct Case {
        const char* what;
        std::vector<std::pair<M, double>> marks;
        double end;
        double from, seconds;
    };
    // In the first case progress at 10 and 50 leaves gaps of 10 and 40, then 250 up to the end at
    // 300, because the area and the interstitial do not break the wait. In the second the gap from
    // 100 to 400 wins. The last two show that the wait may begin at 0 and that a run without
    // progress is one long wait.
    const Case cases[] = {
        {"areas and ads are no progress",
         {{M::Unlock, 10}, {M::Upgrade, 50}, {M::Area, 200}, {M::Interstitial, 220}},
         300,
         50,
         250},
        {"toys and accessories are", {{M::Unlock, 100}, {M::Toy, 400}, {M::Accessory, 420}}, 450, 100, 300},
        {"the stretch before the first", {{M::Upgrade, 400}, {M::Unlock, 450}}, 500, 0, 400},
        {"nothing at all", {}, 60, 0, 60},
    };
    for (const Case& c : cases) {
        // Names the case in any failure below, since all of them share the same checks.
        SCOPED_TRACE(c.what);
        Pacing p;
        p.Offer(At(0));
        for (auto [kind, t] : c.marks) p.AddEvent(kind, "x", At(t));
        p.Finish(At(c.end));
        EXPECT_DOUBLE_EQ(p.LongestWait().from, c.from);
        EXPECT_DOUBLE_EQ(p.LongestWait().seconds, c.seconds);
    }
}

TEST(Pacing, MarksBeyondTheCapAreCountedButNotKept) {
    Pacing p;
    p.Offer(At(0));
    // Fills the list and goes 10 past it, so the unlock that follows is the eleventh mark dropped.
    for (size_t i = 0; i < Pacing::kMaxEvents + 10; ++i)
        p.AddEvent(Pacing::Mark::Interstitial, "ad", At(static_cast<double>(i)));
    // This unlock splits the run into waits of 9000 and 1 seconds. Were it forgotten along with
    // its mark, the longest wait would be 9001.
    p.AddEvent(Pacing::Mark::Unlock, "Bridge_Late", At(9000.0));
    p.Finish(At(9001.0));
    EXPECT_EQ(p.events().size(), Pacing::kMaxEvents);
    // The count per kind includes marks that were not kept.
    EXPECT_EQ(p.Count(Pacing::Mark::Interstitial), Pacing::kMaxEvents + 10);
    EXPECT_EQ(p.eventsDropped(), 11u);
    // The late unlock still counts as progress, and the chart says what it left out.
    EXPECT_DOUBLE_EQ(p.LongestWait().seconds, 9000.0);
    EXPECT_NE(p.Svg().find("11 later marks not drawn"), std::string::npos);
}

// Uses names with commas, quotes and markup characters, which must survive in the table and be
// escaped in the chart.
TEST(Pacing, TheTableAndTheChartCarryEveryMarkInTimeOrderWithTheirNamesMadeSafe) {
    Pacing p;
    for (double t : {0.0, 5.0, 10.0}) p.Offer(At(t, static_cast<int>(t), static_cast<int>(2 * t)));
    p.AddEvent(Pacing::Mark::Unlock, "Bridge <A&B>", At(3.0, 1, 2));
    p.AddEvent(Pacing::Mark::Upgrade, "Store, \"x\"", At(7.0, 2, 4));
    p.Finish(At(12.0, 3, 30));

    const auto rows = CsvRows(p.Csv());
    const std::vector<std::string> header = {"seconds", "kind", "name", "coins", "earned", "areas", "interstitials"};
    // One header, three offered samples, two marks and the sample from Finish make seven rows.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0], header);
    const std::vector<std::pair<std::string, std::string>> kinds = {{"sample", ""}, {"unlock", "Bridge <A&B>"},
                                                                    {"sample", ""}, {"upgrade", "Store, \"x\""},
                                                                    {"sample", ""}, {"sample", ""}};
    for (size_t i = 0; i < kinds.size(); ++i) {
        ASSERT_EQ(rows[i + 1].size(), header.size()) << i;
        EXPECT_EQ(rows[i + 1][1], kinds[i].first) << i;
        EXPECT_EQ(rows[i + 1][2], kinds[i].second) << i;
    }
    // Row 2 is the unlock, placed by its time between the samples at 0 and 5 although it was added
    // after all three.
    EXPECT_EQ(rows[2][0], "3.00");
    // Row 6 is the closing sample, and column 4 holds the coins earned.
    EXPECT_EQ(rows[6][4], "30");

    const std::string svg = p.Svg();
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("Bridge &lt;A&amp;B&gt;"), std::string::npos);
    // The raw name must be absent as well: finding the escaped form once does not show that it was
    // escaped everywhere.
    EXPECT_EQ(svg.find("<A&B>"), std::string::npos);
    EXPECT_NE(svg.find("Store, &quot;x&quot;"), std::string::npos);
    EXPECT_EQ(Count(svg, "<text"), Count(svg, "</text>"));
    EXPECT_EQ(Count(svg, "<g"), Count(svg, "</g>"));
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

TEST(PacingRun, AGameWritesItsTableAndItsChartAndRefusesAPlaceItCannotWrite) {
    TempDir dir;
    // Each run below adds its own data folder, so the chart run starts a new game and buys its
    // first bridge again.
    const std::string common = "--headless --autopilot --seed 2 --data-dir ";
    ASSERT_EQ(
        RunGame(common + (dir.path() / "a").string() + " --seconds 120 --pacing " + (dir.path() / "run.csv").string())
            .exitCode,
        0);
    const auto rows = CsvRows(ReadAll(dir.path() / "run.csv"));
    ASSERT_GT(rows.size(), 20u);
    int samples = 0, lastEarned = 0;
    bool bridge = false, area = false;
    double last = -1.0;
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 7u) << i;
        const double t = std::stod(rows[i][0]);
        // Times may be equal, since a mark and a sample can fall on the same moment, but they may
        // not go back.
        EXPECT_GE(t, last) << i;
        last = t;
        if (rows[i][1] == "sample") {
            ++samples;
            // Coins in hand fall when something is bought, so only the earned column can be
            // expected never to drop.
            EXPECT_GE(std::stoi(rows[i][4]), lastEarned) << "coins earned only grow";
            lastEarned = std::stoi(rows[i][4]);
        }
        // The tutorial's first purchase is the bridge to the next island, found right after.
        bridge |= rows[i][1] == "unlock" && rows[i][2].rfind("Bridge_", 0) == 0;
        area |= rows[i][1] == "area" && !rows[i][2].empty();
    }
    EXPECT_TRUE(bridge);
    EXPECT_TRUE(area);
    EXPECT_GT(lastEarned, 0);
    EXPECT_NEAR(last, 120.0, 0.1);
    // One sample every 5 seconds plus the one at 0 makes 25. The tolerance of 2 leaves room for
    // the closing sample.
    EXPECT_NEAR(samples, 120 / 5 + 1, 2);

    ASSERT_EQ(
        RunGame(common + (dir.path() / "b").string() + " --seconds 40 --pacing " + (dir.path() / "run.svg").string())
            .exitCode,
        0);
    const std::string svg = ReadAll(dir.path() / "run.svg");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("Bridge_"), std::string::npos);

    // No folder to write into: refused before the run. A folder where the
    // file should go: the run plays, and the write fails with its own code.
    EXPECT_EQ(RunGame("--headless --seconds 1 --pacing " + (dir.path() / "none" / "x.svg").string()).exitCode, 2);
    // A folder with the file's own name passes the check made before the run, so the failure comes
    // only when writing.
    std::filesystem::create_directories(dir.path() / "taken.svg");
    EXPECT_EQ(RunGame("--headless --seconds 1 --data-dir " + (dir.path() / "c").string() + " --pacing " +
                      (dir.path() / "taken.svg").string())
                  .exitCode,
              1);
    // The failed write must leave the folder in place and not replace it with a file.
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken.svg"));
}
