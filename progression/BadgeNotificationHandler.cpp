/*
 * Queues badge announcements and shows them one at a time on a card. ProcNotification adds to the
 * queue, ShowNext starts the Show routine for the front entry, and NotificationTap closes the card
 * and calls ShowNext again. _showing holds what StartRoutine returned and is 0 once the card is
 * up.
 */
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
    // The queued copy holds the badge by pointer, so the badge must outlive its wait.
    _waiting.push_back(e);
    const bool cardUp = NotificationContainer != nullptr && NotificationContainer->ActiveSelf();
    // Both tests are needed: _showing covers a card being prepared, the active container one that
    // waits for its tap.
    if (_showing == 0 && !cardUp) {
        ShowNext();
    }
}

void BadgeNotificationHandler::ShowNext() {
    // One card at a time: a show already under way takes its turn first.
    if (_waiting.empty() || _showing != 0) {
        return;
    }
    BadgeEventArgs next = std::move(_waiting.front());
    _waiting.pop_front();
    _showing = StartRoutine(Show(std::move(next)));
}

engine::Routine BadgeNotificationHandler::Show(BadgeEventArgs e) {
    SetContainerShown(false);
    // A routine started during a frame would see that same frame as its next one.
    const auto raisedIn = GetEngine().GetTime().FrameCount();
    // The wait also keeps the routine from clearing _showing before ShowNext has stored it, which
    // would leave it set and block later cards.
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
    // A card shown at 10.0 s ignores taps before 11.5 s.
    _nextTapAvailable = GetEngine().GetTime().RealtimeSinceStartup() + TapDelaySeconds;
    _showing = 0;
}

void BadgeNotificationHandler::NotificationTap() {
    if (GetEngine().GetTime().RealtimeSinceStartup() < _nextTapAvailable) {
        return;
    }
    SetContainerShown(false);
    ShowNext();
}

void BadgeNotificationHandler::SetContainerShown(bool shown) {
    if (NotificationContainer != nullptr) {
        NotificationContainer->SetActive(shown);
    }
}

void BadgeNotificationHandler::Describe(nlohmann::json& out) const {
    out["shown"] = NotificationContainer != nullptr && NotificationContainer->ActiveSelf();
    out["waiting"] = _waiting.size();
}

}  // namespace fe
