#include "progression/XPNotificationHandler.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Routine.h"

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
    // A routine started during a frame would see that same frame as its next one; the flash
    // stays hidden until a frame that really follows the award.
    const auto awardFrame = GetEngine().GetTime().FrameCount();
    co_await engine::WaitUntil{[this, awardFrame] { return GetEngine().GetTime().FrameCount() > awardFrame; }};
    if (DisplayText != nullptr) {
        DisplayText->SetText("+" + std::to_string(xp) + " XP");
    }
    if (Notif != nullptr) {
        Notif->SetActive(true);
    }
}

}  // namespace fe
