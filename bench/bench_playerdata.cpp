#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "economy/PlayerData.h"
#include "engine/LogWriter.h"
#include "engine/SqliteSettings.h"
#include "support/TestLog.h"

namespace {

namespace fs = std::filesystem;

// A record as late in a run as the game gets: every business in every map, hundreds of
// bought upgrades, every list filled and a flash sale on offer.
void FillLateGame(fe::PlayerData& d) {
    for (int id = 0; id <= 9; ++id) {
        d.ResearchedGenerators[id] = true;
        d.OwnedGenerators[id] = 1000 + id * 37;
        d.TimeMultipliers[id] = 0.125 * (id + 1);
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
    d.CurrentXP = 123456;
    d.XPLevelLimit = 999999;
    d.CurrentOfferExpires = fe::engine::DateTime::FromCivil(2026, 12, 24, 0, 0, 0, 0, 60);
    d.DateOfferClicked = fe::engine::DateTime::FromCivil(2026, 12, 23, 13, 5, 9, 1234567, 60);
    d.WatchAdStarted = fe::engine::DateTime::FromCivil(2026, 12, 23, 12, 0, 0, 7654321, 60);
    fe::FlashSaleItem sale;
    fe::StoreListing listing;
    listing.Price = 39.99;
    listing.Coins = 650;
    listing.HasBonus = true;
    listing.BonusType = fe::RewardType::ProfitUpgrade;
    listing.BonusValue = 6;
    listing.StoreIdentifier = "vantor_promo_650_6p";
    listing.IsPromotion = true;
    listing.AmountSaved = 20.0f;
    sale.Listing = listing;
    sale.ExpirationDate = fe::engine::DateTime::FromCivil(2026, 12, 24, 1, 5, 9, 0, 60);
    d.CurrentFlashSale = sale;
    d.LifetimeEarnings = 7.77e150;
    d.StoredBalance = 3.14e149;
    d.LastPauseBalance = 3.1e149;
    d.LocalDataPorted = true;
}

class OnDiskStore {
public:
    OnDiskStore() {
        _dir = fs::temp_directory_path() / ("fe-bench-playerdata-" + std::to_string(::getpid()));
        fs::create_directories(_dir);
        _settings = std::make_unique<fe::engine::SqliteSettings>((_dir / "settings.db").string(), _log);
    }
    ~OnDiskStore() {
        _settings.reset();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }
    fe::engine::SqliteSettings& Settings() { return *_settings; }
    fe::engine::LogWriter& Log() { return _log; }

private:
    fs::path _dir;
    fe::test::TestLog _log;
    std::unique_ptr<fe::engine::SqliteSettings> _settings;
};

void BM_SaveLateGame(benchmark::State& state) {
    OnDiskStore store;
    if (!store.Settings().IsPersistent()) {
        state.SkipWithError("the settings database could not be opened on disk");
        return;
    }
    fe::PlayerData d(store.Settings(), store.Log());
    FillLateGame(d);
    for (auto _ : state) {
        // A changed balance, as every real save carries one.
        d.StoredBalance += 1.0e140;
        d.Save();
    }
    state.counters["document_bytes"] = static_cast<double>(d.ToJson().size());
    state.counters["flushes"] = static_cast<double>(store.Settings().FlushCount());
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMicrosecond);

void BM_ToJsonLateGame(benchmark::State& state) {
    fe::PlayerData d;
    FillLateGame(d);
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.ToJson());
    }
}
BENCHMARK(BM_ToJsonLateGame)->Unit(benchmark::kMicrosecond);

void BM_LoadLateGame(benchmark::State& state) {
    OnDiskStore store;
    {
        fe::PlayerData saved(store.Settings(), store.Log());
        FillLateGame(saved);
        saved.Save();
    }
    for (auto _ : state) {
        fe::PlayerData d(store.Settings(), store.Log());
        d.Load();
        benchmark::DoNotOptimize(d.StoredBalance);
    }
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMicrosecond);

}  // namespace
