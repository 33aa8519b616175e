#pragma once

#include <cstddef>
#include <vector>

#include "progression/Badge.h"

namespace fe {

class PlayerData;

// The fixed badge table, in table order, with each badge's earned state of this run.
//
// The generated tycoon steps all carry Badge::TycoonId, so the player record cannot
// name them apart. Their conditions are nested (each step asks for more units of every
// business than the one before, and the table lists them in that order), so the steps
// are always earned from the lowest up: the record keeps one TycoonId per earned step,
// and k copies of it mean the first k steps are earned.
class BadgeDb {
public:
    BadgeDb() = delete;

    static constexpr std::size_t BadgeCount = 62;

    // The badges in table order; empty until Load(). The tracker sets IsEarned.
    static std::vector<Badge>& Badges();

    // Builds the table afresh, in place of any earlier one, and marks each badge earned
    // when the record's EarnedBadges holds its id (for tycoon steps, see above).
    static void Load(const PlayerData& pdata);
    // Writes the ids of the earned badges into EarnedBadges, in table order, in place
    // of its earlier contents, and saves the record.
    static void Save(PlayerData& pdata);

    // The first badge of the table with this id, or nullptr.
    static Badge* Find(int id);
};

}  // namespace fe
