#include "economy/BalanceManager.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/ApplicationStateHandler.h"
#include "app/GameUI.h"
#include "app/GlobalRefs.h"
#include "app/ServiceLocator.h"
#include "app/TransientData.h"
#include "economy/Currencies.h"
#include "economy/Generator.h"
#include "economy/LocalData.h"
#include "economy/Manager.h"
#include "economy/OfflineTimer.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogWriter.h"
#include "engine/Saturate.h"
#include "monetization/AdManager.h"
#include "monetization/IAPManager.h"
#include "progression/PlayerLevelManager.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"
#include "progression/XPSources.h"
#include "upgrades/Upgrade.h"
#include "upgrades/UpgradeType.h"
#include "upgrades/UpgradeViewModel.h"

namespace fe {

namespace {

constexpr double MaxMoney = std::numeric_limits<double>::max();

double Seconds(engine::TimeSpan span) { return std::chrono::duration<double>(span).count(); }

// Income that is negative or not a number comes only from a damaged multiplier; it pays
// nothing rather than taking money away. An income beyond the double range stays at its
// top, so that paying it ends the game through the balance instead of being refused.
double SoundIncome(double income) {
    if (!(income >= 0.0)) {
        return 0.0;
    }
    return income > MaxMoney ? MaxMoney : income;
}

// Multiplies the multiplier of one business, or the global one for every business (-1); a
// business without a multiplier yet starts from 1.
void MultiplyFor(std::map<int, double>& perBusiness, double& global, int id, double factor) {
    if (id == -1) {
        global *= factor;
    } else if (auto it = perBusiness.find(id); it != perBusiness.end()) {
        it->second *= factor;
    } else {
        perBusiness[id] = factor;
    }
}

// Adds two counts without wrapping past the int limits.
int SaturatingAdd(int a, int b) { return engine::SaturateToInt(static_cast<std::int64_t>(a) + b); }

// A unit purchase saves the statistics after the record. A count that was taken has saved
// them already, and the record's save between does not touch them, so the same document is
// not written twice; a count that was refused leaves the save to be made here.
void SaveStatsUnlessCounted(StatsCollector& stats, std::uint64_t revisionBeforeCount) {
    if (stats.Revision() == revisionBeforeCount) {
        stats.Save();
    }
}

}  // namespace

std::string BalanceManager::FormatAmount(double amount) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return std::string(buffer, result.ptr);
}

double BalanceManager::PriceOfUnits(const Generator& gen, int count, int owned) {
    // The same sum, in the same order of operations, as the price an owned business shows
    // on its buy button, so a button enabled for a price is charged exactly that price. A
    // business not owned yet sells its first count units at the sum from zero owned.
    const double factor = gen.IncrementFactor;
    const double sum = std::pow(factor, owned) * (std::pow(factor, count) - 1.0);
    return sum / (factor - 1.0) * gen.BaseCost;
}

BalanceManager::BalanceManager() : Currency(Currencies::DefaultCurrency()) {}

void BalanceManager::Awake() { GlobalRefs::BalanceManager = this; }

void BalanceManager::Start() {
    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<IGameService>()) {
        _gameSvc = locator.Resolve<IGameService>();
    } else {
        Log("BalanceManager has no game clock; offline earnings cannot be measured.");
    }
    const engine::DateTime now = Now();

    LocalData local = Local();
    Currency = Currencies::GetFromString(local.StoredCurrencyString());
    Balance = local.StoredBalance();
    LifeTimeSavings = local.LifetimeSavings();
    Initialized = true;

    if (!PlayerData) {
        Log("BalanceManager started without a player record; nothing is restored.");
        return;
    }

    for (Generator* gen : Generators) {
        if (gen == nullptr || PlayerData->OwnedGenerators.count(gen->Id) == 0) {
            continue;
        }
        if (auto it = PlayerData->Efficiencies.find(gen->Id); it != PlayerData->Efficiencies.end()) {
            gen->Efficency = it->second;
        }
        if (auto it = PlayerData->Speeds.find(gen->Id); it != PlayerData->Speeds.end()) {
            gen->TimeToGenerate *= it->second;
        }
    }

    if (!PlayerData->HiredManagers.empty()) {
        // After a kill the last save is later than the last pause, and the stored balance
        // already holds what was earned up to it: the absence starts there.
        engine::DateTime since = local.LastUpdateBalance();
        const engine::DateTime& saved = PlayerData->BalanceSavedAt;
        if (!saved.IsDefault() && (LocalData::IsNeverSet(since) || since < saved)) {
            since = saved;
        }
        const engine::TimeSpan span = AbsenceSince(since, now);
        OfflineTime = static_cast<float>(Seconds(span));
        // The ad manager has already moved a closed window to a day ago by now; the boost of
        // the absence is the one the window had when the game went away.
        OfflineBalance = AdManager != nullptr ? GenerateOffline(span, AdManager->StoredWindowEnd())
                                              : GenerateOffline(span, std::nullopt);
        WasOfflineBalanceGenerated = true;
        AddBalance(OfflineBalance);
        Log("AddBalance from BalanceManager::Start() -> " + FormatAmount(OfflineBalance));
        if (AdManager != nullptr) {
            AdManager->TryResetBoost();
        }
    }

    if (_gameSvc) {
        PlayerData->SetSaveClock([service = _gameSvc] { return service->GetServerDateTime(); });
    }

    if (GlobalRefs::StateHandler != nullptr) {
        GetGameObject().Keep(
            GlobalRefs::StateHandler->RegisterPauseHandler([this] { Local().SetLastPauseBalance(Balance); }));
    } else {
        Log("BalanceManager found no lifecycle handler; the balance at pause is not kept.");
    }
}

