#include "frontend/sim/Simulator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string_view>
#include <system_error>

#include "app/GameUI.h"
#include "economy/BalanceManager.h"
#include "economy/ClaimGainReadout.h"
#include "economy/GameManager.h"
#include "economy/Generator.h"
#include "economy/InvestorView.h"
#include "economy/Manager.h"
#include "economy/ManagerView.h"
#include "economy/PlayerData.h"
#include "economy/SimpleGeneratorView.h"
#include "engine/FlushHold.h"
#include "engine/SqliteSettings.h"
#include "frontend/sim/CoinSpender.h"
#include "frontend/sim/FigureWatch.h"
#include "frontend/sim/FreePulls.h"
#include "frontend/sim/ItemChoices.h"
#include "frontend/sim/RecordLookups.h"
#include "frontend/sim/RewardsPlayer.h"
#include "frontend/sim/UnitLadder.h"
#include "monetization/IAPManager.h"
#include "monetization/ShopItemView.h"
#include "scenes/GameSession.h"
#include "scenes/SceneIndex.h"
#include "upgrades/Upgrade.h"
#include "upgrades/UpgradeScreen.h"
#include "upgrades/UpgradeType.h"
#include "upgrades/UpgradeView.h"
#include "upgrades/UpgradeViewModel.h"

namespace fe::sim {

namespace {

// The first frames of a new game scene, in which its parts start and load the record.
constexpr double StartFrame = 1.0 / 60.0;
// A player taps again as soon as a cycle ends, but no faster than a screen refreshes.
constexpr double ShortestFrame = 1.0 / 60.0;
// The idle player stays this long each time the game is opened: long enough to collect,
// tap a little and spend.
constexpr double IdleVisitSeconds = 20.0;
// Only the cheapest cash upgrades on offer are weighed: dearer ones never pay back sooner.
constexpr std::size_t UpgradesWeighed = 24;
// No look at the game buys more than this, so a fault in the valuation cannot hang a run.
constexpr int MaxPurchasesPerLook = 500;
// Business ids below this are found through a table; the catalogue's are far below it.
constexpr int MaxTabledId = 1024;
// While the player saves for a dear purchase it still buys what is in hand, as a person does,
// if the price is at most this share of the sum still missing (so each such purchase puts the
// dear one off by little) ...
constexpr double FillInShareOfShortfall = 0.034;
// ... and it pays back within this many times the dear purchase's wait and payback together.
constexpr double FillInPaybackFactor = 3.35;
// A player who has bought nothing for this long does not sit idle any longer: it takes what in
// hand pays back soonest, whatever it costs ...
constexpr double PatienceSeconds = 27.0;
// ... up to this share of what it earned since its last purchase, so the saving goes on at the
// rest of the income and the dear purchase still comes.
constexpr double PatienceShareOfEarnings = 0.31;

// A count that has become NaN stays NaN through any purchase, and NaN never equals itself: a
// plain comparison would take a purchase that changed nothing for one that did, and buy again.
bool SameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// What the greedy player's purchases add to: units, managers, cash upgrades and item levels.
// Any purchase raises one of these counts; a refused one leaves them all as they were.
std::array<long long, 5> PurchaseCounts(const PlayerData& pd) {
    const auto sum = [](const std::map<int, int>& m) {
        long long total = 0;
        for (const auto& [id, n] : m) {
            total += n;
        }
        return total;
    };
    return {sum(pd.OwnedGenerators), static_cast<long long>(pd.HiredManagers.size()),
            static_cast<long long>(pd.BoughtUpgrades.size()), sum(pd.ProfitUpgradeLevel), sum(pd.SpeedUpgradeLevel)};
}

}  // namespace

// One thing the player could buy now or save up for, and what it adds to income per second.
struct Simulator::Choice {
    const char* event = "";
    int target = -2;
    double cost = 0.0;
    double gain = 0.0;
    SimpleGeneratorView* business = nullptr;
    const Manager* manager = nullptr;
    UpgradeViewModel* upgrade = nullptr;
    UpgradeView* item = nullptr;
    // What buying it takes from the balance now: less than cost for a run of units bought
    // one at a time; negative means all of cost.
    double payNow = -1.0;
    // A run of units up to a step: as many of them as the balance covers go in one press.
    int units = 0;

    // The seconds its gain takes to pay its price back, worked out once when it is listed.
    double payback = 0.0;

