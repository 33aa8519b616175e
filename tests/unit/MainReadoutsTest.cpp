/*
 * Builds a top bar of labels and views on the money scene and checks that each label follows its
 * value within a single frame. SetUp stores a scene-building hook in extra, which has to be in
 * place before Load brings the scene up. Each case then pairs a change to the model with a
 * function that reads the label text, and one parameterised test body runs them all. The label
 * pointers link the two sides: the views write the labels and the cases read them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "economy/BalanceView.h"
#include "economy/CoinView.h"
#include "economy/ProfitMultipliersView.h"
#include "economy/SpeedMultipliersView.h"
#include "engine/Label.h"
#include "monetization/IAPManager.h"
#include "progression/MainScreenProgressTracker.h"
#include "support/BalanceFixture.h"

namespace fe {
namespace {

// The top bar's readouts over the money scene: the balance, the coins, the run's two
// multipliers and the XP line. They write only when what they show moved, so each case lets
// the scene settle over idle frames and then changes the model the way the game or another
// writer of the same value does.
class MainReadoutsTest : public test::BalanceFixture {
protected:
    void SetUp() override {
        BalanceFixture::SetUp();
        // The hook captures this and runs later, when the scene is built, so the label pointers
        // stay null until Load has been called.
        extra = [this](engine::Scene& s) {
            auto& top = s.CreateObject("TopBar");
            auto& cash = top.AddComponent<BalanceView>();
            cash.BalanceManager = balance;
            cash.NumberTextView = number = &top.CreateChild("Number").AddComponent<engine::Label>();
            cash.WordTextView = word = &top.CreateChild("Word").AddComponent<engine::Label>();

            auto& coinObject = top.CreateChild("Coins");
            coins = &coinObject.AddComponent<engine::Label>();
            auto& coinView = coinObject.AddComponent<CoinView>();
            coinView.IAPManager = systems.iap;
            coinView.CoinsTextView = coins;

            auto& profitObject = top.CreateChild("Profit");
            profit = &profitObject.AddComponent<engine::Label>();
            // This view is handed only the balance manager. The label it writes sits on the same
            // object and is added before it; the speed readout below is set up the same way.
            profitObject.AddComponent<ProfitMultipliersView>().BalanaceMan = balance;
            auto& speedObject = top.CreateChild("Speed");
            speed = &speedObject.AddComponent<engine::Label>();
            speedObject.AddComponent<SpeedMultipliersView>().BalanaceMan = balance;

            auto& xpObject = top.CreateChild("XP");
            xp = &xpObject.AddComponent<engine::Label>();
            xpObject.AddComponent<MainScreenProgressTracker>().ProgressXPText = xp;
        };
    }

public:
    // These are public because the case functions and BalanceText read them from outside the
    // class.
    engine::Label* number = nullptr;
    engine::Label* word = nullptr;
    engine::Label* coins = nullptr;
    engine::Label* profit = nullptr;
    engine::Label* speed = nullptr;
    engine::Label* xp = nullptr;
};

struct ReadoutCase {
    const char* name;
    std::function<void(MainReadoutsTest&)> change;
    std::function<std::string(const MainReadoutsTest&)> shown;
    const char* expected;
};

class ReadoutFollows : public MainReadoutsTest, public ::testing::WithParamInterface<ReadoutCase> {};

TEST_P(ReadoutFollows, OnTheFrameItsValueChanges) {
    const auto& c = GetParam();
    // The starting balance differs from the balances the cases set, so a balance case cannot pass
    // on text that was already there.
    seed = [](PlayerData& pd) { pd.StoredBalance = 4.0; };
    Load();
    for (int i = 0; i < 30; ++i) {
        Frame();
    }
    const std::string before = c.shown(*this);
    c.change(*this);
    // Exactly one frame is allowed, so a readout that catches up a frame later fails the case.
    Frame();
    // This guards the case itself: if the expected text were already shown before the change, the
    // equality check below would prove nothing.
    EXPECT_NE(c.shown(*this), before);
    EXPECT_EQ(c.shown(*this), c.expected);
}

// Joins both labels so that one comparison covers the number and its name. An empty name leaves a
// trailing bar, as in "$12.50|" for a balance of 12.5.
std::string BalanceText(const MainReadoutsTest& t) { return t.number->Text() + "|" + t.word->Text(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadoutFollows,
    ::testing::Values(
        ReadoutCase{"BalanceGainsANumberName", [](auto& t) { t.balance->SetBalance(1.5e9); }, BalanceText,
                    "$1.50|BILLION"},
        ReadoutCase{"BalanceMovesWithinItsName", [](auto& t) { t.balance->SetBalance(12.5); }, BalanceText, "$12.50|"},
        ReadoutCase{"BalanceBecomesInfinite",
                    [](auto& t) { t.balance->SetBalance(std::numeric_limits<double>::infinity()); }, BalanceText,
                    "$Infinity|UNCENTILLION"},
        ReadoutCase{"CoinsAddedByTheStore", [](auto& t) { t.systems.iap->AddCoins(5, true); },
                    [](const auto& t) { return t.coins->Text(); }, "15"},
        ReadoutCase{"CoinsWrittenStraightIntoTheStore", [](auto& t) { t.settings.SetInt(IAPManager::COINS_KEY, 99); },
                    [](const auto& t) { return t.coins->Text(); }, "99"},
        ReadoutCase{"ProfitMultiplier", [](auto& t) { t.Record().GlobalProfitMultiplier = 1.5; },
                    [](const auto& t) { return t.profit->Text(); }, "x1.5"},
        ReadoutCase{"SpeedMultiplier", [](auto& t) { t.Record().GlobalSpeedMultiplier = 3.0; },
                    [](const auto& t) { return t.speed->Text(); }, "x3"},
        // Equal as numbers, written differently: the readout compares what it shows by its bits.
        ReadoutCase{"SpeedMultiplierFromZeroToNegativeZero",
                    [](auto& t) {
                        t.Record().GlobalSpeedMultiplier = 0.0;
                        // The frame in between makes the readout show plain zero first. Since 0.0
                        // == -0.0 holds, a readout that compared with == would then keep the old
                        // text and never reach "x-0".
                        t.Frame();
                        t.Record().GlobalSpeedMultiplier = -0.0;
                    },
                    [](const auto& t) { return t.speed->Text(); }, "x-0"},
        ReadoutCase{"ExperienceGained", [](auto& t) { t.Record().CurrentXP = 70; },
                    [](const auto& t) { return t.xp->Text(); }, "70 / 2000 XP"},
        ReadoutCase{"LevelLimitRaised", [](auto& t) { t.Record().XPLevelLimit = 2500; },
                    [](const auto& t) { return t.xp->Text(); }, "0 / 2500 XP"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fe
