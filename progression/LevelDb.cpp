#include "progression/LevelDb.h"

#include <algorithm>
#include <array>
#include <utility>

namespace fe {
namespace {

struct Rung {
    int NextLevelCount;
    RewardType Type;
    int Value;
};

constexpr RewardType Speed = RewardType::SpeedUpgrade;
constexpr RewardType Profit = RewardType::ProfitUpgrade;

// Row 43 repeats the 7000 of row 42, so no count ever enters it; it stays so that the
// rung positions of the ladder do not move.
constexpr std::array<Rung, LevelDb::LevelCount> LADDER = {{
    {25, Speed, 2},    {50, Speed, 2},        {75, Speed, 2},     {100, Profit, 2},  {200, Profit, 2},
    {300, Profit, 2},  {400, Profit, 20},     {500, Profit, 4},   {600, Profit, 4},  {700, Profit, 4},
    {800, Profit, 4},  {900, Profit, 4},      {1000, Profit, 5},  {1100, Profit, 4}, {1200, Profit, 4},
    {1300, Profit, 4}, {1400, Profit, 4},     {1500, Profit, 4},  {1600, Profit, 4}, {1700, Profit, 4},
    {1800, Profit, 4}, {1900, Profit, 4},     {2000, Profit, 5},  {2250, Profit, 2}, {2500, Profit, 2},
    {2750, Profit, 2}, {3000, Profit, 5},     {3250, Profit, 2},  {3500, Profit, 2}, {3750, Profit, 2},
    {4000, Profit, 5}, {4250, Profit, 2},     {4500, Profit, 2},  {4750, Profit, 2}, {5000, Profit, 5},
    {5250, Profit, 3}, {5500, Profit, 3},     {5750, Profit, 3},  {6000, Profit, 5}, {6250, Profit, 3},
    {6500, Profit, 3}, {6750, Profit, 3},     {7000, Profit, 5},  {7000, Profit, 3}, {7250, Profit, 3},
    {7500, Profit, 3}, {7777, Profit, 3},     {8000, Profit, 3},  {8200, Profit, 3}, {8400, Profit, 3},
    {8600, Profit, 3}, {8800, Profit, 3},     {9000, Profit, 3},  {9100, Profit, 3}, {9200, Profit, 3},
    {9300, Profit, 3}, {9400, Profit, 3},     {9500, Profit, 3},  {9600, Profit, 3}, {9700, Profit, 3},
    {9800, Profit, 3}, {9999, Profit, 19999}, {10000, Profit, 5},
}};

std::vector<Level> _levels;

// Index of the first rung whose count is above count, or the ladder's size past the
// top. The counts never fall along the ladder, so a binary search finds the same rung
// as a walk from the bottom; trackers ask for every business every frame.
std::size_t FirstAbove(int count) {
    const auto it = std::upper_bound(_levels.begin(), _levels.end(), count,
                                     [](int n, const Level& level) { return n < level.NextLevelCount; });
    return static_cast<std::size_t>(it - _levels.begin());
}

}  // namespace

const std::vector<Level>& LevelDb::Levels() { return _levels; }

void LevelDb::Load() {
    std::vector<Level> levels;
    levels.reserve(LADDER.size());
    for (const Rung& rung : LADDER) {
        levels.push_back(Level{static_cast<int>(levels.size()), rung.NextLevelCount, rung.Type, rung.Value});
    }
    _levels = std::move(levels);
}

Level LevelDb::CalculateLevel(int count) {
    const std::size_t i = FirstAbove(count);
    if (i < _levels.size()) {
        return _levels[i];
    }
    return _levels.empty() ? Level{} : _levels.front();
}

std::optional<Level> LevelDb::CalculatePreviousLevel(int count) {
    const std::size_t i = FirstAbove(count);
    if (i == 0) {
        return std::nullopt;
    }
    return _levels[i - 1];
}

}  // namespace fe