    double PaidNow() const { return payNow >= 0.0 ? payNow : cost; }
    // An item is weighed only when the balance covers it: the player never saves up for one.
    bool Offered(double balance) const { return item == nullptr || !(cost > balance); }
    // Only a choice that raises income at a price that is a number can be weighed.
    bool Weighable() const { return gain > 0.0 && std::isfinite(cost); }
};

bool Simulator::ParseStrategy(const std::string& name, Strategy& out) {
    if (name == "greedy") {
        out = Strategy::Greedy;
        return true;
    }
    if (name == "idle") {
        out = Strategy::Idle;
        return true;
    }
    return false;
}

Simulator::Simulator(Options options)
    : _options(std::move(options)), _clock(engine::DateTime::FromCivil(2026, 12, 23, 9, 0, 0)), _random(_options.seed) {
    if (_options.echoLog) {
        _log.SetEcho([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    }
    // The run's folder is its own and a file would take a write on every purchase, so the
    // settings stay in memory, starting from the stored game the folder holds, if any.
    const auto stored = _options.dataFolder / GameSession::SettingsFileName;
    std::error_code missing;
    if (std::filesystem::exists(stored, missing)) {
        const engine::SqliteSettings file(stored.string(), _log);
        _settings = engine::MemorySettings::ImageOf(file);
    }
    GameSession::Options o;
    o.dataFolder = _options.dataFolder;
    o.settingsInMemory = &_settings;
    _session = std::make_unique<GameSession>(o, _clock, _log);
    _sessionDay = _clock.Now().Ticks() / engine::DateTime::TicksPerDay;
}

Simulator::~Simulator() {
    if (_session && !_session->HasQuit()) {
        _session->Quit();
    }
}

void Simulator::Frame(double seconds) {
    _clock.Advance(seconds);
    _session->Frame(seconds);
    IncomesMoved();
    _time += seconds;
}

bool Simulator::InGame() const {
    auto* active = _session->Engine().Scenes().ActiveScene();
    return active != nullptr && active->BuildIndex() == GameSceneIndex;
}

bool Simulator::FindParts() {
    if (_partsValid) {
        return true;
    }
    if (!InGame()) {
        return false;
    }
    auto* scene = _session->Engine().Scenes().ActiveScene();
    Parts p;
    p.balance = scene->FindComponent<BalanceManager>();
    p.upgrades = scene->FindComponent<UpgradeScreen>();
    // The scene is ready once the record is loaded and the upgrade lists are made; the long
    // lists are looked up only then, once for the run.
    if (p.balance == nullptr || !p.balance->Initialized || !p.balance->PlayerData || p.upgrades == nullptr ||
        !p.upgrades->IsBuilt() || !p.upgrades->CashSource()) {
        return false;
    }
    p.businesses = scene->FindComponents<SimpleGeneratorView>();
    if (p.businesses.empty()) {
        return false;
    }
    p.investors = scene->FindComponent<InvestorView>();
    p.managers = scene->FindComponents<ManagerView>();
    p.items = scene->FindComponents<UpgradeView>();
    p.shop = CoinSpender::LastingRows(scene->FindComponents<ShopItemView>());
    p.rewards = RewardsPlayer(*scene);
    for (auto* b : p.businesses) {
        if (b->Model() == nullptr || b->GetTimer() == nullptr) {
            return false;
        }
    }
    _parts = std::move(p);
    _partsValid = true;
    _resets = _session->Settings().GetInt("resets", 0);
    _resetsKnown = true;
    // The game's own draws follow the run's seed too, so the same seed plays the same run.
    if (!_gameSeeded) {
        _gameSeeded = true;
        _parts.balance->PlayerData->Random.SetState(0x9E3779B97F4A7C15ULL * (_options.seed + 1));
    }
    _events.Follow(*scene,
                   [this](const std::string& name, double moved) { AddRow(RunRecord::EventPrefix + name, -2, moved); });
    // A game opened again goes on with the same run, so the run's start stays where it was.
    if (!_sameRun) {
        _runStartInvestors = _parts.balance->PlayerData->Investors;
    }
    _sameRun = false;
    return true;
}

double Simulator::IncomePerSecond(const SimpleGeneratorView& view, int units) {
    if (units <= 0) {
        return 0.0;
    }
    // The row worked the cycle out at its last refresh from the same count and multipliers.
    const double cycle = units == view.CountAtRefresh() ? view.CycleAtRefresh() : view.ActualTimeToGenerate(units);
    if (!(cycle > 0.0)) {
        return 0.0;
    }
    return view.Income() / cycle;
}

void Simulator::MeasureIncomes() {
    if (_incomesFresh) {
        return;
    }
    _incomesFresh = true;
    const std::size_t count = _parts.businesses.size();
    if (_incomes.size() != count) {
        _incomes.resize(count);
        _units.resize(count);
    }
    // The rows count their units in the record they share with the balance: one walk of it
    // gives every tabled business its count, where each row would look its own up.
    const std::size_t tabled = _businessAt.size();
    if (_ownedById.size() != tabled) {
        _ownedById.resize(tabled);
    }
    int* const ownedById = _ownedById.data();
    std::fill(ownedById, ownedById + tabled, 0);
    const auto& owned = _parts.balance->PlayerData->OwnedGenerators;
    if (_ownedEntries.size() != owned.size()) {
        _ownedEntries.resize(owned.size());
    }
    std::uint64_t* entry = _ownedEntries.data();
    for (const auto& [id, units] : owned) {
        *entry++ = FigureWatch::Entry(id, units);
        if (id >= 0 && static_cast<std::size_t>(id) < tabled) {
            ownedById[static_cast<std::size_t>(id)] = units;
        }
    }
    int* const unitsOf = _units.data();
    double* const incomes = _incomes.data();
    double total = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const SimpleGeneratorView& view = *_parts.businesses[i];
        const int id = view.Model()->Id;
        unitsOf[i] = id >= 0 && static_cast<std::size_t>(id) < tabled ? ownedById[static_cast<std::size_t>(id)]
                                                                      : view.GeneratorsOwned();
        incomes[i] = IncomePerSecond(view, unitsOf[i]);
        total += incomes[i];
    }
    _totalIncome = total;
}

double Simulator::IncomeOfUntabled(int businessId) const {
    // An id beyond the table: the walk finds it, or that no business has it.
    for (std::size_t i = 0; i < _parts.businesses.size() && i < _incomes.size(); ++i) {
        if (_parts.businesses[i]->Model()->Id == businessId) {
            return _incomes[i];
        }
    }
    return 0.0;
}

double Simulator::FrameLength() const {
    double frame = _options.maxFrameSeconds;
    if (!_partsValid) {
        return StartFrame;
    }
    // A business nobody manages pays only while tapped: the frame ends when its cycle does.
    for (const auto* b : _parts.businesses) {
        if (!b->Model()->AutomaticGeneration && b->GeneratorsOwned() > 0) {
            frame = std::min(frame, b->ActualTimeToGenerate());
        }
    }
    return std::clamp(frame, ShortestFrame, _options.maxFrameSeconds);
}

void Simulator::AddRow(std::string event, int target, double cost) {
    RunRecord::Row r;
    r.time = _time;
    r.event = std::move(event);
    r.target = target;
    r.cost = cost;
    // Only a claim or the end of the game counts a reset, and either ends the scene: from when
    // the parts of a scene are found until the player claims or confirms the end, the count
    // read then holds.
    r.resets = _resetsKnown ? _resets : _session->Settings().GetInt("resets", 0);
    if (_partsValid) {
        const PlayerData& pd = *_parts.balance->PlayerData;
        r.balance = _parts.balance->Balance;
        // A row may be written from inside a purchase or a frame: it always measures anew.
        IncomesMoved();
        MeasureIncomes();
        r.incomePerSecond = TotalIncome();
        // One walk of the owned businesses; those not in it own no units.
        for (const auto& [id, units] : pd.OwnedGenerators) {
            if (id >= 0 && id < RunRecord::Businesses) {
                r.units[static_cast<std::size_t>(id)] = units;
            }
        }
        r.investors = pd.Investors;
    }
    if (RunRecord::IsPurchase(r.event)) {
        _lastPurchaseTime = _time;
    }
    _record.Add(std::move(r));
}

void Simulator::SampleIfDue() {
    if (_time + 1e-9 < _nextSample || !_partsValid) {
        return;
    }
    AddRow("sample", -2, 0.0);
    while (_nextSample <= _time + 1e-9) {
        _nextSample += _options.sampleSeconds;
    }
}

void Simulator::TapUnmanaged() {
    IncomesMoved();
    // Managed businesses run by themselves, and most are managed: their counts are not looked up.
    for (auto* b : _parts.businesses) {
        if (!b->Model()->AutomaticGeneration && b->GeneratorsOwned() > 0) {
            b->Generate();
        }
    }
}

bool Simulator::MaybeClaim() {
    if (_parts.investors == nullptr || _parts.investors->ResetPending()) {
        return false;
    }
    const PlayerData& pd = *_parts.balance->PlayerData;
    const double claimable = std::floor(_parts.balance->CalcBonusPercentage());
    // The investors button's rule, measured from the start of the run: investors spent on
    // upgrades in this run come back with any claim, so they are no reason to start over.
    const double afterClaim = pd.Investors + claimable;
    if (!(claimable >= 1.0)) {
        return false;
    }
    if (_effectivenessSeen.Changed(pd.InvestorEffectiveness)) {
        _effectiveness = ClaimGainReadout::EffectivenessRead(pd.InvestorEffectiveness);
    }
    if (ClaimGainReadout::ProfitFactorAt(_runStartInvestors, afterClaim - _runStartInvestors, _effectiveness) <
        ClaimGainReadout::WorthFactor) {
        return false;
    }
    AddRow("claim", -2, claimable);
    _parts.investors->SetNormalBuyMode();
    _resetsKnown = false;
    _parts.investors->Claim();
    IncomesMoved();
    // The run starts over in a new scene: nothing found so far is valid after it.
    _partsValid = false;
    return true;
}

bool Simulator::MaybeFinish() {
    if (std::isfinite(_parts.balance->Balance) || _parts.balance->GameUI == nullptr) {
        return false;
    }
    AddRow(RunRecord::GameEndEvent, -2, 0.0);
    _resetsKnown = false;
    _parts.balance->GameUI->Finish_Ok();
    IncomesMoved();
    _partsValid = false;
    return true;
}

void Simulator::BuyInvestorUpgrades() {
    PlayerData& pd = *_parts.balance->PlayerData;
    const auto incomeOf = [this](int id) { return IncomeOf(id); };
    // Every investor item costs some investors: a player who holds none has nothing to weigh.
    for (int n = 0; n < MaxPurchasesPerLook && pd.Investors > 0.0 && ItemChoices::AnyForInvestors(_investorItems, pd);
         ++n) {
        MeasureIncomes();
        const auto item = ItemChoices::BestForInvestors(_investorItems, pd, incomeOf, TotalIncome());
        const double before = pd.Investors;
        if (item.view == nullptr) {
            break;
        }
        item.view->BuyUpgradeWithoutAnimation();
        IncomesMoved();
        if (SameNumber(pd.Investors, before)) {
            break;
        }
        AddRow("investor_item", item.target, item.cost);
    }
    const auto& source = _parts.upgrades->InvestorSource();
    if (!source) {
        return;
    }
    // An upgrade can be bought only for at least its price: the prices alone rule out most looks.
    const auto anyAffordable = [&source, &pd] {
        const auto& items = source->Items();
        return std::any_of(items.begin(), items.end(),
                           [&pd](const UpgradeViewModel* vm) { return vm->Price() <= pd.Investors && vm->CanBuy(); });
    };
    for (int n = 0; n < MaxPurchasesPerLook; ++n) {
        // Between two purchases most looks weigh the same list against the same figures, and
        // find nothing again.
        MeasureIncomes();
        if (!InvestorWeighingMoved(source->Items().size())) {
            return;
        }
        if (!anyAffordable()) {
            _investorWeighingBarren = true;
            return;
        }
        const double total = TotalIncome();
        const double e = pd.InvestorEffectiveness;
        const double share = 1.0 + pd.Investors * e;
        UpgradeViewModel* best = nullptr;
        double bestRatio = 1.0;
        for (UpgradeViewModel* vm : source->Items()) {
            // The price alone rules out most of a long list, before the fuller check.
            if (!(vm->Price() <= pd.Investors) || !vm->CanBuy() || total <= 0.0) {
                continue;
            }
            // Spending investors lowers their share of profit; the upgrade must more than make up for it.
            const double p = vm->Price();
            double after = total;
            const double f = vm->UpgradeValue();
            const int id = vm->GeneratorIdToUpgrade;
            switch (vm->UpgradeType()) {
                case UpgradeType::Profit:
                case UpgradeType::Time: {
                    const double part = id >= 0 ? IncomeOf(id) : total;
                    after = (total + part * (f - 1.0)) * (1.0 + (pd.Investors - p) * e) / share;
                    break;
                }
                case UpgradeType::InvestorEffectiveness:
                    after = total * (1.0 + (pd.Investors - p) * (e + f / 100.0)) / share;
                    break;
                case UpgradeType::FreeGenerators: {
                    double part = 0.0;
                    for (std::size_t i = 0; i < _parts.businesses.size(); ++i) {
                        const auto* b = _parts.businesses[i];
                        const int units = _units[i];
                        if (b->Model()->Id == id && units > 0) {
                            part = _incomes[i] * f / units;
                        }
                    }
                    after = (total + part) * (1.0 + (pd.Investors - p) * e) / share;
                    break;
                }
                default:
                    continue;
            }
            if (after / total > bestRatio) {
                bestRatio = after / total;
                best = vm;
            }
        }
        if (best == nullptr) {
            _investorWeighingBarren = true;
            return;
        }
        const double before = pd.Investors;
        const double price = best->Price();
        const int target = best->GeneratorIdToUpgrade;
        best->Buy();
        IncomesMoved();
        if (SameNumber(pd.Investors, before)) {
            return;
        }
        AddRow("investor_upgrade", target, price);
    }
}

bool Simulator::InvestorWeighingMoved(std::size_t listed) {
    const PlayerData& pd = *_parts.balance->PlayerData;
    // Everything the weighing reads besides the upgrades' own fixed terms: what each business
    // owns and earns, the investors and their effectiveness, and which upgrades are still listed.
    FigureWatch& watch = _investorFigures;
    auto figures = watch.Begin(4 + _incomes.size() + pd.OwnedGenerators.size());
    figures.Put(pd.Investors);
    figures.Put(static_cast<double>(pd.InvestorEffectiveness));
    figures.Put(static_cast<std::uint64_t>(listed));
    figures.Put(TotalIncome());
    figures.PutAll(_incomes.data(), _incomes.size());
    // The businesses' views count their units in this record: its entries give both which
    // businesses are owned and how many units each has, as the incomes' measure read them.
    figures.PutAll(_ownedEntries.data(), _ownedEntries.size());
    if (!watch.Moved(figures) && _investorWeighingBarren) {
        return false;
    }
    _investorWeighingBarren = false;
    return true;
}

bool Simulator::WeighingMoved() {
    const PlayerData& pd = *_parts.balance->PlayerData;
    // Everything the choices are made of that can move while a scene lasts: the businesses'
    // terms, the managers and the upgrades' rows are set when the scene is built.
    FigureWatch& watch = _choiceFigures;
    auto figures = watch.Begin(5 * _parts.businesses.size() + 12 + pd.OwnedGenerators.size() + pd.HiredManagers.size() +
                               pd.ProfitUpgradeLevel.size() + pd.SpeedUpgradeLevel.size() + UpgradesWeighed);
    // The counts tell which businesses are not owned yet, and so where the figures of each
    // such business come.
    figures.PutAll(_units.data(), _units.size());
    figures.PutAll(_incomes.data(), _incomes.size());
    for (std::size_t i = 0; i < _parts.businesses.size(); ++i) {
        if (_units[i] > 0) {
            continue;
        }
        // A business not owned yet is offered at the income its multipliers give one unit.
        const SimpleGeneratorView& view = *_parts.businesses[i];
        const auto researched = pd.ResearchedGenerators.find(view.Model()->Id);
        figures.Put(
            static_cast<std::uint64_t>(researched == pd.ResearchedGenerators.end() ? 0 : (researched->second ? 1 : 2)));
        figures.Put(view.ProfitMultiplier());
        figures.Put(view.TimeMultiplier());
    }
    figures.Put(pd.Investors);
    figures.Put(static_cast<double>(pd.InvestorEffectiveness));
    figures.Put(pd.GlobalProfitMultiplier);
    figures.Put(pd.PermanentProfitMultiplier);
    figures.Put(pd.GlobalSpeedMultiplier);
    figures.Put(pd.PermanentSpeedMultiplier);
    // Which businesses are owned (with their units, as the incomes' measure read them) and
    // managed, and how far each item was bought.
    figures.Put(static_cast<std::uint64_t>(_ownedEntries.size()));
    figures.PutAll(_ownedEntries.data(), _ownedEntries.size());
    figures.Put(static_cast<std::uint64_t>(pd.HiredManagers.size()));
    for (const auto& [id, hired] : pd.HiredManagers) {
        figures.Put(static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)));
    }
    for (const auto* levels : {&pd.ProfitUpgradeLevel, &pd.SpeedUpgradeLevel}) {
        figures.Put(static_cast<std::uint64_t>(levels->size()));
        for (const auto& [id, level] : *levels) {
            figures.Put(id, level);
        }
    }
    // The cash upgrades weighed are the first ones still on offer.
    const auto& upgrades = _parts.upgrades->CashSource()->Items();
    figures.Put(static_cast<std::uint64_t>(upgrades.size()));
    figures.PutAll(upgrades.data(), std::min(upgrades.size(), UpgradesWeighed));
    return watch.Moved(figures);
}

