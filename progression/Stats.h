#pragma once

namespace fe {

// Names of the lifetime statistics, as stored in the collector's document.
class Stats {
public:
    Stats() = delete;
    static constexpr const char* COINS_BOUGHT = "coinsBought";
    static constexpr const char* COINS_AQUIRED = "coinsAQ";
    static constexpr const char* ADS_WATCHED = "watchedAds";
    static constexpr const char* MONEY_SPENT = "moneySpent";
    static constexpr const char* REWARDS_UNLOCKED = "rewardsUNlocked";
    static constexpr const char* TIME_PLAYED = "timePlayed";
    static constexpr const char* UNITS_BOUGHT = "unitsBought";
};

}  // namespace fe
