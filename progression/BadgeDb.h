#pragma once

#include <cstddef>
#include <vector>

#include "progression/Badge.h"

namespace fe {

class PlayerData;

// The fixed badge table, in table order, with each badge's earned state of this run. Every
// badge has its own id, the generated tycoon steps too, so the record names each earned one.
class BadgeDb {
public:
    BadgeDb() = delete;

    static constexpr std::size_t BadgeCount = 62;

    // The badges in table order; empty until Load(). The tracker sets IsEarned.
    static std::vector<Badge>& Badges();

    // Builds the table afresh, in place of any earlier one, and marks each badge earned
    // when the record's EarnedBadges holds its id. A record of older versions that holds
    // Badge::LegacyTycoonId marks earned exactly the tycoon steps whose condition holds now.
    static void Load(const PlayerData& pdata);
    // Writes the ids of the earned badges into EarnedBadges, in table order, in place
    // of its earlier contents, and saves the record.
    static void Save(PlayerData& pdata);

    // Whether the fixed table has a badge with this id; answers before Load() too, so the
    // scene build can check the pictures it places.
    static bool IsTableId(int id);
    // The first badge of the table with this id, or nullptr.
    static Badge* Find(int id);
};

}  // namespace fe
