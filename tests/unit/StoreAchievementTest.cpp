#include <gtest/gtest.h>

#include "app/GlobalRefs.h"
#include "app/ProcessStateGuard.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "progression/StoreAchievement.h"
#include "progression/StoreAchievementDB.h"
#include "support/ControlScene.h"

namespace fe::test {
namespace {

// The check runs on the first frame after a whole second has gathered, reports each met entry
// once and drops it for the rest of the run; an entry met later is reported at the next check.
TEST(StoreAchievementTest, AMetEntryIsReportedOnceAboutASecondLaterAndAnotherWhenItIsMet) {
    ProcessStateGuard::Reset();
    ControlScene scene;
    PlayerData player;
    player.OwnedGenerators[0] = 100;
    GlobalRefs::PlayerData = &player;
    StoreAchievementDB::Load();
    scene.root->AddComponent<StoreAchievement>();
    const auto reports = [&] { return scene.log.Count("fareempire_ach_001 report"); };

    for (int i = 0; i < 59; ++i) {
        scene.Frame();
    }
    EXPECT_EQ(reports(), 0U) << "less than a second gathered";
    for (int i = 0; i < 3; ++i) {
        scene.Frame();
    }
    EXPECT_EQ(reports(), 1U);
    EXPECT_EQ(StoreAchievementDB::StoreAchievements().size(), StoreAchievementDB::EntryCount - 1);
    for (int i = 0; i < 180; ++i) {
        scene.Frame();
    }
    EXPECT_EQ(reports(), 1U) << "reported again in the same run";

    player.OwnedGenerators[0] = 1000;
    for (int i = 0; i < 70; ++i) {
        scene.Frame();
    }
    EXPECT_EQ(scene.log.Count("fareempire_ach_011 report"), 1U);

    // A reset is counted in the stored settings, apart from the record.
    EXPECT_EQ(scene.log.Count("fareempire_ach_071 report"), 0U);
    scene.settings.SetInt(LocalData::ResetsKey, 1);
    for (int i = 0; i < 70; ++i) {
        scene.Frame();
    }
    EXPECT_EQ(scene.log.Count("fareempire_ach_071 report"), 1U);
    GlobalRefs::PlayerData = nullptr;
    ProcessStateGuard::Reset();
}

}  // namespace
}  // namespace fe::test
