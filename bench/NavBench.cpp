// Navigation over the whole town with every bridge bought: one way from the
// south-west corner of ZoneA to the far north-east island, and the frame cost
// of ten agents walking between islands (ways found again as they arrive).
// Goals: a way under 0.1 ms, ten agents under 0.05 ms a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "content/Town.h"
#include "content/town/TownLayout.h"
#include "engine/core/World.h"
#include "engine/nav/Ground.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/services/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "game/events/EventsManager.h"
#include "game/progression/Unlockeable.h"

namespace {

using L = content::TownLayout;

// Builds the real play scene once, marks its bridges as bought and returns the walkable
// rectangles, so both benchmarks search the game's own ground. It repoints the process-wide data
// folder and settings, and removes the folder before it returns.
std::vector<engine::NavMesh::Rect> WholeTown() {
    auto dir = std::filesystem::temp_directory_path() / ("rubbleton-navbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::DataFolder::SetPath(dir);
    engine::SettingsStore::ResetForTests();
    engine::Analytics::Install(nullptr);
    std::vector<engine::NavMesh::Rect> rects;
    {
        // This scope ends the world before its data folder is removed; the rectangles outlive it
        // in the vector outside.
        engine::World world;
        world.CreateGameObject("EventsManager").AddComponent<game::EventsManager>();
        content::BuildPlayScene(world);
        for (auto* piece : world.FindObjectsOfType<game::Unlockeable>(true))
            if (piece->unlockableName == game::UnlockableNames::Bridge_Unlocked) piece->isUnlocked = true;
        // Read after the loop above, so that the bridges already count as unlocked when the map is
        // asked for.
        rects = world.FindObjectOfType<engine::nav::Ground>(true)->OpenMap().rects();
    }
    std::filesystem::remove_all(dir);
    return rects;
}

// The mesh is built before the timed loop, so the figure is for the search alone; the path vector
// is reused from one search to the next.
void BM_NavPathAcrossTown(benchmark::State& state) {
    engine::NavMesh mesh;
    mesh.Build(WholeTown());
    const glm::vec3 a = L::At(0, {-10, 0, -10}), b = L::At(2, {10, 0, 10});
    std::vector<glm::vec2> path;
    for (auto _ : state) {
        mesh.FindPath({a.x, a.z}, {b.x, b.z}, path);
        benchmark::DoNotOptimize(path.data());
    }
    state.counters["corners"] = static_cast<double>(path.size());
}
BENCHMARK(BM_NavPathAcrossTown)->Unit(benchmark::kMicrosecond);

// Each iteration is one frame for all ten agents, so the time reported is per frame, not per
// agent. It includes the new destinations handed out in that frame.
void BM_NavTenAgents(benchmark::State& state) {
    engine::World world;
    auto& nav = engine::NavSystem::Of(world);
    nav.mesh.Build(WholeTown());
    const int islands[] = {0, 1, 2, 3};
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < 10; ++i) {
        auto& o = world.CreateGameObject("agent");
        o.transform().SetPosition(L::At(islands[i % 4], {static_cast<float>(i) - 5.0f, 0, -4}));
        auto& a = o.AddComponent<engine::NavAgent>();
        a.speed = 6.0f;
        agents.push_back(&a);
    }
    int frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < agents.size(); ++i) {
            engine::NavAgent& a = *agents[i];
            if (!a.hasPath() || a.remainingDistance() < 0.5f) {
                // The shift grows by one every 97 frames, so an agent's target island changes as
                // the run goes on. Agent 3 starts on island 3; in frames 0 to 96 it is sent to (3
                // + 0 + 1) % 4 = 0, in frames 97 to 193 to island 1.
                int to = islands[(static_cast<int>(i) + frame / 97 + 1) % 4];
                a.SetDestination(L::At(to, {static_cast<float>(i) - 5.0f, 0, 4}));
            }
        }
        // Steps navigation alone, not the world, which keeps physics and components out of the
        // figure.
        nav.Step(1.0f / 60.0f);
        ++frame;
    }
}
BENCHMARK(BM_NavTenAgents)->Unit(benchmark::kMicrosecond);

}  // namespace