void BalanceManager::Update() {
    if (IsBalanceFinite()) {
        _reportedEnd = false;
        return;
    }
    // The end is reported once per time the balance runs out of range; the end-of-game
    // screen is asked for every frame until its restart leaves it.
    if (!_reportedEnd) {
        _reportedEnd = true;
        Log("Balance is infinite: the end of the game");
    }
    if (GameUI) {
        GameUI->ProcFinish();
    }
}

void BalanceManager::OnDestroy() {
    // The record dies with its scene; nothing may keep pointing at it.
    if (GlobalRefs::BalanceManager == this) {
        GlobalRefs::BalanceManager = nullptr;
    }
    if (GlobalRefs::PlayerData == PlayerData.get()) {
        GlobalRefs::PlayerData = nullptr;
    }
}

void BalanceManager::AddBalance(double amount) {
    if (!std::isfinite(amount) || amount < 0.0) {
        Log("AddBalance refused " + FormatAmount(amount) + ": an amount paid in must be a finite number, not below 0");
        return;
    }
    const double multiplier = PlayerData ? PlayerData->TempMultiplier : 1.0;
    // A finite amount whose sum runs past the double range makes the balance infinite:
    // that is how the game ends, so it is not refused.
    Balance += multiplier * amount;
    // The record's lifetime savings and its mirror of the balance, written in place: every
    // business paid continuously comes here every frame. Without a record there is none to write.
    if (PlayerData) {
        PlayerData->LifetimeEarnings += amount;
        PlayerData->StoredBalance = Balance;
    }
    SessionEarnings += amount;
}

void BalanceManager::SubtractBalance(double amount) {
    if (std::isnan(amount)) {
        Log("SubtractBalance refused an amount that is not a number");
        return;
    }
    Balance -= amount;
    Local().SetStoredBalance(Balance);
}

void BalanceManager::SetBalance(double value) {
    if (std::isnan(value)) {
        Log("SetBalance refused a balance that is not a number");
        return;
    }
    Balance = value;
    Local().SetStoredBalance(value);
}

void BalanceManager::BuyGenerator(Generator& gen, bool free) {
    if (!PlayerData) {
        Log("BuyGenerator has no player record; nothing is bought.");
        return;
    }
    const int k = gen.Id;
    auto& owned = PlayerData->OwnedGenerators;
    LocalData local = Local();
    int xp = 0;
    if (auto it = owned.find(k); it != owned.end()) {
        if (!free) {
            const double price = PriceOfUnits(gen, 1, it->second);
            if (!(price >= 0.0) || std::isinf(price)) {
                Log("BuyGenerator refused business " + std::to_string(k) + ": its price " + FormatAmount(price) +
                    " is not a sound amount");
                return;
            }
            if (!CoversOrLog(price, "BuyGenerator", k)) {
                return;
            }
            Balance -= price;
            local.SetStoredBalance(Balance);
        }
        it->second = SaturatingAdd(it->second, 1);
        xp = XPSources::BuyGenerator;
    } else {
        if (!free) {
            if (!(gen.BaseCost >= 0.0) || std::isinf(gen.BaseCost)) {
                Log("BuyGenerator refused business " + std::to_string(k) + ": its price " + FormatAmount(gen.BaseCost) +
                    " is not a sound amount");
                return;
            }
            if (!CoversOrLog(gen.BaseCost, "BuyGenerator", k)) {
                return;
            }
        }
        owned[k] = 1;
        if (!free) {
            Balance -= gen.BaseCost;
            local.SetStoredBalance(Balance);
        }
        xp = XPSources::UnlockGenerator;
    }
    AwardXP(xp);
    if (Balance < 0.0) {
        Balance = 0.0;
    }
    local.SetStoredBalance(Balance);
    auto& stats = StatsCollector::Instance();
    const std::uint64_t counted = stats.Revision();
    stats.Add(Stats::UNITS_BOUGHT, 1.0);
    PlayerData->Save();
    SaveStatsUnlessCounted(stats, counted);
}

