/*
 * Update rewrites the countdown from the record's expiry and the game service's clock until the
 * bonus is gathered; then it hides the panel and stops for the rest of this component's life.
 */
#include "monetization/DailyBonusScreen.h"

#include <cstdint>

#include <fmt/format.h>

#include "app/GlobalRefs.h"
#include "app/ServiceLocator.h"
#include "economy/PlayerData.h"
#include "engine/GameObject.h"
#include "engine/Label.h"

namespace fe {

std::string DailyBonusScreen::FormatTimer(engine::TimeSpan span) {
    std::int64_t seconds = span.count() / engine::DateTime::TicksPerSecond;
    // Past the expiry the span is negative; without the sign change the remainders below would be
    // negative too.
    if (seconds < 0) {
        seconds = -seconds;
    }
    // 18243 seconds give 5 hours, 304 % 60 = 4 minutes and 3 seconds, shown as 05:04:03.
    return fmt::format("{:02}:{:02}:{:02}", (seconds / 3600) % 24, (seconds / 60) % 60, seconds % 60);
}

void DailyBonusScreen::Start() {
    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<IGameService>()) {
        _gameSvc = locator.Resolve<IGameService>();
    }
}

void DailyBonusScreen::Update() {
    auto* pd = GlobalRefs::PlayerData;
    if (_stopped || pd == nullptr || !_gameSvc) {
        return;
    }
    if (pd->DailyBonusGathered) {
        if (TimeRemainingPanel != nullptr) {
            TimeRemainingPanel->SetActive(false);
        }
        _stopped = true;
        return;
    }
    if (TimerLabel != nullptr) {
        TimerLabel->SetText(FormatTimer(pd->CurrentOfferExpires - _gameSvc->GetServerDateTime()));
    }
}

}  // namespace fe
