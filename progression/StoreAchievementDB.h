#pragma once

#include <cstddef>
#include <vector>

#include "progression/StoreAchievementItem.h"

namespace fe {

// The game-services achievement table. Entries leave it once reported, for the rest of
// the run of the app; the next Load() brings them all back.
class StoreAchievementDB {
public:
    StoreAchievementDB() = delete;

    static constexpr std::size_t EntryCount = 87;

    // The entries not reported yet, in table order; empty until Load().
    static std::vector<StoreAchievementItem>& StoreAchievements();

    // The whole table in table order, reported entries included (for the achievements screen).
    static std::vector<StoreAchievementItem> Table();

    // Builds the whole table afresh, group by group, in place of any earlier one.
    static void Load();
};

}  // namespace fe