void Simulator::KeepChoiceFigures() {
    if (_choiceFiguresOwed) {
        _choiceFiguresOwed = false;
        WeighingMoved();
    }
}

void Simulator::ForgetChoices() {
    _choiceFigures.Forget();
    _choiceFiguresOwed = false;
}

void Simulator::CollectChoices() {
    MeasureIncomes();
    if (!_choiceFigures.Known()) {
        _choiceFiguresOwed = true;
    } else if (!WeighingMoved()) {
        return;
    }
    _choices.clear();
    // Only choices that can be weighed are kept, each with its payback, since every look at
    // the kept list weighs them again.
    const auto offer = [this](Choice c) {
        if (c.Weighable()) {
            c.payback = c.cost / c.gain;
            _choices.push_back(c);
        }
    };
    const PlayerData& pd = *_parts.balance->PlayerData;
    const RecordLookups record(pd);
    const double total = TotalIncome();
    const double investorShare = pd.Investors * static_cast<double>(pd.InvestorEffectiveness);
    for (std::size_t i = 0; i < _parts.businesses.size(); ++i) {
        auto* view = _parts.businesses[i];
        const Generator& gen = *view->Model();
        const int units = _units[i];
        const double ips = _incomes[i];
        if (units > 0) {
            const double price = UnitPrice(i);
            const UnitPriceMemo& memo = _unitPrices[i];
            const auto& step = memo.step;
            Choice single{"unit", gen.Id, price, ips / units, view};
            // A unit chosen on its own merit is bought with the rest of its run that the balance
            // covers, as a player taps the largest quantity at once.
            single.units = step.units;
            offer(single);
            // The units up to the next halving or milestone are weighed together, and bought as
            // far as the balance covers: each pays its share at once.
            if (step.units > 0) {
                Choice c{"unit", gen.Id, memo.stepPrice,
                         ips * (static_cast<double>(units + step.units) / units * step.factor - 1.0), view};
                c.payNow = price;
                c.units = step.units;
                offer(c);
            }
            continue;
        }
        const auto researched = pd.ResearchedGenerators.find(gen.Id);
        if (gen.CoinPrice > 0 && (researched == pd.ResearchedGenerators.end() || !researched->second)) {
            continue;
        }
        if (gen.IsDependent && !record.Owned(gen.RequiredOwnedGenerator)) {
            continue;
        }
        const double profit = view->ProfitMultiplier() * pd.GlobalProfitMultiplier * pd.PermanentProfitMultiplier;
        const double speed = view->TimeMultiplier() * pd.GlobalSpeedMultiplier * pd.PermanentSpeedMultiplier;
        const double cycle = gen.CalculateGenerationTime(1, 1) / std::max(speed, 1e-9);
        offer({"unlock", gen.Id, gen.BaseCost, gen.CalculateIncome(1, profit, investorShare) / cycle, view});
    }
    for (const Manager* man : _managerOf) {
        if (man == nullptr || record.Hired(man->GeneratorIdToManage) || !record.Owned(man->GeneratorIdToManage)) {
            continue;
        }
        // A manager keeps the business paying while nobody taps: it is worth all its income.
        Choice c{"manager", man->GeneratorIdToManage, man->Cost, IncomeOf(man->GeneratorIdToManage)};
        c.manager = man;
        offer(c);
    }
    std::size_t weighed = 0;
    for (UpgradeViewModel* vm : _parts.upgrades->CashSource()->Items()) {
        if (weighed++ >= UpgradesWeighed) {
            break;
        }
        const int id = vm->GeneratorIdToUpgrade;
        if (id >= 0 && !record.Owned(id)) {
            continue;
        }
        if (vm->UpgradeType() != UpgradeType::Profit && vm->UpgradeType() != UpgradeType::Time) {
            continue;
        }
        const double part = id >= 0 ? IncomeOf(id) : total;
        Choice c{"upgrade", id, vm->Price(), part * (vm->UpgradeValue() - 1.0)};
        c.upgrade = vm;
        offer(c);
    }
    // Items are offered at any price here, so that the list holds while only the balance moves;
    // the weighing passes over those the balance does not cover.
    ItemChoices::Cash(_cashItems, record, std::numeric_limits<double>::infinity(), _itemCandidates);
    for (const auto& candidate : _itemCandidates) {
        const double income = candidate.target == Upgrade::AllBusinesses ? total : IncomeOf(candidate.target);
        Choice c{"item", candidate.target, candidate.cost, income * candidate.rise};
        c.item = candidate.view;
        offer(c);
    }
}

