/*
 * Fills a PlayerData in place with fixed values, partly made by formula from the loop index, so
 * every call writes the same data. Entries keyed by business are assigned, but the lists are
 * appended to, so the record should arrive with its lists empty: a second call would double them.
 * Saving is left to the caller.
 */
#pragma once

#include "economy/PlayerData.h"

namespace fe::bench {

// A record as late in a run as the game gets: every business in every map, hundreds of
// bought upgrades, every list filled and a flash sale on offer.
inline void FillLateGame(PlayerData& d) {
    for (int id = 0; id <= 9; ++id) {
        d.ResearchedGenerators[id] = true;
        d.OwnedGenerators[id] = 1000 + id * 37;
        d.TimeMultipliers[id] = 0.125 * (id + 1);
        // Dividing by 7 gives long fractions: id 0 gets about 428571428571.43, and only id 6 comes
        // out whole, at 3e12.
        d.ProfitMultipliers[id] = 3.0e12 * (id + 1) / 7.0;
        d.PermanentTimeMultipliers[id] = 1.1 + id / 3.0;
        d.PermanentProfitMultipliers[id] = 2.0 + id / 9.0;
        d.HiredManagers[id] = true;
        d.HiredManagerType[id] = id % 3;
        d.Efficiencies[id] = 0.7f + static_cast<float>(id) / 100.0f;
        d.Speeds[id] = 1.3f - static_cast<float>(id) / 100.0f;
        d.ProfitUpgradeLevel[id] = 20 + id;
        d.SpeedUpgradeLevel[id] = 15 + id;
        d.EnhancedGenerators.push_back(id);
    }
    for (int i = 0; i < 600; ++i) {
        // Runs 1, 4, 7 up to 1798: 600 different ids with gaps between them.
        d.BoughtUpgrades.push_back(i * 3 + 1);
    }
    for (int i = 0; i < 120; ++i) {
        d.CompletedAchievements.push_back(i);
    }
    for (int i = 0; i < 40; ++i) {
        d.EarnedBadges.push_back(i);
    }
    d.AchiPoints = 12345;
    d.Investors = 4.56789e87;
    d.GlobalProfitMultiplier = 1.2e6;
    d.GlobalSpeedMultiplier = 64.0;
    d.PermanentProfitMultiplier = 12.0;
    d.PermanentSpeedMultiplier = 3.0;
    d.Level = 88;
    // Kept below XPLevelLimit, so the level is still in progress.
    d.CurrentXP = 123456;
    d.XPLevelLimit = 999999;
    d.CurrentOfferExpires = engine::DateTime::FromCivil(2026, 12, 24, 0, 0, 0, 0, 60);
    d.DateOfferClicked = engine::DateTime::FromCivil(2026, 12, 23, 13, 5, 9, 1234567, 60);
    d.WatchAdStarted = engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0, 7654321, 60);
    FlashSaleItem sale;
    StoreListing listing;
    listing.Price = 39.99;
    listing.Coins = 650;
    listing.HasBonus = true;
    listing.BonusType = RewardType::ProfitUpgrade;
    listing.BonusValue = 6;
    listing.StoreIdentifier = "vantor_promo_650_6p";
    listing.IsPromotion = true;
    listing.AmountSaved = 20.0f;
    sale.Listing = listing;
    sale.ExpirationDate = engine::DateTime::FromCivil(2026, 12, 24, 1, 5, 9, 0, 60);
    d.CurrentFlashSale = sale;
    // The three amounts descend, with lifetime earnings above the stored balance and that above
    // the balance at the last pause.
    d.LifetimeEarnings = 7.77e150;
    d.StoredBalance = 3.14e149;
    d.LastPauseBalance = 3.1e149;
    // Marks the record as already ported, so a game started from it takes nothing from older keys.
    d.LocalDataPorted = true;
}

}  // namespace fe::bench
