/*
 * Awake subscribes to the hub's hide-banner event, OnDestroy withdraws that subscription, and the
 * event disables the Image on this object.
 */
#include "game/ads/BannerBg.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/events/EventsManager.h"

namespace game {

void BannerBg::Awake() {
    if (auto* hub = EventsManager::Instance) hub->ActionHideBanner.Subscribe(this, &BannerBg::OnHideBanner);
}

void BannerBg::OnDestroy() {
    if (auto* hub = EventsManager::Instance) hub->ActionHideBanner.Unsubscribe(this, &BannerBg::OnHideBanner);
}

void BannerBg::OnHideBanner() {
    engine::Log::Info("********* HIDE BANNER CONTAINER");
    // The component stays subscribed, so a repeated event merely disables the image again.
    if (auto* image = gameObject().GetComponent<engine::Image>()) image->SetEnabled(false);
}

}  // namespace game