double Simulator::UnitPrice(std::size_t business) {
    const Generator& gen = *_parts.businesses[business]->Model();
    const int units = _units[business];
    UnitPriceMemo& memo = _unitPrices[business];
    const auto increment = std::bit_cast<std::uint64_t>(gen.IncrementFactor);
    const auto base = std::bit_cast<std::uint64_t>(gen.BaseCost);
    if (!memo.known || memo.units != units || memo.incrementBits != increment || memo.baseBits != base) {
        memo.known = true;
        memo.units = units;
        memo.incrementBits = increment;
        memo.baseBits = base;
        memo.price = BalanceManager::PriceOfUnits(gen, 1, units);
        memo.step = _ladders[business].Next(units);
        memo.stepPrice = memo.step.units > 0 ? BalanceManager::PriceOfUnits(gen, memo.step.units, units) : 0.0;
    }
    return memo.price;
}

bool Simulator::NothingAffordable() {
    const PlayerData& pd = *_parts.balance->PlayerData;
    const double balance = _parts.balance->Balance;
    // A balance that is not a number compares with no price; the full weighing decides then.
    if (std::isnan(balance)) {
        return false;
    }
    // Every price CollectChoices could offer, without its other conditions: a lower bound of
    // the prices it offers, so a balance below it affords none of them.
    const auto& upgrades = _parts.upgrades->CashSource()->Items();
    for (std::size_t i = 0; i < upgrades.size() && i < UpgradesWeighed; ++i) {
        if (upgrades[i]->Price() <= balance) {
            return false;
        }
    }
    for (const Manager* man : _managerOf) {
        if (man != nullptr && man->Cost <= balance) {
            return false;
        }
    }
    MeasureIncomes();
    for (std::size_t i = 0; i < _parts.businesses.size(); ++i) {
        const auto* view = _parts.businesses[i];
        if ((_units[i] > 0 ? UnitPrice(i) : view->Model()->BaseCost) <= balance) {
            return false;
        }
    }
    return !(ItemChoices::CheapestCash(_cashItems, pd) <= balance);
}

