#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/IGameService.h"
#include "economy/GeneratorState.h"
#include "economy/TimerEventArgs.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Connection.h"
#include "engine/DateTime.h"
#include "engine/LastSeen.h"

namespace fe {
namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class ParticleEffect;
}  // namespace engine

class BalanceManager;
class GameManager;
class Generator;
class OfflineTimer;
class PlayerData;

// The controller and view of one business: starts cycles on a tap or by its manager, pays
// completed cycles, shows count, income, cycle time and progress, sells units in the chosen
// quantity, unlocks and researches the business, and keeps its cycle across pauses.
// The display refreshes about five times a second; the timer keeps frame accuracy.
class SimpleGeneratorView : public engine::Component {
public:
    static constexpr float RefreshInterval = 0.2f;

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // The tap on the business: starts a manual cycle.
    void Generate();
    // The buy button.
    void BuyGenerator();
    void Unlock();
    void Research();
    // Marks the business enhanced and gives it the enhanced look; also run at start for a
    // business that already is enhanced.
    void EnhanceGenerator();
    // The enhance button: offers the enhancement in its window.
    void ShowEnhanceConfirm();
    // The enhancement window's buy button. It checks the business itself (owned, not enhanced
    // yet, the coins) and ends in one save that holds the coins taken and the enhancement.
    void EnhanceClick();

    OfflineTimer* GetTimer() const { return _timer; }
    Generator* Model() const { return _gen; }
    int GeneratorsOwned() const;
    bool IsEnhanced() const;
    // Enhancement is one-way: any value marks the business enhanced, once.
    void SetIsEnhanced(bool value);
    double ProfitMultiplier() const;
    double TimeMultiplier() const;
    // The actual cycle time in seconds with every speed-up.
    double ActualTimeToGenerate() const;
    // The same for a count of units the caller has looked up already.
    double ActualTimeToGenerate(int owned) const;
    // Values of the last refresh, for the offline payout and the tests.
    double Income() const { return _income; }
    double IncomePerSecond() const { return _ips; }
    int CurMultiplier() const { return _curMultiplier; }
    // The count of units the last refresh read and the cycle time it worked out from it, which
    // is ActualTimeToGenerate(count) for as long as no refresh came since.
    int CountAtRefresh() const { return _generatorsOwned; }
    double CycleAtRefresh() const { return _actualTimeToGenerate; }
    GeneratorState LastState() const { return _lastGeneratorState; }

    // Set in the scene.
    float ProgressAnimChangeThreshold = 0.2f;
    int PrevLevelProgThreshold = 20;
    int LevelProgThreshold = 20;
    fe::BalanceManager* BalanceManager = nullptr;
    fe::GameManager* GameManager = nullptr;
    engine::GameObject* UnlockedContainer = nullptr;
    engine::GameObject* LockedContainer = nullptr;
    engine::GameObject* ResearchContainer = nullptr;
    engine::Button* UnlockButton = nullptr;
    engine::Button* ResearchButton = nullptr;
    engine::Label* LockedPriceNumber = nullptr;
    engine::Label* LockedPriceWord = nullptr;
    engine::Label* MultiplierButtonCostNumber = nullptr;
    engine::Label* MultiplierButtonCostWord = nullptr;
    engine::Label* GeneratorAmmountNumber = nullptr;
    engine::Label* GeneratorAmmountWord = nullptr;
    engine::Label* CountView = nullptr;
    engine::Image* ProgressBar = nullptr;
    engine::Label* GeneratorTimeView = nullptr;
    engine::Label* ProfitMultiplierView = nullptr;
    engine::Label* SpeedMultiplierView = nullptr;
    engine::GameObject* IconAnimation = nullptr;
    engine::GameObject* PlaceholderIcon = nullptr;
    engine::Image* LevelProgressBar = nullptr;
    engine::GameObject* NotEnoughCoinsPopup = nullptr;
    engine::GameObject* DependentGeneratorMissingPopup = nullptr;
    engine::GameObject* AutoGenerateParticleFX = nullptr;
    engine::ParticleEffect* TransitionFX = nullptr;
    std::string EnhancedBuySprite;
    std::string EnhancedBuySpritePressed;
    std::string EnhancedProgressBG;
    std::string EnhancedProgressFill;
    std::string EnhancedIconSprite;
    std::string BaseSprite;
    engine::GameObject* EnhancedAutoFX = nullptr;
    engine::Image* ProgressBGImage = nullptr;
    engine::GameObject* EnhanceConfirm = nullptr;
    engine::Color BuyBaseColor = engine::Color::White();
    engine::Color MoneyTextColor = engine::Color::White();
    engine::Color ProgressTextColor = engine::Color::White();
    engine::GameObject* EnhanceButton = nullptr;
    std::vector<engine::GameObject*> ToEnableOnEnhance;
    std::vector<engine::GameObject*> ToDisableOnEnhance;
    engine::Label* MultiplierText = nullptr;
    engine::Button* BuyButton = nullptr;
    // Starts full, so the first frame shows the card in its true state rather than as built.
    float frameTime = RefreshInterval;

