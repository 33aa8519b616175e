/*
 * Draws one day of the row by copying the public fields into whichever widgets are set, anew on
 * each update, so other code only has to write Status and the look follows. Click checks nothing
 * itself: it raises Claim with this item and then sends an analytics event.
 */
#include "monetization/DailyBonusItem.h"

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "progression/Analytics.h"
#include "progression/AnalyticsStrings.h"

namespace fe {

std::string DailyBonusItem::ItemCountText(int count) {
    return count == 1 ? fmt::format("{0} Item", count) : fmt::format("{0} Items", count);
}

const char* DailyBonusItem::StatusLine(DailyBonusStatus status) {
    switch (status) {
        case DailyBonusStatus::Claimed:
            return "Claimed";
        case DailyBonusStatus::Available:
            return "Claim today";
        case DailyBonusStatus::Future:
            return "Future";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return "";
}

void DailyBonusItem::Click() {
    Claim.Invoke(GetEngine().GetLog(), "DailyBonusItem.Claim", *this);
    Analytics::CustomEvent(AnalyticsStrings::DAILY_BONUS_COLLECTED);
}

void DailyBonusItem::Update() {
    if (DayTitle != nullptr) {
        DayTitle->SetText(DayName);
    }
    // The picture is set only when its name differs, so an unchanged one is not assigned again on
    // each update.
    if (ButtonImage != nullptr && ButtonImage->Picture() != ButtonBG) {
        ButtonImage->SetPicture(ButtonBG);
    }
    if (NoItemsLabel != nullptr) {
        NoItemsLabel->SetText(ItemCountText(RewardCount));
    }
    const bool future = Status == DailyBonusStatus::Future;
    const float opacity = future ? OpacityForFuture : 1.0f;
    if (StatusText != nullptr) {
        StatusText->SetText(StatusLine(Status));
        StatusText->SetColor(Status == DailyBonusStatus::Claimed     ? ClaimedColor
                             : Status == DailyBonusStatus::Available ? AvailableColor
                                                                     : FutureColor);
    }
    // Only the alpha is replaced, so the title keeps its own colour; a future day gets 0.25 by
    // default, the others 1.0.
    if (DayTitle != nullptr) {
        DayTitle->SetColor(DayTitle->Color().WithAlpha(opacity));
    }
    for (auto* image : {ButtonImage, DayBG}) {
        if (image != nullptr) {
            image->SetColor(engine::Color::White().WithAlpha(opacity));
        }
    }
    if (Claimed != nullptr) {
        Claimed->SetActive(Status == DailyBonusStatus::Claimed);
    }
}

}  // namespace fe
