#include "progression/XPNotificationHandler.h"

#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Routine.h"

namespace fe {

void XPNotificationHandler::Start() {
    if (Notif != nullptr) {
        _rest = Notif->Rect().anchoredPosition;
        Notif->SetActive(false);
    }
    if (DisplayText != nullptr) {
        _color = DisplayText->Color();
    }
}

void XPNotificationHandler::ProcNotification(int xp) {
    _flashXp = xp;
    // A flash started on this frame has shown nothing yet and would start over exactly as it
    // stands: it shows this award instead, as a burst of purchases awards dozens at once.
    if (_flashWaiting && _flashFrame == GetEngine().GetTime().FrameCount()) {
        return;
    }
    // The next award starts the flash over, so only one is ever running.
    StopRoutine(_flash);
    _flash = StartRoutine(Show());
}

void XPNotificationHandler::Place(float progress) {
    if (Notif != nullptr) {
        Notif->Rect().anchoredPosition = {_rest.x, _rest.y - RiseDistance * progress};
    }
    if (DisplayText != nullptr) {
        DisplayText->SetColor(_color.WithAlpha(_color.a * (1.0f - progress)));
    }
}

engine::Routine XPNotificationHandler::Show() {
    // Hidden for one frame, so that showing it again restarts its appearance.
    if (Notif != nullptr) {
        Notif->SetActive(false);
    }
    // A routine started during a frame would see that same frame as its next one; the flash
    // stays hidden until a frame that really follows the award.
    const auto awardFrame = GetEngine().GetTime().FrameCount();
    {
        // Cleared when the wait ends and when the flash is stopped while it waits.
        const WaitingMark waiting(*this, awardFrame);
        co_await engine::WaitUntil{[this, awardFrame] { return GetEngine().GetTime().FrameCount() > awardFrame; }};
    }
    if (DisplayText != nullptr) {
        DisplayText->SetText("+" + std::to_string(_flashXp) + " XP");
    }
    Place(0.0f);
    if (Notif != nullptr) {
        Notif->SetActive(true);
    }
    float elapsed = 0.0f;
    while (elapsed < FlashSeconds) {
        co_await engine::NextFrame{};
        elapsed += std::max(0.0f, GetEngine().GetTime().DeltaTime());
        Place(std::min(1.0f, elapsed / FlashSeconds));
    }
    if (Notif != nullptr) {
        Notif->SetActive(false);
    }
    Place(0.0f);
}

}  // namespace fe
