/*
 * Copies the tracker's points and completion share into a bar and a label every frame; without a
 * tracker both keep what they last showed.
 */
#include "progression/AchievementProgressView.h"

#include <fmt/format.h>

#include "engine/Image.h"
#include "engine/Label.h"
#include "progression/AchievementTracker.h"

namespace fe {

void AchievementProgressView::Update() {
    if (Tracker == nullptr) {
        return;
    }
    if (ProgressBar != nullptr) {
        ProgressBar->SetFillAmount(Tracker->PercentCompletion());
    }
    if (ProgressText != nullptr) {
        ProgressText->SetText(fmt::format("{} / {} points", Tracker->Points, Tracker->MaxPoints()));
    }
}

}  // namespace fe
