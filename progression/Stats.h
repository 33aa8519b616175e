#pragma once

namespace fe {

// Names of the lifetime statistics, as stored in the collector's document.
class Stats {
public:
    Stats() = delete;
    static constexpr const char* COINS_BOUGHT = "coinsBought";
    static constexpr const char* COINS_AQUIRED = "coinsAQ";
    static constexpr const char* ADS_WATCHED = "watchedAds";
    static constexpr const char* SLOTS_WON = "slotsWon";
    static constexpr const char* SLOTS_LOST = "slotsLost";
    static constexpr const char* MONEY_SPENT = "moneySpent";
    static constexpr const char* REWARDS_UNLOCKED = "rewardsUNlocked";
    static constexpr const char* TIME_PLAYED = "timePlayed";
    static constexpr const char* UNITS_BOUGHT = "unitsBought";
    // Every name the game itself counts.
    static constexpr const char* All[] = {COINS_BOUGHT, COINS_AQUIRED,    ADS_WATCHED, SLOTS_WON,   SLOTS_LOST,
                                          MONEY_SPENT,  REWARDS_UNLOCKED, TIME_PLAYED, UNITS_BOUGHT};
};

}  // namespace fe