int BalanceManager::BuyGenerator(Generator& gen, int curMultiplier, bool free) {
    if (!PlayerData) {
        Log("BuyGenerator has no player record; nothing is bought.");
        return 0;
    }
    if (curMultiplier < 1) {
        Log("BuyGenerator refused to buy " + std::to_string(curMultiplier) + " units of business " +
            std::to_string(gen.Id));
        return 0;
    }
    const int k = gen.Id;
    auto& owned = PlayerData->OwnedGenerators;
    const auto it = owned.find(k);
    const bool isOwned = it != owned.end();
    if (!free) {
        const double price = PriceOfUnits(gen, curMultiplier, isOwned ? it->second : 0);
        if (!(price >= 0.0) || std::isinf(price)) {
            Log("BuyGenerator refused business " + std::to_string(k) + ": its price " + FormatAmount(price) +
                " is not a sound amount");
            return 0;
        }
        if (Balance < price) {
            return 0;
        }
        Balance -= price;
        Local().SetStoredBalance(Balance);
    }
    int xp = 0;
    if (isOwned) {
        it->second = SaturatingAdd(it->second, curMultiplier);
        xp = XPSources::BuyGenerator;
    } else {
        owned[k] = curMultiplier;
        xp = XPSources::UnlockGenerator;
    }
    // Thousands of units at once overflow an int product; the award stops at the int limit.
    AwardXP(engine::SaturateToInt(static_cast<std::int64_t>(curMultiplier) * xp));
    if (Balance < 0.0) {
        Balance = 0.0;
    }
    auto& stats = StatsCollector::Instance();
    const std::uint64_t counted = stats.Revision();
    stats.Add(Stats::UNITS_BOUGHT, static_cast<double>(curMultiplier));
    Local().SetStoredBalance(Balance);
    PlayerData->Save();
    SaveStatsUnlessCounted(stats, counted);
    return owned[k];
}

Generator* BalanceManager::FindGenerator(int id) const {
    for (Generator* gen : Generators) {
        if (gen != nullptr && gen->Id == id) {
            return gen;
        }
    }
    return nullptr;
}

double BalanceManager::CalcBonusPercentage() const {
    const double investors = PlayerData ? PlayerData->Investors : 0.0;
    return 150.0 * std::sqrt(Local().LifetimeSavings() / _tenToThe15th) - investors;
}

double BalanceManager::GenerateOffline(engine::TimeSpan timeSpan) const {
    return AdManager != nullptr ? GenerateOffline(timeSpan, AdManager->ResetMultiplierDate)
                                : GenerateOffline(timeSpan, std::nullopt);
}

