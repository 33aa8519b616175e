#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/IGameService.h"
#include "economy/Currency.h"
#include "economy/PlayerData.h"
#include "engine/Component.h"
#include "engine/DateTime.h"

namespace fe {

class AdManager;
class GameUI;
class Generator;
class IAPManager;
class LocalData;
class Manager;
class Upgrade;
class UpgradeViewModel;

// Owns the player's cash: every payout, reward and purchase goes through here, and the
// balance is mirrored into the player record after every change. At start it restores the
// balance and pays what the managed businesses earned while the game was away.
class BalanceManager : public engine::Component {
public:
    // The lifetime savings that make 150 investors.
    static constexpr double _tenToThe15th = 1e15;

    // The currency is the default one until the start step restores the stored one, so the
    // controllers, which start first, already show prices with a sign.
    BalanceManager();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The exact cash balance for the driver (the labels round it).
    void Describe(nlohmann::json& out) const override;

    // Pays an amount in (times the short-lived multiplier). Amounts that are not finite and
    // positive-or-zero are refused with a log line: nothing unreadable may enter the balance.
    void AddBalance(double amount);
    void SubtractBalance(double amount);
    void SetBalance(double value);
    // One unit (or the first unit) of a business; a paid one only when the balance covers it.
    void BuyGenerator(Generator& gen, bool free);
    // curMultiplier units; returns the units owned afterwards, or 0 when the balance does not cover them.
    int BuyGenerator(Generator& gen, int curMultiplier, bool free);
    Generator* FindGenerator(int id) const;
    // The investors a reset would add, before rounding down.
    double CalcBonusPercentage() const;

    // Offline earnings of the managed businesses over a span; pays nothing itself.
    double GenerateOffline(engine::TimeSpan timeSpan) const;
    // The same with the ad boost of a given window end (none: no boost).
    double GenerateOffline(engine::TimeSpan timeSpan, std::optional<engine::DateTime> windowEnd) const;
    // Computes the earnings of a span, keeps them as OfflineBalance and pays them.
    void GenerateSuspendedBalance(engine::TimeSpan t);

    void HireManager(const Manager& man, bool free);
    void HireManagerFree(int genId);

    // Applies one upgrade of the upgrade screen: its effect, its price (cash, or investors for an
    // investor upgrade), the experience, then saves. The screen records the upgrade as bought
    // before calling, so that this save carries both.
    void BuyUpgradeViewModel(const UpgradeViewModel& vm, bool free);
    // One purchase of a repeatable upgrade item: checks the price in its currency (and that
    // the business is owned) itself, so a tap the button should not have allowed changes
    // nothing; multiplies the business's (or, for every business, the global) multiplier,
    // raises the level, charges, awards the experience and saves it all at once. Returns
    // whether it was bought.
    bool BuyUpgrade(const Upgrade& up, bool free);
    // Starts the run over: counts the reset, clears the run in the player record, stops every
    // business, sets the balance to 4 and saves everything in one flush; then the game is loaded
    // again from the first scene, which takes effect after the caller's remaining steps.
    void Reset();
    // The build index the reset reloads the game from (the loading scene).
    static constexpr int FirstSceneIndex = 0;
    // The balance a new run starts with.
    static constexpr double StartingBalance = 4.0;

    // The balance as shown: a NaN balance (which nothing should produce) counts as the end of the game too.
    bool IsBalanceFinite() const;

    engine::DateTime Now() const;

    // The time away from a stored stamp to now: zero for a stamp never stored (year 1337)
    // and for a clock that was moved back behind the stamp.
    static engine::TimeSpan AbsenceSince(const engine::DateTime& since, const engine::DateTime& now);
    // What count further units cost when owned are owned: the geometric sum of their prices,
    // also for a business not owned yet.
    static double PriceOfUnits(const Generator& gen, int count, int owned);
    // An amount as the log lines show it: the shortest text that reads back to the same double.
    static std::string FormatAmount(double amount);

    std::shared_ptr<IGameService> _gameSvc;
    fe::Currency Currency;
    double Balance = 0.0;
    double LifeTimeSavings = 0.0;
    double OfflineBalance = 0.0;
    float OfflineTime = 0.0f;
    bool WasOfflineBalanceGenerated = false;
    double SessionEarnings = 0.0;
    // The player record of this game scene, made and loaded by the start-up.
    std::unique_ptr<fe::PlayerData> PlayerData;
    // Set in the scene.
    std::vector<Generator*> Generators;
    fe::IAPManager* IAPManager = nullptr;
    fe::AdManager* AdManager = nullptr;
    fe::GameUI* GameUI = nullptr;
    bool Initialized = false;

private:
    LocalData Local() const;
    // True when the balance covers the price; otherwise says which purchase was refused.
    bool CoversOrLog(double price, const char* purchase, int id) const;
    void AwardXP(int xp);
    void Log(const std::string& line) const;

    bool _reportedEnd = false;
};

}  // namespace fe
