/*
 * Compile-time texts to pass as the name of Analytics::CustomEvent; the deleted constructor leaves
 * the class as a mere scope for them. Some texts differ from their constant's name, as
 * PLAY_SLOTS_FREE sends playSlotFree, so use the constant and do not retype the text.
 */
#pragma once

namespace fe {

// Names of the analytics events sent from more than one place.
class AnalyticsStrings {
public:
    AnalyticsStrings() = delete;
    static constexpr const char* GAME_RESET = "gameReset";
    static constexpr const char* GAME_RESET_COINS = "gameResetCoins";
    static constexpr const char* GAME_RESET_WATCH_AD = "gameResetWatchAd";
    static constexpr const char* INVESTORS_OPEN = "investorsOpen";
    static constexpr const char* PLAY_SLOTS_FREE = "playSlotFree";
    static constexpr const char* PLAY_SLOTS_AD = "playSlotAd";
    static constexpr const char* PLAY_SLOTS_COIN = "playSlotCoin";
    static constexpr const char* COIN_SHOP_OPEN = "coinShopOpen";
    static constexpr const char* RESEARCH_ZEPPELIN = "researchZeppelin";
    static constexpr const char* LOOTBOX_OPEN = "lootboxOpen";
    static constexpr const char* DAILY_BONUS_COLLECTED = "dailyBonusCollected";
};

}  // namespace fe
