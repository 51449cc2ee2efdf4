/*
 * Sends two rat reminders whenever the app loses focus, and releases the rats when the app was
 * opened from one of them. The opening check runs on first enable and on each return to focus,
 * covering both a fresh start and a resume.
 */
#include "game/progression/NotificationsCtrl.h"

#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "engine/services/LocalNotifications.h"
#include "game/events/AnalyticsEvents.h"

namespace game {

void NotificationsCtrl::OnEnable() {
    // Re-enabling the object does not initialize again; regaining focus does.
    if (_enabledOnce) return;
    _enabledOnce = true;
    engine::LocalNotifications::Initialize();
    CheckOpeningNotification();
}

void NotificationsCtrl::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        SendNotifications();
        return;
    }
    CheckOpeningNotification();
    engine::LocalNotifications::Initialize();
}

// The opening notification is reported once, so coming back to the front
// later does not release the rats or send the event a second time.
void NotificationsCtrl::CheckOpeningNotification() {
    auto opened = engine::LocalNotifications::TakeOpenedWith();
    // An ordinary opening carries no notification and ends here.
    if (!opened) return;
    bool known = false;
    if (*opened == kRatsId) {
        engine::Analytics::DesignEvent(AnalyticsEvents::NotificationOpened(kRatsId));
        ReleaseRats();
        known = true;
    }
    if (*opened == kRatsId2) {
        engine::Analytics::DesignEvent(AnalyticsEvents::NotificationOpened(kRatsId2));
        ReleaseRats();
        known = true;
    }
    // Other ids are only logged and release nothing.
    if (!known) engine::Log::Info("[Notifications] opened from notification \"" + *opened + "\": nothing waits for it");
}

// A missing container is logged; the analytics event has already been sent by then.
void NotificationsCtrl::ReleaseRats() {
    if (auto* rats = RatsContainer.Get())
        rats->SetActive(true);
    else
        engine::Log::Warn("[Notifications] no rats container in the scene");
}

// The two differ in text, delay and id, and the id is what CheckOpeningNotification compares
// later.
void NotificationsCtrl::SendNotifications() {
    engine::LocalNotification first{kTitle, kRatsText, kRatsDelay, "icon_1", "icon_0", kRatsId};
    engine::LocalNotification second{kTitle, kRatsText2, kRatsDelay2, "icon_1", "icon_0", kRatsId2};
    engine::LocalNotifications::Send(std::move(first));
    engine::LocalNotifications::Send(std::move(second));
}

}  // namespace game
