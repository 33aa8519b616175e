#pragma once

#include <array>
#include <vector>

#include "engine/DateTime.h"
#include "minigames/RewardCategory.h"
#include "minigames/RewardWithChance.h"

namespace fe {

// The tuning of the mini-games in one place. The slot machine is a treat, not a coin
// source: about one pull in three wins, and the prizes worth having all run long (shares of
// the balance, free managers, units) while a coin pull returns fewer coins than it costs; the
// permanent factors are the rarest. The race pays nothing and wins rarely.
class MiniGameTables {
public:
    MiniGameTables() = delete;

    // The businesses a prize may name: every one but the zeppelin line, which is researched first.
    static constexpr int LastPrizeBusiness = 8;

    // The free-try pool, its refill and the coin price of a paid pull.
    static constexpr int StartingMaxTries = 3;
    static constexpr int CoinsPerGame = 5;
    static constexpr engine::TimeSpan RefillTime = std::chrono::minutes(10);

    // The slot machine.
    static constexpr float WinChance = 0.33f;
    static constexpr float TimeDelay = 0.6f;
    static constexpr std::array<const char*, 3> ReelSymbols{"slot_ticket", "slot_wheel", "slot_star"};

    // The race: four cars, one picked, over a track of TrackLength units.
    static constexpr int CarCount = 4;
    static constexpr float RaceWinChance = 0.15f;
    static constexpr float RaceMaxSpeed = 5.0f;
    static constexpr float TrackLength = 15.0f;
    // Layout units per unit of track, so the track fills the screen.
    static constexpr float RacePixelsPerUnit = 80.0f;

    // The prize table the slot machine draws from, a new copy each call.
    static std::vector<RewardWithChance> Prizes();
    // The same prizes grouped by kind, for the category table.
    static std::vector<RewardCategory> Categories();
};

}  // namespace fe