bool Simulator::BuyBestCash() {
    if (NothingAffordable()) {
        return false;
    }
    CollectChoices();
    const double balance = _parts.balance->Balance;
    const double total = TotalIncome();
    Choice* best = nullptr;
    double bestScore = std::numeric_limits<double>::infinity();
    for (Choice& c : _choices) {
        // The wait is never negative, so a payback no sooner than the best score cannot beat it.
        if (!(c.payback < bestScore) || !c.Offered(balance)) {
            continue;
        }
        // Time to save up for it, then time for it to pay its price back.
        const double shortfall = std::max(0.0, c.cost - balance);
        const double wait = shortfall <= 0.0
                                ? 0.0
                                : (total > 0.0 ? shortfall / total : std::numeric_limits<double>::infinity());
        const double score = wait + c.payback;
        if (score < bestScore) {
            bestScore = score;
            best = &c;
        }
    }
    if (best != nullptr && best->PaidNow() > balance) {
        best = FillIn(*best, bestScore);
    }
    if (best == nullptr || best->PaidNow() > balance) {
        // Nothing was bought: the game stands as the list was made from it.
        KeepChoiceFigures();
        return false;
    }
    // The counts, not the balance, show whether a purchase happened: a price below the
    // balance's rounding step leaves the balance unchanged, and past the double range it is
    // infinite either way.
    const bool unbounded = !std::isfinite(_parts.balance->Balance);
    const auto countsBefore = PurchaseCounts(*_parts.balance->PlayerData);
    // A purchase may write into its choice (the price of the units bought), so the next look
    // weighs anew.
    ForgetChoices();
    if (best->upgrade != nullptr) {
        best->upgrade->Buy();
    } else if (best->item != nullptr) {
        best->item->BuyUpgradeWithoutAnimation();
    } else if (best->manager != nullptr) {
        // The managers screen's entries start only once it is opened; its button hires through here.
        _parts.balance->HireManager(*best->manager, false);
    } else if (std::string_view(best->event) == "unlock") {
        best->business->Unlock();
    } else if (best->units > 1 && std::string_view(best->event) == "unit") {
        BuyUnits(*best);
    } else {
        best->business->BuyGenerator();
    }
    IncomesMoved();
    if (PurchaseCounts(*_parts.balance->PlayerData) == countsBefore) {
        return false;
    }
    AddRow(best->event, best->target, best->PaidNow());
    // An infinite balance affords everything at once: one purchase a look keeps the run going
    // without buying hundreds of units every frame.
    return !unbounded;
}

