#include "economy/Generator.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Saturate.h"

namespace fe {

double Generator::CalculatePrice(int count, int owned) const {
    switch (State) {
        case GeneratorState::Unlockable:
        case GeneratorState::Locked:
            return BaseCost;
        case GeneratorState::Active: {
            const double factor = IncrementFactor;
            // The sum of the prices of units owned+1 ... owned+count, in one fixed order
            // of operations so that a price is the same wherever it is computed.
            const double sum = std::pow(factor, owned) * (std::pow(factor, count) - 1.0);
            return sum / (factor - 1.0) * BaseCost;
        }
        default:
            return 0.0;
    }
}

float Generator::CalculateGenerationTime(int count, int timeMultiplier) const {
    int halvings = 0;
    for (const int threshold : CountForHalfing) {
        if (count >= threshold) {
            ++halvings;
        }
    }
    // The divisor is an integer product; a long halving array or a large multiplier
    // clamps it at the int limits instead of wrapping to zero or a negative.
    int divisor = 0;
    if (timeMultiplier != 0) {
        if (halvings > 31) {
            divisor = timeMultiplier > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
        } else {
            const std::int64_t product = static_cast<std::int64_t>(timeMultiplier) * (std::int64_t{1} << halvings);
            divisor = engine::SaturateToInt(product);
        }
    }
    return TimeToGenerate / static_cast<float>(divisor);
}

double Generator::CalculateIncome(double count, double profitMultiplier, double investorPrc) const {
    const double income = BaseGeneration * count * profitMultiplier;
    if (investorPrc == 0.0) {
        return income;
    }
    return income + income * investorPrc;
}

double Generator::GetIncomeOverDuration(double durationSeconds, double count, double profitMultiplier,
                                        [[maybe_unused]] double timeMultiplier, double investorPrc,
                                        float actualTimeToGenerate) const {
    const double cycleTime = actualTimeToGenerate;
    if (!(cycleTime > 0.0) || !std::isfinite(cycleTime) || !(durationSeconds >= 0.0)) {
        return 0.0;
    }
    const double cycles = std::floor(durationSeconds / cycleTime);
    // No whole cycle earns nothing, even when one cycle's income has run to infinity.
    if (cycles == 0.0) {
        return 0.0;
    }
    return CalculateIncome(count, profitMultiplier, investorPrc) * cycles;
}

double Generator::GetIncomeOverDuration(engine::TimeSpan duration, double count, double profitMultiplier,
                                        double timeMultiplier, double investorPrc, float actualTimeToGenerate) const {
    const double seconds = std::chrono::duration<double>(duration).count();
    return GetIncomeOverDuration(seconds, count, profitMultiplier, timeMultiplier, investorPrc, actualTimeToGenerate);
}

int Generator::GetMaxNumberBuyable(double b, int o) const {
    const double factor = IncrementFactor;
    const double x = (factor - 1.0) * b / (BaseCost * std::pow(factor, o)) + 1.0;
    return engine::SaturateToInt(std::floor(std::log(x) / std::log(factor)));
}

}  // namespace fe
