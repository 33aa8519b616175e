#include "progression/AchievementNotificationHandler.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Routine.h"
#include "progression/AchievementText.h"

namespace fe {

void AchievementNotificationHandler::Start() { SetContainerShown(false); }

void AchievementNotificationHandler::ProcNotification(const Achievement& achi) {
    if (QueueAnnouncements && _current) {
        _pending.push_back(achi);
        return;
    }
    ShowNext(achi);
}

void AchievementNotificationHandler::NotificationTap() {
    SetContainerShown(false);
    _current.reset();
    if (_showing != 0) {
        StopRoutine(_showing);
        _showing = 0;
    }
    if (!_pending.empty()) {
        Achievement next = std::move(_pending.front());
        _pending.pop_front();
        ShowNext(std::move(next));
    }
}

void AchievementNotificationHandler::ShowNext(Achievement achi) {
    // Only the newest routine may write the panel, so the last one raised is what shows.
    if (_showing != 0) {
        StopRoutine(_showing);
    }
    _current = achi;
    _showing = StartRoutine(Show(std::move(achi)));
}

engine::Routine AchievementNotificationHandler::Show(Achievement achi) {
    // Hidden for one frame, so that showing it again restarts its appearance.
    SetContainerShown(false);
    // A routine started during a frame would see that same frame as its next one.
    const auto raisedIn = GetEngine().GetTime().FrameCount();
    co_await engine::WaitUntil{[this, raisedIn] { return GetEngine().GetTime().FrameCount() > raisedIn; }};
    if (Name != nullptr) {
        Name->SetText(achi.Name);
    }
    if (RewardText != nullptr) {
        RewardText->SetText(RewardTextOf(achi));
    }
    if (Points != nullptr) {
        Points->SetText(std::to_string(achi.Points));
    }
    if (Image != nullptr) {
        Image->SetPicture(achi.Icon);
    }
    SetContainerShown(true);
    _showing = 0;
}

void AchievementNotificationHandler::SetContainerShown(bool shown) {
    if (NotificationContainer != nullptr) {
        NotificationContainer->SetActive(shown);
    }
}

void AchievementNotificationHandler::Describe(nlohmann::json& out) const {
    out["pending"] = _pending.size();
    out["current"] = _current ? _current->Name : std::string();
}

}  // namespace fe