Simulator::Choice* Simulator::FillIn(Choice& saved, double savedScore) {
    const double balance = _parts.balance->Balance;
    Choice* fill = SoonestPayback((saved.PaidNow() - balance) * FillInShareOfShortfall,
                                  FillInPaybackFactor * savedScore);
    const double waited = _time - _lastPurchaseTime;
    if (fill == nullptr && waited >= PatienceSeconds) {
        fill = SoonestPayback(PatienceShareOfEarnings * waited * TotalIncome(),
                              std::numeric_limits<double>::infinity());
    }
    if (fill == nullptr) {
        return &saved;
    }
    // Only its own price was weighed: the rest of its run would spend what is being saved.
    fill->units = 1;
    return fill;
}

Simulator::Choice* Simulator::SoonestPayback(double mostPaidNow, double longestPayback) {
    const double balance = _parts.balance->Balance;
    Choice* soonest = nullptr;
    for (Choice& c : _choices) {
        // Tested first, the payback rules out every choice slower than the one found so far.
        if (!(c.payback <= longestPayback) || c.cost > balance || c.PaidNow() > std::min(balance, mostPaidNow)) {
            continue;
        }
        longestPayback = c.payback;
        soonest = &c;
    }
    return soonest;
}

void Simulator::BuyUnits(Choice& choice) {
    SimpleGeneratorView& view = *choice.business;
    const Generator& gen = *view.Model();
    const int owned = view.GeneratorsOwned();
    const int affordable = gen.GetMaxNumberBuyable(_parts.balance->Balance, owned);
    const int count = std::clamp(affordable, 1, choice.units);
    // The buy-quantity toggle set to the count, one press, and the toggle back to single units.
    GameManager* game = view.GameManager;
    if (game == nullptr || count == 1) {
        view.BuyGenerator();
        return;
    }
    game->BuyMultiplier = count;
    view.Refresh();
    choice.payNow = BalanceManager::PriceOfUnits(gen, count, owned);
    // The toggle is back at single units before the press: the press buys the count the row
    // took from it, and the row's own refresh after the purchase shows single units again.
    game->BuyMultiplier = 1;
    view.BuyGenerator();
}

