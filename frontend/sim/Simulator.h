#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/LastSeen.h"
#include "engine/Log.h"
#include "engine/MemorySettings.h"
#include "frontend/sim/EventWatch.h"
#include "frontend/sim/FigureWatch.h"
#include "frontend/sim/ItemChoices.h"
#include "frontend/sim/RewardsPlayer.h"
#include "frontend/sim/RunRecord.h"
#include "frontend/sim/UnitLadder.h"
#include "platform/SimulatedClock.h"

namespace fe {
class BalanceManager;
class GameSession;
class InvestorView;
class Manager;
class ManagerView;
class ShopItemView;
class SimpleGeneratorView;
class UpgradeScreen;
class UpgradeView;
}  // namespace fe

namespace fe::sim {

// Plays the real game session without a window, as a player who follows one strategy would:
// it taps, buys and claims through the same controllers the buttons call, and lets game time
// pass in frames of at most a second. What it did is kept in a RunRecord.
class Simulator {
public:
    enum class Strategy { Greedy, Idle };

    struct Options {
        Strategy strategy = Strategy::Greedy;
        double hours = 24.0;
        unsigned seed = 1;
        // The folder the run plays in. Its stored settings are read once at the start and then
        // kept in memory, so the file stays as it was; the game's other files are written there.
        std::filesystem::path dataFolder;
        // The idle player opens the game this often.
        double checkEveryMinutes = 10.0;
        double maxFrameSeconds = 1.0;
        // Game time between two sample rows of the record.
        double sampleSeconds = 10.0;
        bool echoLog = false;
        // Called now and then with the share of the run done, from 0 to 1.
        std::function<void(double)> progress;
    };

    static bool ParseStrategy(const std::string& name, Strategy& out);

