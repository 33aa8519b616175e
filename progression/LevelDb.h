#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "progression/Level.h"

namespace fe {

// The milestone ladder shared by all businesses: rung r covers the unit counts from the
// NextLevelCount of rung r - 1 (0 for rung 0) up to one below its own.
class LevelDb {
public:
    LevelDb() = delete;

    static constexpr std::size_t LevelCount = 63;

    // The rungs in ladder order; empty until Load().
    static const std::vector<Level>& Levels();

    // Builds the ladder afresh, in place of any earlier one.
    static void Load();

    // The first rung whose NextLevelCount is above count; rung 0 once count is past
    // the top of the ladder, which then grants nothing more.
    static Level CalculateLevel(int count);
    // The rung before the one CalculateLevel gives: nullopt below the first milestone,
    // the last rung once count is past the top.
    static std::optional<Level> CalculatePreviousLevel(int count);
};

}  // namespace fe
