/*
 * Keeps the chat cycle of a character: OpenChat shows the current line, CloseChat moves to the
 * next and starts the rest, and RestTick ends the rest by setting canSpeak. Derived classes decide
 * when to call each.
 */
#include "game/progression/ChatCharacter.h"

#include <cmath>

#include "engine/core/Log.h"
#include "game/core/Collaborators.h"

namespace game {

void ChatCharacter::SetMark(float alpha) {
    if (auto* mark = canvasGroup.Get()) mark->alpha = alpha;
}

void ChatCharacter::RestTick(float dt) {
    // Time counts only for an active character that is neither chatting nor already able to speak.
    if (!isActive || isShowingChat || canSpeak || counter >= waitTimeBeforeNextDialog) return;
    counter += dt;
    if (counter >= waitTimeBeforeNextDialog) {
        canSpeak = true;
        SetMark(1.0f);
    }
}

void ChatCharacter::OpenChat(const engine::Template& popup, int background, engine::Component* worker,
                             engine::Transform& player) {
    counter = 0.0f;
    SetMark(0.0f);
    const size_t line = static_cast<size_t>(currentChat);
    // Without a template or a line no popup opens, yet the chat still counts as showing, so
    // CloseChat can end it.
    if (popup && line < dialogs.size()) {
        engine::GameObject& obj = world().Instantiate(popup);
        const int avatar = line < avatars.size() ? avatars[line] : 0;
        if (auto* message = obj.GetComponent<IMessagePopup>())
            message->InitPopup(avatar, background, dialogs[line], PopupType::EventDestroy, -1.0f,
                               GameEvents::ChatZoneLeaved, kPopupDelay, worker);
        else
            engine::Log::Warn("[" + gameObject().name + "] chat template without a message popup");
    }
    isShowingChat = true;
    // Turn to the player, about the vertical axis only.
    glm::vec3 to = player.position() - transform().position();
    // Standing almost on the same spot gives no usable direction, so the turn is skipped.
    if (std::fabs(to.x) + std::fabs(to.z) > 1e-3f)
        transform().LookAt(transform().position() + glm::vec3(to.x, 0, to.z));
}

void ChatCharacter::CloseChat() {
    canSpeak = false;
    isShowingChat = false;
    // With 3 lines the index runs 0, 1, 2, 0.
    currentChat = dialogs.empty() ? 0 : (currentChat + 1) % static_cast<int>(dialogs.size());
    SetMark(0.0f);
    counter = 0.0f;
}

}  // namespace game