double BalanceManager::GenerateOffline(engine::TimeSpan timeSpan, std::optional<engine::DateTime> windowEnd) const {
    if (!PlayerData || timeSpan <= engine::TimeSpan::zero()) {
        return 0.0;
    }
    const fe::PlayerData& pd = *PlayerData;
    if (pd.HiredManagers.empty()) {
        return 0.0;
    }
    LocalData local = Local();
    int m = local.AdvertisementMultiplier();
    if (m < 1) {
        Log("AdvertisementMultiplier " + std::to_string(m) + " is below 1; offline earnings are not boosted");
        m = 1;
    }
    const double boost = static_cast<double>(m) - 1.0;

    // The boosted share of the absence: all of it while the window is still open, else the
    // part between the pause and the window's end, never more than the span itself.
    bool windowOpen = false;
    engine::TimeSpan boosted = engine::TimeSpan::zero();
    if (windowEnd && boost > 0.0) {
        const engine::DateTime now = Now();
        if (now <= *windowEnd) {
            windowOpen = true;
        } else {
            const engine::DateTime pausedAt = TransientData::PauseInstant(local.LastPauseTime());
            if (!LocalData::IsNeverSet(pausedAt) && !LocalData::IsNeverSet(*windowEnd)) {
                boosted = *windowEnd - pausedAt;
                if (boosted > timeSpan) {
                    boosted = timeSpan;
                }
            }
        }
    }

    const double investorShare = pd.Investors * static_cast<double>(pd.InvestorEffectiveness);
    double sum = 0.0;
    for (const Generator* gen : Generators) {
        if (gen == nullptr) {
            continue;
        }
        const int id = gen->Id;
        if (pd.HiredManagers.count(id) == 0) {
            continue;
        }
        const auto ownedIt = pd.OwnedGenerators.find(id);
        if (ownedIt == pd.OwnedGenerators.end()) {
            continue;
        }
        const auto* view = gen->GetGameObject().GetComponent<SimpleGeneratorView>();
        if (view == nullptr) {
            Log("GenerateOffline: business " + std::to_string(id) + " has no controller to give its cycle time");
            continue;
        }
        const auto profitIt = pd.ProfitMultipliers.find(id);
        const double p = (profitIt != pd.ProfitMultipliers.end() ? profitIt->second : 1.0) * pd.GlobalProfitMultiplier *
                         pd.PermanentProfitMultiplier;
        const auto timeIt = pd.TimeMultipliers.find(id);
        const double speed = (timeIt != pd.TimeMultipliers.end() ? timeIt->second : 1.0) * pd.GlobalSpeedMultiplier;
        const float cycleTime = static_cast<float>(view->ActualTimeToGenerate());
        const double count = ownedIt->second;

        const double income = SoundIncome(
            gen->GetIncomeOverDuration(timeSpan, count, p, speed, investorShare, cycleTime));
        sum += income;
        if (windowOpen) {
            sum += SoundIncome(income * boost);
        } else if (boosted > engine::TimeSpan::zero()) {
            sum += SoundIncome(gen->GetIncomeOverDuration(boosted, count, p, speed, investorShare, cycleTime) * boost);
        }
    }
    return sum > MaxMoney ? MaxMoney : sum;
}

void BalanceManager::GenerateSuspendedBalance(engine::TimeSpan t) {
    OfflineBalance = GenerateOffline(t);
    AddBalance(OfflineBalance);
    Log("AddBalance from BalanceManager::GenerateSuspendedBalance -> " + FormatAmount(OfflineBalance));
}

void BalanceManager::HireManager(const Manager& man, bool free) {
    if (!PlayerData) {
        Log("HireManager has no player record; nobody is hired.");
        return;
    }
    const int k = man.GeneratorIdToManage;
    Generator* gen = FindGenerator(k);
    if (gen == nullptr) {
        Log("HireManager: no business with id " + std::to_string(k) + " in the scene; nobody is hired.");
        return;
    }
    if (PlayerData->HiredManagers.count(k) > 0) {
        Log("HireManager: business " + std::to_string(k) + " has its manager already; nothing is charged.");
        return;
    }
    if (!free && !CoversOrLog(man.Cost, "HireManager", k)) {
        return;
    }
    PlayerData->HiredManagers[k] = true;
    gen->AutomaticGeneration = true;
    if (!free) {
        Balance -= man.Cost;
        if (Balance < 0.0) {
            Balance = 0.0;
        }
    }
    Local().SetStoredBalance(Balance);
    PlayerData->Save();
}

void BalanceManager::HireManagerFree(int genId) {
    if (!PlayerData) {
        Log("HireManagerFree has no player record; nobody is hired.");
        return;
    }
    Generator* gen = FindGenerator(genId);
    if (gen == nullptr) {
        Log("HireManagerFree: no business with id " + std::to_string(genId) + " in the scene; nobody is hired.");
        return;
    }
    PlayerData->HiredManagers[genId] = true;
    gen->AutomaticGeneration = true;
    Local().SetStoredBalance(Balance);
    PlayerData->Save();
}

