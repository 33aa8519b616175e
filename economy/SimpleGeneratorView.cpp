#include "economy/SimpleGeneratorView.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "app/ApplicationStateHandler.h"
#include "app/GameInitializer.h"
#include "app/GlobalRefs.h"
#include "app/ServiceLocator.h"
#include "app/TransientData.h"
#include "economy/BalanceManager.h"
#include "economy/Capitals.h"
#include "economy/EnhancementWindow.h"
#include "economy/GameManager.h"
#include "economy/Generator.h"
#include "economy/LocalData.h"
#include "economy/OfflineTimer.h"
#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/ClockDigits.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LogWriter.h"
#include "engine/ParticleEffect.h"
#include "engine/Saturate.h"
#include "monetization/IAPManager.h"
#include "monetization/NotEnoughCoinsScreen.h"
#include "progression/Analytics.h"
#include "progression/AnalyticsStrings.h"

namespace fe {

namespace {

constexpr double MaxMoney = std::numeric_limits<double>::max();

engine::TimeSpan FromSeconds(double seconds) {
    return engine::TimeSpan(engine::SaturateToInt64(seconds * static_cast<double>(engine::DateTime::TicksPerSecond)));
}

std::string Upper(std::string text) {
    ToCapitals(text);
    return text;
}

void SetText(engine::Label* label, std::string text) {
    if (label != nullptr) {
        label->SetText(std::move(text));
    }
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

void SetFill(engine::Image* image, float amount) {
    if (image != nullptr) {
        image->SetFillAmount(amount);
    }
}

// Number and number name of an amount for a pair of labels; oneWord stands in the word
// label when the amount has no number name, nameSuffix follows the name otherwise. Every
// purchase moves a price or an income, so the two texts are put together without a format.
void SetMoneyLabels(const Currency& currency, double amount, engine::Label* number, engine::Label* word,
                    const char* oneWord, const char* nameSuffix) {
    std::string digits;
    std::string name;
    const std::size_t parts = currency.WritePriceSeparated(amount, digits, name);
    SetText(number, std::move(digits));
    if (parts < 2) {
        SetText(word, oneWord);
    } else {
        std::string text = Upper(std::move(name));
        text += nameSuffix;
        SetText(word, std::move(text));
    }
}

// Hours within the day, minutes and seconds, two digits each. A running cycle's countdown
// changes it on almost every refresh, so the usual case is put together by hand.
std::string ClockText(std::int64_t totalSeconds) {
    const std::int64_t parts[] = {(totalSeconds / 3600) % 24, (totalSeconds / 60) % 60, totalSeconds % 60};
    if (totalSeconds < 0) {
        return fmt::format("{:02}:{:02}:{:02}", parts[0], parts[1], parts[2]);
    }
    return engine::ClockDigits::Join({parts[0], parts[1], parts[2]});
}

}  // namespace

// --- Derived values ------------------------------------------------------------------------

namespace {

// What a record's map holds for a business, or what a business without an entry has.
template <class Map, class T>
T ValueFor(const Map& map, int id, T none) {
    const auto it = map.find(id);
    return it != map.end() ? it->second : none;
}

// Whether a business is among the enhanced ones of a record.
bool Enhanced(const PlayerData& pd, int id) {
    const auto& list = pd.EnhancedGenerators;
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

const PlayerData* SimpleGeneratorView::Record() const {
    if (_pdata != nullptr) {
        return _pdata;
    }
    if (BalanceManager != nullptr && BalanceManager->PlayerData) {
        return BalanceManager->PlayerData.get();
    }
    return GlobalRefs::PlayerData;
}

const Generator* SimpleGeneratorView::Gen() const {
    return _gen != nullptr ? _gen : GetGameObject().GetComponent<Generator>();
}

int SimpleGeneratorView::GeneratorsOwned() const {
    const PlayerData* pd = Record();
    const Generator* gen = Gen();
    if (pd == nullptr || gen == nullptr) {
        return 0;
    }
    return ValueFor(pd->OwnedGenerators, gen->Id, 0);
}

bool SimpleGeneratorView::IsEnhanced() const {
    const PlayerData* pd = Record();
    const Generator* gen = Gen();
    if (pd == nullptr || gen == nullptr) {
        return false;
    }
    return Enhanced(*pd, gen->Id);
}

void SimpleGeneratorView::SetIsEnhanced(bool /*value*/) {
    if (_pdata == nullptr || _gen == nullptr || IsEnhanced()) {
        return;
    }
    _pdata->EnhancedGenerators.push_back(_gen->Id);
}

double SimpleGeneratorView::ProfitMultiplier() const {
    const PlayerData* pd = Record();
    const Generator* gen = Gen();
    if (pd == nullptr || gen == nullptr) {
        return 1.0;
    }
    return ValueFor(pd->ProfitMultipliers, gen->Id, 1.0);
}

double SimpleGeneratorView::TimeMultiplier() const {
    const PlayerData* pd = Record();
    const Generator* gen = Gen();
    if (pd == nullptr || gen == nullptr) {
        return 1.0;
    }
    return ValueFor(pd->TimeMultipliers, gen->Id, 1.0);
}

double SimpleGeneratorView::ActualTimeToGenerate() const { return ActualTimeToGenerate(GeneratorsOwned()); }

double SimpleGeneratorView::ActualTimeToGenerate(int owned) const {
    const Generator* gen = Gen();
    if (gen == nullptr) {
        return 0.0;
    }
    const double base = gen->CalculateGenerationTime(owned, 1);
    return _timeMultiplier == 0.0 ? base : base / _timeMultiplier;
}

void SimpleGeneratorView::ComputeMultipliers() {
    // Only a started row refreshes, with its record and model found: they are read directly,
    // five times a second.
    const PlayerData& pd = *_pdata;
    const int id = _gen->Id;
    _profitMultiplier = ValueFor(pd.ProfitMultipliers, id, 1.0) * pd.GlobalProfitMultiplier *
                        pd.PermanentProfitMultiplier;
    _timeMultiplier = ValueFor(pd.TimeMultipliers, id, 1.0) * pd.GlobalSpeedMultiplier * pd.PermanentSpeedMultiplier;
    if (Enhanced(pd, id)) {
        _timeMultiplier *= 10.0;
    }
}

// --- Start ---------------------------------------------------------------------------------

void SimpleGeneratorView::Start() {
    if (GlobalRefs::StateHandler != nullptr) {
        auto& lifecycle = *GlobalRefs::StateHandler;
        _connections.push_back(lifecycle.RegisterPauseHandler([this] { OnPause(); }));
        _connections.push_back(lifecycle.RegisterQuitHandler([this] { OnQuit(); }));
        _connections.push_back(lifecycle.RegisterResumeHandler([this] { OnResume(); }));
    } else {
        Log("SimpleGeneratorView found no lifecycle handler; its running cycle is not kept across pauses.");
    }

    auto& locator = ServiceLocator::Instance();
    if (locator.IsRegistered<IGameService>()) {
        _svc = locator.Resolve<IGameService>();
    } else {
        Log("SimpleGeneratorView has no game clock; time away is not counted.");
    }
    _gen = GetGameObject().GetComponent<Generator>();
    _timer = GetGameObject().GetComponent<OfflineTimer>();
    if (BalanceManager != nullptr && BalanceManager->PlayerData) {
        _pdata = BalanceManager->PlayerData.get();
    }
    if (_gen == nullptr || _timer == nullptr || _pdata == nullptr || BalanceManager == nullptr) {
        Log(fmt::format("SimpleGeneratorView on \"{}\" lacks its {}; the business does not run.",
                        GetGameObject().Name(),
                        _gen == nullptr             ? "business model"
                        : _timer == nullptr         ? "production timer"
                        : BalanceManager == nullptr ? "balance manager"
                                                    : "player record"));
        return;
    }
    _ready = true;

    _gen->AutomaticGeneration = _pdata->HiredManagers.count(_gen->Id) > 0;
    CalcPauseTS();

    _connections.push_back(_timer->Tick.Connect([this](const TimerEventArgs& e) { OnGenerationTick(e); }));
    _connections.push_back(_timer->Stopped.Connect([this](const StoppedTimerEventArgs& e) { timer_Stopped(e); }));
    _timer->Restore(_pauseTS);

    SetShown(AutoGenerateParticleFX, false);
    SetShown(EnhancedAutoFX, false);
    SetFill(ProgressBar, 0.0f);

    // The offline payout at the balance manager's start reads these before the first refresh.
    ComputeMultipliers();
    _generatorsOwned = GeneratorsOwned();
    _actualTimeToGenerate = ActualTimeToGenerate();
    _tDisplay = FromSeconds(_actualTimeToGenerate);
    // A business paid continuously earns from its first frame, before the first refresh.
    ComputeIncome();

    _placeholderIconImage = PlaceholderIcon != nullptr ? PlaceholderIcon->GetComponent<engine::Image>() : nullptr;

    SetText(LockedPriceNumber, BalanceManager->Currency.CreatePriceString(_gen->BaseCost, false, " ", false));
    SetText(LockedPriceWord, _gen->Name);

    if (IsEnhanced()) {
        ApplyEnhancedLook();
    } else {
        for (auto* o : ToDisableOnEnhance) {
            SetShown(o, true);
        }
        for (auto* o : ToEnableOnEnhance) {
            SetShown(o, false);
        }
    }
}

void SimpleGeneratorView::CalcPauseTS() {
    _pauseTS = 0.0f;
    if (!_svc) {
        return;
    }
    const LocalData local(GetEngine().GetSettings(), _pdata, &GetEngine().GetLog());
    // A pause never stored and a clock moved back behind it both mean no time away; a pause of
    // this process counts from its exact instant, not from the stamp's whole second.
    const engine::DateTime pausedAt = TransientData::PauseInstant(local.LastPauseTime());
    const engine::TimeSpan away = BalanceManager::AbsenceSince(pausedAt, _svc->GetServerDateTime());
    _pauseTS = static_cast<float>(std::chrono::duration<double>(away).count());
    if (!(_pauseTS >= 0.0f)) {
        _pauseTS = 0.0f;
    }
}

// --- The refresh ---------------------------------------------------------------------------

void SimpleGeneratorView::Update() {
    if (!_ready) {
        return;
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    if (frameTime < RefreshInterval) {
        frameTime += dt;
    } else {
        frameTime = 0.0f;
        Refresh();
    }
    // Production is paid frame by frame; only the labels and the state wait for the gate.
    if (_gen->AutomaticGeneration) {
        AutomaticProduction(dt);
    }
}

void SimpleGeneratorView::Refresh() {
    ComputeMultipliers();
    const auto owned = _pdata->OwnedGenerators.find(_gen->Id);
    _ownedAtRefresh = owned != _pdata->OwnedGenerators.end();
    _generatorsOwned = _ownedAtRefresh ? owned->second : 0;
    // The same cycle time as ActualTimeToGenerate(count); the walk over the halving counts is
    // made again only when the count or the cycle's terms moved.
    if (_cycleInputs.Changed(_generatorsOwned, _gen->TimeToGenerate, _gen->CountForHalfing)) {
        _baseCycle = _gen->CalculateGenerationTime(_generatorsOwned, 1);
    }
    _actualTimeToGenerate = _timeMultiplier == 0.0 ? _baseCycle : _baseCycle / _timeMultiplier;
    if (_timer->IsChained()) {
        // The cycle under way keeps its length; the ones after it take the new one.
        _timer->Chain(static_cast<float>(_actualTimeToGenerate));
    }
    if (!_timer->IsRunning()) {
        _tDisplay = FromSeconds(_actualTimeToGenerate);
    }

    // Days are not shown: a cycle longer than a day shows its hours within the day.
    const std::int64_t totalSeconds = _tDisplay.count() / engine::DateTime::TicksPerSecond;
    if (_timeShown.Changed(totalSeconds)) {
        SetText(GeneratorTimeView, ClockText(totalSeconds));
    }

    ComputeIncome();

    if (_gen->WillOverrideIcon) {
        SetShown(IconAnimation, false);
        SetShown(PlaceholderIcon, true);
        // The picture's name is copied only when it differs: the refresh runs five times a second.
        if (_placeholderIconImage != nullptr && _placeholderIconImage->Picture() != _gen->OverrideSource) {
            _placeholderIconImage->SetPicture(_gen->OverrideSource);
        }
    }

    UpdateState();
    if (_countShown.Changed(_generatorsOwned)) {
        SetText(CountView, std::to_string(_generatorsOwned));
    }
    UpdateProgressBar();
    UpdateIncomeLabels();
    UpdateMultiplier();
    UpdateMilestoneBar();

    if (_actualTimeToGenerate < 1.0) {
        if (GeneratorTimeView != nullptr) {
            SetShown(&GeneratorTimeView->GetGameObject(), false);
        }
        for (auto* label : {GeneratorAmmountNumber, GeneratorAmmountWord}) {
            if (label != nullptr) {
                label->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
            }
        }
    }
}

void SimpleGeneratorView::UpdateState() {
    const PlayerData& pd = *_pdata;
    const int id = _gen->Id;
    GeneratorState state;
    if (pd.ResearchedGenerators.count(id) == 0) {
        state = GeneratorState::Researchable;
    } else if (_ownedAtRefresh) {
        state = GeneratorState::Active;
    } else if (BalanceManager->Balance < _gen->BaseCost) {
        state = GeneratorState::Locked;
    } else if (_gen->IsDependent && pd.OwnedGenerators.count(_gen->RequiredOwnedGenerator) == 0) {
        state = GeneratorState::Locked;
    } else {
        state = GeneratorState::Unlockable;
    }
    // The price formulas read the state: an owned business sells at the geometric sum.
    _gen->State = state;
    OnStateChanged(state);
}

void SimpleGeneratorView::OnStateChanged(GeneratorState state) {
    if (state == _lastGeneratorState) {
        return;
    }
    switch (state) {
        case GeneratorState::Active:
            SetShown(UnlockedContainer, true);
            SetShown(LockedContainer, false);
            SetShown(ResearchContainer, false);
            break;
        case GeneratorState::Unlockable:
        case GeneratorState::Locked:
            SetShown(UnlockedContainer, false);
            SetShown(LockedContainer, true);
            SetShown(ResearchContainer, false);
            if (UnlockButton != nullptr) {
                UnlockButton->SetInteractable(state == GeneratorState::Unlockable);
            }
            break;
        case GeneratorState::Researchable:
            SetShown(UnlockedContainer, false);
            SetShown(LockedContainer, false);
            SetShown(ResearchContainer, true);
            break;
        case GeneratorState::Special:
        case GeneratorState::Unknown:
            break;
    }
    _lastGeneratorState = state;
}

void SimpleGeneratorView::ComputeIncome() {
    const double investorPrc = _pdata->Investors * static_cast<double>(_pdata->InvestorEffectiveness);
    const double income = _gen->CalculateIncome(_generatorsOwned, _profitMultiplier, investorPrc);
    const int adMultiplier = GameManager != nullptr ? GameManager->InternalProfitMultiplier : 1;
    _income = income * adMultiplier;
    _ips = _income / _actualTimeToGenerate;
}

void SimpleGeneratorView::AutomaticProduction(float frame) {
    if (_actualTimeToGenerate > frame) {
        // Cycles run back to back from the first frame on: waiting for a refresh between two
        // of them would make the screen earn less than the same time away.
        if (!_timer->IsRunning()) {
            const auto cycle = static_cast<float>(ActualTimeToGenerate());
            _timer->StartTimer(cycle);
            _timer->Chain(cycle);
        } else if (!_timer->IsChained()) {
            _timer->Chain(static_cast<float>(ActualTimeToGenerate()));
        }
        return;
    }
    // A cycle that fits into one frame cannot be counted by the timer: the business earns
    // its income per second over each frame instead.
    if (_timer->IsRunning()) {
        _timer->StopTimer(0.0);
    }
    Pay(_ips * frame, "continuous production");
}

engine::GameObject* SimpleGeneratorView::FastProductionFX() const {
    return IsEnhanced() ? EnhancedAutoFX : AutoGenerateParticleFX;
}

void SimpleGeneratorView::UpdateProgressBar() {
    const bool managed = _gen->AutomaticGeneration;
    if (!managed && _fxActive) {
        SetShown(FastProductionFX(), false);
        _fxActive = false;
        SetFill(ProgressBar, 0.0f);
    }
    if (managed && _actualTimeToGenerate <= ProgressAnimChangeThreshold) {
        if (!_fxActive) {
            SetFill(ProgressBar, 1.0f);
            SetShown(FastProductionFX(), true);
            _fxActive = true;
        }
    } else if (!_timer->IsRunning()) {
        SetFill(ProgressBar, 0.0f);
    }
}

void SimpleGeneratorView::UpdateIncomeLabels() {
    const Currency& currency = BalanceManager->Currency;
    const bool perSecond = _actualTimeToGenerate <= 1.0 && _gen->AutomaticGeneration;
    const double amount = perSecond ? _ips : _income;
    if (!_incomeShown.Changed(amount, perSecond)) {
        return;
    }
    if (perSecond) {
        SetMoneyLabels(currency, amount, GeneratorAmmountNumber, GeneratorAmmountWord, "DOLLARS / SEC", " / SEC");
    } else {
        SetMoneyLabels(currency, amount, GeneratorAmmountNumber, GeneratorAmmountWord, "DOLLARS", "");
    }
}

void SimpleGeneratorView::UpdateMultiplier() {
    constexpr int Largest = std::numeric_limits<int>::max();
    const double balance = BalanceManager->Balance;
    // Counted at the start of this refresh, which buys nothing before it comes here.
    const int owned = _generatorsOwned;
    int m = GameManager != nullptr ? GameManager->BuyMultiplier : 1;
    if (m == 0) {
        m = _gen->GetMaxNumberBuyable(balance, owned);
        if (m == 0 || m == std::numeric_limits<int>::min()) {
            m = Largest;
        }
    }
    if (m == Largest) {
        // Nothing is affordable in the as-many-as-possible mode: offer one unit.
        m = 1;
    }
    if (_multiplierShown.Changed(m)) {
        SetText(MultiplierText, std::to_string(m));
    }

    // The price is two powers; it moves only with the quantity, the count or the price terms.
    if (_priceInputs.Changed(m, owned, _gen->State, _gen->IncrementFactor, _gen->BaseCost)) {
        _price = _gen->CalculatePrice(m, owned);
    }
    const double price = _price;
    // A price that is not a number is never affordable.
    const bool affordable = balance >= price;
    if (BuyButton != nullptr) {
        BuyButton->SetInteractable(affordable);
    }
    _curMultiplier = m;
    if (_priceShown.Changed(price)) {
        SetMoneyLabels(BalanceManager->Currency, price, MultiplierButtonCostNumber, MultiplierButtonCostWord, "DOLLARS",
                       "");
    }
}

void SimpleGeneratorView::UpdateMilestoneBar() {
    const float span = static_cast<float>(static_cast<std::int64_t>(LevelProgThreshold) - PrevLevelProgThreshold);
    const float x = static_cast<float>(static_cast<std::int64_t>(_generatorsOwned) - PrevLevelProgThreshold) / span;
    // Equal thresholds (before the milestone tracker sets them) leave no span to fill.
    SetFill(LevelProgressBar, std::isfinite(x) ? x - std::trunc(x) : 0.0f);
}

// --- Timer events --------------------------------------------------------------------------

void SimpleGeneratorView::OnGenerationTick(const TimerEventArgs& e) {
    _tDisplay = FromSeconds(static_cast<double>(e.Duration) - e.CurrentTime);
    if (_actualTimeToGenerate > ProgressAnimChangeThreshold) {
        SetFill(ProgressBar, e.PercentComplete);
    }
}

void SimpleGeneratorView::timer_Stopped(const StoppedTimerEventArgs& e) {
    if (_actualTimeToGenerate > ProgressAnimChangeThreshold) {
        SetFill(ProgressBar, 0.0f);
    }
    _tDisplay = FromSeconds(_actualTimeToGenerate);
    const double investorPrc = _pdata->Investors * static_cast<double>(_pdata->InvestorEffectiveness);
    const int adMultiplier = GameManager != nullptr ? GameManager->InternalProfitMultiplier : 1;
    Pay(_gen->CalculateIncome(_generatorsOwned, _profitMultiplier, investorPrc) * adMultiplier * e.Times,
        "completed cycles");
}

void SimpleGeneratorView::Pay(double amount, const char* why) {
    // Income that is not a number or negative can only come from a damaged multiplier and
    // pays nothing; income beyond the double range pays the most there is, which ends the
    // game through the balance rather than being lost.
    if (!(amount >= 0.0)) {
        Log(fmt::format("SimpleGeneratorView {}: {} would pay {}; nothing is paid", _gen->Id, why, amount));
        return;
    }
    BalanceManager->AddBalance(std::min(amount, MaxMoney));
}

// --- Player actions ------------------------------------------------------------------------

void SimpleGeneratorView::Generate() {
    if (!_ready || _gen->AutomaticGeneration || _timer->IsRunning()) {
        return;
    }
    _timer->StartTimer(static_cast<float>(_actualTimeToGenerate));
}

void SimpleGeneratorView::BuyGenerator() {
    if (!_ready) {
        return;
    }
    // The button shows the state of the last refresh; a tap is checked against the balance
    // of this moment, so quick taps never buy more than the money covers.
    const double price = BalanceManager::PriceOfUnits(*_gen, _curMultiplier, GeneratorsOwned());
    if (!(BalanceManager->Balance >= price)) {
        Log(fmt::format("Purchase of {} units of business {} refused: the balance does not cover {}", _curMultiplier,
                        _gen->Id, BalanceManager::FormatAmount(price)));
        Refresh();
        return;
    }
    if (_timer->IsRunning()) {
        // The part of the cycle already done is paid now: the new units start a new cycle.
        const double done = _timer->Elapsed();
        const double duration = _timer->Duration();
        _timer->StopTimer(0.0);
        if (duration > 0.0) {
            Pay(std::min(done / duration, 1.0) * _income, "the finished part of a cycle");
        }
    }
    BalanceManager->BuyGenerator(*_gen, _curMultiplier, false);
    Refresh();
}

void SimpleGeneratorView::Unlock() {
    if (!_ready) {
        return;
    }
    // The unlock buys the first unit only: a tap that lands after it (the panel changes at
    // the next refresh on the phone) buys nothing more.
    if (_pdata->OwnedGenerators.count(_gen->Id) > 0) {
        Log(fmt::format("Unlock of business {} refused: it is owned already", _gen->Id));
        Refresh();
        return;
    }
    if (!(BalanceManager->Balance >= _gen->BaseCost)) {
        Log(fmt::format("Unlock of business {} refused: the balance does not cover its price", _gen->Id));
        Refresh();
        return;
    }
    if (_gen->IsDependent && _pdata->OwnedGenerators.count(_gen->RequiredOwnedGenerator) == 0) {
        Log(fmt::format("Unlock of business {} refused: business {} is not owned", _gen->Id,
                        _gen->RequiredOwnedGenerator));
        return;
    }
    if (TransitionFX != nullptr) {
        TransitionFX->Play();
    }
    BalanceManager->BuyGenerator(*_gen, false);
    Refresh();
}

void SimpleGeneratorView::Research() {
    if (!_ready) {
        return;
    }
    if (_pdata->ResearchedGenerators.count(_gen->Id) > 0) {
        // Researched already: the coins must not be taken twice.
        return;
    }
    fe::IAPManager* iap = BalanceManager->IAPManager != nullptr ? BalanceManager->IAPManager : GlobalRefs::IAP;
    if (iap == nullptr) {
        Log("Research has no coin store in the scene; nothing is researched.");
        return;
    }
    const int coins = iap->Coins();
    if (coins < _gen->CoinPrice) {
        NotEnoughCoinsScreen::ShowOn(NotEnoughCoinsPopup, _gen->CoinPrice);
        return;
    }
    if (_gen->IsDependent && _pdata->OwnedGenerators.count(_gen->RequiredOwnedGenerator) == 0) {
        SetShown(DependentGeneratorMissingPopup, true);
        return;
    }
    iap->SetCoins(coins - _gen->CoinPrice);
    _pdata->ResearchedGenerators[_gen->Id] = true;
    BalanceManager->BuyGenerator(*_gen, true);
    if (TransitionFX != nullptr) {
        TransitionFX->Play();
    }
    Analytics::CustomEvent(AnalyticsStrings::RESEARCH_ZEPPELIN);
    Refresh();
}

// --- Enhanced look -------------------------------------------------------------------------

void SimpleGeneratorView::EnhanceGenerator() {
    if (!_ready) {
        return;
    }
    SetIsEnhanced(true);
    ApplyEnhancedLook();
}

void SimpleGeneratorView::ShowEnhanceConfirm() {
    if (!_ready) {
        return;
    }
    auto* window = EnhanceConfirm != nullptr ? EnhanceConfirm->GetComponent<EnhancementWindow>() : nullptr;
    if (window == nullptr) {
        Log(fmt::format("Business {} has no enhancement window in the scene; nothing is offered.", _gen->Id));
        return;
    }
    window->Show(*this);
    Analytics::CustomEvent(fmt::format("ENHANCE_WINDOW_{}_OPEN", _gen->Id));
}

void SimpleGeneratorView::EnhanceClick() {
    if (!_ready) {
        return;
    }
    if (IsEnhanced()) {
        Log(fmt::format("Enhancement of business {} refused: it is enhanced already", _gen->Id));
        SetShown(EnhanceConfirm, false);
        return;
    }
    if (_pdata->OwnedGenerators.count(_gen->Id) == 0) {
        Log(fmt::format("Enhancement of business {} refused: the business is not owned", _gen->Id));
        return;
    }
    fe::IAPManager* iap = BalanceManager->IAPManager != nullptr ? BalanceManager->IAPManager : GlobalRefs::IAP;
    if (iap == nullptr) {
        Log("Enhancement has no coin store in the scene; nothing is enhanced.");
        return;
    }
    const int coins = iap->Coins();
    if (coins < _gen->EnhancePrice) {
        NotEnoughCoinsScreen::ShowOn(NotEnoughCoinsPopup, _gen->EnhancePrice);
        Analytics::CustomEvent(fmt::format("ENHANCE_WINDOW_{}_CLICK_NOCOINS", _gen->Id));
        return;
    }
    EnhanceGenerator();
    Analytics::CustomEvent(fmt::format("ENHANCE_WINDOW_{}_BUY", _gen->Id));
    iap->SetCoins(coins - _gen->EnhancePrice);
    // The coins taken and the enhancement reach the device in this one flush.
    _pdata->Save();
    SetShown(EnhanceConfirm, false);
}

void SimpleGeneratorView::ApplyEnhancedLook() {
    // The gold pictures carry their own colours, so they are drawn untinted.
    const auto gild = [](engine::Image* image, const std::string& picture) {
        if (image != nullptr) {
            image->SetPicture(picture);
            image->SetColor(engine::Color::White());
        }
    };
    const auto imageOf = [](engine::Button* button) {
        return button != nullptr ? button->GetGameObject().GetComponent<engine::Image>() : nullptr;
    };
    gild(imageOf(UnlockButton), "unlock_enhanced");
    gild(ProgressBGImage, EnhancedProgressBG);
    gild(ProgressBar, EnhancedProgressFill);
    gild(imageOf(BuyButton), EnhancedBuySprite);
    for (auto* label : {MultiplierButtonCostNumber, MultiplierText}) {
        if (label != nullptr) {
            label->SetColor(BuyBaseColor);
        }
    }
    if (MultiplierButtonCostWord != nullptr) {
        MultiplierButtonCostWord->SetColor(MoneyTextColor);
    }
    for (auto* label : {GeneratorAmmountNumber, GeneratorAmmountWord}) {
        if (label != nullptr) {
            label->SetColor(ProgressTextColor);
        }
    }
    _gen->WillOverrideIcon = true;
    _gen->OverrideSource = EnhancedIconSprite;
    for (auto* o : ToEnableOnEnhance) {
        SetShown(o, true);
    }
    for (auto* o : ToDisableOnEnhance) {
        SetShown(o, false);
    }
    SetShown(EnhanceButton, false);
}

// --- Lifecycle -----------------------------------------------------------------------------

void SimpleGeneratorView::OnPause() {
    if (_ready) {
        _timer->Save();
    }
}

void SimpleGeneratorView::OnResume() {
    if (!_ready) {
        return;
    }
    if (_svc) {
        CalcPauseTS();
    }
    _timer->Restore(_pauseTS);
}

void SimpleGeneratorView::OnQuit() {
    if (_ready && !GameInitializer::NO_PREF_SAVE) {
        _timer->ResetSave();
    }
}

void SimpleGeneratorView::OnApplicationQuit() {
    // The engine's own notice: whatever the developer flag says, no cycle is kept as running.
    if (_ready) {
        _timer->ResetSave();
    }
}

void SimpleGeneratorView::OnDestroy() { _connections.clear(); }

void SimpleGeneratorView::Log(const std::string& line) const { GetEngine().GetLog().Write(line); }

}  // namespace fe