    // Brings the row up to date now rather than at its next refresh, so that the buy button
    // buys what the buy-quantity toggle says at once.
    void Refresh();

private:
    void ComputeMultipliers();
    // One cycle's income and the income per second, from the values of the last refresh.
    void ComputeIncome();
    void CalcPauseTS();
    void UpdateState();
    void OnStateChanged(GeneratorState state);
    void UpdateMultiplier();
    void OnGenerationTick(const TimerEventArgs& e);
    void timer_Stopped(const StoppedTimerEventArgs& e);
    void OnPause();
    void OnResume();
    void OnQuit();
    // Runs every frame of a managed business: keeps its cycles chained, or pays a cycle
    // shorter than the frame continuously.
    void AutomaticProduction(float frame);
    void UpdateProgressBar();
    void UpdateIncomeLabels();
    void UpdateMilestoneBar();
    void ApplyEnhancedLook();
    engine::GameObject* FastProductionFX() const;
    // Pays an amount into the balance, kept within what the balance can take.
    void Pay(double amount, const char* why);
    // The record and the model before Start has looked them up, for the offline payout.
    const PlayerData* Record() const;
    const Generator* Gen() const;
    void Log(const std::string& line) const;

    Generator* _gen = nullptr;
    PlayerData* _pdata = nullptr;
    int _curMultiplier = 1;
    GeneratorState _lastGeneratorState = GeneratorState::Unknown;
    double _income = 0.0;
    double _ips = 0.0;
    double _actualTimeToGenerate = 0.0;
    engine::TimeSpan _tDisplay{};
    engine::Image* _placeholderIconImage = nullptr;
    double _profitMultiplier = 1.0;
    double _timeMultiplier = 0.0;
    int _generatorsOwned = 0;
    // Whether the record held a count for the business at the last refresh; the state reads it.
    bool _ownedAtRefresh = false;
    OfflineTimer* _timer = nullptr;
    std::shared_ptr<IGameService> _svc;
    float _pauseTS = 0.0f;
    bool _fxActive = false;
    // What the labels show, so a refresh formats only the numbers that moved.
    engine::LastSeen<std::int64_t> _timeShown;
    engine::LastSeen<int> _countShown;
    engine::LastSeen<double, bool> _incomeShown;
    engine::LastSeen<int> _multiplierShown;
    engine::LastSeen<double> _priceShown;
    // What the buy button's price was worked out from, and that price.
    engine::LastSeen<int, int, GeneratorState, double, double> _priceInputs;
    double _price = 0.0;
    // What the cycle time before the speed-ups was worked out from, and that time.
    engine::LastSeen<int, float, std::vector<int>> _cycleInputs;
    float _baseCycle = 0.0f;
    // The lifecycle and timer handlers; they go at the destroy step.
    std::vector<engine::Connection> _connections;
    bool _ready = false;
};

}  // namespace fe