void BalanceManager::BuyUpgradeViewModel(const UpgradeViewModel& vm, bool free) {
    if (!PlayerData) {
        Log("BuyUpgradeViewModel has no player record; nothing is bought.");
        return;
    }
    fe::PlayerData& pd = *PlayerData;
    const int id = vm.GeneratorIdToUpgrade;
    const double f = vm.UpgradeValue();
    const double price = vm.Price();
    if (!(price >= 0.0) || std::isinf(price)) {
        Log("BuyUpgradeViewModel refused upgrade " + std::to_string(vm.Id) + ": its price " + FormatAmount(price) +
            " is not a sound amount");
        return;
    }
    LocalData local = Local();
    if (!vm.UseInvestors) {
        switch (vm.UpgradeType()) {
            case UpgradeType::Profit:
                MultiplyFor(pd.ProfitMultipliers, pd.GlobalProfitMultiplier, id, f);
                break;
            case UpgradeType::Time:
                MultiplyFor(pd.TimeMultipliers, pd.GlobalSpeedMultiplier, id, f);
                break;
            default:
                break;
        }
        const bool charged = vm.UpgradeType() == UpgradeType::Profit || vm.UpgradeType() == UpgradeType::Time;
        if (charged && !free) {
            Balance -= price;
            local.SetStoredBalance(Balance);
        }
        if (Balance < 0.0 && !free) {
            Balance = 0.0;
        }
        AwardXP(XPSources::BuyUpgrade);
        local.SetStoredBalance(Balance);
        pd.Save();
        return;
    }

    // Investor upgrades are paid in investors only, whatever free says.
    switch (vm.UpgradeType()) {
        case UpgradeType::Profit:
            MultiplyFor(pd.ProfitMultipliers, pd.GlobalProfitMultiplier, id, f);
            pd.Investors -= price;
            break;
        case UpgradeType::Time:
            MultiplyFor(pd.TimeMultipliers, pd.GlobalSpeedMultiplier, id, f);
            pd.Investors -= price;
            break;
        case UpgradeType::InvestorEffectiveness:
            pd.InvestorEffectiveness += static_cast<float>(f) / 100.0f;
            pd.Investors -= price;
            AwardXP(XPSources::BuyUpgrade);
            break;
        case UpgradeType::FreeGenerators: {
            const int units = vm.UpgradeValue();
            int award = XPSources::BuyUpgrade;
            if (auto it = pd.OwnedGenerators.find(id); it != pd.OwnedGenerators.end()) {
                it->second = SaturatingAdd(it->second, units);
            } else {
                pd.OwnedGenerators[id] = units;
                // A business gained this way counts like ten unit purchases.
                award = XPSources::BuyGenerator * 10;
            }
            AwardXP(award);
            pd.Investors -= price;
            AwardXP(XPSources::BuyUpgrade);
            break;
        }
        default:
            break;
    }
    AwardXP(XPSources::BuyUpgrade);
    pd.Save();
}

bool BalanceManager::BuyUpgrade(const Upgrade& up, bool free) {
    const std::string what = "BuyUpgrade refused item \"" + up.GetGameObject().Name() + "\"";
    if (!PlayerData) {
        Log(what + ": there is no player record");
        return false;
    }
    fe::PlayerData& pd = *PlayerData;
    const int id = up.GeneratorIdToUpgrade;
    const int factor = up.Factor();
    if (factor <= 0 || up.Cost.empty()) {
        Log(what + ": it has no factor or no price");
        return false;
    }
    if (id != Upgrade::AllBusinesses && !pd.OwnedGenerators.contains(id)) {
        Log(what + ": business " + std::to_string(id) + " is not owned");
        return false;
    }
    const int level = up.LevelIn(pd);
    double price = up.CalculateCost(level);
    if (up.CostType == CostType::Coins) {
        price = std::trunc(price);
    }
    if (!(price >= 0.0) || std::isinf(price)) {
        Log(what + ": its price " + FormatAmount(price) + " is not a sound amount");
        return false;
    }
    if (!free) {
        // The button's state is a frame old; two taps in one frame must not buy twice with
        // money for once, nor drive a currency below nothing.
        double available = 0.0;
        switch (up.CostType) {
            case CostType::Balance:
                available = Balance;
                break;
            case CostType::Investors:
                available = pd.Investors;
                break;
            case CostType::Coins:
                available = IAPManager != nullptr ? IAPManager->Coins() : 0.0;
                break;
        }
        if (available < price) {
            Log(what + ": " + FormatAmount(available) + " " + Upgrade::CostTypeName(up.CostType) + " do not cover " +
                FormatAmount(price));
            return false;
        }
    }
    if (up.UpgradeType == UpgradeType::Profit) {
        MultiplyFor(pd.ProfitMultipliers, pd.GlobalProfitMultiplier, id, factor);
        pd.ProfitUpgradeLevel[id] = SaturatingAdd(level, 1);
    } else {
        MultiplyFor(pd.TimeMultipliers, pd.GlobalSpeedMultiplier, id, factor);
        pd.SpeedUpgradeLevel[id] = SaturatingAdd(level, 1);
    }
    if (!free) {
        switch (up.CostType) {
            case CostType::Balance:
                Balance -= price;
                break;
            case CostType::Investors:
                pd.Investors -= price;
                break;
            case CostType::Coins:
                IAPManager->SetCoins(IAPManager->Coins() - static_cast<int>(price));
                break;
        }
    }
    AwardXP(XPSources::BuyUpgrade);
    Local().SetStoredBalance(Balance);
    // One save flushes the level, the multiplier and every currency taken together.
    pd.Save();
    return true;
}