void Simulator::FindLookups() {
    _managerOf.clear();
    for (auto* m : _parts.managers) {
        _managerOf.push_back(m->GetGameObject().GetComponent<Manager>());
    }
    // Each weighing reads the items of its own currency only, in the scene's order.
    _cashItems.clear();
    _investorItems.clear();
    for (const auto& item : ItemChoices::Find(_parts.items)) {
        if (item.cashRaises) {
            _cashItems.push_back(item);
        } else if (item.investorsRaise) {
            _investorItems.push_back(item);
        }
    }
    _investorWeighingBarren = false;
    ForgetChoices();
    _unitPrices.assign(_parts.businesses.size(), UnitPriceMemo{});
    _ladders.clear();
    for (const auto* b : _parts.businesses) {
        _ladders.emplace_back(*b->Model());
    }
    // The first business of each id, as a walk of the list would find it.
    _businessAt.clear();
    for (std::size_t i = _parts.businesses.size(); i-- > 0;) {
        const int id = _parts.businesses[i]->Model()->Id;
        // The catalogue numbers its businesses from 0; an odd id is left to the walk.
        if (id < 0 || id >= MaxTabledId) {
            continue;
        }
        const auto at = static_cast<std::size_t>(id);
        if (at >= _businessAt.size()) {
            _businessAt.resize(at + 1, std::numeric_limits<std::size_t>::max());
        }
        _businessAt[at] = i;
    }
}

