#pragma once

#include <memory>
#include <vector>

#include "app/IGameService.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "monetization/DailyBonusStatus.h"

namespace fe {
namespace engine {
class GameObject;
class LogWriter;
}  // namespace engine

class DailyBonusItem;
class LootboxOpenView;
class PlayerData;

// The seven-day streak of the daily bonus. At each start of the game scene it opens a new
// bonus day once the old one has expired (a skipped calendar day starts the row over) and sets
// the row's statuses; a tap on today's day opens the daily lootbox panel, and the day counts as
// gathered only when its box is paid.
class DailyBonusManager : public engine::Component {
public:
    static constexpr int DaysInRow = 7;

    // Set in the scene: the day items in day order, the screen and the daily lootbox panel.
    std::vector<DailyBonusItem*> Items;
    engine::GameObject* DailyBonusScreen = nullptr;
    fe::LootboxOpenView* LootboxOpenView = nullptr;

    void Start() override;

    // The daily panel pays a box for the day: today's bonus becomes gathered, the claim time is
    // stamped and the streak moves on, all in the record the box's save writes. False, with a
    // log line, for a day that is not today's claimable one.
    bool Gather(DailyBonusItem& item);

    // The start's bookkeeping on the record: a streak outside the row reads as 0 (logged); after
    // the expiry a new bonus day begins, ending at the next midnight, not yet gathered, and the
    // streak starts over when two or more calendar days passed since the last claim.
    static void BeginDay(PlayerData& pd, const engine::DateTime& now, engine::LogWriter& log);
    // The status of each of `count` days for the record.
    static std::vector<DailyBonusStatus> Statuses(const PlayerData& pd, int count);
    // Whole calendar days from one date to another.
    static std::int64_t CalendarDaysBetween(const engine::DateTime& from, const engine::DateTime& to);

    DailyBonusItem* LastClicked() const { return _lastClicked; }

private:
    void OnClaim(DailyBonusItem& item);
    void ApplyStatuses();
    engine::DateTime Now() const;

    std::shared_ptr<IGameService> _gameSvc;
    DailyBonusItem* _lastClicked = nullptr;
};

}  // namespace fe
