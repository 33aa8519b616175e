/*
 * Fills one row of the list from the tracker's goal with the chosen id. Start writes the parts
 * that stay fixed, and Update refreshes border, colours and count every frame. Both fetch the goal
 * anew through Goal instead of keeping a pointer into the tracker's table.
 */
#include "progression/AchievementView.h"

#include <string>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "progression/AchievementTracker.h"

namespace fe {

const AchievementGoal* AchievementView::Goal() const {
    return Tracker != nullptr ? Tracker->GetAchievement(AchievementId) : nullptr;
}

// Picture, name and points are read once, so the goal's Info has to be complete before this step.
void AchievementView::Start() {
    const AchievementGoal* goal = Goal();
    if (goal == nullptr) {
        GetEngine().GetLog().Write(
            fmt::format("AchievementView on \"{}\" finds no achievement {}; the row stays empty.",
                        GetGameObject().Name(), AchievementId));
        return;
    }
    if (Icon != nullptr) {
        Icon->SetPicture(goal->Info.Icon);
    }
    if (Name != nullptr) {
        Name->SetText(goal->Info.Name);
    }
    if (AchiPoints != nullptr) {
        AchiPoints->SetText(std::to_string(goal->Info.Points));
    }
}

void AchievementView::Update() {
    const AchievementGoal* goal = Goal();
    // Silent, because Start has already logged a missing goal and this would repeat on every
    // frame.
    if (goal == nullptr) {
        return;
    }
    const bool done = goal->IsCompleted;
    if (CompletionBorder != nullptr) {
        CompletionBorder->SetActive(done);
    }
    // The name and the points share this colour; the requirement has its own pair.
    const engine::Color nameColor = done ? NameCompletedColor : NameUncompletedColor;
    if (Name != nullptr) {
        Name->SetColor(nameColor);
    }
    if (AchiPoints != nullptr) {
        AchiPoints->SetColor(nameColor);
    }
    if (Requirement != nullptr) {
        Requirement->SetColor(done ? RequirementCompletedColor : RequirementUncompletedColor);
        // A completed one reads full even when units were lost later in the run.
        const int owned = done ? goal->TargetCount : Tracker->OwnedCount(goal->TargetGeneratorId);
        // With 90 of 150 units this reads "90/150", and once completed "150/150".
        Requirement->SetText(fmt::format("{}/{}", owned, goal->TargetCount));
    }
}

}  // namespace fe