void BalanceManager::Reset() {
    if (!PlayerData) {
        Log("Reset has no player record; the run is not reset.");
        return;
    }
    LocalData local = Local();
    if (local.IsFirstTimeLaunch()) {
        local.SetIsFirstTimeLaunch(false);
    }
    local.SetResets(engine::SaturateToInt(static_cast<std::int64_t>(local.Resets()) + 1));
    for (Generator* gen : Generators) {
        if (gen == nullptr) {
            continue;
        }
        gen->AutomaticGeneration = false;
        // Stopped without paying: the cycle under way belongs to the run that ends.
        if (auto* timer = gen->GetGameObject().GetComponent<OfflineTimer>()) {
            timer->StopTimer(0.0);
            timer->ResetTimer();
        }
    }
    SetBalance(StartingBalance);
    if (AdManager != nullptr) {
        AdManager->Reset();
    }
    local.SetTutorialInvestorsComplete(true);
    // Last, because its save flushes: every key written above reaches the device in the same
    // flush as the cleared record, so a kill cannot leave half a reset behind.
    PlayerData->Reset();
    GetEngine().Scenes().LoadSceneAsync(FirstSceneIndex);
}

bool BalanceManager::IsBalanceFinite() const { return std::isfinite(Balance); }

engine::DateTime BalanceManager::Now() const {
    if (_gameSvc) {
        return _gameSvc->GetServerDateTime();
    }
    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<IGameService>()) {
        return locator.Resolve<IGameService>()->GetServerDateTime();
    }
    return engine::DateTime{};
}

engine::TimeSpan BalanceManager::AbsenceSince(const engine::DateTime& since, const engine::DateTime& now) {
    // A stamp never stored means there was no absence to pay for, and a clock moved back
    // behind the stamp is no absence either: neither may pay centuries or take money away.
    if (LocalData::IsNeverSet(since) || now.IsDefault() || now < since) {
        return engine::TimeSpan::zero();
    }
    return now - since;
}

bool BalanceManager::CoversOrLog(double price, const char* purchase, int id) const {
    // Every purchase checks the balance when it runs, not when its button was last drawn:
    // two taps within one refresh must not buy twice with money for once.
    if (Balance >= price) {
        return true;
    }
    Log(std::string(purchase) + " refused business " + std::to_string(id) + ": the balance " + FormatAmount(Balance) +
        " does not cover " + FormatAmount(price));
    return false;
}

LocalData BalanceManager::Local() const {
    return LocalData(GetEngine().GetSettings(), PlayerData.get(), &GetEngine().GetLog());
}

void BalanceManager::AwardXP(int xp) {
    if (GlobalRefs::LevelManager == nullptr) {
        Log("No level manager in the scene; " + std::to_string(xp) + " XP are not awarded.");
        return;
    }
    GlobalRefs::LevelManager->AddXP(xp);
}

void BalanceManager::Log(const std::string& line) const { GetEngine().GetLog().Write(line); }

}  // namespace fe

namespace fe {

void BalanceManager::Describe(nlohmann::json& out) const {
    // Non-finite values have no JSON number; they are given as the record writes them.
    if (std::isfinite(Balance)) {
        out["balance"] = Balance;
    } else {
        out["balance"] = std::isnan(Balance) ? "NaN" : (Balance > 0 ? "Infinity" : "-Infinity");
    }
}

}  // namespace fe
