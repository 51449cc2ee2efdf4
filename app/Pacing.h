// The pacing of a run, for tuning the town: the purse and the coins earned
// over game time, and a mark for every unlock, upgrade level, area found, toy,
// accessory and interstitial ad. `--pacing F.svg` draws it as a chart any
// browser opens; `--pacing F.csv` writes the same rows as a table.
//
// Memory stays bounded however long the run: the series is sampled on a grid
// of game time that doubles its step (dropping every other sample) whenever
// it fills, and marks beyond a cap are counted, not kept. The content gives
// only so many unlocks, levels and areas; toys and ads are what could grow.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/World.h"

namespace game {
class GameController;
}

namespace app {

class Pacing {
public:
    enum class Mark { Unlock, Upgrade, Area, Toy, Accessory, Interstitial };
    static const char* MarkName(Mark kind);  // "unlock", "upgrade"... (the CSV's kind column)
    // An unlock, an upgrade level, a toy or an accessory: what a player feels as progress.
    static bool Meaningful(Mark kind) { return kind != Mark::Area && kind != Mark::Interstitial; }

    struct Sample {
        double seconds = 0.0;   // game seconds since the run began
        int coins = 0;          // in the purse
        int earned = 0;         // coins earned in this run
        int areas = 0;          // named areas found (over all runs, as the area bar counts them)
        int interstitials = 0;  // interstitial ads shown in this run
    };
    struct Event {
        Mark kind;
        std::string name;
        Sample at;  // the counters at that moment
    };
    struct Wait {
        double from = 0.0;  // game seconds
        double seconds = 0.0;
    };

    static constexpr double kFirstStep = 5.0;  // game seconds between samples, to begin with
    static constexpr size_t kMaxSamples = 2048;
    static constexpr size_t kMaxEvents = 4096;

    // Keeps the sample when it falls on the next grid point (or later); the
    // rest are dropped. The first sample is always kept.
    void Offer(const Sample& s);
    void AddEvent(Mark kind, std::string name, const Sample& at);
    // The run ended here: the last sample is kept whatever the grid says.
    void Finish(const Sample& s);

    const std::vector<Sample>& samples() const { return _samples; }
    const std::vector<Event>& events() const { return _events; }
    double step() const { return _step; }
    size_t eventsDropped() const { return _dropped; }
    size_t Count(Mark kind) const;
    // The longest stretch with nothing meaningful, from the start of the run
    // to its end (or its last sample so far).
    Wait LongestWait() const;

    // One row per sample and per mark, in time order:
    // seconds,kind,name,coins,earned,areas,interstitials
    std::string Csv() const;
    std::string Svg() const;

private:
    std::vector<Sample> _samples;
    std::vector<Event> _events;
    double _step = kFirstStep;
    double _next = 0.0;
    size_t _dropped = 0;
    size_t _counts[6] = {};
    double _lastMeaningful = 0.0;
    Wait _longest;
};

// Reads a running game once a frame (before it steps) and feeds a Pacing.
// Only reads: the purse, the controller's levels and costume, the
// unlockables, the areas' found flags and the ad network's count.
class PacingRecorder {
public:
    void BeforeFrame(engine::World& world);
    // The last sample, at the end of the run.
    void End(engine::World& world);
    const Pacing& pacing() const { return _pacing; }

private:
    Pacing::Sample Read(engine::World& world) const;
    void Watch(engine::World& world, const Pacing::Sample& now);
    void WatchUnlocks(engine::World& world, const game::GameController& gc, const Pacing::Sample& now, bool first);
    void WatchAreas(engine::World& world, const Pacing::Sample& now, bool first);
    void WatchLevels(const game::GameController& gc, const Pacing::Sample& now, bool first);
    void WatchToys(const game::GameController& gc, const Pacing::Sample& now, bool first);
    void WatchCostume(const game::GameController& gc, const Pacing::Sample& now, bool first);

    Pacing _pacing;
    double _clock = 0.0;
    bool _started = false;
    // What was there already at the last look, so only changes become marks.
    std::unordered_set<std::string> _unlocked;
    std::unordered_set<std::string> _areas;
    int _unlockedCount = -1;
    int _areaCount = -1;
    int _levels[6] = {};
    int _toys[4] = {};
    int _costume[5] = {};
    int _interstitials = 0;
};

// Writes the chart or the table, as the path's ending asks, replacing the
// file atomically. False with the reason.
bool WritePacing(const Pacing& pacing, const std::string& path, std::string& why);

}  // namespace app
