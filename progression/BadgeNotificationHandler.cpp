#include "progression/BadgeNotificationHandler.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Routine.h"
#include "progression/Badge.h"

namespace fe {

void BadgeNotificationHandler::Start() { SetContainerShown(false); }

void BadgeNotificationHandler::ProcNotification(const BadgeEventArgs& e) {
    if (e.Badge == nullptr) {
        return;
    }
    // Only the newest routine may write the card, so the last badge raised is what shows.
    if (_showing != 0) {
        StopRoutine(_showing);
    }
    _showing = StartRoutine(Show(e));
}

engine::Routine BadgeNotificationHandler::Show(BadgeEventArgs e) {
    SetContainerShown(false);
    // A routine started during a frame would see that same frame as its next one.
    const auto raisedIn = GetEngine().GetTime().FrameCount();
    co_await engine::WaitUntil{[this, raisedIn] { return GetEngine().GetTime().FrameCount() > raisedIn; }};
    const std::string reward = e.Badge->RewardText();
    if (Name != nullptr) {
        Name->SetText(e.Badge->Name);
    }
    if (RewardText != nullptr) {
        RewardText->SetText(reward);
    }
    if (Image != nullptr) {
        Image->SetPicture(e.Sprite);
    }
    if (RewardLabel != nullptr) {
        RewardLabel->SetActive(
            !std::all_of(reward.begin(), reward.end(), [](unsigned char c) { return std::isspace(c) != 0; }));
    }
    SetContainerShown(true);
    _nextTapAvailable = GetEngine().GetTime().RealtimeSinceStartup() + TapDelaySeconds;
    _showing = 0;
}

void BadgeNotificationHandler::NotificationTap() {
    if (GetEngine().GetTime().RealtimeSinceStartup() < _nextTapAvailable) {
        return;
    }
    SetContainerShown(false);
}

void BadgeNotificationHandler::SetContainerShown(bool shown) {
    if (NotificationContainer != nullptr) {
        NotificationContainer->SetActive(shown);
    }
}

void BadgeNotificationHandler::Describe(nlohmann::json& out) const {
    out["shown"] = NotificationContainer != nullptr && NotificationContainer->ActiveSelf();
}

}  // namespace fe