void Simulator::Play() {
    // Parts are found only here, so parts found by this call belong to a new scene.
    const bool known = _partsValid;
    if (!FindParts()) {
        return;
    }
    if (!known) {
        FindLookups();
    }
    IncomesMoved();
    if (FreePulls::Step(_session->Engine())) {
        return;
    }
    if (MaybeFinish()) {
        return;
    }
    TapUnmanaged();
    const int boxes = _parts.rewards.ClaimAndOpen();
    IncomesMoved();
    if (boxes > 0) {
        AddRow("lootbox", -1, static_cast<double>(boxes));
    }
    BuyInvestorUpgrades();
    if (MaybeClaim()) {
        return;
    }
    for (int n = 0; n < MaxPurchasesPerLook && BuyBestCash(); ++n) {
    }
    SpendCoins();
    // Purchases reset cycles; the new ones start at once.
    TapUnmanaged();
}

bool Simulator::NewCalendarDay() const { return _clock.Now().Ticks() / engine::DateTime::TicksPerDay != _sessionDay; }

void Simulator::ReopenGame() {
    // The daily bonus only looks for a new day when the game starts, as a phone app that was
    // closed overnight would; the player closes the game and opens it again.
    _session->Quit();
    // The old session clears the process's service registry as it goes; it must go before
    // the new one registers its services, or the next scene load finds none.
    _session.reset();
    GameSession::Options o;
    o.dataFolder = _options.dataFolder;
    o.settingsInMemory = &_settings;
    _session = std::make_unique<GameSession>(o, _clock, _log);
    _partsValid = false;
    _resetsKnown = false;
    _sameRun = true;
    _sessionDay = _clock.Now().Ticks() / engine::DateTime::TicksPerDay;
}

void Simulator::SpendCoins() {
    if (_options.strategy != Strategy::Greedy || _parts.balance->IAPManager == nullptr) {
        return;
    }
    if (_parts.shopStale) {
        _parts.shop = CoinSpender::LastingRows(
            _session->Engine().Scenes().ActiveScene()->FindComponents<ShopItemView>());
        _parts.shopStale = false;
    }
    // Every coin item and enhancement has a price of at least one coin.
    if (_parts.balance->IAPManager->Coins() <= 0) {
        return;
    }
    // Most looks the coins cover nothing: the incomes are measured only when a purchase is weighed.
    const auto income = [this](int id) {
        MeasureIncomes();
        return IncomeOf(id);
    };
    const auto total = [this] {
        MeasureIncomes();
        return TotalIncome();
    };
    // One coin purchase a look: the next look weighs the rest with the new incomes.
    if (auto bought = CoinSpender::BuyBest(*_parts.balance->IAPManager, *_parts.balance->PlayerData, _parts.shop,
                                           _parts.businesses, income, total)) {
        IncomesMoved();
        AddRow(bought->event, bought->target, bought->coins);
        // A one-time item leaves the shop once bought (at the end of the frame), so the rows are
        // found again on the next look.
        _parts.shopStale = true;
    }
}

void Simulator::IdleAway(double seconds) {
    _session->Pause();
    _clock.Advance(seconds);
    _time += seconds;
    _session->Resume();
}

void Simulator::Run() {
    const double end = _options.hours * 3600.0;
    double nextVisit = 0.0;
    double visitEnds = IdleVisitSeconds;
    double nextProgress = 0.0;
    std::uniform_real_distribution<double> jitter(-0.1, 0.1);
    while (_time < end && !_session->HasQuit()) {
        if (_options.strategy == Strategy::Idle && _partsValid && _time >= visitEnds) {
            // The game is closed until the next visit, a little earlier or later each time.
            const double interval = _options.checkEveryMinutes * 60.0;
            nextVisit += interval * (1.0 + jitter(_random));
            const double away = std::min(nextVisit, end) - _time;
            if (away > 0.0) {
                IdleAway(away);
            }
            visitEnds = _time + IdleVisitSeconds;
            continue;
        }
        if (_partsValid && NewCalendarDay()) {
            ReopenGame();
            continue;
        }
        {
            // The player's taps of a step reach the game as the input of the next frame, whose
            // saves are written together when it ends.
            const engine::FlushHold saves(_session->Settings());
            Play();
            SampleIfDue();
            Frame(std::min(FrameLength(), std::max(end - _time, 1e-6)));
        }
        if (_options.progress && _time >= nextProgress) {
            _options.progress(std::min(1.0, _time / end));
            nextProgress = _time + end / 200.0;
        }
    }
    if (_partsValid) {
        AddRow("sample", -2, 0.0);
    }
    if (_options.progress) {
        _options.progress(1.0);
    }
}

}  // namespace fe::sim
