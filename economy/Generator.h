#pragma once

#include <string>
#include <vector>

#include "economy/GeneratorState.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "progression/Level.h"

namespace fe {

// One business: its configuration, set when the scene is built, and the pure
// formulas over it. Everything that changes while playing (units owned,
// multipliers, managers) lives in the player state and is passed in, so none of
// the formulas changes anything. It sits on the business's scene object beside
// its controller and its production timer.
class Generator : public engine::Component {
public:
    // Key of this business in every per-business map and table.
    int Id = 0;
    std::string Name;
    // Price of the first unit and base of the geometric prices.
    double BaseCost = 0.0;
    GeneratorState State = GeneratorState::Locked;
    // Coins that researching the business costs.
    int CoinPrice = 0;
    // Coins that enhancing the business costs.
    int EnhancePrice = 60;
    // Ratio by which each further unit costs more than the one before; above 1.
    double IncrementFactor = 1.0;
    // Income of one unit per cycle before any multiplier.
    double BaseGeneration = 0.0;
    // True while a manager runs the business.
    bool AutomaticGeneration = false;
    float Efficency = 1.0F;
    // Seconds of one cycle with one unit and no speed-ups.
    float TimeToGenerate = 0.0F;
    // Unit counts at which the cycle time halves; need not be sorted.
    std::vector<int> CountForHalfing{25, 50, 100, 200, 300, 400};
    // The business that must be owned first, when IsDependent.
    int RequiredOwnedGenerator = 0;
    bool IsDependent = false;
    // When true the controller shows OverrideSource instead of the animated icon.
    bool WillOverrideIcon = false;
    // Name of the picture in the picture registry.
    std::string OverrideSource;
    // The milestone rung the business stands on. Never stored: the milestone tracker works
    // it out from the units owned at every start.
    Level CurrentLevel;

    // The price of count further units when owned are owned. A business not yet
    // owned (unlockable or locked) sells its first unit at BaseCost whatever count is.
    double CalculatePrice(int count, int owned) const;

    // Seconds of one cycle with count units: TimeToGenerate over timeMultiplier
    // times 2 for each halving count reached. A zero multiplier never completes a
    // cycle (infinite time).
    float CalculateGenerationTime(int count, int timeMultiplier) const;

    // Income of one cycle; investorPrc is the investor bonus as a fraction.
    double CalculateIncome(double count, double profitMultiplier, double investorPrc) const;

    // Income of the whole cycles of actualTimeToGenerate seconds that fit into the
    // duration; the rest of the duration earns nothing. The cycle time is the one
    // the business's controller computes, with every speed-up; timeMultiplier is
    // not used. A cycle time that is not positive and finite, or a duration that
    // is negative or NaN, fits no cycle.
    double GetIncomeOverDuration(double durationSeconds, double count, double profitMultiplier, double timeMultiplier,
                                 double investorPrc, float actualTimeToGenerate) const;
    double GetIncomeOverDuration(engine::TimeSpan duration, double count, double profitMultiplier,
                                 double timeMultiplier, double investorPrc, float actualTimeToGenerate) const;

    // How many units the money b buys when o are owned, from the closed form of
    // the price sum; may be one more than b covers by a rounding error.
    int GetMaxNumberBuyable(double b, int o) const;
};

}  // namespace fe
