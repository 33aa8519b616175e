/*
 * Plays the slot-machine mini game inside a booted game and checks how free tries, coins, wins and
 * purchases are counted and stored. A test asks the screen for a play, lets frames run until the
 * machine's scene has loaded, clicks the lever and leaves with Continue. Results are read twice,
 * from the live screen and from the settings, because a restart sees only what was stored. Time
 * comes from the fixture's clock, so refills are reached by advancing it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameUI.h"
#include "app/GlobalRefs.h"
#include "economy/LocalData.h"
#include "economy/PlayerData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "minigames/MiniGamesScreen.h"
#include "minigames/RewardManager2.h"
#include "minigames/RewardView.h"
#include "minigames/SlotMachine.h"
#include "monetization/IAPManager.h"
#include "platform/SandboxStore.h"
#include "progression/Stats.h"
#include "progression/StatsCollector.h"
#include "support/GameSessionFixture.h"

namespace fe {
namespace {

using std::chrono::minutes;

class MiniGamesScreenTest : public test::GameSessionFixture {
protected:
    void SetUp() override { BootToGame(); }

    MiniGamesScreen& Screen() { return *GlobalRefs::MiniGamesScreen; }
    engine::ISettings& Settings() { return Engine().GetSettings(); }
    // Built anew on each call, so it takes the player data that GlobalRefs holds now, also after a
    // Restart.
    LocalData Local() { return LocalData(Settings(), GlobalRefs::PlayerData); }
    engine::DateTime Now() { return clock.Now(); }
    // At the default step 300 frames are five seconds of game time.
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) {
            Frame(dt);
        }
    }
    // Ends this run as a kill would (nothing more is saved) and starts the game again.
    void Restart() {
        // The old session ends before the next one boots. Pointers to its screen, machine or views
        // must not be used afterwards; fetch them again through the helpers.
        session.reset();
        BootToGame();
    }
    // Null while the machine's scene is not loaded, which is how the tests tell that a visit has
    // ended.
    SlotMachine* Machine() {
        auto* scene = Engine().Scenes().GetSceneByIndex(GameUI::SlotMachineSceneIndex);
        return scene ? scene->FindComponent<SlotMachine>() : nullptr;
    }
    // Counts scenes instead of looking one up, because Machine() would look the same with one
    // machine open or two.
    int MachinesLoaded() {
        int n = 0;
        for (const auto& s : Engine().Scenes().LoadedScenes()) {
            n += s->BuildIndex() == GameUI::SlotMachineSceneIndex ? 1 : 0;
        }
        return n;
    }
    // Pulls the lever of the open machine, lets the reels run out and continues.
    void PullAndContinue(std::optional<float> winChance = std::nullopt) {
        // The scene does not load at once; these frames give it time before the lookup.
        Frames(5);
        auto* machine = Machine();
        ASSERT_NE(machine, nullptr);
        // The chance must be set before the click, since the lever decides the result. 0 forces a
        // loss; without a value the machine keeps its own chance, so either panel is accepted
        // below.
        if (winChance) {
            machine->WinChance = *winChance;
        }
        machine->Lever->Click();
        Frames(300);
        ASSERT_TRUE(machine->WinScreen->ActiveSelf() || machine->LoseScreen->ActiveSelf());
        machine->Continue();
        Frames(3);
        ASSERT_EQ(Machine(), nullptr);
    }
    // As before the screen's start: the store finds no screen to hand a bought try to.
    void SaveAndForgetScreen() {
        // Saving comes first, because the screen can no longer be reached through GlobalRefs once
        // the pointer is cleared.
        Screen().SaveData();
        GlobalRefs::MiniGamesScreen = nullptr;
    }
    std::string Countdown() { return Screen().TimeDisplay->Text(); }
    int Coins() { return GlobalRefs::IAP->Coins(); }
};

TEST_F(MiniGamesScreenTest, ThePoolAcrossStartsRefillsOnceAndMendsWhatIsOutOfRange) {
    // The stored fields and refillIn are written before the restart; the others are what the new
    // run must show. An empty refillAfter demands a cleared date, and a null line skips the log
    // check.
    struct Case {
        const char* name;
        int storedTries;
        std::optional<minutes> refillIn;  // none: no refill pending
        int storedMax;
        int tries;
        int max;
        std::optional<minutes> refillAfter;
        const char* line;
    };
    // Zero tries without a date means a new player and fills the pool, while one try without a
    // date is kept. A date three days ahead lies beyond the ten minutes a refill can take, so it
    // is cut to ten.
    const Case cases[] = {
        {"a new player gets a full pool", 0, std::nullopt, 3, 3, 3, std::nullopt, nullptr},
        {"a pending refill keeps the count", 0, minutes(5), 3, 0, 3, minutes(5), nullptr},
        {"a passed refill fills the pool and clears the date", 0, minutes(-1), 3, 3, 3, std::nullopt, "refilled to 3"},
        {"a start after the refill keeps the count", 1, std::nullopt, 3, 1, 3, std::nullopt, nullptr},
        {"a clock moved back brings the date within a refill", 0, minutes(3 * 24 * 60), 3, 0, 3, minutes(10),
         "the clock went back"},
        {"too many stored tries come down to the pool", 9, std::nullopt, 3, 3, 3, std::nullopt, "outside 0..3"},
        {"fewer than none come up to none", -2, minutes(5), 3, 0, 3, minutes(5), "outside 0..3"},
        {"a pool below three is raised to three", 2, std::nullopt, 1, 2, 3, std::nullopt, "below the starting pool"},
        {"a bought pool lasts", 4, std::nullopt, 5, 4, 5, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings().SetInt(LocalData::FreeGameTriesKey, c.storedTries);
        Local().SetTriesRefundDate(c.refillIn ? Now() + *c.refillIn : LocalData::NeverSet());
        GlobalRefs::PlayerData->MaxTries = c.storedMax;
        // The pool size lives in the player record, apart from the tries and the date, and Restart
        // saves nothing, so it has to be written here.
        GlobalRefs::PlayerData->Save();
        Restart();
        EXPECT_EQ(Screen().CurTries(), c.tries);
        EXPECT_EQ(Screen().MaxTries, c.max);
        EXPECT_EQ(GlobalRefs::PlayerData->MaxTries, c.max);
        if (c.refillAfter) {
            // The start took a few frames of the clock; the date is within them.
            const auto left = Screen().RefillDate() - Now();
            EXPECT_LE(left, *c.refillAfter);
            // For a refill in five minutes this accepts more than four and at most five minutes
            // left.
            EXPECT_GT(left, *c.refillAfter - minutes(1));
            EXPECT_EQ(Local().TriesRefundDate(), Screen().RefillDate());
        } else {
            EXPECT_TRUE(LocalData::IsNeverSet(Screen().RefillDate()));
            EXPECT_TRUE(LocalData::IsNeverSet(Local().TriesRefundDate()));
        }
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << c.line;
        }
        log.TakeNew();
    }
}

TEST_F(MiniGamesScreenTest, ThreeFreePullsStartTheCountdownAndTheRefillComesTenMinutesOn) {
    ASSERT_EQ(Screen().CurTries(), 3);
    for (int left = 2; left >= 1; --left) {
        Screen().PlayNormal();
        PullAndContinue();
        EXPECT_EQ(Screen().CurTries(), left);
        EXPECT_EQ(Settings().GetInt(LocalData::FreeGameTriesKey, -1), left) << "the try is stored with the pull";
    }
    Screen().PlayNormal();
    Frames(5);
    // The third pull is made by hand, because PullAndContinue runs for seconds and the countdown
    // has to be read one frame after the click.
    Machine()->Lever->Click();
    Frame();
    EXPECT_EQ(Screen().CurTries(), 0);
    // Slightly less than ten minutes remain after one frame, and the display drops the part of a
    // second.
    EXPECT_EQ(Countdown(), "09:59");
    Frames(300);
    Machine()->Continue();
    Frames(3);
    EXPECT_TRUE(Screen().NoTriesPanel->ActiveSelf());
    EXPECT_FALSE(Screen().NormalPlayButton->ActiveSelf());

    // Without a try a free play does nothing.
    Screen().PlayNormal();
    Frames(10);
    EXPECT_EQ(MachinesLoaded(), 0);
    EXPECT_EQ(Screen().Visit(), MiniGamesScreen::Play::None);

    clock.Advance(8 * 60);
    Frame();
    // About five seconds of reels and eight minutes have passed, leaving near 01:55, so only the
    // minutes are compared.
    EXPECT_EQ(Countdown().substr(0, 3), "01:");
    EXPECT_EQ(Screen().CurTries(), 0);
    clock.Advance(2 * 60);
    Frame();
    EXPECT_EQ(Screen().CurTries(), 3);
    EXPECT_TRUE(LocalData::IsNeverSet(Local().TriesRefundDate()));
    EXPECT_TRUE(Screen().NormalPlayButton->ActiveSelf());
    // A restart after the refill keeps what the pool holds.
    Screen().PlayNormal();
    PullAndContinue();
    Restart();
    EXPECT_EQ(Screen().CurTries(), 2);
}

TEST_F(MiniGamesScreenTest, ACoinPullPaysOnceWhenTheLeverGoesDownAndLeavingBeforeCostsNothing) {
    // One coin short of the price: a pull costs five, as the fall from 10 to 5 at the end shows.
    GlobalRefs::IAP->SetCoins(4);
    Screen().PlayWithCoins();
    Frames(5);
    EXPECT_EQ(MachinesLoaded(), 0);
    EXPECT_TRUE(Find<GameUI>()->IAPScreen->ActiveSelf()) << "the coin store opens instead";
    EXPECT_EQ(Coins(), 4);
    Find<GameUI>()->CloseIAP();

    GlobalRefs::IAP->SetCoins(10);
    // A double click while the machine loads opens one machine.
    Screen().PlayWithCoins();
    Screen().PlayWithCoins();
    // A free play asked for during the load is ignored as well, and the count further down shows
    // that it used no try.
    Screen().PlayNormal();
    Frames(10);
    EXPECT_EQ(MachinesLoaded(), 1);
    EXPECT_EQ(Coins(), 10) << "nothing is paid before the pull";
    Machine()->Continue();
    Frames(3);
    EXPECT_EQ(Coins(), 10) << "leaving before the pull costs nothing";
    EXPECT_EQ(Screen().CurTries(), 3);

    // A lost pull, so no coin prize mixes into the count.
    Screen().PlayWithCoins();
    PullAndContinue(0.0f);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(Screen().CurTries(), 3) << "a paid pull leaves the free tries alone";
}

TEST_F(MiniGamesScreenTest, AWinIsPaidAndCountedWhenTheLeverGoesDownBeforeAnyPanelShows) {
    auto& stats = StatsCollector::Instance();
    // The counters belong to a shared instance and may not start at zero, so the test compares
    // against their values before the pull.
    const double won = stats[Stats::SLOTS_WON];
    const double unlocked = stats[Stats::REWARDS_UNLOCKED];
    Screen().PlayNormal();
    Frames(5);
    auto* machine = Machine();
    ASSERT_NE(machine, nullptr);
    machine->WinChance = 1.0f;
    // No frame runs between this click and the checks that follow, so whatever they see was done
    // by the click itself.
    machine->Lever->Click();
    EXPECT_EQ(stats[Stats::SLOTS_WON], won + 1);
    EXPECT_EQ(stats[Stats::REWARDS_UNLOCKED], unlocked + 1);
    const auto* view = machine->RewardManager->RewardView;
    ASSERT_NE(view->Shown(), nullptr);
    EXPECT_TRUE(view->Claimed());
    EXPECT_FALSE(machine->WinScreen->ActiveSelf());
    // The stored record already holds the pull: the try, the generator and the counters.
    const auto stored = nlohmann::json::parse(Settings().GetString(PlayerData::KEY));
    // The stored generator state has to be the one after the draw; with an older one a restart
    // would repeat the same draws.
    EXPECT_EQ(stored.value("RandomState", std::string()), GlobalRefs::PlayerData->Random.StateText());
    EXPECT_EQ(Settings().GetInt(LocalData::FreeGameTriesKey, -1), 2);
    // A second pull of the same visit is impossible.
    machine->Pull();
    EXPECT_EQ(stats[Stats::SLOTS_WON], won + 1);
    Frames(60 * 5);
    EXPECT_TRUE(machine->WinScreen->ActiveSelf());
    EXPECT_TRUE(machine->Winner->ActiveSelf());
    EXPECT_FALSE(machine->LoseScreen->ActiveSelf());
}

TEST_F(MiniGamesScreenTest, ABoughtTryIsPlayableAtOnceAndInThePurchasesOwnSave) {
    for (int i = 0; i < 3; ++i) {
        Screen().PlayNormal();
        PullAndContinue(0.0f);
    }
    ASSERT_EQ(Screen().CurTries(), 0);
    const auto refill = Screen().RefillDate();
    // Once approved, this purchase adds one to both numbers: the pool goes from 3 to 4 and the
    // count from 0 to 1.
    GlobalRefs::IAP->PurchaseCoins(8);
    ASSERT_TRUE(session->Store().Approve());
    Frames(3);
    EXPECT_EQ(Screen().CurTries(), 1);
    EXPECT_EQ(Screen().MaxTries, 4);
    // The count is stored under its own key and the pool size inside the player record, so both
    // places are checked.
    EXPECT_EQ(Settings().GetInt(LocalData::FreeGameTriesKey, -1), 1);
    EXPECT_EQ(nlohmann::json::parse(Settings().GetString(PlayerData::KEY)).value("MaxTries", 0), 4);
    Frame();
    EXPECT_TRUE(Screen().NormalPlayButton->ActiveSelf());
    // A minute passes so that a date set by the next pull is clearly later than the one noted
    // above.
    clock.Advance(60);
    Screen().PlayNormal();
    PullAndContinue();
    EXPECT_GT(Screen().RefillDate(), refill) << "the last try sets the refill date again";
    EXPECT_LE(Screen().RefillDate() - Now(), minutes(10));
    Restart();
    EXPECT_EQ(Screen().MaxTries, 4);
}

TEST_F(MiniGamesScreenTest, ATryBoughtBeforeTheScreenHasStartedIsKeptForIt) {
    Frame();
    ASSERT_EQ(Screen().CurTries(), 3);
    SaveAndForgetScreen();
    GlobalRefs::IAP->PurchaseCoins(8);
    ASSERT_TRUE(session->Store().Approve());
    Restart();
    // Three saved tries and the bought one. The pool must have grown in storage too, or the start
    // would cut the count back to 3.
    EXPECT_EQ(Screen().CurTries(), 4);
    EXPECT_EQ(Screen().MaxTries, 4);
}

}  // namespace
}  // namespace fe
