/*
 * Start brings the record up to date with BeginDay, connects each item's Claim signal and derives
 * the row's statuses from the record. A tap reaches OnClaim, which changes nothing in the record
 * and only hands an available day to the lootbox panel. Gather is the step that writes the claim,
 * so closing the panel without a payout leaves the day open. The streak in the player record
 * doubles as the index of today's item.
 */
#include "monetization/DailyBonusManager.h"

#include <string>
#include <vector>

#include "app/GlobalRefs.h"
#include "app/ServiceLocator.h"
#include "economy/PlayerData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "monetization/DailyBonusItem.h"
#include "monetization/LootboxOpenView.h"

namespace fe {

namespace {

// The integer division drops the time of day, so two moments on the same date give the same
// number.
std::int64_t DayNumber(const engine::DateTime& t) { return t.Ticks() / engine::DateTime::TicksPerDay; }

}  // namespace

std::int64_t DailyBonusManager::CalendarDaysBetween(const engine::DateTime& from, const engine::DateTime& to) {
    return DayNumber(to) - DayNumber(from);
}

void DailyBonusManager::BeginDay(PlayerData& pd, const engine::DateTime& now, engine::LogWriter& log) {
    // The streak is used as an index into the row, so only 0 to 6 can point at a day.
    if (pd.ConsecutiveDaysEntered < 0 || pd.ConsecutiveDaysEntered >= DaysInRow) {
        log.Write("DailyBonusManager: the stored streak " + std::to_string(pd.ConsecutiveDaysEntered) +
                  " is outside 0..6; it reads as 0.");
        pd.ConsecutiveDaysEntered = 0;
    }
    // The comparison is strict: at the very tick of expiry the old day still holds. A restart
    // before then leaves the gathered flag and the streak alone.
    if (!(now > pd.CurrentOfferExpires)) {
        return;
    }
    // Counts midnights crossed, not hours: a claim at 23:50 and a start at 00:10 the next day give
    // 1 and keep the streak; a start one day later gives 2 and resets it.
    const auto gap = CalendarDaysBetween(pd.DateOfferClicked, now);
    // At 15:00 on day 100 this gives the first tick of day 101, with the clock's own offset kept.
    pd.CurrentOfferExpires = engine::DateTime((DayNumber(now) + 1) * engine::DateTime::TicksPerDay,
                                              now.OffsetMinutes());
    pd.DailyBonusGathered = false;
    // A claim date in year 1 is taken as no claim yet, so its huge gap is ignored.
    if (pd.DateOfferClicked.Year() != 1 && gap >= 2) {
        pd.ConsecutiveDaysEntered = 0;
    }
}

std::vector<DailyBonusStatus> DailyBonusManager::Statuses(const PlayerData& pd, int count) {
    std::vector<DailyBonusStatus> out(static_cast<std::size_t>(count > 0 ? count : 0), DailyBonusStatus::Future);
    const int today = pd.ConsecutiveDaysEntered;
    for (int i = 0; i < count; ++i) {
        // With a streak of 3, items 0 to 2 are claimed and item 3 is today's. After today's claim
        // the streak is already 4, so item 4 belongs to the next day and waits as Future.
        if (i < today) {
            out[static_cast<std::size_t>(i)] = DailyBonusStatus::Claimed;
        } else if (i == today) {
            out[static_cast<std::size_t>(i)] = pd.DailyBonusGathered ? DailyBonusStatus::Future
                                                                     : DailyBonusStatus::Available;
        }
    }
    return out;
}

engine::DateTime DailyBonusManager::Now() const {
    return _gameSvc ? _gameSvc->GetServerDateTime() : engine::DateTime();
}

void DailyBonusManager::Start() {
    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<IGameService>()) {
        _gameSvc = locator.Resolve<IGameService>();
    }
    auto& log = GetEngine().GetLog();
    if (static_cast<int>(Items.size()) != DaysInRow) {
        log.Write("DailyBonusManager expects 7 day items and has " + std::to_string(Items.size()) + ".");
    }
    auto* pd = GlobalRefs::PlayerData;
    if (pd == nullptr || !_gameSvc) {
        log.Write("DailyBonusManager has no player record or game clock; no daily bonus this session.");
    } else {
        BeginDay(*pd, Now(), log);
    }
    for (auto* item : Items) {
        if (item != nullptr) {
            GetGameObject().Keep(item->Claim.Connect([this](DailyBonusItem& claimed) { OnClaim(claimed); }));
        }
    }
    // Must follow BeginDay, since the statuses read the streak and gathered flag it may just have
    // changed.
    ApplyStatuses();
    if (DailyBonusScreen != nullptr) {
        DailyBonusScreen->SetActive(false);
    }
}

void DailyBonusManager::ApplyStatuses() {
    auto* pd = GlobalRefs::PlayerData;
    if (pd == nullptr || !_gameSvc) {
        // Without a record nothing can be claimed, so every day waits.
        for (auto* item : Items) {
            if (item != nullptr) {
                item->Status = DailyBonusStatus::Future;
            }
        }
        return;
    }
    const auto statuses = Statuses(*pd, static_cast<int>(Items.size()));
    for (std::size_t i = 0; i < Items.size(); ++i) {
        if (Items[i] != nullptr) {
            Items[i]->Status = statuses[i];
        }
    }
}

void DailyBonusManager::OnClaim(DailyBonusItem& item) {
    if (item.Status != DailyBonusStatus::Available) {
        return;
    }
    _lastClicked = &item;
    if (LootboxOpenView == nullptr) {
        GetEngine().GetLog().Write("DailyBonusManager has no lootbox panel; the day cannot be claimed.");
        return;
    }
    LootboxOpenView->PrepareClaim(item);
}

bool DailyBonusManager::Gather(DailyBonusItem& item) {
    auto& log = GetEngine().GetLog();
    auto* pd = GlobalRefs::PlayerData;
    if (pd == nullptr) {
        log.Write("DailyBonusManager has no player record; the day is not gathered.");
        return false;
    }
    const int today = pd->ConsecutiveDaysEntered;
    const bool isToday = today >= 0 && today < static_cast<int>(Items.size()) &&
                         Items[static_cast<std::size_t>(today)] == &item;
    // Checked again at payout, so a second call for the same day finds the flag set and pays
    // nothing.
    if (pd->DailyBonusGathered || !isToday || item.Status != DailyBonusStatus::Available) {
        log.Write("DailyBonusManager: " + item.DayName + " is not today's bonus to claim; no box is paid.");
        return false;
    }
    pd->DailyBonusGathered = true;
    pd->DateOfferClicked = Now();
    // Statuses are derived only in Start, so the item is marked here directly.
    item.Status = DailyBonusStatus::Claimed;
    // Claiming the last day, index 6, gives 7 and wraps to 0 for a new row.
    pd->ConsecutiveDaysEntered = today + 1 >= DaysInRow ? 0 : today + 1;
    return true;
}

}  // namespace fe
