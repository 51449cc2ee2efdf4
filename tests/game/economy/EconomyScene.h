// A play scene cut down to the money side: the event hub, a game controller
// past its tutorial, a stand-in character with a body and a vacuum reach, and
// the HUD coin icon. Tests spawn the machine, store or coins they look at.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/GameController.h"
#include "game/economy/IDancingPlayer.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/StandInPlayer.h"
#include "tests/support/TownController.h"

namespace economy_test {

// Stands in for the character: a kinematic body tagged "Player" that counts dances.
class FakePlayer : public testing_support::StandInPlayer, public game::IDancingPlayer {
public:
    int danceStops = 0;
    void StopDancing() override { ++danceStops; }
};

// Every panel request and coin change that passes through the hub.
class HubLog : public engine::Component {
public:
    std::vector<std::pair<game::GameUI, int>> shown, hidden;
    std::vector<int> cash;
    void OnShowUI(game::GameUI ui, int id) { shown.emplace_back(ui, id); }
    void OnHideUI(game::GameUI ui, int id) { hidden.emplace_back(ui, id); }
    void OnCashChanged(int v) { cash.push_back(v); }
};

struct EconomyScene {
    testing_support::SceneFixture s;
    game::GameController* gc = nullptr;
    FakePlayer* player = nullptr;
    HubLog* hub = nullptr;
    engine::GameObject* icon = nullptr;

    // Far from everything the tests build, so nothing is touched by accident.
    static constexpr glm::vec3 kAway{-40.0f, 0.0f, -40.0f};

    explicit EconomyScene(float vacuumRadius = 0.0f) {
        engine::World& w = s.world;
        w.BeginBatch();
        gc = &testing_support::SpawnTownController(w);
        engine::GameObject& body = w.CreateGameObject("Player");
        body.tag = "Player";
        body.transform().SetPosition(kAway);
        auto& rb = body.AddComponent<engine::Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        body.AddComponent<engine::SphereCollider>(0.4f).SetCenter({0.0f, 0.5f, 0.0f});
        player = &body.AddComponent<FakePlayer>();
        if (vacuumRadius > 0.0f) {
            engine::GameObject& reach = w.CreateGameObject("Reach", &body.transform());
            reach.tag = "Vacuum";
            reach.AddComponent<engine::SphereCollider>(vacuumRadius, true);
        }
        icon = &w.CreateGameObject("CoinIcon");
        icon->tag = "CoinIconUI";
        icon->transform().SetPosition({0.0f, 12.0f, 0.0f});
        hub = &w.CreateGameObject("HubLog").AddComponent<HubLog>();
        w.EndBatch();
        gc->tutorialStatus = -1;
        s.hub->ActionShowUI.Subscribe(hub, &HubLog::OnShowUI);
        s.hub->ActionHideUI.Subscribe(hub, &HubLog::OnHideUI);
        s.hub->ActionCashChanged.Subscribe(hub, &HubLog::OnCashChanged);
        s.Frame();
    }

    void MovePlayer(glm::vec3 to) {
        player->transform().SetPosition(to);
        s.Frame();
    }
    void MovePlayerInto(engine::GameObject& zone, glm::vec3 offset = {}) {
        MovePlayer(zone.transform().position() + offset);
    }
    void LeaveZone() { MovePlayer(kAway); }
};

}  // namespace economy_test