    explicit Simulator(Options options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Plays until the run's hours of game time have passed.
    void Run();

    const RunRecord& Record() const { return _record; }
    double SimulatedSeconds() const { return _time; }
    engine::Log& GetLog() { return _log; }

private:
    // Everything the strategy touches in the game scene, found again whenever the scene is new.
    struct Parts {
        BalanceManager* balance = nullptr;
        UpgradeScreen* upgrades = nullptr;
        InvestorView* investors = nullptr;
        std::vector<SimpleGeneratorView*> businesses;
        std::vector<ManagerView*> managers;
        std::vector<UpgradeView*> items;
        // The shop's rows of lasting boosters.
        std::vector<ShopItemView*> shop;
        bool shopStale = false;
        RewardsPlayer rewards;
    };
    struct Choice;

    void Frame(double seconds);
    bool FindParts();
    bool InGame() const;
    double FrameLength() const;
    // One look at the game: taps, investor upgrades, the claim, then purchases while they pay.
    void Play();
    bool MaybeClaim();
    // The end-of-game screen stands while the balance is infinite: the player confirms it, and
    // the game starts over, rather than buying at a price an infinite balance always covers.
    bool MaybeFinish();
    void BuyInvestorUpgrades();
    bool BuyBestCash();
    // What the player buys while it saves for `saved`: the affordable choice that pays back
    // soonest among those small and good enough, or after a long wait among those the earnings
    // since the last purchase cover; `saved` itself when there is none.
    Choice* FillIn(Choice& saved, double savedScore);
    // The affordable choice that pays back soonest, within the bounds; null when none is.
    Choice* SoonestPayback(double mostPaidNow, double longestPayback);
    // Buys the units of a run up to a step that the balance covers, in one press.
    void BuyUnits(Choice& choice);
    // Whether the balance is short of the cheapest thing the greedy player weighs: then no
    // weighing can end in a purchase, and most looks end here.
    bool NothingAffordable();
    // The price of the next unit of the business at that place in _parts.businesses, from its
    // count at the last MeasureIncomes(); it is worked out again, with the next step and the
    // run's price, only when the count or the business's price terms moved.
    double UnitPrice(std::size_t business);
    // Weighs the choices again only when WeighingMoved(); between two looks that read all the
    // same figures the list is kept, and only the balance it is weighed against moved.
    void CollectChoices();
    bool WeighingMoved();
    // The figures of the list just weighed are kept when they were owed.
    void KeepChoiceFigures();
    // The list is made again at the next look, from the figures as they will be then.
    void ForgetChoices();
    // Whether the investor upgrades' weighing may come out otherwise than the last one, which
    // found none worth buying: false only when it would read all the same figures again.
    bool InvestorWeighingMoved(std::size_t listed);
    // Looks up, once a scene, what the looks would otherwise find again each time.
    void FindLookups();
    static double IncomePerSecond(const SimpleGeneratorView& view, int units);
    // Takes each business's income per second as it is now; IncomeOf and TotalIncome read these
    // figures until the next measure, so one weighing asks each business once instead of per choice.
    // Measures again only after the game may have moved: a frame, a purchase or a reward.
    void MeasureIncomes();
    void IncomesMoved() { _incomesFresh = false; }
    double IncomeOf(int businessId) const {
        if (businessId >= 0 && static_cast<std::size_t>(businessId) < _businessAt.size()) {
            const std::size_t i = _businessAt[static_cast<std::size_t>(businessId)];
            return i < _incomes.size() ? _incomes[i] : 0.0;
        }
        return IncomeOfUntabled(businessId);
    }
    double IncomeOfUntabled(int businessId) const;
    double TotalIncome() const { return _totalIncome; }
    void TapUnmanaged();
    // The greedy player's coins go to the shop booster or enhancement that pays back soonest.
    void SpendCoins();
    void AddRow(std::string event, int target, double cost);
    void SampleIfDue();
    void IdleAway(double seconds);
    bool NewCalendarDay() const;
    void ReopenGame();

    Options _options;
    engine::Log _log;
    platform::SimulatedClock _clock;
    // What the sessions of the run flushed; it outlives each of them, as the file would.
    engine::MemorySettings::Image _settings;
    std::unique_ptr<GameSession> _session;
    RunRecord _record;
    Parts _parts;
    bool _partsValid = false;
    // The resets counted in the stored settings when the parts were found, while they hold: only
    // the player's own claim, its confirming the end of the game or a reopened game moves them.
    int _resets = 0;
    bool _resetsKnown = false;
    // The incomes and unit counts of _parts.businesses, in their order, at the last MeasureIncomes().
    std::vector<double> _incomes;
    std::vector<int> _units;
    double _totalIncome = 0.0;
    // Whether _incomes are the game's incomes as they are now.
    bool _incomesFresh = false;
    // The manager of each of _parts.managers, in their order, and the items with their settings
    // that a purchase for cash or for investors would raise.
    std::vector<const Manager*> _managerOf;
    std::vector<ItemChoices::Item> _cashItems;
    std::vector<ItemChoices::Item> _investorItems;
    // The unit steps of _parts.businesses, in their order.
    std::vector<UnitLadder> _ladders;
    // The next unit's price, and the next step of the ladder with the price of the run up to it.
    struct UnitPriceMemo {
        // The count and the price terms it was worked out from, the terms by their bits; every
        // weighing asks it of every business, so the test is a few plain comparisons.
        bool known = false;
        int units = 0;
        std::uint64_t incrementBits = 0;
        std::uint64_t baseBits = 0;
        double price = 0.0;
        UnitLadder::Step step;
        double stepPrice = 0.0;
    };
    std::vector<UnitPriceMemo> _unitPrices;
    // The place in _parts.businesses of each business id; past the end for an id not there.
    std::vector<std::size_t> _businessAt;
    // The units of each business id below the size of _businessAt, and every entry of the
    // owned businesses as one figure, read by MeasureIncomes(): the weighings' checks of their
    // figures take them from there, as they run on fresh incomes.
    std::vector<int> _ownedById;
    std::vector<std::uint64_t> _ownedEntries;
    // Kept between looks so that weighing the choices allocates nothing once warm.
    std::vector<Choice> _choices;
    // The figures _choices were made from, while they still hold for this scene.
    FigureWatch _choiceFigures;
    // _choices were made after a purchase and their figures are not kept yet: most lists made
    // in a burst of purchases are dropped by the next purchase, so the figures are read only
    // once a look ends without one, when the game still stands as the list was made.
    bool _choiceFiguresOwed = false;
    std::vector<ItemChoices::CashCandidate> _itemCandidates;
    // The figures the last weighing of investor upgrades read, and whether it found none.
    FigureWatch _investorFigures;
    bool _investorWeighingBarren = false;
    double _time = 0.0;
    // When the last purchase went on the record: a long wait makes the player less choosy.
    double _lastPurchaseTime = 0.0;
    double _nextSample = 0.0;
    // The investors owned when the current run began.
    double _runStartInvestors = 0.0;
    // The investors' effectiveness as the claim's weighing reads it, worked out when it moved.
    engine::LastSeen<float> _effectivenessSeen;
    double _effectiveness = 0.0;
    std::mt19937 _random;
    // The random events the game started during the run.
    EventWatch _events;
    // The calendar day on which the game was last opened.
    std::int64_t _sessionDay = 0;
    // The next scene found belongs to the run under way (the game was only opened again).
    bool _sameRun = false;
    // Whether the game's generator has been set from the run's seed.
    bool _gameSeeded = false;
};

}  // namespace fe::sim
