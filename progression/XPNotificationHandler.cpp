#include "progression/XPNotificationHandler.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Label.h"

namespace fe {

void XPNotificationHandler::Start() {
    if (Notif != nullptr) {
        Notif->SetActive(false);
    }
}

void XPNotificationHandler::ProcNotification(int xp) { StartRoutine(Show(xp)); }

engine::Routine XPNotificationHandler::Show(int xp) {
    // Hidden for one frame, so that showing it again restarts its appearance.
    if (Notif != nullptr) {
        Notif->SetActive(false);
    }
    co_await engine::NextFrame{};
    if (DisplayText != nullptr) {
        DisplayText->SetText("+" + std::to_string(xp) + " XP");
    }
    if (Notif != nullptr) {
        Notif->SetActive(true);
    }
}

}  // namespace fe
