#include "progression/AchievementProgressView.h"

#include "engine/Image.h"
#include "progression/AchievementTracker.h"

namespace fe {

void AchievementProgressView::Update() {
    if (Tracker != nullptr && ProgressBar != nullptr) {
        ProgressBar->SetFillAmount(Tracker->PercentCompletion());
    }
}

}  // namespace fe
