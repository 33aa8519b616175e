#include "platform/OnlineServiceIds.h"

#include <gtest/gtest.h>

#include "progression/StoreAchievementDB.h"

namespace fe {
namespace {

// The web service accepts only the ids in the shared list, so the game's table must report
// exactly those, in the same order.
TEST(OnlineServiceIdsTest, TheGamesAchievementTableUsesTheServicesIds) {
    StoreAchievementDB::Load();
    const auto& entries = StoreAchievementDB::StoreAchievements();
    ASSERT_EQ(entries.size(), platform::StoreAchievementIds.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].AchievementId, platform::StoreAchievementIds[i]) << "entry " << i;
    }
}

}  // namespace
}  // namespace fe
