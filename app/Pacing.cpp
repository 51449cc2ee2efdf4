/*
 * Records how coins, unlocks, upgrades, areas and ads develop over a run, and writes the record as
 * a CSV table or an SVG chart. On a frame, PacingRecorder::BeforeFrame advances its clock, reads
 * the counters, has Watch turn changes since the frame before into marks, and then offers the
 * reading to Pacing, which keeps it when a sample is due. End adds the closing sample, so it
 * belongs before WritePacing. Memory is bounded: samples are thinned and marks past a cap are only
 * counted. The Watch methods share remembered values, which the first look fills without making
 * marks.
 */
#include "app/Pacing.h"

#include "app/CommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/services/AdNetwork.h"
#include "engine/storage/DataFolder.h"
#include "game/core/GameController.h"
#include "game/core/Materials.h"
#include "game/core/Vocabulary.h"
#include "game/events/AreaAnalytics.h"
#include "game/progression/Unlockeable.h"

namespace app {

// ---- the record ------------------------------------------------------------------

const char* Pacing::MarkName(Mark kind) {
    // Indexed by the value of Mark, so the order must follow the enum. The assert catches a
    // missing or surplus name, but not two that are swapped.
    static const char* kNames[] = {"unlock", "upgrade", "area", "toy", "accessory", "interstitial"};
    static_assert(std::size(kNames) == static_cast<size_t>(Mark::Interstitial) + 1);
    return kNames[static_cast<int>(kind)];
}

void Pacing::Offer(const Sample& s) {
    // The first sample is taken whatever its time; later ones wait for _next. Times are expected
    // never to go back.
    if (!_samples.empty() && s.seconds < _next) return;
    _samples.push_back(s);
    // The next due time is the first multiple of the step after this sample. With a step of 10 and
    // a sample at 12.3, floor gives 1 and _next is 20, so late frames do not push the following
    // samples further and further back.
    _next = (std::floor(s.seconds / _step) + 1.0) * _step;
    if (_samples.size() < kMaxSamples) return;
    // Full: keep every other one and sample half as often from now on.
    size_t kept = 0;
    // Compacts in place; `kept` never overtakes `i`, so nothing is overwritten before it is read.
    // Samples at 0, 10, 20 and 30 become 0 and 20, and the first one always survives.
    for (size_t i = 0; i < _samples.size(); i += 2) _samples[kept++] = _samples[i];
    _samples.resize(kept);
    _step *= 2.0;
    // Worked out again from the last sample kept, because the newest may just have been dropped.
    // With 0 and 20 left and the step now 20, the next is due at 40.
    _next = (std::floor(_samples.back().seconds / _step) + 1.0) * _step;
}

void Pacing::AddEvent(Mark kind, std::string name, const Sample& at) {
    // Counting and the wait below come before the cap, so Count and LongestWait stay right even
    // for marks that are not stored.
    ++_counts[static_cast<int>(kind)];
    if (Meaningful(kind)) {
        // The gap since the last meaningful mark, stored as its start and its length. With
        // _lastMeaningful at 30, a mark at 100 offers a wait of 70 seconds from 30. The strict
        // comparison keeps the earlier of two equal waits.
        if (at.seconds - _lastMeaningful > _longest.seconds) _longest = {_lastMeaningful, at.seconds - _lastMeaningful};
        _lastMeaningful = at.seconds;
    }
    // Unlike the samples, marks are not thinned: the earliest ones stay and later ones are only
    // counted, which the chart's last line reports.
    if (_events.size() >= kMaxEvents) {
        ++_dropped;
        return;
    }
    _events.push_back({kind, std::move(name), at});
}

void Pacing::Finish(const Sample& s) {
    // Takes the closing sample whether or not one is due, so the chart reaches the end of the run,
    // but not twice for the same moment.
    if (_samples.empty() || _samples.back().seconds < s.seconds) _samples.push_back(s);
}

size_t Pacing::Count(Mark kind) const { return _counts[static_cast<int>(kind)]; }

Pacing::Wait Pacing::LongestWait() const {
    // _longest covers only gaps that a mark has closed. The stretch from the last meaningful mark
    // to the last sample is still open and may be longer, so it is compared here, without changing
    // the record. With no samples it counts as zero.
    Wait w = _longest;
    const double end = _samples.empty() ? _lastMeaningful : _samples.back().seconds;
    if (end - _lastMeaningful > w.seconds) w = {_lastMeaningful, end - _lastMeaningful};
    return w;
}

namespace {

std::string Fixed(double v, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// "1:05:10" or "35:10": hours, minutes and seconds of game time.
std::string Clock(double seconds) {
    // Rounds to whole seconds before splitting, so that the carry works: 3599.6 becomes 3600 and
    // shows as "1:00:00", never "59:60". Negative times show as "0:00".
    const long s = std::lround(std::max(0.0, seconds));
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

std::string CsvField(const std::string& s) {
    // Quotes a field only when it holds a comma, a quote or a line break. Quotes inside are
    // doubled, so a"b becomes "a""b".
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

// The order of the columns must match the heading row in Pacing::Csv. `kind` is not escaped,
// because it comes from MarkName or is the word "sample".
std::string CsvRow(double seconds, const char* kind, const std::string& name, const Pacing::Sample& v) {
    return Fixed(seconds, 2) + "," + kind + "," + CsvField(name) + "," + std::to_string(v.coins) + "," +
           std::to_string(v.earned) + "," + std::to_string(v.areas) + "," + std::to_string(v.interstitials) + "\n";
}

std::string Xml(const std::string& s) {
    std::string out;
    // Unsigned, so that the bytes of UTF-8 letters count as 0x80 and up and are not dropped as
    // control characters by the test below.
    for (unsigned char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default:
                if (c >= 0x20 || c == '\t') out += static_cast<char>(c);  // XML 1.0 takes no other control characters
        }
    }
    return out;
}

}  // namespace

std::string Pacing::Csv() const {
    std::string out = "seconds,kind,name,coins,earned,areas,interstitials\n";
    // One index runs through both loops and merges two lists that are each in order of time. A
    // mark at exactly a sample's time follows that sample's row, because only earlier marks are
    // written before it.
    size_t e = 0;
    for (const Sample& s : _samples) {
        for (; e < _events.size() && _events[e].at.seconds < s.seconds; ++e)
            out += CsvRow(_events[e].at.seconds, MarkName(_events[e].kind), _events[e].name, _events[e].at);
        out += CsvRow(s.seconds, "sample", {}, s);
    }
    // Marks made after the last sample, or all of them when there are no samples.
    for (; e < _events.size(); ++e)
        out += CsvRow(_events[e].at.seconds, MarkName(_events[e].kind), _events[e].name, _events[e].at);
    return out;
}

// ---- the chart ---------------------------------------------------------------------

namespace {

constexpr double kLeft = 80.0;    // pixels left of the plot, for the axis
constexpr double kRight = 200.0;  // right of it: the purse's axis and the last labels
constexpr double kTop = 78.0;
constexpr double kCoinsHeight = 260.0;
constexpr double kRowHeight = 14.0;  // one row of labels in a lane
constexpr double kCharWidth = 6.2;   // of the labels' 11-pixel sans-serif, on average
constexpr int kMaxRows = 14;         // a lane's labels beyond this many rows go unlabelled
constexpr double kPixelsPerMinute = 14.0;

// 1, 2 or 5 times a power of ten, at least `v`: a round top for an axis.
double NiceAbove(double v) {
    // Also keeps zero and negative values away from log10.
    if (v <= 1.0) return 1.0;
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    // For 340, p is 100; 100 and 200 are too small, so the top is 500. For 700 it is 10 times 100,
    // which is 1000. The return after the loop serves only a p that rounding left too small.
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= v) return m * p;
    return 10.0 * p;
}

// Minutes between the time axis' ticks, so that they stand 60 pixels apart or more.
double MinuteStep(double pixelsPerMinute) {
    // At 14 pixels a minute, 2 minutes make 28 pixels and 5 make 70, so ticks stand 5 minutes
    // apart. Scales too tight even for 600 minutes get one tick a day.
    for (double m : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 240.0, 600.0})
        if (m * pixelsPerMinute >= 60.0) return m;
    return 1440.0;
}

// A row of the chart below the coins. Several kinds can share one lane, its colour and its count;
// with `labels` false only the ticks are drawn.
struct Lane {
    const char* title;
    const char* colour;
    std::vector<Pacing::Mark> kinds;
    bool labels;
};

// One lane of marks from `y` down: its title, its axis, and a tick per mark
// with its label in the first row where it clears the one before. Moves `y`
// below the lane.
template <typename ToX>
std::string LaneSvg(const Lane& lane, const std::vector<Pacing::Event>& events, size_t count, double x0, double plotW,
                    ToX X, double& y) {
    std::string svg;
    // Labels go in the first row where they clear the one before them.
    std::vector<double> rowEnds;
    std::string marks;
    size_t unlabelled = 0;
    const double laneTop = y + 16.0;
    for (const Pacing::Event& ev : events) {
        // The events of other lanes are passed over. The rest come in order of time, so x never
        // decreases, and the right end of the last label is all that rowEnds has to hold for a
        // row.
        if (std::find(lane.kinds.begin(), lane.kinds.end(), ev.kind) == lane.kinds.end()) continue;
        const double x = X(ev.at.seconds);
        marks += "<line x1=\"" + Fixed(x, 1) + "\" y1=\"" + Fixed(laneTop - 6, 1) + "\" x2=\"" + Fixed(x, 1) +
                 "\" y2=\"" + Fixed(laneTop, 1) + "\"/>";
        if (!lane.labels) continue;
        const std::string text = ev.name + " " + Clock(ev.at.seconds);
        // An estimate, as no font is measured here: "Speed 2 1:05" has 12 characters, so 12 * 6.2
        // + 6 = 80.4 pixels. Placed at x = 100, it makes any mark before 180.4 look for another
        // row. Letters of several bytes count once per byte, which only makes the label's space
        // wider.
        const double width = static_cast<double>(text.size()) * kCharWidth + 6.0;
        size_t row = 0;
        while (row < rowEnds.size() && rowEnds[row] > x) ++row;
        // The tick is already in `marks`, so the event still shows; only its label is left out and
        // counted for the title.
        if (row >= static_cast<size_t>(kMaxRows)) {
            ++unlabelled;
            continue;
        }
        // A row is added only when all the earlier ones are taken, so the size of rowEnds is also
        // the number of rows the lane's height is worked out from.
        if (row == rowEnds.size()) rowEnds.push_back(0.0);
        rowEnds[row] = x + width;
        const double ty = laneTop + kRowHeight * static_cast<double>(row + 1);
        marks += "<line class=\"lead\" x1=\"" + Fixed(x, 1) + "\" y1=\"" + Fixed(laneTop, 1) + "\" x2=\"" +
                 Fixed(x, 1) + "\" y2=\"" + Fixed(ty - 3, 1) + "\"/><text x=\"" + Fixed(x + 2, 1) + "\" y=\"" +
                 Fixed(ty, 1) + "\">" + Xml(text) + "</text>";
    }
    // `count` comes from Pacing::Count, so it includes marks past the cap that have no tick here.
    std::string title = std::string(lane.title) + " (" + std::to_string(count) + ")";
    if (unlabelled) title += ", " + std::to_string(unlabelled) + " unlabelled";
    svg += "<g class=\"lane\" stroke=\"" + std::string(lane.colour) + "\" fill=\"" + lane.colour + "\">";
    svg += "<text class=\"lanetitle\" x=\"" + Fixed(x0, 1) + "\" y=\"" + Fixed(y + 4, 1) + "\" stroke=\"none\">" +
           Xml(title) + "</text>";
    svg += "<line class=\"axis\" x1=\"" + Fixed(x0, 1) + "\" y1=\"" + Fixed(laneTop, 1) + "\" x2=\"" +
           Fixed(x0 + plotW, 1) + "\" y2=\"" + Fixed(laneTop, 1) + "\"/>";
    svg += marks + "</g>\n";
    // Hands the caller the top of the next lane. An empty or unlabelled lane still gets one row:
    // starting at 378, its axis is at 394 and the next lane starts at 394 + 14 + 22 = 430.
    y = laneTop + kRowHeight * static_cast<double>(std::max<size_t>(rowEnds.size(), 1)) + 22.0;
    return svg;
}

}  // namespace

std::string Pacing::Svg() const {
    // At least one second, so the divisions by `end` and `minutes` below also work for an empty
    // record or a run of no length.
    const double end = _samples.empty() ? 1.0 : std::max(1.0, _samples.back().seconds);
    const double minutes = end / 60.0;
    // A run of 100 minutes gets 1400 pixels. One of 60 would get 840 and is widened to 900, and
    // from about 429 minutes on the chart stays at 6000 and the time scale shrinks instead.
    const double plotW = std::clamp(minutes * kPixelsPerMinute, 900.0, 6000.0);
    const double X0 = kLeft;
    auto X = [&](double seconds) { return X0 + seconds / end * plotW; };

    int maxEarned = 1, maxCoins = 1;
    for (const Sample& s : _samples) maxEarned = std::max(maxEarned, s.earned), maxCoins = std::max(maxCoins, s.coins);
    // Each curve has its own scale, so the heights of the two cannot be compared with each other.
    const double topEarned = NiceAbove(maxEarned), topCoins = NiceAbove(maxCoins);
    const double coinsBottom = kTop + kCoinsHeight;
    // SVG's y grows downwards, so zero coins lie on coinsBottom and the axis' top value on kTop.
    auto YEarned = [&](double v) { return coinsBottom - v / topEarned * kCoinsHeight; };
    auto YCoins = [&](double v) { return coinsBottom - v / topCoins * kCoinsHeight; };

    // A kind of mark that is in no lane gets no tick, so a new Mark needs a place here.
    const std::vector<Lane> lanes = {
        {"areas found", "#2e9e5b", {Mark::Area}, true},
        {"unlocks", "#2f6fd0", {Mark::Unlock}, true},
        {"upgrade levels", "#d9822b", {Mark::Upgrade}, true},
        {"toys and accessories", "#9b4fc4", {Mark::Toy, Mark::Accessory}, true},
        {"interstitial ads", "#888888", {Mark::Interstitial}, false},
    };

    // The lanes are laid out first, because the SVG's opening tag needs the height and that
    // depends on how many label rows they take.
    std::string body;
    double y = coinsBottom + 40.0;
    for (const Lane& lane : lanes) {
        size_t count = 0;
        for (Mark k : lane.kinds) count += Count(k);
        body += LaneSvg(lane, _events, count, X0, plotW, X, y);
    }
    const double height = y + 30.0;
    const double width = X0 + plotW + kRight;

    std::string svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Fixed(width, 0) + "\" height=\"" + Fixed(height, 0) +
           "\" viewBox=\"0 0 " + Fixed(width, 0) + " " + Fixed(height, 0) + "\" font-family=\"sans-serif\">\n";
    // The rule for text switches off the stroke that labels would inherit from their lane's group,
    // where it is meant for the ticks. The unlock lines repeat the colour of the unlocks lane, so
    // the two have to be changed together.
    svg +=
        "<style>text{font-size:11px;stroke:none}.lanetitle{font-size:12px;font-weight:bold}"
        ".title{font-size:18px;font-weight:bold}.axis{stroke:#444;stroke-width:1}"
        ".grid{stroke:#e4e4e4;stroke-width:1}.lead{stroke-opacity:0.35}"
        ".unlockline{stroke:#2f6fd0;stroke-opacity:0.18}</style>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";

    // The heading: what the run came to.
    const Wait wait = LongestWait();
    const Sample last = _samples.empty() ? Sample{} : _samples.back();
    svg += "<text class=\"title\" x=\"" + Fixed(X0, 1) + "\" y=\"28\">Pacing of " + Clock(end) + " of play</text>\n";
    // The total of 13 areas is fixed in this text and does not follow the game's data.
    svg += "<text x=\"" + Fixed(X0, 1) + "\" y=\"48\">" +
           Xml("coins earned " + std::to_string(last.earned) + ", in the purse " + std::to_string(last.coins) +
               "; areas found " + std::to_string(last.areas) + "/13; " + std::to_string(Count(Mark::Unlock)) +
               " unlocks, " + std::to_string(Count(Mark::Upgrade)) + " upgrade levels, " +
               std::to_string(Count(Mark::Toy)) + " toys, " + std::to_string(Count(Mark::Accessory)) +
               " accessories, " + std::to_string(Count(Mark::Interstitial)) + " interstitials; longest wait for " +
               "progress " + Clock(wait.seconds) + " from " + Clock(wait.from)) +
           "</text>\n";

    // Time grid over the coins panel and the lanes.
    const double stepMin = MinuteStep(plotW / minutes);
    svg += "<g>";
    // The small allowance keeps the last tick when `minutes` has been rounded to just below it. A
    // run of 60 minutes is 900 pixels wide, 15 a minute, so its ticks stand every 5 minutes from 0
    // to 60.
    for (double m = 0.0; m <= minutes + 1e-9; m += stepMin) {
        const double x = X(m * 60.0);
        svg += "<line class=\"grid\" x1=\"" + Fixed(x, 1) + "\" y1=\"" + Fixed(kTop, 1) + "\" x2=\"" + Fixed(x, 1) +
               "\" y2=\"" + Fixed(height - 30.0, 1) + "\"/>";
        svg += "<text x=\"" + Fixed(x, 1) + "\" y=\"" + Fixed(coinsBottom + 16.0, 1) + "\" text-anchor=\"middle\">" +
               Clock(m * 60.0) + "</text>";
    }
    svg += "</g>\n";
    // Each unlock as a faint line through the coins, where the purse drops.
    svg += "<g class=\"unlockline\">";
    for (const Event& ev : _events)
        if (ev.kind == Mark::Unlock)
            svg += "<line x1=\"" + Fixed(X(ev.at.seconds), 1) + "\" y1=\"" + Fixed(kTop, 1) + "\" x2=\"" +
                   Fixed(X(ev.at.seconds), 1) + "\" y2=\"" + Fixed(coinsBottom, 1) + "\"/>";
    svg += "</g>\n";

    // The coins: earned on the left axis, the purse on the right one.
    svg += "<g>";
    svg += "<line class=\"axis\" x1=\"" + Fixed(X0, 1) + "\" y1=\"" + Fixed(kTop, 1) + "\" x2=\"" + Fixed(X0, 1) +
           "\" y2=\"" + Fixed(coinsBottom, 1) + "\"/>";
    svg += "<line class=\"axis\" x1=\"" + Fixed(X0 + plotW, 1) + "\" y1=\"" + Fixed(kTop, 1) + "\" x2=\"" +
           Fixed(X0 + plotW, 1) + "\" y2=\"" + Fixed(coinsBottom, 1) + "\"/>";
    svg += "<line class=\"axis\" x1=\"" + Fixed(X0, 1) + "\" y1=\"" + Fixed(coinsBottom, 1) + "\" x2=\"" +
           Fixed(X0 + plotW, 1) + "\" y2=\"" + Fixed(coinsBottom, 1) + "\"/>";
    // Five labels on each axis, a quarter of the top apart: 0, 125, 250, 375 and 500 for a top of
    // 500.
    for (int i = 0; i <= 4; ++i) {
        const double f = i / 4.0;
        const double ty = coinsBottom - f * kCoinsHeight;
        svg += "<text x=\"" + Fixed(X0 - 6, 1) + "\" y=\"" + Fixed(ty + 4, 1) +
               "\" text-anchor=\"end\" fill=\"#c0392b\">" + std::to_string(static_cast<long>(topEarned * f)) +
               "</text>";
        svg += "<text x=\"" + Fixed(X0 + plotW + 6, 1) + "\" y=\"" + Fixed(ty + 4, 1) + "\" fill=\"#1f8a70\">" +
               std::to_string(static_cast<long>(topCoins * f)) + "</text>";
    }
    // `yOf` gets the whole sample, so one lambda draws both curves, each with its own field and
    // scale.
    auto polyline = [&](auto&& yOf, const char* colour) {
        std::string pts;
        for (const Sample& s : _samples) pts += Fixed(X(s.seconds), 1) + "," + Fixed(yOf(s), 1) + " ";
        return "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"1.6\" points=\"" + pts +
               "\"/>";
    };
    svg += polyline([&](const Sample& s) { return YEarned(s.earned); }, "#c0392b");
    svg += polyline([&](const Sample& s) { return YCoins(s.coins); }, "#1f8a70");
    svg += "<text x=\"" + Fixed(X0 + 8, 1) + "\" y=\"" + Fixed(kTop + 14, 1) +
           "\" fill=\"#c0392b\">coins earned (left axis)</text>";
    svg += "<text x=\"" + Fixed(X0 + plotW - 8, 1) + "\" y=\"" + Fixed(kTop + 14, 1) +
           "\" fill=\"#1f8a70\" text-anchor=\"end\">coins in the purse (right axis)</text>";
    svg += "</g>\n";

    svg += body;
    // _step is the spacing after any doublings in Offer, so it tells how coarse the curves are at
    // the end of a long run.
    svg += "<text x=\"" + Fixed(X0, 1) + "\" y=\"" + Fixed(height - 10.0, 1) +
           "\" fill=\"#666\">game time (h:mm:ss); " + "a sample every " + Fixed(_step, 0) + " s" +
           (_dropped ? "; " + std::to_string(_dropped) + " later marks not drawn" : std::string()) + "</text>\n";
    svg += "</svg>\n";
    return svg;
}

// ---- watching a game ----------------------------------------------------------------

namespace {

// The upgrade lines a player can raise, in the controller's order.
struct UpgradeLine {
    const char* name;
    // A function instead of a pointer to member, because some levels are elements of an array,
    // which a pointer to member cannot name.
    int (*level)(const game::GameController&);
};
// The position in this table is also the index into _levels, so a new row needs a slot there.
constexpr UpgradeLine kUpgradeLines[] = {
    {"Speed", [](const game::GameController& g) { return g.levelSpeed; }},
    {"Vacuum", [](const game::GameController& g) { return g.levelVacuum; }},
    {"Backpack", [](const game::GameController& g) { return g.levelBackpack; }},
    {"Coin machine 0", [](const game::GameController& g) { return g.levelMachine[0]; }},
    {"Coin machine 1", [](const game::GameController& g) { return g.levelMachine[1]; }},
    {"Coin machine 2", [](const game::GameController& g) { return g.levelMachineC; }},
};

// The costume slots an accessory fills; the vehicle is a lent one.
struct CostumeSlot {
    const char* name;
    int game::GameController::*slot;
};
// As with the upgrades, a row's position is its index into _costume.
constexpr CostumeSlot kCostume[] = {
    {"Hat", &game::GameController::playerHat},         {"Bag", &game::GameController::playerBag},
    {"Glasses", &game::GameController::playerGlass},   {"Clothes", &game::GameController::playerCloth},
    {"Vehicle", &game::GameController::playerVehicle},
};

}  // namespace

Pacing::Sample PacingRecorder::Read(engine::World& world) const {
    Pacing::Sample s;
    s.seconds = _clock;
    s.interstitials = engine::AdNetwork::Of(world).interstitialsShown;
    // Without a controller the coins, earnings and areas keep Sample's default values; the clock
    // and the ad count are filled in all the same.
    if (const game::GameController* gc = game::GameController::Instance) {
        s.coins = gc->coins;
        s.earned = gc->totalCoins;
        s.areas = gc->GetAreaFoundCount();
    }
    return s;
}

void PacingRecorder::BeforeFrame(engine::World& world) {
    _clock += engine::Time::unscaledDeltaTime;
    const Pacing::Sample now = Read(world);
    // Has to come before Offer: WatchAreas compares this reading with the last stored sample to
    // see whether one is due, and would find its own time there if the sample were already stored.
    if (game::GameController::Instance) Watch(world, now);
    _pacing.Offer(now);
}

// Reads once more without advancing the clock, so if the last frame was kept as a sample, Finish
// adds nothing.
void PacingRecorder::End(engine::World& world) { _pacing.Finish(Read(world)); }

void PacingRecorder::Watch(engine::World& world, const Pacing::Sample& now) {
    const game::GameController& gc = *game::GameController::Instance;
    // The first look only takes in what is there: marks are for changes.
    const bool first = !_started;
    _started = true;
    WatchUnlocks(world, gc, now, first);
    WatchAreas(world, now, first);
    WatchLevels(gc, now, first);
    WatchToys(gc, now, first);
    WatchCostume(gc, now, first);
    // One mark for each ad shown since the last look, even if several fell into one frame. Ads
    // counted before the first look get none.
    if (!first)
        for (int n = _interstitials; n < now.interstitials; ++n)
            _pacing.AddEvent(Pacing::Mark::Interstitial, "ad", now);
    _interstitials = now.interstitials;
}

void PacingRecorder::WatchUnlocks(engine::World& world, const game::GameController& gc, const Pacing::Sample& now,
                                  bool first) {
    // Unlocks, by the unlockable's name, whenever the count moves.
    const int unlocked = gc.UnlockedCount();
    // The search through the world's objects is done only when the count has moved, not on every
    // frame.
    if (unlocked != _unlockedCount) {
        for (auto* u : world.FindObjectsOfType<game::Unlockeable>(true))
            if (u->isUnlocked && _unlocked.insert(u->gameObject().name).second && !first)
                _pacing.AddEvent(Pacing::Mark::Unlock, u->gameObject().name, now);
        _unlockedCount = unlocked;
    }
}

void PacingRecorder::WatchAreas(engine::World& world, const Pacing::Sample& now, bool first) {
    // Areas: the one the player just walked into when the count moves; a
    // found flag that counts for nothing (the starting area) is taken in
    // silently at the next sample.
    const bool areaFound = now.areas != _areaCount;
    // Searches the objects when the count has moved, on the first look, or when a sample is due.
    // The test for an empty list guards the call of back() after it.
    if (areaFound || first || _pacing.samples().empty() ||
        now.seconds >= _pacing.samples().back().seconds + _pacing.step()) {
        for (auto* a : world.FindObjectsOfType<game::AreaAnalytics>(true))
            if (a->areaFound() && _areas.insert(a->areaName).second && areaFound && !first && a->isPlayerHere())
                _pacing.AddEvent(Pacing::Mark::Area, a->areaName, now);
        _areaCount = now.areas;
    }
}

void PacingRecorder::WatchLevels(const game::GameController& gc, const Pacing::Sample& now, bool first) {
    for (size_t i = 0; i < std::size(kUpgradeLines); ++i) {
        const int level = kUpgradeLines[i].level(gc);
        // A jump over several levels gives a mark for each: from 1 to 3, Speed yields "Speed 2"
        // and "Speed 3".
        if (!first && level > _levels[i])
            for (int l = _levels[i] + 1; l <= level; ++l)
                _pacing.AddEvent(Pacing::Mark::Upgrade, std::string(kUpgradeLines[i].name) + " " + std::to_string(l),
                                 now);
        // Stored on a fall as well, which makes no mark itself, so levels gained again afterwards
        // are marked again.
        _levels[i] = level;
    }
}

void PacingRecorder::WatchToys(const game::GameController& gc, const Pacing::Sample& now, bool first) {
    // Toys arrive on the counters a second after they are taken and leave them at the stores.
    size_t t = 0;
    // `t` keeps step with the materials, so _toys needs a slot for each of them.
    for (const game::Material& m : game::Materials()) {
        const int have = gc.*(m.toyCount);
        // Only a rise makes a mark, and a rise from 1 to 3 makes a single one ending in " x2". The
        // lower count after a visit to the stores is remembered silently, so the next toy shows as
        // a rise again.
        if (!first && have > _toys[t])
            _pacing.AddEvent(Pacing::Mark::Toy,
                             std::string(game::ToString(m.toy)) +
                                 (have - _toys[t] > 1 ? " x" + std::to_string(have - _toys[t]) : ""),
                             now);
        _toys[t++] = have;
    }
}

void PacingRecorder::WatchCostume(const game::GameController& gc, const Pacing::Sample& now, bool first) {
    for (size_t i = 0; i < std::size(kCostume); ++i) {
        const int v = gc.*(kCostume[i].slot);
        // Zero is an empty slot, so taking something off leaves no mark. It is remembered, though,
        // and putting the same item on again makes a new one.
        if (!first && v != 0 && v != _costume[i]) {
            // A lent vehicle comes back as the same value after each ride.
            std::string name = kCostume[i].slot == &game::GameController::playerVehicle
                                   ? std::string(v == 1 ? "Skateboard" : "Scooter")
                                   : std::string(kCostume[i].name) + " " + std::to_string(v);
            _pacing.AddEvent(Pacing::Mark::Accessory, std::move(name), now);
        }
        _costume[i] = v;
    }
}

// ---- the file ---------------------------------------------------------------------

bool WritePacing(const Pacing& pacing, const std::string& path, std::string& why) {
    const PacingFormat format = PacingFormatOf(path);
    // Tested here too, for callers whose path has not been through the command line's check.
    if (format == PacingFormat::None) {
        why = "the file name must end in .svg or .csv";
        return false;
    }
    // The whole text is built in memory before the file is touched.
    const std::string text = format == PacingFormat::Csv ? pacing.Csv() : pacing.Svg();
    return engine::DataFolder::ReplaceFile(std::filesystem::path(path), text, &why);
}

}  // namespace app
