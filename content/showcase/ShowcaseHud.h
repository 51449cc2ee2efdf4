// The showcase's HUD: the coin counter at the top centre, the backpack
// counter ("37/80") with its fill bar, and a round button that slides the
// upgrades panel in and out. Plays a sound for every action.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

class ShowcaseHud : public engine::Component {
public:
    int coins = 1250;
    int bag = 37;
    int capacity = 80;

    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> coinShadow;
    engine::Ref<engine::RectTransform> coinPill;
    engine::Ref<engine::Text> bagText;
    engine::Ref<engine::Text> bagShadow;
    engine::Ref<engine::Image> bagFill;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::AudioSource> audio;

    float panelShownY = 60.0f;      // canvas units above the bottom edge
    float panelHiddenY = -1100.0f;  // below the screen

    void Start() override;

    void AddCoins(int amount);
    // False when the backpack is full (the litter stays where it is).
    bool AddLitter(int amount);
    bool bagFull() const { return bag >= capacity; }
    void TogglePanel();
    bool panelOpen() const { return _panelOpen; }
    void PlaySound(const char* name, float volume = 1.0f);

private:
    void Refresh();
    bool _panelOpen = false;
};

}  // namespace content
