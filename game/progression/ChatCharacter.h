// What a townsperson and the hireable worker share: chat lines shown in turn
// in a message popup while the player stands by, a speech mark over the head
// while a line is waiting, and a rest after each chat before the next one.
// NPCController and WorkersController build on it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Vocabulary.h"

namespace game {

class ChatCharacter : public engine::Component {
public:
    std::vector<std::string> dialogs;
    std::vector<int> avatars;                      // picture number per line
    float waitTimeBeforeNextDialog = 1.0f;         // seconds
    engine::Ref<engine::CanvasGroup> canvasGroup;  // the speech mark
    bool canSpeak = true;
    bool isShowingChat = false;
    bool isActive = false;
    int currentChat = 0;
    float counter = 0.0f;

    // The popup's delay before it slides in, the game's own number: seconds.
    static constexpr float kPopupDelay = 0.25f;

protected:
    void SetMark(float alpha);
    // Counts the rest after a chat; the speech mark returns when it is over.
    void RestTick(float dt);
    // The player walked up: opens the next line in a popup from `popup`.
    // `worker` is the hireable worker the popup may hire, or null.
    void OpenChat(const engine::Template& popup, int background, engine::Component* worker, engine::Transform& player);
    // The player walked off: the line is done, the next waits its turn.
    void CloseChat();
};

}  // namespace game
