// A townsperson who chats: a speech mark over the head while a line waits;
// when the player walks up, the next line opens in a message popup, and when
// the player walks off the popup closes and the mark returns after a rest.
// Townspeople talk from the start, tutorial or not.
#pragma once

#include "game/progression/ChatCharacter.h"

namespace game {

class NPCController : public ChatCharacter {
public:
    // The popup's background colour for townspeople, the game's own index.
    static constexpr int kBackground = 1;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool _enabledOnce = false;
};

}  // namespace game
