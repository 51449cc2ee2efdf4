// The smallest running game for tests: a fresh world with the event hub, a
// private data folder, the settings store emptied, and a recorder in place of
// the analytics service. Step it frame by frame at the headless fixed step.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/Analytics.h"
#include "engine/services/Haptics.h"
#include "engine/services/LocalNotifications.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SettingsStore.h"
#include "game/events/EventsManager.h"

namespace testing_support {

// A folder of its own under the system's temp folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ =
            std::filesystem::temp_directory_path() / ("rubbleton-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Collects log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::Log::AddSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    ~LogCapture() { engine::Log::RemoveSink(id_); }
    bool Has(std::string_view line) const {
        for (auto& l : lines)
            if (l == line) return true;
        return false;
    }
    int Count(std::string_view line) const {
        int n = 0;
        for (auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

class SceneFixture {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    SceneFixture() {
        engine::DataFolder::SetPath(dir.path());
        engine::SettingsStore::ResetForTests();
        engine::LocalNotifications::ResetForTests();
        engine::Random::InitState(1);
        engine::Haptics::SetEnabled(true);
        engine::Haptics::ResetCounts();
        analytics = std::make_shared<engine::RecordingAnalytics>();
        engine::Analytics::Install(analytics);
        engine::GameObject& hubObj = world.CreateGameObject("EventsManager");
        hub = &hubObj.AddComponent<game::EventsManager>();
    }
    ~SceneFixture() { engine::Analytics::Install(nullptr); }

    engine::GameObject& Spawn(const engine::Template& t, glm::vec3 at = {}) { return world.Instantiate(t, at); }
    // The smallest stand-in for the character that zones react to: a
    // kinematic ball tagged "Player", parked far from everything.
    engine::GameObject& PlayerBall(glm::vec3 at = {100, 0, 100}) {
        auto& p = world.CreateGameObject("Player");
        p.tag = "Player";
        p.AddComponent<engine::SphereCollider>(0.4f);
        auto& body = p.AddComponent<engine::Rigidbody>();
        body.isKinematic = true;
        body.useGravity = false;
        p.transform().SetPosition(at);
        return p;
    }
    void Frame() { world.Step(kStep); }
    void RunSeconds(float seconds) {
        int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kStep);
    }

    TempDir dir;
    engine::World world;
    std::shared_ptr<engine::RecordingAnalytics> analytics;
    game::EventsManager* hub = nullptr;
};

}  // namespace testing_support
