/*
 * Follows badges from their conditions to the player. The first tests call Check and ObjectiveText
 * on table entries with a hand-made context. The next group runs the tracker in a cut-down game
 * scene: a frame notices that a condition holds, pays the reward, records the id and announces the
 * badge. The last tests cover the notification card, its closing delay and its queue. The badge
 * table and the statistics are shared by the whole process, so tests reload the one and compare
 * the other with a value taken beforehand where it matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Label.h"
#include "progression/Badge.h"
#include "progression/BadgeDb.h"
#include "progression/BadgeNotificationHandler.h"
#include "progression/BadgeReference.h"
#include "progression/BadgeTracker.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"
#include "scenes/BadgesScreenBuilder.h"
#include "scenes/Palette.h"
#include "scenes/UiBuilder.h"
#include "support/BalanceFixture.h"
#include "support/ControlScene.h"
#include "support/TestLog.h"

namespace fe {
namespace {

// Clears the map first, so the record holds exactly these businesses, with ids from 0 up, and a
// second call cannot leave units from the first behind.
void OwnEvery(PlayerData& pdata, int businesses, int units) {
    pdata.OwnedGenerators.clear();
    for (int id = 0; id < businesses; ++id) {
        pdata.OwnedGenerators[id] = units;
    }
}

// Starts from an empty map like OwnEvery, so the number of hired managers is exactly the one asked
// for.
void Hire(PlayerData& pdata, int managers) {
    pdata.HiredManagers.clear();
    for (int id = 0; id < managers; ++id) {
        pdata.HiredManagers[id] = true;
    }
}

// Each kind's condition and progress line on both sides of its edge.
TEST(BadgeKinds, CheckAndObjectiveAtTheirEdges) {
    struct Case {
        const char* what;
        int badgeId;
        // The last argument is the context's reset count, passed by reference so a case could
        // change it along with the record, the statistics and the settings.
        std::function<void(PlayerData&, StatsCollector&, engine::ISettings&, int&)> setUp;
        bool earned;
        std::string objective;
    };
    // Most conditions appear just below and exactly at their limit, because an edge such as 5
    // units or 20 dollars already counts as reached. The progress line stops at the goal: 350
    // coins against a goal of 200 reads 200/200. A booster flag counts only when it is 1, so 2 is
    // refused.
    const std::vector<Case> cases = {
        {"nine businesses", 0, [](auto& p, auto&, auto&, int&) { OwnEvery(p, 9, 1); }, false, "Businesses: 9/10"},
        {"all ten businesses", 0, [](auto& p, auto&, auto&, int&) { OwnEvery(p, 10, 1); }, true, "Businesses: 10/10"},
        {"nine businesses with plenty of units", 1, [](auto& p, auto&, auto&, int&) { OwnEvery(p, 9, 500); }, false,
         "Have at least 5 of each generator."},
        {"ten businesses at exactly five", 1, [](auto& p, auto&, auto&, int&) { OwnEvery(p, 10, 5); }, true,
         "Have at least 5 of each generator."},
        {"one business a unit short", 1,
         [](auto& p, auto&, auto&, int&) {
             OwnEvery(p, 10, 5);
             // One business with 4 units spoils the badge although the other nine have 5: the
             // condition looks at each business, not at a total.
             p.OwnedGenerators[7] = 4;
         },
         false, "Have at least 5 of each generator."},
        {"nine managers", 3, [](auto& p, auto&, auto&, int&) { Hire(p, 9); }, false, "Hired managers: 9/10"},
        {"ten managers", 3, [](auto& p, auto&, auto&, int&) { Hire(p, 10); }, true, "Hired managers: 10/10"},
        {"4.99 dollars spent", 7, [](auto&, auto& s, auto&, int&) { s.Stats[Stats::MONEY_SPENT] = 4.99; }, false,
         "Dolars spent:: 4.99/20"},
        {"exactly 20 dollars spent", 7, [](auto&, auto& s, auto&, int&) { s.Stats[Stats::MONEY_SPENT] = 20; }, true,
         "Dolars spent:: 20/20"},
        {"past the minimum", 4, [](auto&, auto& s, auto&, int&) { s.Stats[Stats::COINS_AQUIRED] = 350; }, true,
         "Coins earned: 200/200"},
        {"ten businesses, nine upgrades", 8,
         [](auto& p, auto&, auto&, int&) {
             OwnEvery(p, 10, 1);
             p.BoughtUpgrades = {0, 1, 2, 3, 4, 5, 6, 7, 8};
         },
         false, "Buy at least 10 cash upgrades."},
        {"ten businesses, ten upgrades", 8,
         [](auto& p, auto&, auto&, int&) {
             OwnEvery(p, 10, 1);
             p.BoughtUpgrades = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
         },
         true, "Buy at least 10 cash upgrades."},
        {"nine businesses, ten upgrades", 8,
         [](auto& p, auto&, auto&, int&) {
             // Ten upgrades are enough only with all ten businesses owned, so this case fails
             // where the one before it passes.
             OwnEvery(p, 9, 1);
             p.BoughtUpgrades = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
         },
         false, "Buy at least 10 cash upgrades."},
        {"booster never bought", 9, [](auto&, auto&, auto&, int&) {}, false, ""},
        {"booster bought", 9, [](auto&, auto&, auto& st, int&) { st.SetInt("purchased_shop_item_2", 1); }, true, ""},
        {"booster flag of another value", 10,
         [](auto&, auto&, auto& st, int&) { st.SetInt("purchased_shop_item_3", 2); }, false, ""},
        {"tycoon step at 199 each", 14, [](auto& p, auto&, auto&, int&) { OwnEvery(p, 10, 199); }, false,
         "Have at least 200 of each generator."},
        {"tycoon step at 200 each", 14, [](auto& p, auto&, auto&, int&) { OwnEvery(p, 10, 200); }, true,
         "Have at least 200 of each generator."},
    };
    // One Load serves every case. Check and ObjectiveText read the context and not the earned
    // marks, so the cases do not disturb each other.
    BadgeDb::Load(PlayerData{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestLog log;
        engine::SqliteSettings settings{":memory:", log};
        PlayerData pdata;
        StatsCollector stats;
        // The context only points at the locals above, so what the case sets up on the next line
        // is seen through it. All of them live for one pass of the loop.
        BadgeContext context{&pdata, &settings, &stats, 0};
        c.setUp(pdata, stats, settings, context.resets);
        const Badge* badge = BadgeDb::Find(c.badgeId);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->Check(context), c.earned);
        EXPECT_EQ(badge->ObjectiveText(context), c.objective);
    }
}

TEST(BadgeKinds, WithoutARecordNothingHoldsAndTheManagersLineIsEmpty) {
    BadgeDb::Load(PlayerData{});
    // All pointers in this context are null. Each kind has to answer false instead of reading
    // through them.
    const BadgeContext none;
    for (const Badge& badge : BadgeDb::Badges()) {
        EXPECT_FALSE(badge.Check(none)) << badge.Name;
    }
    EXPECT_EQ(BadgeDb::Find(3)->ObjectiveText(none), "");
}

TEST(BadgeKinds, ABoosterBadgeForLaterRunsWaitsForAReset) {
    test::TestLog log;
    engine::SqliteSettings settings{":memory:", log};
    settings.SetInt("purchased_shop_item_4", 1);
    Badge badge;
    badge.Kind = BadgeKind::ShopItemBadge;
    badge.ShopItemKey = "purchased_shop_item_4";
    badge.ShouldActivateAfterReset = true;
    // The record and the statistics can stay null, because this kind of badge reads only the
    // stored purchase flag and the number of resets. With the flag set and no reset it still
    // waits; the first reset lets it through.
    BadgeContext context{nullptr, &settings, nullptr, 0};
    EXPECT_FALSE(badge.Check(context));
    context.resets = 1;
    EXPECT_TRUE(badge.Check(context));
}

// The badge tracker in a cut-down game scene, with the badges screen's pictures; every
// announcement is kept.
class BadgeTrackerTest : public test::BalanceFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, and this class then adds its part to the scene the base
        // builds.
        BalanceFixture::SetUp();
        extra = [this](engine::Scene& s) {
            // The table is filled from the record before the tracker exists, so badges earned in
            // an earlier run are already marked when the tracker takes its first look.
            BadgeDb::Load(*balance->PlayerData);
            parts = BadgesScreenBuilder::Build(s, systems);
            // The subscription is handed to the tracker's own object, so a restarted scene with a
            // new tracker gets a new subscription. Each announcement is kept as the badge name, a
            // space and the sprite name.
            parts.tracker->GetGameObject().Keep(parts.tracker->Proc.Connect(
                [this](const BadgeEventArgs& e) { announced.push_back(e.Badge->Name + " " + e.Sprite); }));
        };
    }
    // Falls back to an empty JSON object, so a record that was never stored still parses.
    nlohmann::json StoredDocument() { return nlohmann::json::parse(settings.GetString(PlayerData::KEY, "{}")); }
    void BuyBoosterTwo() {
        settings.SetInt("purchased_shop_item_2", 1);
        // The purchase is flushed here, so flushes counted from this point on belong to the
        // tracker alone.
        settings.Flush();
    }
    void Restart() {
        // Announcements made before the restart are dropped, so the list then shows only what the
        // new run announces.
        announced.clear();
        BalanceFixture::Restart();
    }

    BadgesScreenBuilder::Parts parts;
    std::vector<std::string> announced;
};

TEST_F(BadgeTrackerTest, AnEarnedBadgeIsRewardedRecordedAndAnnouncedInOneSave) {
    Load();
    // The statistics collector is shared by all tests, so the check is on the growth since this
    // moment and not on a total.
    const double rewardsBefore = StatsCollector::Instance()[Stats::REWARDS_UNLOCKED];
    BuyBoosterTwo();
    const auto flushes = settings.FlushCount();
    Frame();

    EXPECT_EQ(Record().GlobalSpeedMultiplier, 2.0);
    EXPECT_EQ(announced, std::vector<std::string>{"Speed x2 badge_speed_x2"});
    EXPECT_EQ(StatsCollector::Instance()[Stats::REWARDS_UNLOCKED], rewardsBefore + 1);
    // The reward and the id reach the device together, so a kill cannot pay it twice.
    EXPECT_EQ(settings.FlushCount(), flushes + 1);
    const auto doc = StoredDocument();
    EXPECT_EQ(doc["EarnedBadges"], nlohmann::json::array({9}));
    EXPECT_EQ(doc["GlobalSpeedMultiplier"], 2.0);

    Frame();
    EXPECT_EQ(Record().GlobalSpeedMultiplier, 2.0) << "earned once only";
}

TEST_F(BadgeTrackerTest, AfterAResetTheBoosterBadgeIsEarnedAgainSilentlyWithItsRewardOnce) {
    Load();
    BuyBoosterTwo();
    Frame();
    ASSERT_EQ(Record().GlobalSpeedMultiplier, 2.0);
    Record().Reset();
    // The record is emptied and one reset is noted, while the purchase flag stays in the settings.
    // The next run therefore finds the booster's condition true and its badge unearned. The speed
    // must come back to 2.0, the reward counted but nothing announced.
    LocalData(settings, nullptr).SetResets(1);
    const double rewardsBefore = StatsCollector::Instance()[Stats::REWARDS_UNLOCKED];

    Restart();
    Frame();
    EXPECT_EQ(Record().GlobalSpeedMultiplier, 2.0);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(StatsCollector::Instance()[Stats::REWARDS_UNLOCKED], rewardsBefore + 1);
    EXPECT_EQ(StoredDocument()["EarnedBadges"], nlohmann::json::array({9}));
}

TEST_F(BadgeTrackerTest, TycoonStepsAreRecordedEachByItsOwnId) {
    // With 250 units of each business, five badges hold in the first frame.
    seed = [](PlayerData& p) { OwnEvery(p, 10, 250); };
    Load();
    Frame();
    // Tycoon Level 1 (13) and Level 2 (14) hold at 250 of each; Level 3 (15) does not.
    EXPECT_EQ(StoredDocument()["EarnedBadges"], nlohmann::json::array({0, 1, 2, 13, 14}));
    const double speed = Record().GlobalSpeedMultiplier;
    // Five earned badges double the speed five times, from 1 to 32.
    EXPECT_EQ(speed, 32.0);
    EXPECT_EQ(announced.back(), "Tycoon Level 2 badge_tycoon");
    // The screen is opened before the frame so its pictures are brought up to date. The tycoon
    // picture stands for all levels and shows the highest one earned.
    parts.screen->SetActive(true);
    Frame();
    EXPECT_EQ(parts.tracker->TychoonReference->Shown()->Name, "Tycoon Level 2");

    Restart();
    Frame();
    EXPECT_TRUE(announced.empty()) << "nothing is earned twice";
    // After the restart the marks come from the stored ids, so the rewards already in the record
    // are not paid on top of themselves.
    EXPECT_EQ(Record().GlobalSpeedMultiplier, speed);
    EXPECT_FALSE(BadgeDb::Find(15)->IsEarned);
    Record().OwnedGenerators = {};
    OwnEvery(Record(), 10, 300);
    Frame();
    EXPECT_EQ(announced, std::vector<std::string>{"Tycoon Level 3 badge_tycoon"});
    // Level 3 needs 300 of each and adds one more doubling, from 32 to 64.
    EXPECT_EQ(Record().GlobalSpeedMultiplier, speed * 2);
}

// The tracker tests its badges again only when something a condition reads has moved, so each
// case lets the run settle and then moves one of them the way the game (or another writer) does.
struct LaterChangeCase {
    const char* name;
    // The id of a badge that must be unearned before the change and earned one frame after it.
    int badge;
    std::function<void(test::MoneyScene&)> change;
};

// Joins the tracker scene with a parameter, so every case gets a freshly built scene.
class BadgeEarnedLater : public BadgeTrackerTest, public ::testing::WithParamInterface<LaterChangeCase> {};

TEST_P(BadgeEarnedLater, OnTheFrameWhatItsConditionReadsChanges) {
    const auto& c = GetParam();
    seed = [](PlayerData& p) { OwnEvery(p, 10, 1); };
    Load();
    // Owning one unit of each business earns something at once. Thirty frames let that pass, so
    // the tracker has nothing pending when the change comes.
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    // Without this check a badge earned during the settling frames would make the test pass
    // without proving anything.
    ASSERT_FALSE(BadgeDb::Find(c.badge)->IsEarned);
    c.change(*this);
    // Exactly one frame is allowed. A tracker that missed this kind of change, or noticed it late,
    // fails here.
    Frame();
    EXPECT_TRUE(BadgeDb::Find(c.badge)->IsEarned);
}

// One case for each source a condition can read: owned units, hired managers, a statistic, bought
// upgrades and a stored shop flag. The case names become part of the test names, so they may hold
// only letters, digits and underscores, and no two may be equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadgeEarnedLater,
    ::testing::Values(
        LaterChangeCase{"UnitsRaisedInTheRecord", 1, [](auto& m) { OwnEvery(m.Record(), 10, 5); }},
        LaterChangeCase{"ManagersHiredInTheRecord", 3,
                        [](auto& m) {
                            // Writes straight into the map of the running game, without clearing
                            // it and without any call that could tell the tracker.
                            for (int id = 0; id < 10; ++id) {
                                m.Record().HiredManagers[id] = true;
                            }
                        }},
        LaterChangeCase{"AStatisticCounted", 5, [](auto&) { StatsCollector::Instance().Add(Stats::ADS_WATCHED, 20); }},
        LaterChangeCase{"UpgradesBought", 8,
                        [](auto& m) { m.Record().BoughtUpgrades = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}; }},
        LaterChangeCase{"AShopFlagStored", 10, [](auto& m) { m.settings.SetInt("purchased_shop_item_3", 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BadgeTrackerTest, APictureShowsItsBadgeAndItsDetails) {
    // Five units of each business earn badge 1 but not badge 7, so one picture has its border and
    // the other does not.
    seed = [](PlayerData& p) { OwnEvery(p, 10, 5); };
    Load();
    Frame();
    parts.screen->SetActive(true);
    Frame();
    auto& grid = *engine.Scenes().ActiveScene()->Find("Panels/Badges/Card/Grid");
    auto* entrepreneur = grid.Find("Badge_1")->GetComponent<BadgeReference>();
    auto* capitalist = grid.Find("Badge_7")->GetComponent<BadgeReference>();
    EXPECT_TRUE(grid.Find("Badge_1/EarnedBorder")->ActiveSelf());
    EXPECT_FALSE(grid.Find("Badge_7/EarnedBorder")->ActiveSelf());

    // The statistic changes after the last frame, so the amount shown below is right only if the
    // details read it when the picture is clicked.
    StatsCollector::Instance().Set(Stats::MONEY_SPENT, 4.99);
    auto* details = engine.Scenes().ActiveScene()->Find("Panels/Badges/Details");
    // Paths start at the details panel, so the lambda can be used again after each click to read
    // what the panel shows now.
    const auto text = [details](const char* path) {
        return details->Find(path)->GetComponent<engine::Label>()->Text();
    };
    entrepreneur->Click();
    EXPECT_TRUE(details->ActiveSelf());
    EXPECT_EQ(text("Card/Name"), "Entrepreneur");
    EXPECT_EQ(text("Card/Objective"), "Have at least 5 of each generator.");
    EXPECT_EQ(text("Card/Details"), "Have at least 5 of each business");
    EXPECT_EQ(text("Card/RewardLabel/RewardText"), "x2 Speed");
    EXPECT_TRUE(details->Find("Card/RewardLabel")->ActiveSelf());

    capitalist->Click();
    EXPECT_EQ(text("Card/Objective"), "Dolars spent:: 4.99/20");
    EXPECT_FALSE(details->Find("Card/RewardLabel")->ActiveSelf()) << "no reward, no reward label";
}

TEST_F(BadgeTrackerTest, EveryPictureNamesABadgeOfTheTable) {
    for (const auto& picture : BadgesScreenBuilder::Pictures()) {
        EXPECT_TRUE(BadgeDb::IsTableId(picture.badgeId)) << picture.sprite;
    }
    // 62 is one past the last id, and -1, which old records used for all tycoon steps together, is
    // no table id either.
    EXPECT_FALSE(BadgeDb::IsTableId(62));
    EXPECT_FALSE(BadgeDb::IsTableId(-1));
}

// The badge notification on a scene of its own: a card with the badge's name and picture,
// started and hidden.
struct NotificationCard {
    NotificationCard() {
        auto& holder = UiBuilder::Object(*scene.root, "Holder", engine::RectTransform::Stretch());
        handler = &holder.AddComponent<BadgeNotificationHandler>();
        card = &UiBuilder::Object(holder, "Card", engine::RectTransform::Stretch());
        // The handler gets its card, name and picture before the first frame runs, so they are in
        // place when it starts.
        handler->NotificationContainer = card;
        handler->Name = &UiBuilder::Text(*card, "Name", engine::RectTransform::Stretch(), "", 30, Palette::Night);
        handler->Image = &UiBuilder::Panel(*card, "Icon", engine::RectTransform::Stretch(), engine::Color::White());
        scene.Frame();
    }

    // Owns the objects the pointers below refer to, and is built before the constructor body that
    // uses it.
    test::ControlScene scene;
    BadgeNotificationHandler* handler = nullptr;
    engine::GameObject* card = nullptr;
};

// The card closes on a tap only 1.5 s after it appeared, in real frame time.
TEST(BadgeNotification, ATapClosesTheCardOnlyAfterItsDelay) {
    struct Case {
        const char* what;
        // Zero stops game time. The card must still become closable, so its delay cannot be
        // counted in scaled time.
        float timeScale;
        double tapAfter;
        bool stillShown;
    };
    const std::vector<Case> cases = {
        {"a tap after one second", 1.0f, 1.0, true},
        {"a tap after two seconds", 1.0f, 2.0, false},
        {"game time stopped, two real seconds", 0.0f, 2.0, false},
    };
    BadgeDb::Load(PlayerData{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NotificationCard notification;
        auto& scene = notification.scene;
        auto& handler = *notification.handler;
        auto& card = *notification.card;
        scene.engine.GetTime().SetTimeScale(c.timeScale);

        handler.ProcNotification(BadgeEventArgs{BadgeDb::Find(0), "badge_business_afficionado"});
        scene.Frame();
        ASSERT_TRUE(card.ActiveSelf());
        EXPECT_EQ(handler.Name->Text(), "Business Afficionado");
        // Walks to the tap in half-second frames: two for 1.0 s, four for 2.0 s. The small margin
        // keeps rounding from adding one frame too many.
        for (double t = 0; t < c.tapAfter - 1e-9; t += 0.5) {
            scene.engine.Frame(0.5);
        }
        handler.NotificationTap();
        EXPECT_EQ(card.ActiveSelf(), c.stillShown);
    }
}

// Two badges earned in one frame: the first shows, the second waits for the tap that closes it.
TEST(BadgeNotification, BadgesEarnedTogetherShowOneAfterAnother) {
    BadgeDb::Load(PlayerData{});
    NotificationCard notification;
    auto& scene = notification.scene;
    auto& handler = *notification.handler;
    auto& card = *notification.card;

    // Both arrive before any frame, so the second finds the first not yet closed and has to queue.
    handler.ProcNotification(BadgeEventArgs{BadgeDb::Find(0), "first"});
    handler.ProcNotification(BadgeEventArgs{BadgeDb::Find(1), "second"});
    scene.Frame();
    ASSERT_TRUE(card.ActiveSelf());
    EXPECT_EQ(handler.Name->Text(), "Business Afficionado");
    EXPECT_EQ(handler.Image->Picture(), "first");
    // Two seconds is past the 1.5 s delay, so the card may be closed now, but it does not change
    // by itself without a tap.
    scene.engine.Frame(2.0);
    EXPECT_EQ(handler.Name->Text(), "Business Afficionado") << "the second waits for the first to close";

    // A double tap closes the first card; its second half does not skip the badge that waits.
    handler.NotificationTap();
    handler.NotificationTap();
    scene.Frame();
    ASSERT_TRUE(card.ActiveSelf());
    EXPECT_EQ(handler.Name->Text(), "Entrepreneur");
    EXPECT_EQ(handler.Image->Picture(), "second");
    // This tap comes right after the second card appeared. Time spent waiting in the queue does
    // not count towards its delay, so the card stays.
    handler.NotificationTap();
    scene.Frame();
    EXPECT_TRUE(card.ActiveSelf()) << "the second card keeps its own delay";
    scene.engine.Frame(2.0);
    handler.NotificationTap();
    scene.Frame();
    EXPECT_FALSE(card.ActiveSelf());
    // The queue is empty now, so closing the last card leaves its name as it was and nothing new
    // appears.
    EXPECT_EQ(handler.Name->Text(), "Entrepreneur");
}

}  // namespace
}  // namespace fe
