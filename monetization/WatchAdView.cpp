/*
 * Polls the ad manager on every update and copies its state into whichever elements are set;
 * without a manager the elements keep what they last showed.
 */
#include "monetization/WatchAdView.h"

#include <cstdint>
#include <cstdio>

#include "engine/Button.h"
#include "engine/Label.h"
#include "monetization/AdManager.h"

namespace fe {

std::string WatchAdView::FormatRemaining(engine::TimeSpan left) {
    if (left.count() < 0) {
        return "00:00:00";
    }
    // Integer division drops the part of a second. A span of 90061 seconds gives 25 hours, 1
    // minute and 1 second, so the text is "25:01:01".
    const std::int64_t seconds = left.count() / engine::DateTime::TicksPerSecond;
    // Whole hours rather than hours of the day, so a window stretched by a moved-back clock reads true.
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

void WatchAdView::Update() {
    if (!AdManager) {
        return;
    }
    const int remaining = AdManager->AdsRemaining;
    if (RemainingAdsLabel) {
        RemainingAdsLabel->SetText(std::to_string(remaining));
    }
    if (WatchAddButon) {
        WatchAddButon->SetInteractable(remaining != 0);
    }
    if (RemainingTime) {
        RemainingTime->SetText(FormatRemaining(AdManager->ResetMultiplierDate - AdManager->Now()));
    }
}

}  // namespace fe
